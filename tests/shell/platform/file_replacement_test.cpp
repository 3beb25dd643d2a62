/*
 * Replaces files in a temporary folder through FileReplacement and checks that a name holds either
 * its old or its new content. The calls go in a fixed order: begin takes the name, openTemporary
 * gives a file to fill and close, and commit puts it in place. The commit can be given the stamp
 * taken when the file was read, and its outcome tells whether another writer came first. Faults
 * are injected through the FileSystem that the replacement shares with the test.
 */
#include "shell/platform/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "shell/base/error_numbers.h"
#include "shell/platform/file_system.h"
#include "support/test_app.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using Outcome = FileReplacement::Outcome;

// The members' order matters: files is built from the path of dir, and is destroyed before the
// folder it works in.
class FileReplacementTest : public ::testing::Test {
  protected:
    // Begins a replacement of `name` and fills its temporary file.
    int replaceWith(FileReplacement& replacement, std::string_view name, const std::string& text) {
        // The first error ends the sequence and is returned as it is, so a test that expects 0
        // knows that the temporary file is complete and closed, ready for the commit.
        if (int error = replacement.begin(name)) return error;
        ByteFile out;
        if (int error = replacement.openTemporary(out)) return error;
        if (int error = out.append(text)) return error;
        return out.close();
    }
    // A failure here is recorded but does not stop the test; the caller then gets a default stamp.
    FileStamp stamp(std::string_view name) {
        FileStamp now;
        EXPECT_EQ(files.stampOf(name, now), 0);
        return now;
    }

    TempDir dir;
    FileSystem files{dir.path()};
};

