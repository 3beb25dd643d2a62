// Every kind of save, with each of its file steps failing once in turn and
// the user retrying: the save completes, says so, and the file is the new
// version with no temporary file left behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/format_record.h"
#include "formats/formats_file.h"
#include "printer/custom_codes.h"
#include "printer/header_file.h"
#include "printer/install_printer.h"
#include "shell/base/error_numbers.h"
#include "support/test_app.h"
#include "utilities/file_copy.h"

namespace {

std::string padded(const std::string& text, std::size_t length) {
    std::string record = text;
    record.resize(length, ' ');
    return record;
}

struct SaveKind {
    const char* name;
    std::string file;       // relative to the working folder
    std::string oldBytes;   // what stands there before
    std::string newBytes;   // what the save must leave
    std::vector<Key> keys;  // besides the retry
    // Performs the save; true when it reported success.
    std::function<bool(TestApp&)> save;
};

std::vector<SaveKind> saveKinds() {
    FormatRecord added;
    added.setName("Added");
    std::vector<SaveKind> kinds;
    kinds.push_back({"formats", "SUMWELL3.DAT", "", added.bytes(), {}, [added](TestApp& t) {
                         FormatTable table;
                         loadFormats(t.app, table);
                         table.slot(1) = added;
                         table.formatCount = 1;
                         table.changeMark = ChangeMark::ChangedBySave;
                         rewriteFormatsFile(t.app, table, 1);
                         return table.changeMark == ChangeMark::Unchanged;
                     }});
    kinds.push_back({"headings",
                     "SUMWELL3.HDR",
                     padded("Old", 70) + "tail",
                     padded("New", 70) + "tail",
                     {},
                     [](TestApp& t) {
                         StoredRecords stored;
                         t.app.abortFlag = AbortFlag::Clear;
                         if (!readHeaderFile(t.app, stored)) return false;
                         return writeHeaderFile(t.app, stored, {padded("New", 70)}, 1) ==
                                Replaced::Done;
                     }});
    kinds.push_back({"custom printer",
                     "SUMWELL3.PRC",
                     padded("Old", 70),
                     padded("Laser", 70) + padded("Bold,27,69", 70),
                     {},
                     [](TestApp& t) {
                         StoredRecords stored;
                         if (!readCustomCodes(t.app, stored)) return false;
                         return writeCustomCodes(t.app, stored,
                                                 {padded("Laser", 70), padded("Bold,27,69", 70)},
                                                 2) == Replaced::Done;
                     }});
    kinds.push_back({"installed printer",
                     "SUMWELL3.PRN",
                     "Old\r\n",
                     "Laser\r\nReset,27,69\r\n",
                     // the list's Enter and the retry, in whichever order they come
                     {keys::Enter},
                     [](TestApp& t) {
                         writeFileBytes(t.dir / "SUMWELL3.PDB", "* Laser\r\nReset,27,69\r\n");
                         installPrinter(t.app);
                         return readFileBytes(t.dir / "SUMWELL3.PRN") == "Laser\r\nReset,27,69\r\n";
                     }});
    for (const char* copy : {"Backup", "Load"}) {
        bool backup = std::string(copy) == "Backup";
        kinds.push_back(
            {copy,
             backup ? "drive/SUMWELL3.HDR" : "SUMWELL3.HDR",
             "old copy",
             "copied bytes",
             {},
             [backup](TestApp& t) {
                 std::filesystem::path other = t.dir / "other.hdr";
                 writeFileBytes(other, "copied bytes");
                 std::string destination =
                     (t.dir.path() / (backup ? "drive/SUMWELL3.HDR" : "SUMWELL3.HDR")).string();
                 return copyFileSafely(t.app, other.string(), destination);
             }});
    }
    return kinds;
}

TEST(SaveRetry, EachStepOfEachSaveFailsOnceAndTheRetryCompletes) {
    for (const SaveKind& kind : saveKinds()) {
        int stepsHit = 0;
        for (int step = 1; step <= 40; ++step) {
            TestApp t;
            ErrorGroupScope group(t.app, ErrorGroup::Utility);
            std::filesystem::create_directories(t.dir / "drive");
            writeFileBytes(t.dir / kind.file, kind.oldBytes);
            t.files.failOperation(step, err::DiskMediaError);
            for (const Key& key : kind.keys) t.face.press(key);
            t.face.press(keys::Enter);  // any key but Esc retries
            bool reported = kind.save(t);
            bool hit = t.face.keysLeft() == 0;
            if (!hit) break;  // past the save's last step
            ++stepsHit;
            EXPECT_TRUE(reported) << kind.name << ", step " << step;
            EXPECT_EQ(readFileBytes(t.dir / kind.file), kind.newBytes)
                << kind.name << ", step " << step;
            EXPECT_FALSE(temporaryFilesLeft(t.dir.path())) << kind.name << ", step " << step;
            EXPECT_FALSE(temporaryFilesLeft(t.dir / "drive")) << kind.name << ", step " << step;
        }
        // every save has at least an open, a write, a close, the rename and the folder sync
        EXPECT_GE(stepsHit, 5) << kind.name;
    }
}

}  // namespace
