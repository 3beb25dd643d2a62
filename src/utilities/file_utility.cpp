/*
 * Walks the user through loading, backing up or deleting one file. fileUtility builds a
 * FileUtility for the requested mode and calls run, where chooseFile settles the name first, since
 * the later prompts and paths are built from it. A copy then asks for the drive, checks the
 * source, asks for consent, checks the destination and hands over to copyFileSafely; a deletion
 * needs one consent. A false answer from a step ends the operation, so a refusal and an abandoned
 * error take the same way out. The answer of run tells fileUtility whether the formats table must
 * be read again.
 */
#include "utilities/file_utility.h"

#include <cstdint>
#include <string>

#include "app/error_trap.h"
#include "shell/base/ascii_case.h"
#include "shell/base/blanks.h"
#include "shell/base/data_files.h"
#include "shell/base/error_numbers.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/line_editor.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/screen_primitives.h"
#include "utilities/file_copy.h"

namespace {

constexpr int MessageRow = 15;

const std::string LoadWord = "Load";
const std::string BackupWord = "Backup";
const std::string FromWord = "from";
const std::string ToWord = "to";

// Signed, so that messageColumn can subtract it from its constant without wrapping around.
int length(const std::string& text) {
    return static_cast<int>(text.size());
}

void exitHelpLine(Console& console) {
    // The pieces add up to the 80 columns keyHelpLine insists on: 15 + 11 + 12 + 3 + 9 + 11 + 19.
    keyHelpLine(console, "   <Esc> - exit" + std::string(11, ' ') + "Arrow keys (" +
                             std::string(1, static_cast<char>(cp437::ArrowDown)) + " " +
                             std::string(1, static_cast<char>(cp437::ArrowRight)) + ") to move" +
                             std::string(11, ' ') + "<Enter> - select   ");
}

class FileUtility {
  public:
    FileUtility(App& app, int mode) : app_(app), console_(app.console), mode_(mode) {}

    // True when a Load or Delete of the formats file was completed.
    bool run() {
        if (!chooseFile()) return false;
        ShadowBox(console_, 14, 10, 60, 2, 1, 3);
        if (mode_ == fileop::Delete) return deleteChosen() && formatsFile_;
        // The copy is made before the mode is tested, so a backup still runs in full but answers
        // false: it leaves the formats file in the current directory unchanged.
        return copyChosen() && mode_ == fileop::Load && formatsFile_;
    }

  private:
    bool chooseFile() {
        Menu menu;
        menu.heading = "File type";
        // The "-" separator takes no number, which is why "User selected" is answered as 4.
        menu.entries = {"Format", "Header", "Custom printer", "-", "User selected"};
        int highlighted = 1;
        switch (PullDownMenu(console_, 5, 32, menu, MenuForm::VerticalList, highlighted).entry) {
            case 1:
                name_ = FormatsFileName;
                break;
            case 2:
                name_ = HeaderFileName;
                break;
            case 3:
                name_ = CustomCodeFile;
                break;
            case 4: {
                std::string typed = "FILENAME.EXT";
                if (LineEditor(console_, typed, EditMode::FileName) == EditEnding::Escaped)
                    return false;
                clearArea(console_, 20, 5, 70, 2, 0, 7);
                name_ = typed;
                // Retrying cannot mend the name: the report returns until Esc.
                if (!guarded(app_, [&] { return isBareFileName(name_) ? 0 : err::BadFileName; }))
                    return false;
                break;
            }
            default:
                return false;
        }
        // Decided from the final name, so the formats file typed under "User selected" counts as
        // well.
        formatsFile_ = isFormatsFile(name_);
        return true;
    }

    void write(int fg, int bg, const std::string& text) {
        console_.setColor(fg, bg);
        console_.printText(text);
    }

    void clearMessage() {
        // Columns 11 to 68 are the 58 cells between the side borders of the box drawn by run.
        console_.locate(MessageRow, 11);
        console_.setColor(0, 3);
        console_.printRepeated(' ', 58);
    }

    void status(int column, const std::string& text) {
        clearMessage();
        console_.locate(MessageRow, column);
        write(0, 3, text);
    }

    bool yes() { return askYesNo(console_); }

    const std::string& operationWord() const {
        return mode_ == fileop::Load ? LoadWord : BackupWord;
    }
    const std::string& directionWord() const { return mode_ == fileop::Load ? FromWord : ToWord; }

