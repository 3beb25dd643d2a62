#pragma once
// The printer routes the program can be set to print on.
#include <memory>

#include "shell/base/printer.h"

// SUMWELL_PRINTER: a file or device to append the bytes to; "|command" to
// pipe each job's bytes unchanged to /bin/sh -c command at endJob (a nonzero
// exit is 25); unset or empty for the system spooler, which typesets: each
// job's page document, or its page text with every page on its own sheet,
// is rendered to PDF (see pdf_renderer.h) and handed to `lp` with the job's
// title and a document's paper (`-o media=`), on `queue` when one is named
// (25 when `lp` or the renderer is missing, checked at a job's first send,
// or the rendering or `lp` fails). Whatever stops the bytes reaching the printer is
// a printer fault, 25; a device that reports no paper answers 27.
std::unique_ptr<Printer> makeSystemPrinter(const char* setting, const char* queue = nullptr);
