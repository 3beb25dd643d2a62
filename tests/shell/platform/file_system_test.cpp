/*
 * Exercises the file layer on real files in a temporary folder: names are resolved to paths,
 * opened as records, text or bytes, and each failure is expected as one of the program's error
 * numbers instead of an exception. Results come back through reference arguments, with 0 for
 * success. Text output becomes visible at its commit, while appended text goes to the existing
 * file. A FileSystem also remembers which files it has open and counts operations, so that a test
 * can make a chosen one fail.
 */
#include "shell/platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "shell/base/error_numbers.h"
#include "support/test_app.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Drive B leads to a real folder and C to one that does not exist; no other letter is set. The
// constructor makes the folder for B, and the tests of bad names rely on C staying absent.
class FileSystemTest : public ::testing::Test {
  protected:
    FileSystemTest() { fs::create_directories(dir / "drive-b"); }

    TempDir dir;
    FileSystem files{dir.path(), {{'B', dir / "drive-b"}, {'C', dir / "no-such-drive"}}};
};

TEST_F(FileSystemTest, RecordFileNumbersRecordsFromOne) {
    RecordFile file;
    ASSERT_EQ(files.openRecordFile("DATA.DAT", 4, file), 0);
    int count = -1;
    ASSERT_EQ(file.recordCount(count), 0);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(file.putRecord(1, "abcd"), 0);
    // Record 3 is written before record 2 exists. The text is cut to the record length, "tool",
    // and the gap is filled with zero bytes, so the count is 3 and the file has 3 * 4 = 12 bytes.
    ASSERT_EQ(file.putRecord(3, "toolong"), 0);
    ASSERT_EQ(file.recordCount(count), 0);
    EXPECT_EQ(count, 3);
    std::string record;
    ASSERT_EQ(file.getRecord(2, record), 0);
    EXPECT_EQ(record, std::string(4, '\0'));
    // A record past the end reads as zero bytes with no error, so an answer of 0 does not prove
    // that the record was ever written.
    ASSERT_EQ(file.getRecord(9, record), 0);
    EXPECT_EQ(record, std::string(4, '\0'));
    // Text shorter than the record is padded with zero bytes, so nothing of the former content
    // would remain behind it.
    ASSERT_EQ(file.putRecord(2, "x"), 0);
    ASSERT_EQ(file.close(), 0);
    EXPECT_EQ(readFileBytes(dir / "DATA.DAT"), std::string("abcdx\0\0\0tool", 12));
    EXPECT_EQ(file.getRecord(1, record), err::BadFileNumber);
}

TEST_F(FileSystemTest, RecordCountRoundsDownAndBadNumbersAreRefused) {
    // 150 bytes hold two records of 71, which take 142; the 8 bytes left over are not counted as a
    // third.
    writeFileBytes(dir / "DATA.DAT", std::string(150, 'x'));
    RecordFile file;
    ASSERT_EQ(files.openRecordFile("DATA.DAT", 71, file), 0);
    int count = 0;
    ASSERT_EQ(file.recordCount(count), 0);
    EXPECT_EQ(count, 2);
    std::string record;
    EXPECT_EQ(file.getRecord(0, record), err::BadRecordNumber);
    EXPECT_EQ(file.putRecord(-1, "x"), err::BadRecordNumber);
    RecordFile zeroLength;
    EXPECT_EQ(files.openRecordFile("OTHER.DAT", 0, zeroLength), err::IllegalFunctionCall);
}

TEST_F(FileSystemTest, TextOutputWritesCrLfLinesThatReadBack) {
    TextOutput out;
    ASSERT_EQ(files.openTextOutput("OUT.TXT", out), 0);
    ASSERT_EQ(out.printText("one"), 0);
    ASSERT_EQ(out.printLine(" two"), 0);
    ASSERT_EQ(out.printLine(), 0);
    ASSERT_EQ(out.commit(), 0);
    EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "one two\r\n\r\n");

    // The same object is opened again after its commit. Appending keeps the earlier lines, and a
    // close is enough to finish it.
    ASSERT_EQ(files.openTextAppend("OUT.TXT", out), 0);
    ASSERT_EQ(out.printLine("three"), 0);
    ASSERT_EQ(out.close(), 0);
    EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "one two\r\n\r\nthree\r\n");

    // An output that is committed with nothing written still replaces the file, leaving it empty.
    ASSERT_EQ(files.openTextOutput("OUT.TXT", out), 0);
    ASSERT_EQ(out.commit(), 0);
    EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "");

    // Appending to a name that does not exist creates the file.
    ASSERT_EQ(files.openTextAppend("NEW.TXT", out), 0);
    ASSERT_EQ(out.printLine("x"), 0);
    ASSERT_EQ(out.close(), 0);
    EXPECT_EQ(readFileBytes(dir / "NEW.TXT"), "x\r\n");
}

