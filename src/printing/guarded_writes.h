#pragma once
// Writes to an output channel under the error trap: true when the write got
// through, false when the user abandoned it (abortFlag is then 1).
#include <string_view>

#include "app/error_trap.h"
#include "shell/base/output_channel.h"

inline bool writeText(App& app, OutputChannel& channel, std::string_view text) {
    return guarded(app, [&] { return channel.printText(text); });
}

inline bool writeLine(App& app, OutputChannel& channel, std::string_view text = {}) {
    return guarded(app, [&] { return channel.printLine(text); });
}
