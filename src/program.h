#pragma once
// The whole program on whatever faces the App was built from.
#include "app/app.h"

void runProgram(App& app);
