#pragma once
// The list of saved formats, ten to a page, and the actions menu on the
// format picked in it.
#include <string>
#include <vector>

#include "app/app.h"
#include "formats/format_actions.h"
#include "formats/format_table.h"

// Pages of ten, at least one.
int pageCountOf(int formatCount);

// The entries of a page: stored name, 2 blanks, the operation's first letter;
// "No saved formats" alone for an empty table.
std::vector<std::string> pageEntries(const FormatTable& table, int page);

// Row 15 of the list's frame from column 39: the plain line for one page,
// otherwise the page arrows and "page of pages".
std::string pageFooter(int page, int pageCount);

// The width of the Count box for `formatCount` formats.
int countBoxWidth(int formatCount);

// The "Format" menu on currentFormat; shows it again after a refused action.
ActionResult formatActions(App& app, FormatTable& table);

// The whole "View list" function; changes made in the list are written to
// the formats file when the user leaves it.
void browseFormats(App& app, FormatTable& table);
