#pragma once
// Files as the program sees them: names in the current directory or on drives
// A to K, record files, text files with CR LF lines, byte access, delete and
// rename. Every operation answers 0 or an error number (shell/base/error_numbers.h).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "shell/base/file_stamp.h"
#include "shell/platform/file_handles.h"

// Destination: as CreateIfMissing, for the name the user types for the
// pages. A character device or FIFO found there opens only to be looked at
// (its length is 0): the pages go to it through openTextOutput.
enum class ByteAccess { CreateIfMissing, MustExist, Destination };

class FileSystem {
  public:
    using DriveMap = std::map<char, std::filesystem::path>;

    explicit FileSystem(std::filesystem::path currentDirectory, DriveMap drives = {});

    // SUMWELL_DRIVE_A ... SUMWELL_DRIVE_K; a drive without a setting maps to
    // $HOME/sumwell3/drive-A ... drive-K (absent until the user creates it).
    static DriveMap drivesFromEnvironment();

    const std::filesystem::path& currentDirectory() const { return currentDirectory_; }

    // "A:NAME" names a file on drive A; a plain name is in the current
    // directory, matched without regard to letter case when such a file exists.
    // Blanks around the name are ignored and "\" separates like "/". Errors:
    // 64 for an empty name or one with control or wildcard characters, 68 for
    // a drive letter after K, 71 for a drive whose directory is missing, 76
    // for a missing directory inside the name.
    [[nodiscard]] int resolve(std::string_view name, std::filesystem::path& path) const;

    [[nodiscard]] int openRecordFile(std::string_view name, int recordLength, RecordFile& file);
    [[nodiscard]] int openTextInput(std::string_view name, TextInput& file);
    // A regular file (or a new one) is written beside itself and replaced at
    // TextOutput::commit; a character device, such as a printer port, or a
    // FIFO is written directly. A FIFO that no one reads is refused at once
    // (68), never waited for; so are other special files.
    [[nodiscard]] int openTextOutput(std::string_view name, TextOutput& file);
    // A file that may only be read still opens, as openByteFile's do, so that
    // opening it ensures it exists; writing to it then answers 70.
    [[nodiscard]] int openTextAppend(std::string_view name, TextOutput& file);
    [[nodiscard]] int openByteFile(std::string_view name, ByteFile& file,
                                   ByteAccess access = ByteAccess::CreateIfMissing);
    // A file open in the program is not deleted (55).
    [[nodiscard]] int deleteFile(std::string_view name);
    // Refuses to replace an existing `to` (58).
    [[nodiscard]] int renameFile(std::string_view from, std::string_view to);
    // The version of the file now, to tell later whether it changed (not an
    // operation: it neither fails by injection nor counts).
    [[nodiscard]] int stampOf(std::string_view name, FileStamp& stamp) const;
    // 0 with `exists` set, or an error number.
    [[nodiscard]] int fileExists(std::string_view name, bool& exists) const;

    // Files that come with the program: the current directory first, then
    // beside the executable, then the installed data directory.
    std::optional<std::filesystem::path> findShippedFile(std::string_view name) const;

    // Fault injection for tests: the n-th operation from now (1 = the next)
    // fails with `error`, `times` times in a row.
    void failOperation(int nth, int error, int times = 1);

  private:
    friend class FileHandle;
    friend class FileReplacement;
    // Every operation asks first; fileExists is const but counts as well.
    [[nodiscard]] int injectedFault() const;
    // How each operation on a name begins. The fault comes first, so that an
    // operation counts for injection even when its name does not resolve.
    [[nodiscard]] int startOperation(std::string_view name, std::filesystem::path& path) const;
    [[nodiscard]] int resolveName(std::string_view name, bool matchCase,
                                  std::filesystem::path& path) const;
    [[nodiscard]] int openHandle(const std::filesystem::path& path, int flags, FileHandle& handle,
                                 bool readOnlyFallback = false);
    // A destination that is no regular file: `access` is O_RDONLY or O_WRONLY.
    [[nodiscard]] int openDevice(const std::filesystem::path& path, int access, FileHandle& handle);
    // Registers the open descriptor with `handle`, or closes it and answers
    // why what it leads to is refused.
    [[nodiscard]] int adopt(int fd, FileHandle& handle, bool deviceAllowed);
    [[nodiscard]] int openReplacingOutput(const std::filesystem::path& path, TextOutput& file);
    [[nodiscard]] int openRecordPath(const std::filesystem::path& path, int recordLength,
                                     RecordFile& file);
    [[nodiscard]] int openTextPath(const std::filesystem::path& path, int flags, TextOutput& file);
    [[nodiscard]] int openBytePath(const std::filesystem::path& path, int flags, ByteFile& file);
    bool isOpenInProgram(const std::filesystem::path& path) const;
    void release(const FileHandle& handle);

    std::filesystem::path currentDirectory_;
    DriveMap drives_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> openFiles_;
    mutable int operationsUntilFault_ = 0;
    mutable int faultsLeft_ = 0;
    int faultError_ = 0;
};
