#pragma once
// The console face of the tests: keys come from a script, and a script that
// runs out throws instead of letting a screen wait for ever.
#include <deque>
#include <initializer_list>
#include <stdexcept>

#include "shell/base/console_face.h"

struct KeyScriptExhausted : std::runtime_error {
    KeyScriptExhausted() : std::runtime_error("key script ran out") {}
};

class TestConsoleFace : public ConsoleFace {
  public:
    TestConsoleFace() = default;
    explicit TestConsoleFace(std::initializer_list<Key> script) : script_(script) {}

    // Appends keys; a string of several ordinary characters is typed one by one.
    void type(std::string_view text);
    void press(const Key& key) { script_.push_back(key); }
    void press(std::initializer_list<Key> keys);
    std::size_t keysLeft() const { return script_.size(); }
    // Copy of the buffer as it was last presented.
    const ScreenBuffer& lastPresented() const { return last_; }

    void present(const ScreenBuffer& screen) override;
    bool waitForKey(int timeoutMs) override;
    Key readKey() override;

    // How many timed waits may come back empty in a row before the script
    // counts as exhausted (a clock loop polls with timeouts).
    int idleWaitLimit = 50;

  private:
    std::deque<Key> script_;
    ScreenBuffer last_;
    int idleWaits_ = 0;
};
