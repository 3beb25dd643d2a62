#pragma once
// What every verb works with: the services without a screen, and the streams
// it answers on.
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

  private:
    int told(const std::string& message, int status) const {
        err << "sumwell3: " << message << '\n';
        return status;
    }
};
