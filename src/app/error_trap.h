#pragma once
// Failed file and printer operations: the report on line 25, then retry or
// abandon as the user chooses.
#include <functional>

#include "app/app.h"

// Shows the report for `error` in the table of the group in force and waits.
// Answers true when the user wants the operation tried again; false when it is
// abandoned (abortFlag is then set as the group requires).
bool ErrorTrap(App& app, int error);

// The one guarded-operation loop: clears abortFlag, performs `operation`
// (which answers 0 or an error number), and on failure lets the trap retry it
// until it succeeds or the user abandons it. True when it succeeded; false
// when abandoned (abortFlag is 1 in every group that performs guarded operations).
bool guarded(App& app, const std::function<int()>& operation);

// The same for a last step (handing a job over, writing the PDF): when it
// succeeds, abortFlag tells again what the operation before it ended with.
bool guardedLastStep(App& app, const std::function<int()>& operation);
