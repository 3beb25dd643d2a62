#pragma once
// The console face of the command-line verbs: no terminal at all. Nothing is
// shown, and every question is answered with Esc, so an error trap abandons
// the failed step at once instead of waiting; the report the trap put on
// line 25 is kept for the verb to tell on stderr. A screen that will not
// take Esc for an answer ends the verb instead of asking forever.
#include <string>

#include "shell/base/console_face.h"

class BatchFace : public ConsoleFace {
  public:
    void present(const ScreenBuffer& screen) override;
    bool waitForKey(int timeoutMs) override;
    Key readKey() override;

    // The white-on-red text of line 25 the last time a key was asked for,
    // without the blanks around it; empty when nothing was reported.
    const std::string& lastReport() const { return lastReport_; }
    void forgetReport() { lastReport_.clear(); }

  private:
    std::string lastReport_;
    int keysRead_ = 0;
};
