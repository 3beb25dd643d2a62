/*
 * Builds a run's worksheet and answer pages and sends them through one PageDelivery in a fixed
 * order: open, worksheets, answers, finish. Each step is taken only while the result so far is
 * done, so the first failure skips the rest and is the one the returned run end is made from.
 */
#include "verbs/page_delivery.h"

VerbRunResult deliverRun(const VerbContext& context, const RunPlan& plan, const RunHeading& heading,
                         const std::string& setPageCodes, const VerbDelivery& delivery) {
    Services& services = context.services;
    PageModel worksheets = buildWorksheetPages(plan, heading, services.random, services.clock);
    PageModel answers = delivery.answers
                            ? buildAnswerPages(plan, heading, services.random, services.clock)
                            : PageModel{};
    return deliverPages(context, worksheets, answers, setPageCodes, plan.settings.typeSize,
                        delivery);
}

VerbRunResult deliverPages(const VerbContext& context, const PageModel& worksheets,
                           const PageModel& answers, const std::string& setPageCodes,
                           double minimumTypeSize, const VerbDelivery& delivery) {
    Services& services = context.services;
    DeliveryWatcher noScreen;
    DeliveryTarget target{delivery.destination(), delivery.fileName, setPageCodes, minimumTypeSize};
    PageDelivery pages(services.printer, services.files, noScreen, target);
    DeliveryResult result = pages.open();
    if (result.done() && delivery.worksheets) result = pages.deliver(worksheets);
    // Kept apart because `result` is overwritten by the answer pages and by finish, while the
    // count of started worksheet pages must stay that of this step.
    DeliveryResult worksheetsResult = result;
    bool answering = result.done() && delivery.answers;
    if (answering) result = pages.deliver(answers);
    if (result.done()) result = pages.finish(jobTitle(worksheets));
    bool leftPages = runLeftPages(target.destination, worksheetsResult, result);
    // For a delivery of answers alone this is the count that open() returned.
    int started = worksheetsResult.pagesStarted;
    return {runEndOf(target, result, answering), leftPages, started};
}
