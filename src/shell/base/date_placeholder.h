#pragma once
// Where a heading gets the date when it is printed; F1 and F2 of the header
// line put it at the start or the end.
#include <string>

inline const std::string DatePlaceholder = "@DATE----|";
