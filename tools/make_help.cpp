// Builds the help file from its readable source:
//   make_help <source text> <output file>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "utilities/help_book.h"

// Returns 2 for wrong usage, 1 when reading, parsing or writing fails, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_help <source> <output>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make_help: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        // The bytes are built in full before the output is opened, so a source that does not parse
        // leaves an existing help file as it was.
        std::string bytes = writeHelpFile(parseHelpSource(source));
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << bytes;
        // Closing flushes the buffer, so a late write error shows in the check that follows.
        out.close();
        if (!out) {
            std::cerr << "make_help: cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const HelpBookError& error) {
        std::cerr << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
