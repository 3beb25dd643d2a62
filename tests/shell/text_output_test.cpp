// A text file's lines are held until they end. A write that fails is still
// reported, by the call whose bytes did not get out, and retrying that call
// writes them once; nothing pending is lost on close, sync or destruction.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "shell/base/error_numbers.h"
#include "shell/platform/file_system.h"
#include "test_app.h"

namespace {

// Caps the size of the files this process writes, as a full disk would,
// until lift() or the end of the scope.
class FileSizeCap {
  public:
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Past the cap the write fails instead of the signal ending the tests.
        previousAction_ = signal(SIGXFSZ, SIG_IGN);
        rlimit cap = saved_;
        cap.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() {
        lift();
        signal(SIGXFSZ, previousAction_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

    void lift() { setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
    sighandler_t previousAction_ = SIG_DFL;
};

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
    ASSERT_EQ(out.close(), 0);
    EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "first\r\none two\r\n");
}

TEST_F(TextOutputTest, TextWithoutLineEndFailingAtCloseIsReportedAndKeptForTheRetry) {
    ASSERT_EQ(files.openTextOutput("OUT.TXT", out), 0);
    FileSizeCap full(0);
    ASSERT_EQ(out.printText("tail"), 0);
    EXPECT_EQ(out.close(), err::DiskFull);
    EXPECT_TRUE(out.isOpen());
    full.lift();
    ASSERT_EQ(out.close(), 0);
    EXPECT_EQ(readFileBytes(dir / "OUT.TXT"), "tail");
}

TEST_F(TextOutputTest, PendingTextReachesTheFileOnSyncReopenAndDestruction) {
    ASSERT_EQ(files.openTextOutput("SYNC.TXT", out), 0);
    ASSERT_EQ(out.printText("synced"), 0);
    ASSERT_EQ(out.sync(), 0);
    EXPECT_EQ(readFileBytes(dir / "SYNC.TXT"), "synced");

    ASSERT_EQ(out.printText(" then reopened"), 0);
    ASSERT_EQ(files.openTextAppend("OTHER.TXT", out), 0);
    EXPECT_EQ(readFileBytes(dir / "SYNC.TXT"), "synced then reopened");

    {
        TextOutput dropped;
        ASSERT_EQ(files.openTextOutput("DROPPED.TXT", dropped), 0);
        ASSERT_EQ(dropped.printText("left over"), 0);
    }
    EXPECT_EQ(readFileBytes(dir / "DROPPED.TXT"), "left over");
    ASSERT_EQ(out.close(), 0);
    EXPECT_EQ(readFileBytes(dir / "OTHER.TXT"), "");
}

}  // namespace
