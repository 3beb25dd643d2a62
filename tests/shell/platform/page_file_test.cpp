/*
 * Checks that the name decides what is written: page text for text names, rendered sheets for PDF
 * names. Tests that write work in a TempDir and read the result back. Success is 0, failure an
 * error number.
 */
#include "shell/platform/page_file.h"

#include <gtest/gtest.h>

#include "shell/base/error_numbers.h"
#include "support/pdf_reading.h"
#include "support/test_app.h"

namespace {

namespace fs = std::filesystem;

TEST(PageFile, OnlyANameEndingInPdfIsAPdf) {
    for (const char* name : {"week.pdf", "WEEK.PDF", "a.Pdf", "dir/x.pDf", ".pdf"})
        EXPECT_TRUE(isPdfName(name)) << name;
    for (const char* name : {"FILENAME.EXT", "week.pdf.txt", "pdf", "week_pdf", "", "x.pd"})
        EXPECT_FALSE(isPdfName(name)) << name;
}

TEST(PageFile, TextNamesGetThePageTextWithoutSheetMarks) {
    TempDir dir;
    writeFileBytes(dir / "PAGES.TXT", "an older, longer file");
    // Both form feeds go, while the escape, the 0xC4 and the line ends pass unchanged; the earlier
    // content is replaced, not appended to.
    ASSERT_EQ(writePageFile(dir / "PAGES.TXT", "\x1b&\r\nline \xc4\r\n\f\r\nanswers\r\n\f", "t"),
              0);
    EXPECT_EQ(readFileBytes(dir / "PAGES.TXT"), "\x1b&\r\nline \xc4\r\n\r\nanswers\r\n");
}

TEST(PageFile, PdfNamesGetTheRenderedSheets) {
    if (!pdfToolsAvailable()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are missing";
    TempDir dir;
    ASSERT_EQ(writePageFile(dir / "Week.PDF", "page one\r\n\fpage two\r\n\f", "Addition 417-1"), 0);
    // Each form feed ends a page, so the last one adds no blank third sheet.
    EXPECT_EQ(pdfPageCount(dir / "Week.PDF"), 2);
    EXPECT_EQ(pdfTitle(dir / "Week.PDF"), "Addition 417-1");
}

TEST(PageFile, AFileThatCannotBeWrittenIsAFileErrorAndLeavesNothingBehind) {
    TempDir dir;
    fs::create_directory(dir / "folder.txt");
    for (const char* name : {"x.txt", "x.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(writePageFile(dir / "missing" / name, "page\r\n\f", ""), err::PathNotFound);
    }
    EXPECT_EQ(writePageFile(dir / "folder.txt", "page\r\n\f", ""), err::PermissionDenied);
    // Only folder.txt, made above, may be there; even the missing folder must not have been
    // created.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file stays behind";
}

}  // namespace
