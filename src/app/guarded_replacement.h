#pragma once
// A data file replaced whole under the error trap: a temporary file of its
// own is begun, written by the caller and put in the file's place, each step
// tried again or abandoned as the user chooses.
#include <functional>
#include <optional>
#include <string_view>

#include "app/app.h"
#include "shell/base/file_stamp.h"
#include "shell/platform/file_replacement.h"

enum class Replaced { Done, ChangedMeanwhile, Abandoned };

// `write` fills the temporary file with guarded steps and answers false when
// one was abandoned. With `expected`, a file that is no longer that version
// is left alone (ChangedMeanwhile); a stamp of no file (a table not read
// from the disk) expects nothing. On Done `newStamp` (when given) receives
// the version now in place. Nothing of an abandoned replacement remains.
Replaced replaceGuarded(App& app, std::string_view name, const std::optional<FileStamp>& expected,
                        const std::function<bool(FileReplacement&)>& write,
                        FileStamp* newStamp = nullptr);

// Line 25 for two seconds (a key ends it early): the file was saved by
// another copy of the program meanwhile, and what is shown now is that.
void tellChangedByAnotherCopy(Console& console);
