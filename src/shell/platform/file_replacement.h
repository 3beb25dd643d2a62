#pragma once
// A data file replaced whole: the new version goes to a temporary file of its
// own beside the file, then takes the file's place in one rename. Each step
// can fail and be tried again from where it failed: a retry after a failed
// folder sync does not look for the temporary file that is already in place.
#include <filesystem>
#include <optional>
#include <string_view>

#include "shell/base/file_stamp.h"

class FileSystem;
class RecordFile;
class TextOutput;
class ByteFile;

class FileReplacement {
  public:
    enum class Outcome { Replaced, ChangedMeanwhile };

    explicit FileReplacement(FileSystem& files) : files_(files) {}
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // A temporary file not put in place is removed.
    ~FileReplacement();

    // Finds the file `name` leads to (through a symbolic link, its target),
    // refuses one that may not be written (70) or is not a regular file (68),
    // and creates an empty temporary file beside it under a name no other
    // file has.
    [[nodiscard]] int begin(std::string_view name);
    // The temporary file, opened as the FileSystem opens files; it starts empty.
    [[nodiscard]] int openTemporary(RecordFile& file, int recordLength);
    [[nodiscard]] int openTemporary(TextOutput& file);
    [[nodiscard]] int openTemporary(ByteFile& file);

    // Puts the temporary file in the file's place with the file's mode and,
    // where the system allows, its owner. When `expected` is given and the
    // file is no longer that version (another copy of the program saved it),
    // nothing is replaced and the outcome says so. The check and the rename
    // happen under a lock on the folder that every copy takes.
    [[nodiscard]] int commit(const std::optional<FileStamp>& expected, Outcome& outcome);
    // The version now in place, after a commit that replaced the file.
    const FileStamp& newStamp() const { return newStamp_; }

  private:
    // A text file opened for output is written as such a replacement.
    friend class FileSystem;
    enum class Stage { Idle, Begun, Renamed, Done };
    // begin for a name already resolved, without counting as an operation.
    [[nodiscard]] int beginAt(std::filesystem::path path);
    [[nodiscard]] int putInPlace(const std::optional<FileStamp>& expected, Outcome& outcome);
    void removeTemporary();

    FileSystem& files_;
    Stage stage_ = Stage::Idle;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    FileStamp newStamp_;
};
