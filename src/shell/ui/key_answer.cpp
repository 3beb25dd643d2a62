/*
 * Asks questions that one key answers, reading on until an accepted key comes.
 */
#include "shell/ui/key_answer.h"

#include "shell/base/number_text.h"

int keyValue(const Key& key) {
    return roundToInt16(textToNumber(key));
}

int askSingleKey(Console& console, int low, int high) {
    for (;;) {
        int value = keyValue(console.waitKey());
        if (value >= low && value <= high) return value;
    }
}

Key waitForChoice(Console& console, std::initializer_list<Key> choices) {
    // Keys typed ahead must not answer this question.
    console.flushKeys();
    for (;;) {
        // Matched after upperKey, so choices are given in capitals, as askYesNo does.
        Key key = upperKey(console.waitKey());
        for (const Key& choice : choices)
            if (key == choice) return key;
    }
}

bool askYesNo(Console& console) {
    return waitForChoice(console, {"Y", "N"}) == "Y";
}
