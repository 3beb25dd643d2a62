/*
 * Routes a parsed request to the verb function for its type and passes back that function's exit
 * status, turning an escaping std::exception into a failure line and status.
 */
#include "verbs/run_verb.h"

#include <exception>

#include "verbs/list_verb.h"
#include "verbs/log_verb.h"
#include "verbs/print_verb.h"
#include "verbs/reprint_verb.h"

namespace {

struct Dispatch {
    const VerbContext& context;
    int operator()(const PrintRequest& request) const { return printVerb(context, request); }
    int operator()(const ReprintRequest& request) const { return reprintVerb(context, request); }
    int operator()(const LogRequest&) const { return logVerb(context); }
    int operator()(const ListRequest&) const { return listVerb(context); }
};

}  // namespace

int runVerb(const VerbContext& context, const VerbRequest& request) {
    try {
        // std::visit needs an overload for each alternative, so a request type added to
        // VerbRequest does not compile until Dispatch handles it.
        return std::visit(Dispatch{context}, request);
    } catch (const std::exception& error) {
        return context.failed(error.what());
    }
}
