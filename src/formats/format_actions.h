#pragma once
// The actions of the browser's "Format" menu that search or change the table.
// None touches a file: changes are marked ChangedInList and written when the
// user leaves the list.
#include "app/app.h"
#include "formats/format_table.h"

enum class ActionResult {
    Done,       // the table may have changed: the list starts again at page 1
    Cancelled,  // nothing happened: the list shows the same page again
    Located,    // currentFormat holds the found format
    NotFound,   // the search found nothing
};

// Asks for part of a name; Located with currentFormat set, NotFound or Cancelled.
ActionResult locateFormat(App& app, FormatTable& table);

// Gives the current format a new name not used by any format: Done or Cancelled.
ActionResult renameFormat(App& app, FormatTable& table);

// Removes the current format after two confirmations: Done or Cancelled.
ActionResult deleteFormat(App& app, FormatTable& table);

// Sorts by name or type: Done when anything moved, otherwise Cancelled.
ActionResult sortFormats(App& app, FormatTable& table);
