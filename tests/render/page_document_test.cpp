/*
 * Sends page models through encodePageDocument and decodePageDocument and compares them field by
 * field, then damages a good document one edit at a time and expects each to be refused with a
 * reason. The models come from buildRun with their texts in PC characters, while a decoded
 * document holds UTF-8, so the expected side is converted before the comparison. The last test
 * passes an encoded document to the renderer and inspects the PDF that it writes.
 */
#include "render/page_document.h"

#include <gtest/gtest.h>

#include "shell/base/cp437.h"
#include "shell/platform/child_process.h"
#include "shell/platform/pdf_renderer.h"
#include "support/pdf_reading.h"
#include "support/test_app.h"
#include "typeset_runs.h"

namespace {

using namespace typesettest;

// The model as a decoded document holds it: every text as UTF-8.
PageModel asUtf8(PageModel model) {
    // The model was taken by value, so the caller's run keeps its PC characters. Only headings and
    // piece texts are converted; expectSame compares the page code as it stands.
    for (PrintedPage& page : model.pages) {
        page.heading = cp437ToUtf8(page.heading);
        for (ProblemRow& row : page.rows)
            for (PageLine& line : row.lines)
                for (PageCell& cell : line.cells)
                    for (Piece& piece : cell.pieces) piece.text = cp437ToUtf8(piece.text);
    }
    return model;
}

void expectSame(const PageModel& got, const PageModel& wanted) {
    // Sizes are asserted before the loops index both models, since a shorter one would be read
    // past its end. A failed assertion leaves only this function, and the calling test goes on.
    ASSERT_EQ(got.operation, wanted.operation);
    ASSERT_EQ(got.pages.size(), wanted.pages.size());
    for (std::size_t p = 0; p < got.pages.size(); ++p) {
        const PrintedPage &a = got.pages[p], &b = wanted.pages[p];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.number, b.number);
        EXPECT_EQ(a.code, b.code);
        EXPECT_EQ(a.heading, b.heading);
        EXPECT_EQ(a.blankLinesAfter, b.blankLinesAfter);
        ASSERT_EQ(a.rows.size(), b.rows.size());
        for (std::size_t r = 0; r < a.rows.size(); ++r) {
            EXPECT_EQ(a.rows[r].blankLinesAfter, b.rows[r].blankLinesAfter);
            ASSERT_EQ(a.rows[r].lines.size(), b.rows[r].lines.size());
            for (std::size_t l = 0; l < a.rows[r].lines.size(); ++l) {
                const auto &ca = a.rows[r].lines[l].cells, &cb = b.rows[r].lines[l].cells;
                ASSERT_EQ(ca.size(), cb.size());
                for (std::size_t c = 0; c < ca.size(); ++c) {
                    EXPECT_EQ(ca[c].column, cb[c].column);
                    ASSERT_EQ(ca[c].pieces.size(), cb[c].pieces.size());
                    for (std::size_t i = 0; i < ca[c].pieces.size(); ++i) {
                        EXPECT_EQ(ca[c].pieces[i].kind, cb[c].pieces[i].kind);
                        EXPECT_EQ(ca[c].pieces[i].text, cb[c].pieces[i].text);
                    }
                }
            }
        }
    }
}

