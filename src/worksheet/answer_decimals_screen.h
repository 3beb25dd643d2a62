#pragma once
// Asks how many decimal places the answers show, before every printing.
#include "app/app.h"
#include "worksheet/worksheet_format.h"

void AnswerDecimalsScreen(App& app, WorksheetFormat& format, Origin origin);
