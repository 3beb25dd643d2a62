/*
 * Builds each pupil's pages in turn, moves them onto the end of shared page models and hands those
 * to deliverPages in a single call. For a run that stopped early, pupilsStarted turns a count of
 * pages back into a count of pupils.
 */
#include "verbs/class_delivery.h"

#include <filesystem>

#include "shell/base/cp437.h"

std::string classTitle(const std::string& classFile) {
    return "Class " + utf8ToCp437(std::filesystem::path(classFile).stem().string());
}

VerbRunResult deliverClass(const VerbContext& context, const std::vector<PupilPages>& pupils,
                           const std::string& title, const std::string& setPageCodes,
                           const VerbDelivery& delivery) {
    Services& services = context.services;
    PageModel worksheets{title, {}};
    PageModel key{title, {}};
    for (const PupilPages& pupil : pupils) {
        PageModel pages =
            buildWorksheetPages(pupil.plan(), pupil.heading, services.random, services.clock);
        for (PrintedPage& page : pages.pages) worksheets.pages.push_back(std::move(page));
        if (!delivery.answers) continue;
        PageModel answers =
            buildAnswerPages(pupil.plan(), pupil.heading, services.random, services.clock);
        for (PrintedPage& page : answers.pages) key.pages.push_back(std::move(page));
    }
    // The whole delivery gets one type size, the first pupil's.
    double typeSize = pupils.empty() ? 0 : pupils.front().settings.typeSize;
    return deliverPages(context, worksheets, key, setPageCodes, typeSize, delivery);
}

int pupilsStarted(const std::vector<PupilPages>& pupils, int pagesStarted) {
    int started = 0;
    int pagesBefore = 0;
    for (const PupilPages& pupil : pupils) {
        // With 3 pages a pupil and 4 pages started, the second pupil counts, as 3 is below 4, but
        // the third does not, as 6 is not.
        if (pagesBefore >= pagesStarted) break;
        ++started;
        pagesBefore += pupil.pageCount;
    }
    return started;
}
