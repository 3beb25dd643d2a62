#pragma once
// A disk that fills up at a given size, for this process only: the files it
// writes are capped, as a full disk would stop them, until lift() or the end
// of the scope. A write past the cap fails with EFBIG, which the program
// tells as a full disk.
#include <signal.h>
#include <sys/resource.h>

class FileSizeCap {
  public:
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Past the cap the write fails instead of the signal ending the tests.
        previousAction_ = signal(SIGXFSZ, SIG_IGN);
        rlimit cap = saved_;
        cap.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() {
        lift();
        signal(SIGXFSZ, previousAction_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

    void lift() { setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
    sighandler_t previousAction_ = SIG_DFL;
};