TEST(PageDocument, ARunGoesAcrossWholeWithItsPaperSizeAndTitle) {
    PrintSettings solidRules;
    solidRules.lineType = LineType::Solid;
    for (const RunShape& shape : {RunShape{Operation::Variety, 7, 9, 2, solidRules},
                                  RunShape{Operation::Division, 4, 5, 1}}) {
        BuiltRun run = buildRun(shape);
        // Byte 0x82 is e with an acute accent in code page 437 and is not valid UTF-8 on its own,
        // so the heading survives only if encoding converts it.
        run.worksheets.pages[0].heading = "Cl\x82mence's class";  // a PC letter
        PageDocument document{
            {"letter", 612, 792}, 18, "Variety 417-1 212-2", {run.worksheets, run.answers}};
        std::string why;
        std::optional<PageDocument> decoded = decodePageDocument(encodePageDocument(document), why);
        ASSERT_TRUE(decoded) << why;
        EXPECT_EQ(decoded->paper.name, "letter");
        EXPECT_EQ(decoded->paper.width, 612);
        EXPECT_EQ(decoded->paper.height, 792);
        EXPECT_EQ(decoded->minimumTypeSize, 18);
        EXPECT_EQ(decoded->title, "Variety 417-1 212-2");
        ASSERT_EQ(decoded->parts.size(), 2u);
        expectSame(decoded->parts[0], asUtf8(run.worksheets));
        expectSame(decoded->parts[1], asUtf8(run.answers));
        // The literal checks the conversion independently, because asUtf8 uses cp437ToUtf8 for the
        // expected text and would share any mistake in it.
        EXPECT_EQ(decoded->parts[0].pages[0].heading, "Cl\u00e9mence's class");
    }
}

TEST(PageDocument, AnythingTheProgramCouldNotHaveWrittenIsRefused) {
    BuiltRun run = buildRun({Operation::Addition, 3, 3, 1});
    const std::string good =
        encodePageDocument({{"a4", 595.276, 841.89}, 0, "t", {run.worksheets}});
    // Replaces the first occurrence only. When the text is not found, the good document comes back
    // unchanged and the failure names the missing text, so a change in how the encoder spells its
    // JSON shows up here.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Most edits keep the JSON well formed so that the value itself is tested. A width of 200
    // points is under three inches, which is 216; 1e999 is beyond a double; 123456 lands in front
    // of the digits already there; and the text column moves the old number to a key "x".
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "page\r\n"},
        {"a list", "[]"},
        {"another version", with("\"v\":1", "\"v\":2")},
        {"no paper", with("\"paper\"", "\"papers\"")},
        {"a sheet smaller than three inches", with("595.276", "200")},
        {"a sheet of infinite width", with("595.276", "1e999")},
        {"a negative type size", with("\"minimumTypeSize\":0.0", "\"minimumTypeSize\":-3")},
        {"an unknown kind of page", with("\"worksheet\"", "\"poster\"")},
        {"an unknown kind of piece", with("\"number\"", "\"picture\"")},
        {"a column far out", with("\"column\":", "\"column\":123456")},
        {"a column that is text", with("\"column\":", "\"column\":\"5\",\"x\":")},
        {"a piece without its text", with("[\"number\",", "[\"number\"],[")},
        {"a text of thousands", with("\"heading\":\"", "\"heading\":\"" + std::string(5000, 'x'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(decodePageDocument(c.text, why));
        EXPECT_FALSE(why.empty());
    }
    // The unedited document must decode, otherwise the refusals above could have a cause other
    // than their edits.
    std::string why;
    EXPECT_TRUE(decodePageDocument(good, why)) << why;
}

// The program hands the renderer a document on its standard input.
TEST(PageDocument, TheRendererTypesetsADocumentFromItsInput) {
    if (!pdfToolsAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
    TempDir dir;
    BuiltRun run = buildRun({Operation::Multiplication, 4, 5, 2});
    std::string document = encodePageDocument(
        {{"a4", 595.276, 841.89}, 0, "Multiplication 417-1 212-2", {run.worksheets, run.answers}});
    // Asserted, because the checks below read the file that this call writes.
    ASSERT_EQ(renderDocument(document, dir / "run.pdf"), 0);
    EXPECT_EQ(pdfPageCount(dir / "run.pdf"), 3) << "two worksheet pages, their answers on one";
    EXPECT_EQ(pdfTitle(dir / "run.pdf"), "Multiplication 417-1 212-2");
    EXPECT_EQ(pdfPageSize(dir / "run.pdf"), "595.276 x 841.89");
    // The version is right but everything else is absent, so the renderer must report an error and
    // leave no file at the output path.
    EXPECT_EQ(renderDocument("{\"v\":1}", dir / "bad.pdf"), err::DeviceUnavailable);
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.pdf"));
}

}  // namespace
