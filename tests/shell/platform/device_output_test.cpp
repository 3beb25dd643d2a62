// A name that leads to a character device or a FIFO is a destination
// written directly, not a file replaced: a printer port gets the bytes,
// /dev/full is a full disk, and a FIFO is written while someone reads it.
// Opening never waits: a FIFO that no one reads is refused at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "shell/base/error_numbers.h"
#include "shell/platform/descriptor_io.h"
#include "shell/platform/file_system.h"
#include "support/no_wait.h"
#include "support/test_app.h"

namespace {

namespace fs = std::filesystem;

class DeviceOutputTest : public ::testing::Test {
  protected:
    DeviceOutputTest() { EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0); }

    // Opened from another thread, with the guard against a wait.
    int openFifo(const std::function<int()>& open) {
        bool waited = false;
        int result = withoutWaitingOn<int>(fifo, open, waited);
        EXPECT_FALSE(waited) << "the open waited for the FIFO's other end";
        return result;
    }

    TempDir dir;
    fs::path fifo = dir / "PIPE.TXT";
    FileSystem files{dir.path()};
    TextOutput out;
};

TEST_F(DeviceOutputTest, CharacterDevicesAreWrittenDirectly) {
    struct Case {
        const char* device;
        int line;  // what writing a line answers, also when tried again
    } cases[] = {
        {"/dev/null", 0},
        {"/dev/full", err::DiskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_EQ(files.openTextOutput(c.device, out), 0);
        EXPECT_EQ(out.printLine("page"), c.line);
        EXPECT_EQ(out.printLine("page"), c.line);
        EXPECT_EQ(out.commit(), 0);
        EXPECT_TRUE(fs::is_character_file(c.device)) << "the device was replaced";
        // The print run's look at the name first: a device is there, empty.
        ByteFile probe;
        std::int64_t length = -1;
        ASSERT_EQ(files.openByteFile(c.device, probe, ByteAccess::Destination), 0);
        ASSERT_EQ(probe.length(length), 0);
        EXPECT_EQ(length, 0);
        ASSERT_EQ(probe.close(), 0);
        // A data file is never a device.
        ByteFile data;
        EXPECT_EQ(files.openByteFile(c.device, data), err::DeviceUnavailable);
    }
}

TEST_F(DeviceOutputTest, AFifoThatNoOneReadsIsRefusedAtOnce) {
    EXPECT_EQ(openFifo([&] { return files.openTextOutput("PIPE.TXT", out); }),
              err::DeviceUnavailable);
    ByteFile probe;
    EXPECT_EQ(
        openFifo([&] { return files.openByteFile("PIPE.TXT", probe, ByteAccess::Destination); }), 0)
        << "looking at the name neither waits nor refuses";
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// More than the FIFO holds, to a reader that comes late: the writer waits
// for room instead of failing.
TEST_F(DeviceOutputTest, AFifoBeingReadGetsEveryByte) {
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(openFifo([&] { return files.openTextOutput("PIPE.TXT", out); }), 0);
    const std::string line(99, 'x');
    const int lines = 3000;
    std::string received;
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        fcntl(reader, F_SETFL, 0);
        char buffer[4096];
        for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
    });
    for (int i = 0; i < lines; ++i) ASSERT_EQ(out.printLine(line), 0);
    EXPECT_EQ(out.commit(), 0);
    late.join();
    close(reader);
    EXPECT_EQ(received.size(), lines * (line.size() + 2));
}

// The reader goes, or stops reading: the write answers 68 (and SIGPIPE does
// not end the tests).
TEST_F(DeviceOutputTest, AFifoWhoseReaderGoesOrStopsIsUnavailable) {
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(openFifo([&] { return files.openTextOutput("PIPE.TXT", out); }), 0);
    close(reader);
    EXPECT_EQ(out.printLine("page"), err::DeviceUnavailable);
    EXPECT_EQ(out.commit(), 0);

    reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    std::size_t written = 0;
    EXPECT_EQ(
        writeAllToDevice(writer, std::string(1 << 20, 'x'), written, std::chrono::milliseconds(50)),
        err::DeviceUnavailable);
    EXPECT_GT(written, 0u) << "what the FIFO held is counted";
    EXPECT_LT(written, std::size_t{1} << 20);
    close(writer);
    close(reader);
}

}  // namespace
