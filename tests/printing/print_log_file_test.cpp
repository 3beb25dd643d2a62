// The print log read back from its end: every line given once, last first,
// with the place it starts at, across the blocks it is read in; a line too
// long for any record skipped unread; line numbers counted for the lines
// a reader names.
#include "printing/print_log_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/base/error_numbers.h"
#include "support/scratch_files.h"

namespace {

struct LineRead {
    std::string text;
    std::int64_t offset;
    bool tooLong;
};

std::vector<LineRead> linesFromTheEnd(FileSystem& files) {
    PrintLogLines lines;
    bool exists = false;
    EXPECT_EQ(lines.open(files, exists), 0);
    EXPECT_TRUE(exists);
    std::vector<LineRead> read;
    LogLine line;
    bool done = false;
    while (lines.previous(line, done) == 0 && !done)
        read.push_back({std::string(line.text), line.offset, line.tooLong});
    EXPECT_EQ(lines.close(), 0);
    return read;
}

TEST(PrintLogLines, GivesEveryLineLastFirstAcrossTheBlocks) {
    TempDir dir;
    FileSystem files(dir.path());
    // Lines of every length up to 40 kB, so that blocks of 1 MB end inside
    // lines and between them; an empty line, one ended CR LF, and a last
    // line a crash cut short without its line end.
    std::vector<std::string> written;
    std::string bytes;
    std::vector<std::int64_t> starts;
    for (int i = 0; i < 400; ++i) {
        std::string line(static_cast<std::size_t>((i * 7919) % 40000),
                         static_cast<char>('a' + i % 26));
        if (i == 17) line.clear();
        if (i == 18) line = "ends with CR\r";
        starts.push_back(static_cast<std::int64_t>(bytes.size()));
        written.push_back(line);
        bytes += line + "\n";
    }
    starts.push_back(static_cast<std::int64_t>(bytes.size()));
    written.push_back("cut sho");
    bytes += "cut sho";
    writeFileBytes(dir / "SUMWELL3.LOG", bytes);
    ASSERT_GT(bytes.size(), 3u << 20);

    std::vector<LineRead> read = linesFromTheEnd(files);
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        std::size_t line = written.size() - 1 - i;
        ASSERT_EQ(read[i].text, written[line]) << "line " << line + 1;
        ASSERT_EQ(read[i].offset, starts[line]) << "line " << line + 1;
        ASSERT_FALSE(read[i].tooLong);
    }

    PrintLogLines lines;
    bool exists = false;
    ASSERT_EQ(lines.open(files, exists), 0);
    std::vector<int> numbers;
    ASSERT_EQ(lines.lineNumbers({0, starts[17], starts[399], starts[400]}, numbers), 0);
    EXPECT_EQ(numbers, (std::vector<int>{1, 18, 400, 401}));
}

TEST(PrintLogLines, ALineTooLongForAnyRecordIsSkippedUnread) {
    TempDir dir;
    FileSystem files(dir.path());
    std::string huge(MostLogLineBytes * 5, 'x');
    writeFileBytes(dir / "SUMWELL3.LOG", "first\n" + huge + "\nlast\n");
    std::vector<LineRead> read = linesFromTheEnd(files);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].text, "");  // after the last line end
    EXPECT_EQ(read[1].text, "last");
    EXPECT_TRUE(read[2].tooLong);
    EXPECT_EQ(read[2].text, "");
    EXPECT_EQ(read[2].offset, 6);
    EXPECT_EQ(read[3].text, "first");
    EXPECT_FALSE(read[3].tooLong);
}

TEST(PrintLogLines, NoLogIsNoErrorAndAFolderIsOne) {
    TempDir dir;
    FileSystem files(dir.path());
    PrintLogLines lines;
    bool exists = true;
    EXPECT_EQ(lines.open(files, exists), 0);
    EXPECT_FALSE(exists);
    std::filesystem::create_directory(dir / "SUMWELL3.LOG");
    EXPECT_EQ(lines.open(files, exists), err::PermissionDenied);
    EXPECT_TRUE(exists);
}

}  // namespace
