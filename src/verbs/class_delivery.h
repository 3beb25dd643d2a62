#pragma once
// A class run's pages on their way out, printed or rebuilt from the log:
// every pupil's worksheet pages in roster order as one job, and the key,
// every pupil's answer pages in the same order, as a second; in a file the
// key after the worksheets.
#include <string>
#include <vector>

#include "printing/page_builder.h"
#include "verbs/page_delivery.h"

// What one pupil's pages are built from.
struct PupilPages {
    WorksheetFormat format;
    ProblemSet problems;
    int pageCount = 1;
    PrintSettings settings;
    RunHeading heading;  // with the pupil's name as the pages print it

    RunPlan plan() const { return {format, problems, pageCount, settings}; }
};

// What the queue and the PDF call the class's jobs, from the class file's
// name: "Class 5B" (PC bytes).
std::string classTitle(const std::string& classFile);

VerbRunResult deliverClass(const VerbContext& context, const std::vector<PupilPages>& pupils,
                           const std::string& title, const std::string& setPageCodes,
                           const VerbDelivery& delivery);

// How many pupils, from the first, had their worksheet pages started when
// `pagesStarted` pages of the job had.
int pupilsStarted(const std::vector<PupilPages>& pupils, int pagesStarted);