TEST_F(FileReplacementTest, PutsTheNewVersionInPlaceKeepingTheMode) {
    writeFileBytes(dir / "SUMWELL3.DAT", "old");
    // Mode 0640 is neither the usual 0644 of a new file nor the 0600 of a private one, so finding
    // it again after the commit shows that it was carried over.
    fs::permissions(dir / "SUMWELL3.DAT",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    FileStamp before = stamp("SUMWELL3.DAT");
    FileReplacement replacement(files);
    ASSERT_EQ(replaceWith(replacement, "SUMWELL3.DAT", "new"), 0);
    EXPECT_EQ(readFileBytes(dir / "SUMWELL3.DAT"), "old");  // not before the commit
    Outcome outcome{};
    ASSERT_EQ(replacement.commit(before, outcome), 0);
    EXPECT_EQ(outcome, Outcome::Replaced);
    EXPECT_EQ(readFileBytes(dir / "SUMWELL3.DAT"), "new");
    EXPECT_EQ(fs::status(dir / "SUMWELL3.DAT").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The stamp kept by the replacement equals one taken afresh, so it can serve as the expected
    // stamp of a later save without asking the file system again.
    EXPECT_EQ(replacement.newStamp(), stamp("SUMWELL3.DAT"));
    EXPECT_FALSE(temporaryFilesLeft(dir.path()));
}

// A file of any name a user might have beside it stays untouched, and an
// abandoned replacement leaves nothing behind.
TEST_F(FileReplacementTest, TouchesNoOtherFileAndCleansUpWhenAbandoned) {
    for (const char* name : {"SUMWELL3.DAT~", "TEMP.DAT", "SUMWELL3.DAT.new"})
        writeFileBytes(dir / name, std::string("user's ") + name);
    writeFileBytes(dir / "SUMWELL3.DAT", "old");
    {
        // The inner block ends this object without a commit, so its destructor has to remove the
        // filled temporary file before the checks below.
        FileReplacement replacement(files);
        ASSERT_EQ(replaceWith(replacement, "SUMWELL3.DAT", "new"), 0);
    }
    EXPECT_EQ(readFileBytes(dir / "SUMWELL3.DAT"), "old");
    EXPECT_FALSE(temporaryFilesLeft(dir.path()));
    for (const char* name : {"SUMWELL3.DAT~", "TEMP.DAT", "SUMWELL3.DAT.new"})
        EXPECT_EQ(readFileBytes(dir / name), std::string("user's ") + name);
}

// Each step of the commit fails once: the retry goes on from that step and
// completes; in particular a failed folder sync after the rename does not
// send the retry looking for the temporary file that is already in place.
TEST_F(FileReplacementTest, RetryAfterEachFailedStepCompletes) {
    // Step 1 fails with the old version still in place, step 2 after the new one has taken the
    // name. Both rounds start again from "old" with a new replacement.
    for (int step = 1; step <= 2; ++step) {
        writeFileBytes(dir / "SUMWELL3.DAT", "old");
        FileReplacement replacement(files);
        ASSERT_EQ(replaceWith(replacement, "SUMWELL3.DAT", "new"), 0);
        // Set only after the temporary file is filled, so that the count starts with the commit.
        // The stamp taken in the call below must still succeed with step 1 armed: taking one does
        // not count as an operation.
        files.failOperation(step, err::DiskMediaError);
        Outcome outcome{};
        int first = replacement.commit(stamp("SUMWELL3.DAT"), outcome);
        if (step == 1) {
            EXPECT_EQ(first, err::DiskMediaError);
            EXPECT_EQ(readFileBytes(dir / "SUMWELL3.DAT"), "old");
        } else {
            EXPECT_EQ(first, err::DiskMediaError) << "the folder sync";
            EXPECT_EQ(readFileBytes(dir / "SUMWELL3.DAT"), "new");
        }
        // The retry passes no stamp. After step 2 the name already leads to the new file, which
        // the stamp of the old one would not match.
        ASSERT_EQ(replacement.commit(std::nullopt, outcome), 0) << "step " << step;
        EXPECT_EQ(outcome, Outcome::Replaced);
        EXPECT_EQ(readFileBytes(dir / "SUMWELL3.DAT"), "new");
        EXPECT_FALSE(temporaryFilesLeft(dir.path()));
    }
}

TEST_F(FileReplacementTest, AFileSavedMeanwhileIsLeftAlone) {
    writeFileBytes(dir / "SUMWELL3.DAT", "mine");
    FileStamp read = stamp("SUMWELL3.DAT");
    // Another copy replaces the file: another inode.
    writeFileBytes(dir / "other", "theirs");
    fs::rename(dir / "other", dir / "SUMWELL3.DAT");
    FileReplacement replacement(files);
    ASSERT_EQ(replaceWith(replacement, "SUMWELL3.DAT", "new"), 0);
    Outcome outcome{};
    // A file changed by someone else is an outcome and not an error: commit answers 0 although
    // nothing was replaced, so a caller has to look at both.
    ASSERT_EQ(replacement.commit(read, outcome), 0);
    EXPECT_EQ(outcome, Outcome::ChangedMeanwhile);
    EXPECT_EQ(readFileBytes(dir / "SUMWELL3.DAT"), "theirs");
}

TEST_F(FileReplacementTest, SavesThroughASymbolicLinkToItsTarget) {
    fs::create_directories(dir / "shared");
    writeFileBytes(dir / "shared" / "SUMWELL3.HDR", "old");
    fs::create_symlink(dir / "shared" / "SUMWELL3.HDR", dir / "SUMWELL3.HDR");
    FileReplacement replacement(files);
    ASSERT_EQ(replaceWith(replacement, "SUMWELL3.HDR", "new"), 0);
    Outcome outcome{};
    ASSERT_EQ(replacement.commit(std::nullopt, outcome), 0);
    // A rename onto the link's own name would have put a plain file here and left the shared one
    // old. The temporary file is looked for in the target's folder for the same reason.
    EXPECT_TRUE(fs::is_symlink(dir / "SUMWELL3.HDR"));
    EXPECT_EQ(readFileBytes(dir / "shared" / "SUMWELL3.HDR"), "new");
    EXPECT_FALSE(temporaryFilesLeft(dir / "shared"));
}

// A read-only data file is refused, also for the superuser; a FIFO or a
// device in its place is refused at once, never waited on.
TEST_F(FileReplacementTest, RefusesReadOnlyAndSpecialFiles) {
    writeFileBytes(dir / "SUMWELL3.PRC", "old");
    // A rename needs write permission in the folder, not on the file, so mode 0440 would not stop
    // the replacement by itself; begin has to refuse it.
    fs::permissions(dir / "SUMWELL3.PRC", fs::perms::owner_read | fs::perms::group_read);
    ASSERT_EQ(mkfifo((dir / "SUMWELL3.PRN").c_str(), 0644), 0);
    FileReplacement replacement(files);
    EXPECT_EQ(replacement.begin("SUMWELL3.PRC"), err::PermissionDenied);
    EXPECT_EQ(replacement.begin("SUMWELL3.PRN"), err::DeviceUnavailable);
    EXPECT_EQ(readFileBytes(dir / "SUMWELL3.PRC"), "old");
    EXPECT_FALSE(temporaryFilesLeft(dir.path()));
}

TEST_F(FileReplacementTest, AFifoInPlaceOfADataFileIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo((dir / "SUMWELL3.PRN").c_str(), 0644), 0);
    // The opens run on a second thread so that this one can notice a wait. The braces call them in
    // order, and a refusal by one does not keep the next from being tried, so four answers come
    // back.
    auto opens = std::async(std::launch::async, [&] {
        TextInput in;
        TextOutput out;
        ByteFile bytes;
        RecordFile records;
        return std::vector<int>{files.openTextInput("SUMWELL3.PRN", in),
                                files.openTextAppend("SUMWELL3.PRN", out),
                                files.openByteFile("SUMWELL3.PRN", bytes),
                                files.openRecordFile("SUMWELL3.PRN", 70, records)};
    });
    ASSERT_EQ(opens.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "an open waited on the FIFO";
    for (int error : opens.get()) EXPECT_EQ(error, err::DeviceUnavailable);
}

// Without write permission in the folder the replacement is refused as
// protected and the file stays; the superuser is dropped to "nobody".
TEST_F(FileReplacementTest, AFolderThatMayNotBeWrittenIsProtected) {
    writeFileBytes(dir / "SUMWELL3.HDR", "old");
    // Mode 0755 lets other users enter the folder and look at the file but not create anything
    // beside it, so the refusal comes from the missing write permission and not from a file out of
    // reach.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    std::string skip;
    bool held = holdsAsUnprivilegedUser(
        [&] {
            FileSystem own{dir.path()};
            FileReplacement replacement(own);
            return replacement.begin("SUMWELL3.HDR") == err::PermissionDenied;
        },
        skip);
    // A reason in skip means that the check could not be made, and held then says nothing about
    // the replacement.
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_TRUE(held);
    EXPECT_EQ(readFileBytes(dir / "SUMWELL3.HDR"), "old");
}

}  // namespace
