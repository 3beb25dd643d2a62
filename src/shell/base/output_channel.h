#pragma once
// Where print operations go: the printer or an output text file. Every write
// answers 0 or the error number of the failure.
#include <string>
#include <string_view>

class OutputChannel {
  public:
    virtual ~OutputChannel() = default;
    [[nodiscard]] virtual int printText(std::string_view bytes) = 0;
    // The text, then carriage return and line feed.
    [[nodiscard]] virtual int printLine(std::string_view bytes = {}) = 0;
    // The end of a printed page: where a channel that lays pages on sheets
    // starts the next sheet. Text channels write nothing for it.
    virtual void endSheet() {}
};

// Keeps what is printed in memory: for output that is measured or compared
// before it goes anywhere.
class MemoryChannel : public OutputChannel {
  public:
    [[nodiscard]] int printText(std::string_view text) override {
        bytes += text;
        return 0;
    }
    [[nodiscard]] int printLine(std::string_view text = {}) override {
        bytes += text;
        bytes += "\r\n";
        return 0;
    }
    std::string bytes;
};

// Pages kept in memory as the renderer takes them: the text, with a form feed
// at the end of every page.
class SheetChannel : public MemoryChannel {
  public:
    void endSheet() override { bytes += '\f'; }
};
