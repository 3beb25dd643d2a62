#pragma once
// Copying one file over another without ever losing the one that was there:
// the bytes go into a temporary file of its own beside the destination (never
// a name a user's file may have), which replaces the destination in one step
// only when it is complete.
#include <cstddef>
#include <string>

#include "app/app.h"
#include "shell/base/file_block.h"

// Copies `source` over `destination` (names as FileSystem resolves them),
// block by block, every open, read, write, close and the final replacement
// guarded by the error trap. False when the user abandoned a step: the
// temporary file is then removed and the destination is as it was.
bool copyFileSafely(App& app, const std::string& source, const std::string& destination);