TEST_F(FileSystemTest, TextInputReadsLinesOfEitherEnding) {
    writeFileBytes(dir / "IN.TXT", "first\r\nsecond\n\r\nlast");
    TextInput in;
    ASSERT_EQ(files.openTextInput("IN.TXT", in), 0);
    std::vector<std::string> lines;
    std::string line;
    // The last line counts although no line end follows it, and the empty line before it is kept.
    // A line end at the very end of a file, as in the next test, does not add another empty line.
    while (!in.atEnd()) {
        ASSERT_EQ(in.readLine(line), 0);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "last"}));
    EXPECT_EQ(in.readLine(line), err::InputPastEnd);

    // Byte 8 is the "s" of "second".
    ASSERT_EQ(in.seekTo(8), 0);
    // Seeking takes the input back from its end. Positions count from 1: "first" and its CR LF are
    // bytes 1 to 7, so 8 starts "second", 10 starts "cond", and 0 is no position.
    EXPECT_FALSE(in.atEnd());
    ASSERT_EQ(in.readLine(line), 0);
    EXPECT_EQ(line, "second");
    ASSERT_EQ(in.seekTo(10), 0);
    ASSERT_EQ(in.readLine(line), 0);
    EXPECT_EQ(line, "cond");
    EXPECT_EQ(in.seekTo(0), err::BadRecordNumber);
}

TEST_F(FileSystemTest, TextInputEdgeCases) {
    writeFileBytes(dir / "EMPTY.TXT", "");
    TextInput in;
    ASSERT_EQ(files.openTextInput("EMPTY.TXT", in), 0);
    EXPECT_TRUE(in.atEnd());

    // A line longer than the limit arrives in pieces instead of filling memory.
    std::string longLine(TextInput::MaxLine + 10, 'a');
    writeFileBytes(dir / "LONG.TXT", longLine + "\r\nend\r\n");
    ASSERT_EQ(files.openTextInput("LONG.TXT", in), 0);
    std::string line;
    // Both pieces are answered with 0: first MaxLine characters, then the 10 that remain. The line
    // end belongs to the second piece, so the next read gives "end" and not an empty line.
    ASSERT_EQ(in.readLine(line), 0);
    EXPECT_EQ(line.size(), TextInput::MaxLine);
    ASSERT_EQ(in.readLine(line), 0);
    EXPECT_EQ(line, std::string(10, 'a'));
    ASSERT_EQ(in.readLine(line), 0);
    EXPECT_EQ(line, "end");
    EXPECT_TRUE(in.atEnd());

    EXPECT_EQ(files.openTextInput("MISSING.TXT", in), err::FileNotFound);
}

TEST_F(FileSystemTest, ByteFileReadsAtOffsetsAndAppends) {
    ByteFile missing;
    // MustExist refuses a missing name and leaves no file behind, whereas the default access used
    // for COPY.BIN creates one.
    EXPECT_EQ(files.openByteFile("NONE.BIN", missing, ByteAccess::MustExist), err::FileNotFound);
    EXPECT_FALSE(fs::exists(dir / "NONE.BIN"));

    ByteFile file;
    ASSERT_EQ(files.openByteFile("COPY.BIN", file), 0);
    std::int64_t length = -1;
    ASSERT_EQ(file.length(length), 0);
    EXPECT_EQ(length, 0);
    ASSERT_EQ(file.append(std::string("a\0b", 3)), 0);
    ASSERT_EQ(file.append("c"), 0);
    ASSERT_EQ(file.length(length), 0);
    EXPECT_EQ(length, 4);
    std::string bytes;
    // Offsets count from 0, unlike record numbers and text positions. Of the four bytes a, zero,
    // b, c, two from offset 1 are the zero byte and b. A read that reaches past the end is
    // shortened, and one that starts at the end gives an empty string, both without an error.
    ASSERT_EQ(file.read(1, 2, bytes), 0);
    EXPECT_EQ(bytes, std::string("\0b", 2));
    ASSERT_EQ(file.read(3, 10, bytes), 0);
    EXPECT_EQ(bytes, "c");
    ASSERT_EQ(file.read(4, 1, bytes), 0);
    EXPECT_EQ(bytes, "");
}

