#pragma once
// Files as the program sees them: names in the current directory or on drives
// A to K, record files, text files with CR LF lines, byte access, delete and
// rename. Every operation answers 0 or an error number (shell/error_numbers.h).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "shell/base/output_channel.h"

class FileSystem;

// Shared by the handles: the descriptor, and the registration that refuses a
// second open of the same file (same device and inode) with error 55.
class FileHandle {
  public:
    FileHandle() = default;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    // Closing on destruction is not an operation: it neither fails nor counts
    // for fault injection.
    ~FileHandle() { discard(); }
    bool isOpen() const { return fd_ >= 0; }
    [[nodiscard]] int close();

  protected:
    friend class FileSystem;
    // The injected fault for this operation, or 52 when the handle is closed.
    [[nodiscard]] int checkFault() const;
    // Closes the open descriptor; what close reports.
    [[nodiscard]] int closeDescriptor();
    void discard();
    FileSystem* fs_ = nullptr;
    int fd_ = -1;
    std::pair<std::uint64_t, std::uint64_t> identity_{};
};

// Fixed-length records numbered from 1.
class RecordFile : public FileHandle {
  public:
    int recordLength() const { return length_; }
    // File length divided by the record length, rounded down.
    [[nodiscard]] int recordCount(int& count) const;
    // Reads record n; bytes past the end of the file read as zero bytes.
    [[nodiscard]] int getRecord(int n, std::string& bytes) const;
    // Writes record n (cut or padded with zero bytes to the record length).
    [[nodiscard]] int putRecord(int n, std::string_view bytes);
    // Forces what was written to the disk.
    [[nodiscard]] int sync();

  private:
    friend class FileSystem;
    int length_ = 0;
};

class TextInput : public FileHandle {
  public:
    // The next line without its CR LF (or LF); false in `atEnd` afterwards
    // tells whether more lines follow. A line longer than kMaxLine bytes comes
    // in pieces of that length; reading past the end answers 62.
    [[nodiscard]] int readLine(std::string& line);
    bool atEnd() const;
    // Byte position, counted from 1, where the next readLine starts.
    [[nodiscard]] int seekTo(std::int64_t position);

    static constexpr std::size_t kMaxLine = 32767;

  private:
    friend class FileSystem;
    void reset();
    // Reads more of the file into the buffer (atEnd looks ahead, hence const).
    [[nodiscard]] int fill() const;
    mutable std::string buffer_;
    mutable std::size_t bufferPos_ = 0;
    mutable bool eof_ = false;
};

// A line goes to the file in one write when it ends (or when close or sync
// come first), not piece by piece. A failed write is reported by the call
// that ends the line, and retrying that call writes the line once.
class TextOutput : public FileHandle, public OutputChannel {
  public:
    // Like closing, not an operation: a line left unended is written if it can be.
    ~TextOutput() { writeLeftover(); }
    [[nodiscard]] int printText(std::string_view bytes) override;
    [[nodiscard]] int printLine(std::string_view bytes = {}) override;
    [[nodiscard]] int sync();
    [[nodiscard]] int close();

  private:
    friend class FileSystem;
    // Writes what is pending; `ownStart` is where the bytes of the calling
    // operation begin.
    [[nodiscard]] int writePending(std::size_t ownStart);
    void writeLeftover();
    std::string pending_;
};

class ByteFile : public FileHandle {
  public:
    [[nodiscard]] int length(std::int64_t& bytes) const;
    // Up to `count` bytes from byte `offset` (counted from 0).
    [[nodiscard]] int read(std::int64_t offset, std::size_t count, std::string& out) const;
    [[nodiscard]] int append(std::string_view bytes);
    [[nodiscard]] int sync();
};

enum class ByteAccess { CreateIfMissing, MustExist };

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
    [[nodiscard]] int openTextOutput(std::string_view name, TextOutput& file);
    [[nodiscard]] int openTextAppend(std::string_view name, TextOutput& file);
    [[nodiscard]] int openByteFile(std::string_view name, ByteFile& file,
                                   ByteAccess access = ByteAccess::CreateIfMissing);
    // A file open in the program is not deleted (55).
    [[nodiscard]] int deleteFile(std::string_view name);
    // Refuses to replace an existing `to` (58).
    [[nodiscard]] int renameFile(std::string_view from, std::string_view to);
    // Renames `from` over `to` in one step and makes the change durable, so
    // that at every moment one of the two versions is whole.
    [[nodiscard]] int replaceFile(std::string_view from, std::string_view to);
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
    // Every operation asks first; fileExists is const but counts as well.
    [[nodiscard]] int injectedFault() const;
    [[nodiscard]] int resolveName(std::string_view name, bool matchCase,
                                  std::filesystem::path& path) const;
    [[nodiscard]] int openHandle(const std::filesystem::path& path, int flags, FileHandle& handle,
                                 bool readOnlyFallback = false);
    bool isOpenInProgram(const std::filesystem::path& path) const;
    void release(const FileHandle& handle);

    std::filesystem::path currentDirectory_;
    DriveMap drives_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> openFiles_;
    mutable int operationsUntilFault_ = 0;
    mutable int faultsLeft_ = 0;
    int faultError_ = 0;
};
