#pragma once
// What every verb works with: the App on the batch face, and the streams it
// answers on.
#include <ostream>
#include <string>

#include "app/app.h"
#include "verbs/batch_face.h"
#include "verbs/verb_request.h"

struct VerbContext {
    App& app;
    BatchFace& face;
    std::ostream& out;
    std::ostream& err;

    // One line on stderr; the status to end with.
    int failed(const std::string& message) const { return told(message, exitstatus::Failed); }
    int wrongUsage(const std::string& message) const { return told(message, exitstatus::Usage); }
    // Why the last guarded step failed, as the error trap reported it.
    std::string report() const { return face.lastReport().empty() ? "failed" : face.lastReport(); }

  private:
    int told(const std::string& message, int status) const {
        err << "sumwell3: " << message << '\n';
        return status;
    }
};