TEST_F(FileSystemTest, SecondOpenOfTheSameFileIsRefused) {
    writeFileBytes(dir / "SUMWELL3.DAT", "keep");
    ByteFile first;
    ASSERT_EQ(files.openByteFile("SUMWELL3.DAT", first), 0);

    TextOutput out;
    // The check for an open file has to come before anything is emptied or replaced.
    EXPECT_EQ(files.openTextOutput("SUMWELL3.DAT", out), err::FileAlreadyOpen);
    EXPECT_EQ(readFileBytes(dir / "SUMWELL3.DAT"), "keep") << "the refused open emptied the file";
    EXPECT_EQ(files.openTextAppend("sumwell3.dat", out), err::FileAlreadyOpen);
    // Another name for the same file: a drive whose directory is the current one.
    FileSystem sameDrive{dir.path(), {{'A', dir.path()}}};
    ByteFile viaDrive;
    // This open succeeds while first still holds the file through the other FileSystem: each one
    // knows just its own open files.
    ASSERT_EQ(sameDrive.openByteFile("A:SUMWELL3.DAT", viaDrive), 0);
    EXPECT_EQ(sameDrive.openTextAppend("SUMWELL3.DAT", out), err::FileAlreadyOpen);
    // A hard link has a different path but the same inode, so comparing resolved names would not
    // find this one.
    fs::create_hard_link(dir / "SUMWELL3.DAT", dir / "LINK.DAT");
    TextInput in;
    EXPECT_EQ(files.openTextInput("LINK.DAT", in), err::FileAlreadyOpen);
    EXPECT_EQ(files.deleteFile("SUMWELL3.DAT"), err::FileAlreadyOpen);

    ASSERT_EQ(first.close(), 0);
    EXPECT_EQ(files.openTextInput("LINK.DAT", in), 0);
}

TEST_F(FileSystemTest, NamesResolveInTheCurrentDirectoryAndOnDrives) {
    writeFileBytes(dir / "SUMWELL3.DAT", "");
    writeFileBytes(dir / "drive-b" / "Mixed.Hdr", "");
    fs::create_directories(dir / "sub");
    struct Case {
        const char* name;
        fs::path expected;
    };
    // A name that matches an existing file in another letter case resolves to that file's real
    // spelling; a new name keeps the case it was typed in. Blanks at both ends are dropped, and a
    // backslash separates folders as a slash does.
    const Case cases[] = {
        {"SUMWELL3.DAT", dir / "SUMWELL3.DAT"},
        {"sumwell3.dat", dir / "SUMWELL3.DAT"},
        {"  SUMWELL3.DAT ", dir / "SUMWELL3.DAT"},
        {"NEW.TXT", dir / "NEW.TXT"},
        {"b:MIXED.HDR", dir / "drive-b" / "Mixed.Hdr"},
        {"B:\\MIXED.HDR", dir / "drive-b" / "Mixed.Hdr"},
        {"B:new.txt", dir / "drive-b" / "new.txt"},
        {"sub/x.txt", dir / "sub" / "x.txt"},
        {"sub\\x.txt", dir / "sub" / "x.txt"},
    };
    for (const Case& c : cases) {
        fs::path path;
        ASSERT_EQ(files.resolve(c.name, path), 0) << c.name;
        EXPECT_EQ(path, c.expected) << c.name;
    }
    fs::path absolute;
    ASSERT_EQ(files.resolve((dir / "sub" / "y").string(), absolute), 0);
    EXPECT_EQ(absolute, dir / "sub" / "y");
}

