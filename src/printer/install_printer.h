#pragma once
// Installing a printer: the user picks one of the printer database, or
// "Custom" for the codes of the custom code file, and the choice is written
// to the installed-printer file SUMWELL3.PRN (name first, then code lines).
#include <string_view>

#include "app/app.h"
#include "shell/base/data_files.h"

void installPrinter(App& app);
