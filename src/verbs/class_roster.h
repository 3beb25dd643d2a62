#pragma once
// The class file of a class run: UTF-8 text, one pupil a line, a line's
// own saved format after a TAB; blank lines and lines starting with '#'
// skipped. Read whole and checked before anything is drawn, so that a
// fault in any line stops the run before a page is printed.
#include <string>
#include <string_view>
#include <vector>

#include "verbs/verb_context.h"

// A class run prints for this many pupils at most.
inline constexpr int MostPupils = 200;

struct RosterPupil {
    int line = 0;            // in the class file, from 1
    std::string name;        // UTF-8, blanks at its ends taken off
    std::string formatName;  // empty: the format the command line names
};

struct Roster {
    std::vector<RosterPupil> pupils;
    // What stops the run ("" for nothing): the first line at fault.
    std::string refusal;
    // What the teacher is told and the run goes on with.
    std::vector<std::string> warnings;
};

// The roster a class file's text holds; `fileName` names the file in the
// refusal and the warnings.
Roster rosterOf(std::string_view text, std::string_view fileName);

// The class file read and checked; false after telling why on stderr (a
// missing, unreadable or empty file, a line at fault), the warnings told
// on stderr either way.
bool readRoster(const VerbContext& context, const std::string& fileName, Roster& roster);
