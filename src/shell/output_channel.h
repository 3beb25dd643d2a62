#pragma once
// Where print operations go: the printer or an output text file. Every write
// answers 0 or the error number of the failure.
#include <string_view>

class OutputChannel {
  public:
    virtual ~OutputChannel() = default;
    virtual int printText(std::string_view bytes) = 0;
    // The text, then carriage return and line feed.
    virtual int printLine(std::string_view bytes = {}) = 0;
};
