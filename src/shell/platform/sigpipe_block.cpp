/*
 * The constructor saves the thread's signal mask, and the destructor puts it back after clearing a
 * pending SIGPIPE.
 */
#include "shell/platform/sigpipe_block.h"

#include <pthread.h>

#include <ctime>

namespace {

sigset_t pipeOnly() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

}  // namespace

SigpipeBlock::SigpipeBlock() {
    sigset_t block = pipeOnly();
    pthread_sigmask(SIG_BLOCK, &block, &saved_);
}

SigpipeBlock::~SigpipeBlock() {
    sigset_t pending;
    sigpending(&pending);
    // A caller that had SIGPIPE blocked already may own the pending one, so it is left.
    if (sigismember(&pending, SIGPIPE) && !sigismember(&saved_, SIGPIPE)) {
        sigset_t take = pipeOnly();
        timespec zero{};
        sigtimedwait(&take, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}
