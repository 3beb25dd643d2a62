/*
 * Writes the messages of the verbs and checks that their output arrived.
 */
#include "verbs/verb_context.h"

#include <cerrno>
#include <cstring>

#include "shell/base/visible_text.h"

void VerbContext::warn(const std::string& message) const {
    err << "sumwell3: " << visibleText(message) << '\n';
}

int VerbContext::told(const std::string& message, int status) const {
    warn(message);
    return status;
}

int VerbContext::outputChecked(int status) const {
    if (out) {
        // Cleared so that a reason found below comes from this flush; if the stream had failed
        // earlier, errno is left as it was.
        errno = 0;
        out.flush();
        if (out) return status;
    }
    int error = errno;
    std::string reason = error != 0 ? std::strerror(error) : "the output was refused";
    return failed("cannot write to standard output: " + reason);
}
