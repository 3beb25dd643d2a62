#pragma once
// The program's shared state, passed by reference to every screen instead of
// globals: the platform faces, abortFlag and the error group in force.
#include "shell/base/clock.h"
#include "shell/base/printer.h"
#include "shell/base/random.h"
#include "shell/platform/file_system.h"
#include "shell/ui/console.h"

// Which message table the error trap uses for a failing operation.
enum class ErrorGroup { Utility, Formats, Printing, Worksheet, Sizes, Calendar, Menu };

// Whether the last guarded step was given up by the user (Esc at an error
// report, or at a question that ends the operation).
enum class AbortFlag { Clear = 0, Abandoned = 1 };

struct App {
    Console& console;
    Printer& printer;
    FileSystem& files;
    Clock& clock;
    Random& random;

    AbortFlag abortFlag = AbortFlag::Clear;
    ErrorGroup errorGroup = ErrorGroup::Menu;
};

// Puts a group in force for the lifetime of the scope and gives the caller's
// group back on return.
class ErrorGroupScope {
  public:
    ErrorGroupScope(App& app, ErrorGroup group) : app_(app), saved_(app.errorGroup) {
        app.errorGroup = group;
    }
    ~ErrorGroupScope() { app_.errorGroup = saved_; }
    ErrorGroupScope(const ErrorGroupScope&) = delete;
    ErrorGroupScope& operator=(const ErrorGroupScope&) = delete;

  private:
    App& app_;
    ErrorGroup saved_;
};
