#pragma once
// A CUPS scheduler of the test's own: configuration, spool and socket in a
// temporary folder, one queue "q" whose device is a file, every job's
// document kept. Nothing of the system's own spooler is touched. The
// destructor stops the scheduler by its process id and removes the folder,
// however the test ended.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class PrivateCups {
  public:
    // Whether cupsd and the client programs are installed.
    static bool available();

    // Starts the scheduler and sets up the queue; started() tells whether
    // that worked (failure() says why when not).
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool started() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }

    // What a client (the program under test) needs to reach this scheduler.
    std::map<std::string, std::string> clientEnvironment() const;
    // Runs a CUPS client program against this scheduler; its exit status.
    int client(const std::vector<std::string>& argv, std::string* output = nullptr) const;

    // Waits until `count` jobs have completed.
    bool waitForCompletedJobs(int count, std::chrono::milliseconds deadline) const;
    int completedJobs() const;
    // The document of job `id` (from 1) exactly as it was handed to the spooler.
    std::filesystem::path jobDocument(int id) const;
    // What the queue's device received last.
    std::filesystem::path deviceOutput() const { return dir_ / "device" / "job-out"; }
    // The titles of the completed jobs, in order, from the page log.
    std::vector<std::string> jobTitles() const;
    // The scheduler's own log, to explain a failure.
    std::string errorLog() const;

  private:
    bool start();
    void stop();

    std::filesystem::path dir_;
    int pid_ = -1;
    std::string failure_;
};
