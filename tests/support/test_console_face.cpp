/*
 * Feeds a scripted queue of keys to the code under test and keeps the last screen presented.
 */
#include "support/test_console_face.h"

void TestConsoleFace::type(std::string_view text) {
    for (char c : text) script_.push_back(Key(1, c));
}

void TestConsoleFace::press(std::initializer_list<Key> keys) {
    for (const Key& key : keys) script_.push_back(key);
}

void TestConsoleFace::present(const ScreenBuffer& screen) {
    last_ = screen;
}

bool TestConsoleFace::waitForKey(int timeoutMs) {
    if (!script_.empty()) {
        idleWaits_ = 0;
        return true;
    }
    // A negative timeout on an empty script throws at once; with the limit at 50, the 51st empty
    // timed wait in a row does.
    if (timeoutMs < 0 || ++idleWaits_ > idleWaitLimit) throw KeyScriptExhausted();
    return false;
}

Key TestConsoleFace::readKey() {
    if (script_.empty()) throw KeyScriptExhausted();
    Key key = script_.front();
    script_.pop_front();
    return key;
}
