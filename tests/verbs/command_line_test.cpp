/*
 * Turns lists of words into parsed command lines and checks the verb request, exit status and
 * messages that come back. Each test goes through one helper, which puts the program name in
 * front, calls the parser and keeps what it wrote to both streams. A good command is judged by the
 * fields of its request, a bad one by its status and the wording on the error stream. No verb is
 * run here, so names, codes and files need not exist.
 */
#include "verbs/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Parsed {
    CommandLine line;
    std::string out;
    std::string err;
};

// Takes the words after the program name, as a user would type them, and returns the parser's
// result with the text of both streams.
Parsed parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "sumwell3");
    std::vector<const char*> argv;
    // The pointers look into the strings of arguments, so that vector must not change from here
    // on; the program name is therefore inserted before this loop.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream err;
    Parsed parsed{parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), "", ""};
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

TEST(CommandLine, NoArgumentsStartTheMenus) {
    Parsed parsed = parse({});
    EXPECT_FALSE(parsed.line.status);
    EXPECT_FALSE(parsed.line.verb);
}

TEST(CommandLine, PrintOptionsReachTheRequest) {
    // Mixes the accepted spellings: --pages=3 carries its value after an equals sign,
    // --answer-decimals and -o take the next word, and --same stands alone.
    Parsed parsed = parse({"print", "Week 1", "--pages=3", "--same", "--answers",
                           "--answer-decimals", "2", "-o", "week.pdf", "--type-size", "18"});
    // ASSERT ends the test here if there is no verb, since the next line dereferences it.
    ASSERT_TRUE(parsed.line.verb) << parsed.err;
    const auto& request = std::get<PrintRequest>(*parsed.line.verb);
    EXPECT_EQ(request.name, "Week 1");
    EXPECT_EQ(request.pages, 3);
    EXPECT_TRUE(request.same);
    EXPECT_TRUE(request.answers);
    EXPECT_EQ(request.answerDecimals, 2);
    EXPECT_EQ(request.outputFile, "week.pdf");
    EXPECT_EQ(request.typeSize, 18);

    // A copy, not a reference: the Parsed returned by parse is gone at the end of this statement.
    const auto defaults = std::get<PrintRequest>(*parse({"print", "Week"}).line.verb);
    EXPECT_EQ(defaults.pages, 1);
    EXPECT_FALSE(defaults.same);
    EXPECT_FALSE(defaults.answers);
    EXPECT_FALSE(defaults.answerDecimals);
    EXPECT_EQ(defaults.outputFile, "");
    EXPECT_FALSE(defaults.typeSize);
}

TEST(CommandLine, ReprintPicksItsPagesAndRun) {
    struct Case {
        std::vector<std::string> arguments;
        ReprintPages pages;
    };
    // The third case puts the option before the code, so the order of the two must not matter.
    for (const Case& c : {Case{{"reprint", "417"}, ReprintPages::AsPrinted},
                          Case{{"reprint", "417", "--worksheet"}, ReprintPages::WorksheetsOnly},
                          Case{{"reprint", "--answers", "417"}, ReprintPages::AnswersOnly}}) {
        Parsed parsed = parse(c.arguments);
        ASSERT_TRUE(parsed.line.verb) << parsed.err;
        const auto& request = std::get<ReprintRequest>(*parsed.line.verb);
        EXPECT_EQ(request.code, "417");
        EXPECT_EQ(request.pages, c.pages);
        EXPECT_FALSE(request.run);
    }
    // The code may carry a page suffix, and a type size may have a fraction, unlike the page
    // count, which must be whole.
    const auto picked =
        std::get<ReprintRequest>(*parse({"reprint", "417-2", "--run", "2", "--date", "2026-12-24",
                                         "--output=k.txt", "--type-size=24.5"})
                                      .line.verb);
    EXPECT_EQ(picked.typeSize, 24.5);
    EXPECT_EQ(picked.run, 2);
    EXPECT_EQ(picked.date, "2026-12-24");
    EXPECT_EQ(picked.outputFile, "k.txt");
}

