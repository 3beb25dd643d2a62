#pragma once
// Single-key answers: the key read as number text, so anything but a digit
// counts as 0.
#include <initializer_list>

#include "shell/base/key.h"
#include "shell/ui/console.h"

int keyValue(const Key& key);

// Reads keys without echo until one answers a value from low to high.
int askSingleKey(Console& console, int low, int high);

// Discards pending keys, then reads keys (letters upper-cased) until one of
// `choices` arrives, and answers it.
Key waitForChoice(Console& console, std::initializer_list<Key> choices);

// Discards pending keys, then waits for "Y" or "N" (either case); true for "Y".
bool askYesNo(Console& console);
