/*
 * Begins a temporary file, has the caller fill it and commits it, with begin and commit under the
 * error trap; the first abandoned step ends the whole replacement.
 */
#include "app/guarded_replacement.h"

#include "app/error_trap.h"
#include "shell/ui/screen_primitives.h"

Replaced replaceGuarded(App& app, std::string_view name, const std::optional<FileStamp>& expected,
                        const std::function<bool(FileReplacement&)>& write, FileStamp* newStamp) {
    FileReplacement replacement(app.files);
    if (!guarded(app, [&] { return replacement.begin(name); })) return Replaced::Abandoned;
    if (!write(replacement)) return Replaced::Abandoned;
    auto outcome = FileReplacement::Outcome::Replaced;
    // A stamp saying that no file existed is turned into no check at all.
    std::optional<FileStamp> check = expected && expected->exists ? expected : std::nullopt;
    if (!guarded(app, [&] { return replacement.commit(check, outcome); }))
        return Replaced::Abandoned;
    // The commit answered no error here, so the trap neither reported this outcome nor offered a
    // retry.
    if (outcome == FileReplacement::Outcome::ChangedMeanwhile) return Replaced::ChangedMeanwhile;
    if (newStamp) *newStamp = replacement.newStamp();
    return Replaced::Done;
}

void tellChangedByAnotherCopy(Console& console) {
    constexpr std::string_view message = " CHANGED BY ANOTHER COPY - RELOADED ";
    centredAlertLine(console, message);
    console.sleepFor(2000);
}