TEST_F(FileSystemTest, BadNamesAndMissingPlacesHaveTheirNumbers) {
    // A letter in the range A to K without a usable folder is a drive that is not ready, whether
    // it is unset like D or leads nowhere like C. L lies beyond that range and is an unavailable
    // device.
    const std::pair<const char*, int> cases[] = {
        {"", err::BadFileName},
        {"   ", err::BadFileName},
        {"B:", err::BadFileName},
        {"A*.DAT", err::BadFileName},
        {"WHAT?.TXT", err::BadFileName},
        {"AB:X", err::BadFileName},
        {"TAB\tNAME", err::BadFileName},
        {"sub/", err::BadFileName},
        {"..", err::BadFileName},
        {"L:X.DAT", err::DeviceUnavailable},
        {"C:X.DAT", err::DiskNotReady},
        {"D:X.DAT", err::DiskNotReady},
        {"nodir/x.txt", err::PathNotFound},
    };
    for (auto [name, expected] : cases) {
        TextOutput out;
        EXPECT_EQ(files.openTextOutput(name, out), expected) << '"' << name << '"';
    }
    // A directory is no file.
    TextInput in;
    EXPECT_EQ(files.openTextInput("drive-b", in), err::PermissionDenied);
}

TEST_F(FileSystemTest, PermissionIsRefusedWithSeventy) {
    writeFileBytes(dir / "RO.DAT", "data");
    fs::permissions(dir / "RO.DAT",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The other user must be able to enter the folder, or the file would be refused for the wrong
    // reason. Adding the bits keeps those the folder has.
    fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    std::string skip;
    bool held = holdsAsUnprivilegedUser(
        [&] {
            TextOutput out;
            if (files.openTextOutput("RO.DAT", out) != err::PermissionDenied) return false;
            // Read-only files still open for copying from them, and for
            // appending, which makes sure a file is there.
            ByteFile file;
            std::string bytes;
            TextOutput appended;
            // The chain stops at the first answer that differs. Opening a read-only file gives no
            // error even for appending; the refusal comes with the first write, so callers have to
            // check the writes too.
            return files.openByteFile("RO.DAT", file, ByteAccess::MustExist) == 0 &&
                   file.read(0, 4, bytes) == 0 && bytes == "data" &&
                   file.append("x") == err::PermissionDenied && file.close() == 0 &&
                   files.openTextAppend("RO.DAT", appended) == 0 &&
                   appended.printLine("x") == err::PermissionDenied && appended.close() == 0 &&
                   readFileBytes(dir / "RO.DAT") == "data";
        },
        skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_TRUE(held);
}

TEST_F(FileSystemTest, DeleteRenameAndExists) {
    writeFileBytes(dir / "TEMP.DAT", "new");
    writeFileBytes(dir / "SUMWELL3.DAT", "old");
    bool exists = false;
    ASSERT_EQ(files.fileExists("temp.dat", exists), 0);
    EXPECT_TRUE(exists);
    // A rename does not overwrite: the old file has to be deleted first, as the steps below do.
    EXPECT_EQ(files.renameFile("TEMP.DAT", "SUMWELL3.DAT"), err::FileExists);
    EXPECT_EQ(files.renameFile("NONE.DAT", "X.DAT"), err::FileNotFound);
    ASSERT_EQ(files.deleteFile("sumwell3.dat"), 0);
    EXPECT_EQ(files.deleteFile("SUMWELL3.DAT"), err::FileNotFound);
    ASSERT_EQ(files.renameFile("TEMP.DAT", "SUMWELL3.DAT"), 0);
    EXPECT_EQ(readFileBytes(dir / "SUMWELL3.DAT"), "new");
    ASSERT_EQ(files.fileExists("TEMP.DAT", exists), 0);
    EXPECT_FALSE(exists);
    // Only the letter case changes.
    ASSERT_EQ(files.renameFile("SUMWELL3.DAT", "sumwell3.dat"), 0);
    // Looked up without regard to case, the new name is the old file itself, so the rename must
    // not take it for a file in the way. The disk is asked directly here because fileExists would
    // find either spelling.
    EXPECT_TRUE(fs::exists(dir / "sumwell3.dat"));
    EXPECT_FALSE(fs::exists(dir / "SUMWELL3.DAT"));
    EXPECT_EQ(files.fileExists("C:X", exists), err::DiskNotReady);
}

TEST_F(FileSystemTest, ShippedFilesAreFoundInTheCurrentDirectoryFirst) {
    writeFileBytes(dir / "sumwell3.hlp", "help");
    // The name is found in another letter case, and the path has the spelling on the disk. A file
    // found nowhere gives an empty optional, not an error number.
    auto found = files.findShippedFile("SUMWELL3.HLP");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, dir / "sumwell3.hlp");
    EXPECT_FALSE(files.findShippedFile("NOT-SHIPPED.XYZ").has_value());
}

TEST_F(FileSystemTest, InjectedFaultsHitTheNthOperationOfAnyKind) {
    // The third operation from here and the one after it fail, two in all; opens, prints and
    // commits share one count. The failed print leaves nothing in the output, and a failed commit
    // keeps it open for another try, so the file ends with the lines "a" and "c".
    files.failOperation(3, err::DiskFull, 2);
    TextOutput out;
    ASSERT_EQ(files.openTextOutput("OUT.TXT", out), 0);  // 1
    ASSERT_EQ(out.printLine("a"), 0);                    // 2
    EXPECT_EQ(out.printLine("b"), err::DiskFull);        // 3
    EXPECT_EQ(out.commit(), err::DiskFull);              // 4: still open
    EXPECT_TRUE(out.isOpen());
    ASSERT_EQ(out.printLine("c"), 0);
    ASSERT_EQ(out.commit(), 0);
    EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "a\r\nc\r\n");

    bool exists = false;
    files.failOperation(1, err::DiskNotReady);
    EXPECT_EQ(files.fileExists("OUT.TXT", exists), err::DiskNotReady);
    // The count runs across different calls: the delete is the first operation and passes, the
    // rename is the second.
    files.failOperation(2, err::FileNotFound);
    EXPECT_EQ(files.deleteFile("OUT.TXT"), 0);
    EXPECT_EQ(files.renameFile("X", "Y"), err::FileNotFound);
}

