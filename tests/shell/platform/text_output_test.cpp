// A text file's lines are held until they end. A write that fails is still
// reported, by the call whose bytes did not get out, and retrying that call
// writes them once. A file opened for output is written beside itself and
// takes the old file's place only at the commit; until then the old file is
// whole, whatever fails or is given up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

#include "shell/base/error_numbers.h"
#include "shell/platform/file_system.h"
#include "support/file_size_cap.h"
#include "support/test_app.h"

namespace {

namespace fs = std::filesystem;

class TextOutputTest : public ::testing::Test {
  protected:
    TempDir dir;
    FileSystem files{dir.path()};
    TextOutput out;
};

TEST_F(TextOutputTest, AFailedLineKeepsTheTextBeforeItForTheRetry) {
    ASSERT_EQ(files.openTextOutput("OUT.TXT", out), 0);
    ASSERT_EQ(out.printLine("first"), 0);
    {
        FileSizeCap full(7);  // exactly "first\r\n"
        ASSERT_EQ(out.printText("one "), 0);
        EXPECT_EQ(out.printLine("two"), err::DiskFull);
        EXPECT_EQ(out.printLine("two"), err::DiskFull);
        full.lift();
        ASSERT_EQ(out.printLine("two"), 0);
    }
    ASSERT_EQ(out.commit(), 0);
    EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "first\r\none two\r\n");
}

TEST_F(TextOutputTest, TextWithoutLineEndFailingAtTheCommitIsReportedAndKeptForTheRetry) {
    writeFileBytes(dir / "OUT.TXT", "old");
    ASSERT_EQ(files.openTextOutput("OUT.TXT", out), 0);
    FileSizeCap full(0);
    ASSERT_EQ(out.printText("tail"), 0);
    EXPECT_EQ(out.commit(), err::DiskFull);
    EXPECT_TRUE(out.isOpen());
    EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "old");
    full.lift();
    ASSERT_EQ(out.commit(), 0);
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "tail");
    EXPECT_FALSE(temporaryFilesLeft(dir.path()));
}

// Every way an output can end, on an existing file (which keeps its
// permissions when replaced) and on a new one.
TEST_F(TextOutputTest, TheOldFileStaysWholeUntilTheCommit) {
    constexpr auto kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    using Output = std::optional<TextOutput>;
    struct Ending {
        const char* name;
        std::function<void(Output&)> end;
        bool replaced;
    };
    const Ending endings[] = {
        {"commit", [](Output& o) { ASSERT_EQ(o->commit(), 0); }, true},
        {"close", [](Output& o) { ASSERT_EQ(o->close(), 0); }, false},
        {"synced, then closed",
         [](Output& o) {
             ASSERT_EQ(o->sync(), 0);
             ASSERT_EQ(o->close(), 0);
         },
         false},
        {"opened again", [this](Output& o) { ASSERT_EQ(files.openTextAppend("X", *o), 0); }, false},
        {"dropped", [](Output& o) { o.reset(); }, false},
    };
    for (const Ending& ending : endings) {
        for (bool existed : {true, false}) {
            SCOPED_TRACE(std::string(ending.name) + (existed ? ", old file" : ", new file"));
            fs::remove(dir / "OUT.TXT");
            if (existed) {
                writeFileBytes(dir / "OUT.TXT", "old\r\n");
                fs::permissions(dir / "OUT.TXT", kept);
            }
            Output output(std::in_place);
            ASSERT_EQ(files.openTextOutput("OUT.TXT", *output), 0);
            ASSERT_EQ(output->printLine("new"), 0);
            ASSERT_EQ(output->printText("tail"), 0);
            const std::string before = existed ? "old\r\n" : "";
            EXPECT_EQ(fs::exists(dir / "OUT.TXT"), existed) << "nothing shows before the end";
            EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), before);
            ending.end(output);
            if (ending.replaced) {
                EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "new\r\ntail");
                EXPECT_EQ(fs::status(dir / "OUT.TXT").permissions() == kept, existed);
            } else if (existed) {
                EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "old\r\n");
            } else {
                EXPECT_FALSE(fs::exists(dir / "OUT.TXT"));
            }
            EXPECT_FALSE(temporaryFilesLeft(dir.path()));
        }
    }
}

// The commit is one operation for fault injection, and the replacement's
// two steps are one each: each fails once, and the retry completes.
TEST_F(TextOutputTest, ACommitRetriedAfterAnyOfItsStepsCompletes) {
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        writeFileBytes(dir / "OUT.TXT", "old");
        ASSERT_EQ(files.openTextOutput("OUT.TXT", out), 0);
        ASSERT_EQ(out.printLine("new"), 0);
        files.failOperation(step, err::DiskMediaError);
        EXPECT_EQ(out.commit(), err::DiskMediaError);
        EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), step < 3 ? "old" : "new\r\n");
        ASSERT_EQ(out.commit(), 0);
        EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "new\r\n");
        EXPECT_FALSE(temporaryFilesLeft(dir.path()));
    }
}

// A file opened for appending is written in place: what is pending reaches
// it on sync, on opening another file and on destruction.
TEST_F(TextOutputTest, PendingTextReachesAnAppendedFileOnSyncReopenAndDestruction) {
    ASSERT_EQ(files.openTextAppend("SYNC.TXT", out), 0);
    ASSERT_EQ(out.printText("synced"), 0);
    ASSERT_EQ(out.sync(), 0);
    EXPECT_EQ(readFileBytes(dir / "SYNC.TXT"), "synced");

    ASSERT_EQ(out.printText(" then reopened"), 0);
    ASSERT_EQ(files.openTextAppend("OTHER.TXT", out), 0);
    EXPECT_EQ(readFileBytes(dir / "SYNC.TXT"), "synced then reopened");

    {
        TextOutput dropped;
        ASSERT_EQ(files.openTextAppend("DROPPED.TXT", dropped), 0);
        ASSERT_EQ(dropped.printText("left over"), 0);
    }
    EXPECT_EQ(readFileBytes(dir / "DROPPED.TXT"), "left over");
    ASSERT_EQ(out.commit(), 0);
    EXPECT_EQ(readFileBytes(dir / "OTHER.TXT"), "");
}

}  // namespace
