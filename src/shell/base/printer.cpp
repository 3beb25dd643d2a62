/*
 * Joins text and line end first, so that send() gets each line in one call.
 */
#include "shell/base/printer.h"

#include <string>

int Printer::printLine(std::string_view bytes) {
    std::string line(bytes);
    line += "\r\n";
    return send(line);
}