TEST_F(FileSystemTest, ClosingOnDestructionNeitherFailsNorCounts) {
    writeFileBytes(dir / "OUT.TXT", "old");
    {
        TextOutput out;
        ASSERT_EQ(files.openTextOutput("OUT.TXT", out), 0);
        ASSERT_EQ(out.printLine("new"), 0);
        // Armed as the last step before the destructor runs. If closing there counted, it would
        // use up the fault and the open below would succeed; instead that open gets the fault and
        // the next one is free of it.
        files.failOperation(1, err::DiskMediaError);
    }
    TextInput in;
    EXPECT_EQ(files.openTextInput("OUT.TXT", in), err::DiskMediaError);
    EXPECT_EQ(files.openTextInput("OUT.TXT", in), 0);
    EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "old") << "dropped before its commit";
}

TEST(ErrorFromErrno, MapsSystemErrorsToTheProgramsNumbers) {
    const std::pair<int, int> cases[] = {
        {ENOENT, err::FileNotFound},      {ENOSPC, err::DiskFull},
        {EDQUOT, err::DiskFull},          {ENAMETOOLONG, err::BadFileName},
        {EINVAL, err::BadFileName},       {EILSEQ, err::BadFileName},
        {ENXIO, err::DeviceUnavailable},  {ENODEV, err::DeviceUnavailable},
        {EPIPE, err::DeviceUnavailable},  {EACCES, err::PermissionDenied},
        {EPERM, err::PermissionDenied},   {EROFS, err::PermissionDenied},
        {EIO, err::DiskMediaError},       {ENOTDIR, err::PathNotFound},
        {EXDEV, err::RenameAcrossDrives}, {ENOMEM, err::FileAccessError},
    };
    // Several system errors share one number, as ENXIO, ENODEV and EPIPE do, so the system's own
    // reason cannot be told from the answer.
    for (auto [errnoValue, expected] : cases)
        EXPECT_EQ(errorFromErrno(errnoValue), expected) << errnoValue;
}

TEST(DrivesFromEnvironment, SettingsOverrideTheHomeDefault) {
    // Copied into a string because setenv may invalidate the pointer that getenv returned. HOME is
    // put back before the checks, so a failing one cannot leave the changed value to later tests.
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/teacher", 1);
    setenv("SUMWELL_DRIVE_B", "/media/floppy", 1);
    FileSystem::DriveMap drives = FileSystem::drivesFromEnvironment();
    unsetenv("SUMWELL_DRIVE_B");
    setenv("HOME", savedHome.c_str(), 1);
    // Eleven letters, A to K. The size is checked first because looking up a missing letter with
    // [] would add it to the map.
    EXPECT_EQ(drives.size(), 11u);
    EXPECT_EQ(drives['A'], fs::path("/home/teacher/sumwell3/drive-A"));
    EXPECT_EQ(drives['B'], fs::path("/media/floppy"));
    EXPECT_EQ(drives['K'], fs::path("/home/teacher/sumwell3/drive-K"));
}

}  // namespace
