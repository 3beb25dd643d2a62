#pragma once
// Runs a step that must not wait for the other end of a FIFO. Should it wait
// after all, the FIFO is opened from here to let it go on, so that the test
// fails instead of hanging.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

template <class Result>
Result withoutWaitingOn(const std::filesystem::path& fifo, const std::function<Result()>& step,
                        bool& waited) {
    auto running = std::async(std::launch::async, step);
    waited = running.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    if (waited) {
        // Both ends at once: a reader for a waiting writer, and the other way.
        int release = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        running.wait();
        if (release >= 0) close(release);
    }
    return running.get();
}
