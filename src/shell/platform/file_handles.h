#pragma once
// Open files as the program sees them: record files, text files with CR LF
// lines and byte access. Every operation answers 0 or an error number
// (shell/base/error_numbers.h); FileSystem opens them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "shell/base/file_stamp.h"
#include "shell/base/output_channel.h"
#include "shell/platform/file_replacement.h"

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
    // The version of the open file (not an operation, like FileSystem::stampOf).
    FileStamp stamp() const;

  protected:
    friend class FileSystem;
    // The injected fault for this operation, or 52 when the handle is closed.
    [[nodiscard]] int checkFault() const;
    // Closes the open descriptor; what close reports.
    [[nodiscard]] int closeDescriptor();
    void discard();
    FileSystem* fs_ = nullptr;
    int fd_ = -1;
    // A character device or a FIFO, opened without waiting and written so.
    bool device_ = false;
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
    // The record length as a byte count: the file is opened only with 1 to 32767.
    std::size_t lengthBytes() const { return static_cast<std::size_t>(length_); }
    int length_ = 0;
};

class TextInput : public FileHandle {
  public:
    // The next line without its CR LF (or LF); false in `atEnd` afterwards
    // tells whether more lines follow. A line longer than MaxLine bytes comes
    // in pieces of that length; reading past the end answers 62.
    [[nodiscard]] int readLine(std::string& line);
    bool atEnd() const;
    // Byte position, counted from 1, where the next readLine starts.
    [[nodiscard]] int seekTo(std::int64_t position);

    static constexpr std::size_t MaxLine = 32767;

  private:
    friend class FileSystem;
    void reset();
    // Reads more of the file into the buffer (atEnd looks ahead, hence const).
    [[nodiscard]] int fill() const;
    mutable std::string buffer_;
    mutable std::size_t bufferPos_ = 0;
    mutable bool eof_ = false;
};

// A line goes to the file in one write when it ends (or when commit, close
// or sync come first), not piece by piece. A failed write is reported by the
// call that ends the line, and retrying that call writes the line once.
//
// A file opened by FileSystem::openTextOutput is written whole or not at
// all: the lines go to a temporary file beside it, which only commit puts in
// its place. Closing or dropping the output before that leaves the old file
// as it was. Every other output (a device, a file opened for appending, the
// temporary file of a FileReplacement) is written directly, and commit is
// then the same as close.
class TextOutput : public FileHandle, public OutputChannel {
  public:
    // Like closing, not an operation.
    ~TextOutput() { endUncommitted(); }
    [[nodiscard]] int printText(std::string_view bytes) override;
    [[nodiscard]] int printLine(std::string_view bytes = {}) override;
    [[nodiscard]] int sync();
    // Writes what is pending and ends the output, a replaced file now in its
    // place with the old file's permissions. One operation for fault
    // injection, and the replacement's steps (putting it in place, making the
    // folder's record of it durable) one each; a retry after a failure goes
    // on from the step that failed.
    [[nodiscard]] int commit();
    // Before a commit, a replaced file's new version is thrown away; a
    // direct output gets what is pending first and is kept open when that
    // cannot be written, so that a retry can.
    [[nodiscard]] int close();

  private:
    friend class FileSystem;
    // Writes what is pending; `ownStart` is where the bytes of the calling
    // operation begin.
    [[nodiscard]] int writePending(std::size_t ownStart);
    // What closing without a commit does, with nothing reported: the new
    // version of a replaced file goes, a direct output gets what is pending
    // if it can.
    void endUncommitted();
    std::string pending_;
    // Set while a file opened by openTextOutput waits for its commit.
    std::unique_ptr<FileReplacement> replacement_;
};

class ByteFile : public FileHandle {
  public:
    [[nodiscard]] int length(std::int64_t& bytes) const;
    // Up to `count` bytes from byte `offset` (counted from 0).
    [[nodiscard]] int read(std::int64_t offset, std::size_t count, std::string& out) const;
    [[nodiscard]] int append(std::string_view bytes);
    [[nodiscard]] int sync();
    // Keeps every other copy's lock waiting until this file is closed, so
    // that what it reads and then appends is not interleaved with theirs.
    [[nodiscard]] int lock();
};
