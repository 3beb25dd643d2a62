#pragma once
// "Files": load a data file from a drive into the current directory, back one
// up to a drive, or delete one, asking before anything is overwritten or
// deleted.
#include <functional>
#include <string>
#include <string_view>

#include "app/app.h"

namespace fileop {
constexpr int Load = 1;
constexpr int Backup = 2;
constexpr int Delete = 3;
}  // namespace fileop

// First column of a message on row 15 of the utility's box, centred by its
// constant `k` and the length of its variable parts.
int messageColumn(int k, int variableLength);

// The formats table must be read again after a completed Load or Delete of
// this name.
bool isFormatsFile(const std::string& name);

// A name typed under "User selected" names a file in the folder at hand
// only: no path separator, no drive and no "..".
bool isBareFileName(std::string_view name);

// `reloadFormats` is called after a completed Load or Delete of the formats file.
void fileUtility(App& app, int mode, const std::function<void()>& reloadFormats);
