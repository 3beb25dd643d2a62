/*
 * Drives the file utility through load, backup and delete with scripted keys and real files in
 * temporary folders, then checks the files, the screen and how often the formats were reloaded.
 * The usual key order is file type, drive, confirmation and, where the target exists, overwrite;
 * delete asks for no drive. DriveApp supplies the folders and the reload counter, and BrokenCopy
 * adds a planned failure in the middle of a copy. Running out of keys throws, which some tests use
 * to look at a question or error report that is still waiting.
 */
#include "utilities/file_utility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/base/error_numbers.h"
#include "shell/base/key.h"
#include "support/test_app.h"

namespace {

namespace fs = std::filesystem;

// Drive B is a folder of its own; drive C is the current directory itself.
struct DriveApp {
    // Members are built in this order, and `files` and `app` take the ones above them, so the
    // folders must come first and `app` after all it refers to.
    TempDir current, driveB;
    TestConsoleFace face;
    Console console{face};
    TestPrinter printer;
    FileSystem files{current.path(), {{'B', driveB.path()}, {'C', current.path()}}};
    FixedClock clock;
    Random random;
    App app{console, printer, files, clock, random};
    int reloads = 0;

    void run(int mode) {
        // The callback stands in for reading the formats again; counting its calls shows whether a
        // run asked for that.
        fileUtility(app, mode, [this] { ++reloads; });
    }
    std::string text(int row, int column, int length) const {
        return console.screen().text(row, column, length);
    }
    std::string row(int r) const { return console.screen().rowText(r); }
    // The files of a folder, so that a test sees any stray temporary file.
    static std::string listing(const fs::path& dir) {
        // Directory order is unspecified, so comparing the whole string is reliable for at most
        // one entry, as the tests here have.
        std::string names;
        for (const auto& entry : fs::directory_iterator(dir))
            names += entry.path().filename().string() + " ";
        return names;
    }
};

const std::string Formats = "SUMWELL3.DAT";
const std::string Headers = "SUMWELL3.HDR";

TEST(FileUtility, LoadCopiesFromTheDriveAndReloadsTheFormats) {
    DriveApp d;
    writeFileBytes(d.driveB / Formats, "saved formats");
    d.face.press({"f", "z", "1", "b", "y"});  // keys other than A to K are ignored
    d.run(fileop::Load);
    EXPECT_EQ(readFileBytes(d.current / Formats), "saved formats");
    EXPECT_EQ(d.reloads, 1);
    EXPECT_EQ(d.face.keysLeft(), 0u);
    // The copy is the sole entry, so no temporary file was left beside it.
    EXPECT_EQ(DriveApp::listing(d.current.path()), Formats + " ");
    EXPECT_EQ(d.text(25, 27, 12), "Arrow keys (");
    EXPECT_EQ(d.app.errorGroup, ErrorGroup::Menu);
}

TEST(FileUtility, QuestionsStandCentredOnTheMessageRow) {
    DriveApp d;
    writeFileBytes(d.driveB / Formats, "saved formats");
    d.face.press({"f"});
    // With no key for the drive, the exception leaves the drive question on the screen to be
    // examined.
    EXPECT_THROW(d.run(fileop::Load), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(d.console.screen(), 15, 22, "Load ", 0, 3));
    // The question is drawn in three pieces that must join: 22 plus the 5 characters of "Load " is
    // 27, and 12 more for the name is 39.
    EXPECT_TRUE(textWithColours(d.console.screen(), 15, 27, Formats, 1, 3));
    EXPECT_TRUE(textWithColours(d.console.screen(), 15, 39, " from which drive ?", 0, 3));
    EXPECT_EQ(d.console.screen().at(14, 10).ch, 218);

    // The first run used up its script, so this one starts from the file type again and stops one
    // question later, at the confirmation.
    d.face.press({"f", "b"});
    EXPECT_THROW(d.run(fileop::Load), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(d.console.screen(), 15, 18, Formats, 1, 3));
    EXPECT_TRUE(
        textWithColours(d.console.screen(), 15, 30, " will be copied from drive B: Y/N", 0, 3));
}

TEST(FileUtility, BackupCopiesToTheDriveWithoutReloading) {
    DriveApp d;
    writeFileBytes(d.current / Formats, "formats here");
    d.face.press({"f", "B", "y"});
    d.run(fileop::Backup);
    EXPECT_EQ(readFileBytes(d.driveB / Formats), "formats here");
    // The formats in the current folder are the source here and stay as they were, so there is
    // nothing to reload.
    EXPECT_EQ(d.reloads, 0);
}

TEST(FileUtility, OverwriteIsAskedAndNoLeavesTheFileAsItWas) {
    struct Case {
        int mode;
        const char* question;
        int column;
    } cases[] = {
        {fileop::Load, " SUMWELL3.HDR already exists - Overwrite Y/N ", 17},
        {fileop::Backup, " SUMWELL3.HDR exists on drive B: Overwrite Y/N ", 16},
    };
    for (const Case& c : cases) {
        for (const char* answer : {"n", "y"}) {
            DriveApp d;
            // Load copies from the drive to the current folder and Backup the other way, so source
            // and target swap with the mode.
            fs::path source = c.mode == fileop::Load ? d.driveB / Headers : d.current / Headers;
            fs::path target = c.mode == fileop::Load ? d.current / Headers : d.driveB / Headers;
            writeFileBytes(source, "new headings");
            writeFileBytes(target, "old headings");
            // The "y" confirms the copy; the existing target then brings up the overwrite
            // question, which takes `answer`.
            d.face.press({"h", "b", "y", answer});
            d.run(c.mode);
            EXPECT_EQ(readFileBytes(target), *answer == 'y' ? "new headings" : "old headings")
                << c.question << answer;
            // After "n" the question is still on the screen; after "y" the copy goes on and writes
            // its own message on that row.
            if (*answer == 'n') {
                EXPECT_TRUE(textWithColours(d.console.screen(), 15, c.column, c.question, 7, 4));
            }
        }
    }
}

TEST(FileUtility, EmptySourceIsReportedAndNothingIsCopied) {
    struct Case {
        int mode;
        const char* message;
        int column;
    } cases[] = {
        {fileop::Load, " No data in file on drive :B ", 25},
        {fileop::Backup, " No data in file on current drive ", 23},
    };
    for (const Case& c : cases) {
        DriveApp d;
        fs::path source = c.mode == fileop::Load ? d.driveB / Headers : d.current / Headers;
        fs::path target = c.mode == fileop::Load ? d.current / Headers : d.driveB / Headers;
        writeFileBytes(source, "");
        d.face.press({"h", "b", "y", keys::Esc});  // only Esc leaves the message
        d.run(c.mode);
        EXPECT_TRUE(textWithColours(d.console.screen(), 15, c.column, c.message, 7, 4));
        // An empty source must not even create the target, which did not exist before.
        EXPECT_FALSE(fs::exists(target)) << c.message;
        EXPECT_EQ(d.face.keysLeft(), 0u);
    }
}

TEST(FileUtility, CopyingAFileOntoItselfIsRefusedAndChangesNothing) {
    DriveApp d;
    writeFileBytes(d.current / Formats, "the only copy");
    // Drive C is the current folder, so source and target are one file. It therefore exists as a
    // target too, and the second "y" answers the overwrite question before the refusal comes.
    d.face.press({"f", "c", "y", "y"});
    EXPECT_THROW(d.run(fileop::Load), KeyScriptExhausted);
    EXPECT_NE(d.row(25).find(" YOU ARE TRYING TO COPY A FILE TO ITSELF "), std::string::npos)
        << d.row(25);

    DriveApp e;
    writeFileBytes(e.current / Formats, "the only copy");
    e.face.press({"f", "c", "y", "y", "x", keys::Esc});  // only Esc leaves the report
    e.run(fileop::Load);
    // Opening the target for writing before noticing the clash would have emptied this file.
    EXPECT_EQ(readFileBytes(e.current / Formats), "the only copy");
    EXPECT_EQ(DriveApp::listing(e.current.path()), Formats + " ");
    EXPECT_EQ(e.reloads, 0);
    EXPECT_EQ(e.face.keysLeft(), 0u);
}

TEST(FileUtility, MissingSourceReportsFileNotFound) {
    DriveApp d;
    // No confirmation is scripted: the missing file is reported as soon as the drive is known.
    d.face.press({"h", "b"});
    EXPECT_THROW(d.run(fileop::Load), KeyScriptExhausted);
    EXPECT_NE(d.row(25).find(" FILE NOT FOUND "), std::string::npos) << d.row(25);
}

// A source of several blocks onto an old destination; the 16th file operation
// from the start is the second block's read.
struct BrokenCopy {
    DriveApp d;
    // 150 * 1024 + 3 = 153603 bytes. The odd length and the different tail make a lost last block
    // show up in a comparison.
    std::string source = std::string(150 * 1024, 'n') + "end";
    BrokenCopy() {
        writeFileBytes(d.driveB / Formats, source);
        writeFileBytes(d.current / Formats, "old formats");
        // The files above are written with plain streams, past `d.files`, so they do not count
        // towards the 16. A change in how many file operations precede the copying moves the
        // failure elsewhere.
        d.files.failOperation(16, err::DiskMediaError);
    }
};

TEST(FileUtility, AbandonedCopyLeavesTheOldDestinationWhole) {
    BrokenCopy b;
    // Both "y" answers are needed because the old destination exists; Esc then gives up at the
    // error report.
    b.d.face.press({"f", "b", "y", "y", keys::Esc});
    b.d.run(fileop::Load);
    EXPECT_EQ(b.d.text(15, 34, 12), "Copying file");  // the failure came while copying
    // The old content survives if the new bytes do not reach the destination before the copy is
    // complete.
    EXPECT_EQ(readFileBytes(b.d.current / Formats), "old formats");
    EXPECT_EQ(DriveApp::listing(b.d.current.path()), Formats + " ");
    EXPECT_EQ(b.d.reloads, 0);
    // The abort must be cleared by the time the utility returns, or it would still be pending for
    // whatever runs next.
    EXPECT_EQ(b.d.app.abortFlag, AbortFlag::Clear);
    EXPECT_EQ(b.d.face.keysLeft(), 0u);
}

TEST(FileUtility, RetriedCopyCompletesWithEveryByteOnce) {
    BrokenCopy b;
    // Here "x" answers the error report and retries, where Esc would abandon the copy.
    b.d.face.press({"f", "b", "y", "y", "x"});
    b.d.run(fileop::Load);
    // Comparing the whole content catches a block that the retry skipped or wrote twice.
    EXPECT_EQ(readFileBytes(b.d.current / Formats), b.source);
    EXPECT_EQ(b.d.reloads, 1);
}

TEST(FileUtility, DeleteAsksFirstAndReloadsAfterTheFormatsFile) {
    struct Case {
        const char* key;
        std::string name;
        const char* answer;
        bool gone;
        int reloads;
    } cases[] = {
        {"c", "SUMWELL3.PRC", "n", false, 0},
        {"c", "SUMWELL3.PRC", "y", true, 0},
        {"f", Formats, "y", true, 1},
    };
    for (const Case& c : cases) {
        DriveApp d;
        writeFileBytes(d.current / c.name, "data");
        // Delete works on the current folder, so the answer follows the file type directly.
        d.face.press({c.key, c.answer});
        d.run(fileop::Delete);
        EXPECT_EQ(fs::exists(d.current / c.name), !c.gone) << c.name << c.answer;
        // Deleting the formats file changes what is loaded, so it reloads once; deleting another
        // file, or answering "n", does not.
        EXPECT_EQ(d.reloads, c.reloads) << c.name << c.answer;
        if (!c.gone) {
            EXPECT_TRUE(textWithColours(d.console.screen(), 15, 22,
                                        " SUMWELL3.PRC will be deleted: Y/N ", 7, 4));
        }
    }
}

TEST(FileUtility, UserSelectedFormatsFileInLowerCaseAlsoReloads) {
    DriveApp d;
    writeFileBytes(d.driveB / Formats, "formats from B");
    // The name field must be emptied first, or the typed name would be added to what it already
    // holds.
    d.face.press({"u", keys::CtrlBackspace});
    d.face.type("sumwell3.dat\r");
    d.face.press({"b", "y"});
    d.run(fileop::Load);
    // The source was written in capitals and asked for in small letters, so the lookup has to
    // ignore case, while the copy takes the name as typed.
    EXPECT_EQ(readFileBytes(d.current / "sumwell3.dat"), "formats from B");
    EXPECT_EQ(d.reloads, 1);
}

TEST(FileUtility, EscLeavesWithoutTouchingAnything) {
    DriveApp d;
    writeFileBytes(d.driveB / Formats, "formats");
    // The four runs share one app, and each gets one question further before it is left; what is
    // checked afterwards covers them together.
    d.face.press({keys::Esc});  // the file type list
    d.run(fileop::Load);
    d.face.press({"u", keys::Esc});  // the name editor
    d.run(fileop::Load);
    d.face.press({"f", keys::Esc});  // the drive question
    d.run(fileop::Load);
    d.face.press({"f", "b", "n"});  // the confirmation
    d.run(fileop::Load);
    EXPECT_EQ(DriveApp::listing(d.current.path()), "");
    EXPECT_EQ(d.reloads, 0);
    EXPECT_EQ(d.face.keysLeft(), 0u);
}

TEST(FileUtility, FormatsFileIsRecognisedInAnyLetterCase) {
    EXPECT_TRUE(isFormatsFile("SUMWELL3.DAT"));
    EXPECT_TRUE(isFormatsFile("sumwell3.dat"));
    EXPECT_FALSE(isFormatsFile("SUMWELL3.HDR"));
    // The comparison takes the bare name, so a drive prefix makes it a different file.
    EXPECT_FALSE(isFormatsFile("B:SUMWELL3.DAT"));
}

}  // namespace

