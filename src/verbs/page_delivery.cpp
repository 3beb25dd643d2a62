#include "verbs/page_delivery.h"

namespace {

std::string failureText(const VerbDelivery& delivery, const DeliveryResult& result, bool answers) {
    std::string what = delivery.destination() == Destination::File
                           ? "cannot write " + delivery.fileName
                           : (answers ? "cannot print the answers" : "cannot print");
    return what + ": " + deliveryCause(result);
}

}  // namespace

VerbRunResult deliverRun(const VerbContext& context, const RunPlan& plan, const RunHeading& heading,
                         const std::string& setPageCodes, const VerbDelivery& delivery) {
    Services& services = context.services;
    DeliveryWatcher noScreen;
    PageDelivery pages(
        services.printer, services.files, noScreen,
        {delivery.destination(), delivery.fileName, setPageCodes, plan.settings.typeSize});
    VerbRunResult run;
    DeliveryResult result = pages.open();
    PageModel worksheets = buildWorksheetPages(plan, heading, services.random, services.clock);
    if (result.done() && delivery.worksheets) {
        result = pages.deliver(worksheets);
        run.pagesStarted = result.pagesStarted;
    }
    bool answers = result.done() && delivery.answers;
    if (answers)
        result = pages.deliver(buildAnswerPages(plan, heading, services.random, services.clock));
    if (result.done()) result = pages.finish(jobTitle(worksheets));
    if (!result.done()) run.failure = failureText(delivery, result, answers);
    return run;
}
