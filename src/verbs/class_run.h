#pragma once
// `sumwell3 print NAME --class FILE`: a class run. Each pupil of the class
// file gets pages of their own, drawn for them in NAME's format or the one
// their line names, with their name on the top line and codes no other
// pupil of the run carries; the key holds every pupil's answer pages. All of
// it is checked before a page goes out; each pupil is a record of the log.
#include "verbs/verb_context.h"

int classRunVerb(const VerbContext& context, const PrintRequest& request);
