#include "verbs/page_delivery.h"

VerbRunResult deliverRun(const VerbContext& context, const RunPlan& plan, const RunHeading& heading,
                         const std::string& setPageCodes, const VerbDelivery& delivery) {
    Services& services = context.services;
    DeliveryWatcher noScreen;
    DeliveryTarget target{delivery.destination(), delivery.fileName, setPageCodes,
                          plan.settings.typeSize};
    PageDelivery pages(services.printer, services.files, noScreen, target);
    DeliveryResult result = pages.open();
    PageModel worksheets = buildWorksheetPages(plan, heading, services.random, services.clock);
    if (result.done() && delivery.worksheets) result = pages.deliver(worksheets);
    DeliveryResult worksheetsResult = result;
    bool answers = result.done() && delivery.answers;
    if (answers)
        result = pages.deliver(buildAnswerPages(plan, heading, services.random, services.clock));
    if (result.done()) result = pages.finish(jobTitle(worksheets));
    bool leftPages = runLeftPages(target.destination, worksheetsResult, result);
    if (result.done()) return {runEndOf(result, answers, ""), leftPages};
    return {runEndOf(result, false, deliveryFailure(target, answers, result)), leftPages};
}
