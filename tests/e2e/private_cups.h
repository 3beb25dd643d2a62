#pragma once
// A CUPS scheduler of the test's own: configuration, spool and socket in a
// temporary folder, one queue "q" whose device is a file, every job's
// document kept, and, as a school's print server, a port of its own on the
// loopback network. Nothing of the system's own spooler is touched. The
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

    enum class Reach { Socket, Network };

    // Starts the scheduler and sets up the queue; started() tells whether
    // that worked (failure() says why when not). On the network it also
    // listens on a free port of 127.0.0.1.
    explicit PrivateCups(Reach reach = Reach::Socket);
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool started() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }

    // What a client (the program under test) needs to reach this scheduler:
    // its socket, or on the network "127.0.0.1:port".
    std::map<std::string, std::string> clientEnvironment() const;
    std::map<std::string, std::string> networkEnvironment() const;

    // The server going away and coming back, with its queue and its jobs.
    void stopScheduler() { stop(); }
    bool startScheduler() { return runScheduler(); }
    // The media a completed job of the queue was asked for ("a4").
    std::string jobMedia(int id) const;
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
    bool runScheduler();
    void stop();

    std::filesystem::path dir_;
    int port_ = 0;
    int pid_ = -1;
    std::string failure_;
};