TEST(CommandLine, HelpAndVersionAnswerAtOnce) {
    // The first entry spells out its type so that the loop can deduce a list of string vectors;
    // the others convert to it.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                      {"print", "--help"},
                                                      {"reprint", "--help"},
                                                      {"log", "--help"},
                                                      {"list", "--help"},
                                                      {"--version"}}) {
        Parsed parsed = parse(arguments);
        EXPECT_EQ(parsed.line.status, 0) << arguments.front();
        EXPECT_FALSE(parsed.out.empty());
        EXPECT_EQ(parsed.err, "");
    }
    EXPECT_NE(parse({"--help"}).out.find("usage: sumwell3"), std::string::npos);
    EXPECT_NE(parse({"print", "--help"}).out.find("--answer-decimals"), std::string::npos);
}

TEST(CommandLine, WrongNumbersAndNamesAreToldInWords) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Text that is no whole number and a number out of range get different answers: twenty digits
    // are still a number, so they are reported against 1 to 5. A long --output is reported under
    // -o. The last case shows the escape byte as ^[, so a mistyped argument cannot send control
    // codes to the terminal.
    const std::vector<Case> cases{
        {{"print", "a", "--pages", "2.5"}, "--pages: 2.5 is not a whole number"},
        {{"print", "a", "--pages", "abc"}, "--pages: abc is not a whole number"},
        {{"print", "a", "--pages", ""}, "--pages: a whole number is missing"},
        {{"print", "a", "--pages", "6"}, "--pages: 6 is not in range 1 to 5"},
        {{"print", "a", "--pages", "99999999999999999999"},
         "--pages: 99999999999999999999 is not in range 1 to 5"},
        {{"print", "a", "--answer-decimals", "1.5"},
         "--answer-decimals: 1.5 is not a whole number"},
        {{"reprint", "417", "--run", "0"}, "--run: must be 1 or more"},
        {{"reprint", "417", "--run", "-3"}, "--run: must be 1 or more"},
        {{"reprint", "417", "--run", "9999999999"}, "--run: 9999999999 is too large"},
        {{"print", "a", "-o", ""}, "-o: the file name is empty"},
        {{"reprint", "417", "--output", " "}, "-o: the file name is empty"},
        {{"\x1b[2J"}, "unexpected argument '^[[2J'"},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(c.arguments);
        EXPECT_EQ(parsed.line.status, 2) << c.message;
        // Compares the start alone, leaving room for text after the message.
        EXPECT_TRUE(parsed.err.starts_with("sumwell3: " + c.message)) << parsed.err;
    }
    Parsed overview = parse({"-h"});
    EXPECT_EQ(overview.line.status, 0);
    EXPECT_EQ(overview.out, parse({"--help"}).out);
}

TEST(CommandLine, WrongUsageIsOneLineAndStatusTwo) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--frobnicate"},
          {"--help", "extra"},
          {"bogus"},
          {"print"},
          {"print", "a", "b"},
          {"print", "a", "--pages", "0"},
          {"print", "a", "--pages", "x"},
          {"reprint", "417", "--run", "-1"},
          {"reprint", "417", "--worksheet", "--answers"},
          {"print", "a", "--type-size", "5"},
          {"reprint", "417", "--type-size", "big"},
          {"log", "extra"},
          {"list", "-x"}}) {
        Parsed parsed = parse(arguments);
        EXPECT_EQ(parsed.line.status, 2) << arguments.front();
        EXPECT_FALSE(parsed.line.verb);
        // The first line break must be the last character, which makes the message one line. Empty
        // text would pass this check, as both sides wrap to the same value, so the next check is
        // the one that catches silence.
        EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << parsed.err;
        EXPECT_TRUE(parsed.err.starts_with("sumwell3: ")) << parsed.err;
    }
}

}  // namespace
