#pragma once
// Runs a check as a user without the superuser's way past file permissions.
// As root (as in CI) the check runs in a child process that has become the
// user "nobody"; as any other user it runs in this process.
#include <functional>
#include <string>

// The check answers true when it held. `skipReason` is set, and the answer is
// false, when no unprivileged user could be had.
bool holdsAsUnprivilegedUser(const std::function<bool()>& check, std::string& skipReason);
