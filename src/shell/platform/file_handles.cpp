/*
 * Carries out the operations on open files by checking the handle and any injected fault first,
 * then passing the work to the descriptor functions. Records are addressed by offset and need no
 * position, while text input reads blocks into a buffer and cuts lines from it. Text output
 * gathers bytes in pending_ until a line ends or a block fills, and either writes straight to its
 * file or hands a finished temporary file to its FileReplacement on commit. Every close ends in
 * closeDescriptor, which also releases the handle from its FileSystem, so that object must outlive
 * its open handles.
 */
#include "shell/platform/file_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "shell/base/error_numbers.h"
#include "shell/base/file_block.h"
#include "shell/platform/descriptor_io.h"
#include "shell/platform/file_system.h"

// The open test comes first because fs_ is null in a handle that was never opened.
int FileHandle::checkFault() const {
    if (!isOpen()) return err::BadFileNumber;
    return fs_->injectedFault();
}

FileStamp FileHandle::stamp() const {
    struct stat st {};
    return isOpen() && fstat(fd_, &st) == 0 ? stampOf(st) : FileStamp{};
}

int FileHandle::close() {
    if (!isOpen()) return 0;
    // An injected fault leaves the handle open, so the close can be retried.
    if (int fault = fs_->injectedFault()) return fault;
    return closeDescriptor();
}

int FileHandle::closeDescriptor() {
    // The descriptor is gone even when close reports an error.
    int result = ::close(fd_) == 0 ? 0 : lastError();
    fs_->release(*this);
    fd_ = -1;
    return result;
}

void FileHandle::discard() {
    // A handle given up has no one to tell what close reports.
    if (isOpen()) static_cast<void>(closeDescriptor());
}

int RecordFile::recordCount(int& count) const {
    if (int fault = checkFault()) return fault;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return lastError();
    // A trailing partial record is not counted: 300 bytes with length 128 give 2. The cap below
    // keeps the count within int.
    std::int64_t records = st.st_size / length_;
    count = static_cast<int>(std::min<std::int64_t>(records, 0x7FFFFFFF));
    return 0;
}

int RecordFile::getRecord(int n, std::string& bytes) const {
    if (int fault = checkFault()) return fault;
    if (n < 1) return err::BadRecordNumber;
    // Record 3 of length 128 starts at byte 256. The product is formed in 64 bits, since a high
    // record number times the length can exceed int.
    if (int error = readAt(fd_, std::int64_t{n - 1} * length_, lengthBytes(), bytes)) return error;
    // readAt returns fewer bytes at the end of the file; padding gives the caller a full record,
    // all zeros when n lies wholly past the end.
    bytes.resize(lengthBytes(), '\0');
    return 0;
}

int RecordFile::putRecord(int n, std::string_view bytes) {
    if (int fault = checkFault()) return fault;
    if (n < 1) return err::BadRecordNumber;
    std::string record(bytes.substr(0, lengthBytes()));
    record.resize(lengthBytes(), '\0');
    return writeAllAt(fd_, std::int64_t{n - 1} * length_, record);
}

int RecordFile::sync() {
    if (int fault = checkFault()) return fault;
    return syncDescriptor(fd_);
}

void TextInput::reset() {
    buffer_.clear();
    bufferPos_ = 0;
    eof_ = false;
}

int TextInput::fill() const {
    // Drops the consumed front, so unread bytes now start at index 0 and any index into the old
    // buffer is stale.
    buffer_.erase(0, bufferPos_);
    bufferPos_ = 0;
    std::size_t had = buffer_.size();
    if (int error = readSome(fd_, FileBlockBytes, buffer_)) return error;
    // Only a read that adds nothing marks the end; a short read does not, as more may follow.
    if (buffer_.size() == had) eof_ = true;
    return 0;
}

int TextInput::readLine(std::string& line) {
    if (int fault = checkFault()) return fault;
    std::size_t searchFrom = bufferPos_;
    while (true) {
        std::size_t end = buffer_.find('\n', searchFrom);
        std::size_t pending = (end == std::string::npos ? buffer_.size() : end) - bufferPos_;
        // Tested before the line end, so an overlong line is split whether or not its newline has
        // been read. A piece consumes no newline, and the rest comes with the next call.
        if (pending > MaxLine) {
            line = buffer_.substr(bufferPos_, MaxLine);
            bufferPos_ += MaxLine;
            return 0;
        }
        // The last line may lack a newline; it is returned once the end is known. The newline is
        // skipped only when there was one.
        if (end != std::string::npos || (eof_ && pending > 0)) {
            line = buffer_.substr(bufferPos_, pending);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            bufferPos_ += pending + (end != std::string::npos ? 1 : 0);
            return 0;
        }
        if (eof_) return err::InputPastEnd;
        // Resumes the search at the first new byte, computed before fill shifts the buffer: 100
        // bytes buffered with 40 consumed leaves 60, so the search goes on at 60.
        searchFrom = buffer_.size() - bufferPos_;
        if (int error = fill()) return error;
    }
}