namespace {
// A name with path parts stays out of every other folder: the trap reports
// " BAD FILE NAME " and Esc leaves with nothing copied or deleted.
TEST(FileUtility, NamesWithPathPartsAreRefused) {
    for (int mode : {fileop::Load, fileop::Backup, fileop::Delete}) {
        // The names try the parent folder with both kinds of slash, a subfolder and another drive;
        // "a..b" leads nowhere but is refused for its two dots.
        for (const char* typed : {"../victim", "..\\victim", "sub/victim", "B:victim", "a..b"}) {
            DriveApp d;
            fs::create_directories(d.current / "sub");
            // A file named victim waits at the places such names could reach, with differing
            // content, so that a copy or deletion there would show.
            writeFileBytes(d.current.path().parent_path() / "victim", "outside");
            writeFileBytes(d.current / "sub" / "victim", "inside sub");
            writeFileBytes(d.driveB / "victim", "on B");
            d.face.press({"u", keys::CtrlBackspace});
            d.face.type(std::string(typed) + "\r");
            d.face.press({"x", keys::Esc, "b", "y", "y"});  // a retry, then Esc
            d.run(mode);
            // The unread keys are "b", "y" and "y": Esc ended the run before a drive or
            // confirmation was asked for.
            EXPECT_EQ(d.face.keysLeft(), 3u) << typed;
            EXPECT_NE(d.face.lastPresented().rowText(25).find(" BAD FILE NAME "), std::string::npos)
                << typed;
            EXPECT_EQ(readFileBytes(d.current.path().parent_path() / "victim"), "outside");
            EXPECT_EQ(readFileBytes(d.current / "sub" / "victim"), "inside sub");
            EXPECT_EQ(readFileBytes(d.driveB / "victim"), "on B");
            EXPECT_EQ(DriveApp::listing(d.current.path()), "sub ") << typed;
            // This file lies outside the temporary folders, so their cleanup does not remove it.
            fs::remove(d.current.path().parent_path() / "victim");
        }
    }
}
}  // namespace
