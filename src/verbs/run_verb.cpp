/*
 * Takes a parsed request to its verb and turns the outcome into one exit status. The -o file is
 * checked first, so a refused name costs no work; the verb then runs, and its status passes
 * through the check of standard output last.
 */
#include "verbs/run_verb.h"

#include <exception>
#include <string>

#include "verbs/list_verb.h"
#include "verbs/log_verb.h"
#include "verbs/output_file.h"
#include "verbs/print_verb.h"
#include "verbs/reprint_verb.h"

namespace {

// One overload for each kind of request: std::visit does not compile if a kind added to
// VerbRequest has none here.
struct Dispatch {
    const VerbContext& context;
    int operator()(const PrintRequest& request) const { return printVerb(context, request); }
    int operator()(const ReprintRequest& request) const { return reprintVerb(context, request); }
    int operator()(const LogRequest&) const { return logVerb(context); }
    int operator()(const ListRequest&) const { return listVerb(context); }
};

// The file named after -o, or "" for none.
std::string outputFileOf(const VerbRequest& request) {
    if (const auto* print = std::get_if<PrintRequest>(&request)) return print->outputFile;
    if (const auto* reprint = std::get_if<ReprintRequest>(&request)) return reprint->outputFile;
    return "";
}

}  // namespace

int runVerb(const VerbContext& context, const VerbRequest& request) {
    std::string file = outputFileOf(request);
    if (!file.empty()) {
        std::string refusal = outputFileRefusal(context.services.files, file);
        if (!refusal.empty()) return context.wrongUsage(refusal);
    }
    int status = exitstatus::Failed;
    try {
        status = std::visit(Dispatch{context}, request);
    } catch (const std::exception& error) {
        // An exception ends as a told failure, and the output check below still runs.
        status = context.failed(error.what());
    }
    return context.outputChecked(status);
}