bool TextInput::atEnd() const {
    if (!isOpen()) return true;
    if (bufferPos_ < buffer_.size()) return false;
    if (eof_) return true;
    // A read error is left for readLine to report.
    if (fill() != 0) return false;
    return bufferPos_ == buffer_.size();
}

int TextInput::seekTo(std::int64_t position) {
    if (int fault = checkFault()) return fault;
    if (position < 1) return err::BadRecordNumber;
    if (lseek(fd_, static_cast<off_t>(position - 1), SEEK_SET) < 0) return lastError();
    // The buffer belongs to the old position. It is dropped only after lseek succeeds, so a failed
    // seek leaves reading where it was.
    reset();
    return 0;
}

int TextOutput::printText(std::string_view bytes) {
    if (int fault = checkFault()) return fault;
    // Marks where this call's bytes begin, so that writePending can tell them from bytes that
    // earlier calls already reported as accepted.
    std::size_t ownStart = pending_.size();
    pending_ += bytes;
    // A line without end is not held back without bound.
    return pending_.size() < FileBlockBytes ? 0 : writePending(ownStart);
}

int TextOutput::printLine(std::string_view bytes) {
    if (int fault = checkFault()) return fault;
    std::size_t ownStart = pending_.size();
    pending_ += bytes;
    pending_ += "\r\n";
    return writePending(ownStart);
}

int TextOutput::sync() {
    if (int fault = checkFault()) return fault;
    // Passing the full size as ownStart marks none of the bytes as this call's own, so a failed
    // write keeps all that is unwritten for a retry.
    if (int error = writePending(pending_.size())) return error;
    return syncDescriptor(fd_);
}

int TextOutput::commit() {
    if (int fault = checkFault()) return fault;
    if (int error = writePending(pending_.size())) return error;
    if (!replacement_) return closeDescriptor();
    FileReplacement::Outcome outcome{};
    // On failure replacement_ and the descriptor are kept, and a second commit finds pending_
    // empty and resumes the replacement at its failed stage. Without an expected stamp, the
    // outcome cannot be ChangedMeanwhile.
    if (int error = replacement_->commit(std::nullopt, outcome)) return error;
    replacement_.reset();
    // The bytes were forced to the disk before the rename: what close could
    // still report concerns none of them.
    discard();
    return 0;
}

int TextOutput::close() {
    if (!isOpen()) return 0;
    if (int fault = checkFault()) return fault;
    if (replacement_) {
        endUncommitted();
        return 0;
    }
    if (int error = writePending(pending_.size())) return error;
    return closeDescriptor();
}

int TextOutput::writePending(std::size_t ownStart) {
    std::size_t written = 0;
    int error =
        device_ ? writeAllToDevice(fd_, pending_, written) : writeAll(fd_, pending_, written);
    // What earlier calls added and did not get out stays pending; the calling
    // operation's own bytes go, since retrying it adds them again.
    pending_.resize(std::max(ownStart, written));
    pending_.erase(0, written);
    return error;
}

void TextOutput::endUncommitted() {
    // Bytes meant for a temporary file about to be removed need no write.
    if (replacement_) pending_.clear();
    if (isOpen() && !pending_.empty()) static_cast<void>(writePending(pending_.size()));
    pending_.clear();
    // Destroying the replacement removes its temporary file unless it was already renamed into
    // place.
    replacement_.reset();
    discard();
}

int ByteFile::length(std::int64_t& bytes) const {
    if (int fault = checkFault()) return fault;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return lastError();
    bytes = st.st_size;
    return 0;
}

int ByteFile::read(std::int64_t offset, std::size_t count, std::string& out) const {
    if (int fault = checkFault()) return fault;
    if (offset < 0) return err::BadRecordNumber;
    return readAt(fd_, offset, count, out);
}

// Bytes that got out before a failure stay in the file, and the count is not reported, so
// repeating the call may duplicate them.
int ByteFile::append(std::string_view bytes) {
    if (int fault = checkFault()) return fault;
    return writeAll(fd_, bytes);
}

int ByteFile::sync() {
    if (int fault = checkFault()) return fault;
    return syncDescriptor(fd_);
}

int ByteFile::lock() {
    if (int fault = checkFault()) return fault;
    // Take the lock before reading what the append depends on; there is no separate unlock.
    return lockExclusively(fd_, std::chrono::seconds(5));
}
