#pragma once
// What a console needs from the world outside: somewhere to show the screen
// and somewhere keys come from. The terminal face and the test face implement it.
#include "shell/base/key.h"
#include "shell/base/screen_buffer.h"

class ConsoleFace {
  public:
    virtual ~ConsoleFace() = default;
    // Called only when the program is about to wait for a key.
    virtual void present(const ScreenBuffer& screen) = 0;
    // True when a key is ready within timeoutMs (negative: wait as long as it takes).
    virtual bool waitForKey(int timeoutMs) = 0;
    // The next key; only called after waitForKey answered true.
    virtual Key readKey() = 0;
    // Drops keys typed ahead that the program has not read yet.
    virtual void discardTypeAhead() {}
};