    bool askDrive() {
        escOnlyHelpLine(console_);
        console_.locate(MessageRow, messageColumn(44, length(operationWord()) + length(name_) +
                                                          length(directionWord())));
        write(0, 3, operationWord() + " ");
        write(1, 3, name_);
        write(0, 3, " " + directionWord() + " which drive ?");
        Key key = waitForChoice(console_,
                                {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", keys::Esc});
        if (key == keys::Esc) return false;
        drive_ = key;
        return true;
    }

    // The source must exist and hold data; opening it reports a missing one.
    bool sourceHoldsData(const std::string& source) {
        std::int64_t bytes = 0;
        {
            // The inner block ends this object's life before the screen waits for Esc below. It is
            // closed by an explicit call so that a failing close reaches the error trap.
            ByteFile in;
            if (!guarded(
                    app_,
                    [&] { return app_.files.openByteFile(source, in, ByteAccess::MustExist); }) ||
                !guarded(app_, [&] { return in.length(bytes); }) ||
                !guarded(app_, [&] { return in.close(); }))
                return false;
        }
        if (bytes > 0) return true;
        escOnlyHelpLine(console_);
        const std::string noData = "data in file";
        if (mode_ == fileop::Load) {
            console_.locate(MessageRow, messageColumn(44, length(drive_) + length(noData)));
            write(7, 4, " No " + noData + " on drive :" + drive_ + " ");
        } else {
            console_.locate(MessageRow, messageColumn(38, length(noData)));
            write(7, 4, " No " + noData + " on current drive ");
        }
        waitForChoice(console_, {keys::Esc});
        return false;
    }

    bool confirmCopy() {
        clearMessage();
        console_.locate(MessageRow, messageColumn(33, length(name_) + length(directionWord()) +
                                                          length(drive_)));
        write(1, 3, name_);
        write(0, 3, " will be copied " + directionWord() + " drive " + drive_ + ": Y/N");
        return yes();
    }

    bool confirmOverwrite() {
        clearMessage();
        if (mode_ == fileop::Load) {
            console_.locate(MessageRow, messageColumn(27, length(name_)));
            write(7, 4, " " + name_ + " already exists - Overwrite Y/N ");
        } else {
            console_.locate(MessageRow, messageColumn(26, length(name_) + length(drive_)));
            write(7, 4, " " + name_ + " exists on drive " + drive_ + ": Overwrite Y/N ");
        }
        return yes();
    }

    // An existing destination with data is replaced only after "Y", and never
    // when it is the source itself: while it is open, opening the source
    // again fails with error 55, which only Esc leaves.
    bool destinationMayBeReplaced(const std::string& source, const std::string& destination) {
        bool exists = false;
        if (!guarded(app_, [&] { return app_.files.fileExists(destination, exists); }))
            return false;
        if (!exists) return true;
        ByteFile out, probe;
        std::int64_t bytes = 0;
        if (!guarded(app_, [&] { return app_.files.openByteFile(destination, out); }) ||
            !guarded(app_, [&] { return out.length(bytes); }))
            return false;
        // An empty destination is overwritten without a question, but still goes through the
        // same-file check below.
        if (bytes > 0 && !confirmOverwrite()) return false;
        // The order matters: the source is opened while out is still open, and out is closed
        // before copyFileSafely puts the new file in its place.
        return guarded(
                   app_,
                   [&] { return app_.files.openByteFile(source, probe, ByteAccess::MustExist); }) &&
               guarded(app_, [&] { return probe.close(); }) &&
               guarded(app_, [&] { return out.close(); });
    }

    bool copyChosen() {
        if (!askDrive()) return false;
        keyHelpLine(console_, std::string(80, ' '));
        const std::string drivePath = drive_ + ":" + name_;
        // With drive B and the name X.DAT, Load reads B:X.DAT and writes X.DAT; Backup swaps the
        // two.
        const std::string source = mode_ == fileop::Load ? drivePath : name_;
        const std::string destination = mode_ == fileop::Load ? name_ : drivePath;
        status(32, "Accessing Drive");
        if (!sourceHoldsData(source) || !confirmCopy()) return false;
        // Shown again because the question from confirmCopy has taken over the same row.
        status(32, "Accessing Drive");
        if (!destinationMayBeReplaced(source, destination)) return false;
        status(34, "Copying file");
        return copyFileSafely(app_, source, destination);
    }

    // Works on the name with no drive put before it, and deletes nothing unless the question is
    // answered with yes.
    bool deleteChosen() {
        keyHelpLine(console_, std::string(80, ' '));
        console_.locate(MessageRow, messageColumn(37, length(name_)));
        write(7, 4, " " + name_ + " will be deleted: Y/N ");
        if (!yes()) return false;
        status(33, "Deleting file");
        return guarded(app_, [&] { return app_.files.deleteFile(name_); });
    }

    App& app_;
    Console& console_;
    // One of the fileop values; whatever is neither Load nor Delete is handled as a backup.
    int mode_;
    std::string name_;
    std::string drive_;
    bool formatsFile_ = false;
};

}  // namespace

int messageColumn(int k, int variableLength) {
    // The constant k is about the box width of 60 less the fixed characters around the variable
    // parts. In askDrive those are 16, so k is 44; "Load", "from" and a 12-character name make 20,
    // giving 10 + (44 - 20) / 2 = column 22.
    return 10 + (k - variableLength) / 2;
}

bool isBareFileName(std::string_view name) {
    const std::string trimmed(trimBlanks(name));
    // Two dots are refused wherever they stand, so A..B fails just as a step to the parent folder
    // does.
    return trimmed.find_first_of("/\\:") == std::string::npos &&
           trimmed.find("..") == std::string::npos;
}

bool isFormatsFile(const std::string& name) {
    // Only the given name is folded, so FormatsFileName has to be in upper case for a match.
    return asciiUpper(name) == FormatsFileName;
}

void fileUtility(App& app, int mode, const std::function<void()>& reloadFormats) {
    ErrorGroupScope scope(app, ErrorGroup::Utility);
    // The call to run comes first in the condition because it does the work; an empty
    // reloadFormats is allowed and skipped.
    if (FileUtility(app, mode).run() && reloadFormats) reloadFormats();
    // The help line and the abort flag are reset after a refusal as well as after a success, so
    // the caller finds the flag clear either way.
    exitHelpLine(app.console);
    app.abortFlag = AbortFlag::Clear;
}
