/*
 * Runs a check directly for an ordinary user, and for root in a forked child turned into "nobody",
 * whose exit code brings the answer back: 0 held, 1 did not, 2 could not change user.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

bool holdsAsUnprivilegedUser(const std::function<bool()>& check, std::string& skipReason) {
    skipReason.clear();
    if (geteuid() != 0) return check();
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) {
        skipReason = "running as root and the system has no user \"nobody\" to drop to";
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        skipReason = "running as root and no child process could be started";
        return false;
    }
    if (child == 0) {
        // Groups go first, since after setuid the process has lost the right to change them.
        bool dropped = setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
                       setuid(nobody->pw_uid) == 0;
        // _exit skips the exit handlers and unwritten stream buffers copied from the parent.
        _exit(!dropped ? 2 : check() ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        skipReason = "running as root and the child could not become \"nobody\"";
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
