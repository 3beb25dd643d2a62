#pragma once
// The editor of the custom code file: the printer's name and up to ten code
// lines, edited one slot at a time; Enter on a changed slot saves the file.
#include "app/app.h"

void editCustomPrinter(App& app);
