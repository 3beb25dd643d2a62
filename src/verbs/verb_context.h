#pragma once
// What every verb works with: the services without a screen, and the streams
// it answers on. Every message goes out through the helpers here, with its
// control characters made visible.
#include <ostream>
#include <string>

#include "app/services.h"
#include "verbs/verb_request.h"

struct VerbContext {
    Services& services;
    std::ostream& out;
    std::ostream& err;

    // One line on stderr; the status to end with.
    int failed(const std::string& message) const { return told(message, exitstatus::Failed); }
    int wrongUsage(const std::string& message) const { return told(message, exitstatus::Usage); }
    // One line on stderr that does not end the verb.
    void warn(const std::string& message) const;

    // `status` once stdout has taken everything written to it; otherwise the
    // failure, told with the system's reason: a verb whose output is lost
    // has failed. A verb stops at the first write that fails, so that the
    // reason is still the one the failed write left.
    int outputChecked(int status) const;

  private:
    int told(const std::string& message, int status) const;
};
