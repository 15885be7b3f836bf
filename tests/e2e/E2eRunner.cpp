/*
 * Runs the program in a child process with its standard streams tied to files in a temporary
 * directory, and gathers exit code and output when it ends. Start writes the input, forks and lets
 * Exec replace the child; WaitFor collects the status; Finished turns it into an E2eRun while the
 * directory still exists. RunUntilKilled polls instead of blocking, so that it can signal the
 * child once its output meets a condition. The helpers at the end work on script paths, argument
 * lists and trace records.
 */
#include "e2e/E2eRunner.h"

#include "support/ReadFile.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// In the child only: the three standard streams from and to files, then the program.
[[noreturn]] void Exec(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    const std::pair<const char*, int> streams[] = {
        {"in", STDIN_FILENO}, {"out", STDOUT_FILENO}, {"err", STDERR_FILENO}};
    for (const auto& [name, fd] : streams) {
        const int flags = fd == STDIN_FILENO ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
        const int file = open((dir / name).c_str(), flags, 0600);
        // _exit rather than exit: the forked copy must not run the test program's exit handlers or
        // flush its buffered output. The parent sees the failure as exit code 127.
        if (file < 0 || dup2(file, fd) < 0) {
            _exit(127);
        }
        close(file);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(SKIPSTONE_BINARY));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execv(SKIPSTONE_BINARY, argv.data());
    _exit(127);
}

// The limit is set in the child only; the signal a write beyond it would raise is ignored,
// so that the write fails instead.
pid_t Start(const std::vector<std::string>& args, const TempDir& dir, const std::string& input,
            std::optional<std::size_t> fileSizeLimit = std::nullopt) {
    // The temporary stream closes at the end of this statement, so the input is written out before
    // the child opens the file.
    std::ofstream(dir.Path() / "in", std::ios::binary) << input;
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot start " SKIPSTONE_BINARY);
    }
    if (child == 0) {
        // A test program started in the background may have inherited these ignored, and the
        // game keeps an ignored stop signal ignored; the tests that send them expect the default.
        if (signal(SIGINT, SIG_DFL) == SIG_ERR || signal(SIGTERM, SIG_DFL) == SIG_ERR) {
            _exit(127);
        }
        if (fileSizeLimit) {
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            // An ignored signal stays ignored across execv, and the limit stays too; it also
            // covers the files that take standard output and error.
            if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                _exit(127);
            }
        }
        Exec(args, dir.Path());
    }
    return child;
}

// Returns the raw wait status, or -1 if options holds WNOHANG and the child is still running. An
// interrupted wait is repeated.
int WaitFor(pid_t child, int options) {
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, options)) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("lost the run of " SKIPSTONE_BINARY);
        }
    }
    return done == 0 ? -1 : status;
}

E2eRun Finished(int status, const TempDir& dir) {
    E2eRun run;
    // Follows the shell's convention: exit code 2 stays 2, and death by signal 9 becomes 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadFile(dir.Path() / "out");
    run.err = ReadFile(dir.Path() / "err");
    return run;
}
} // namespace

std::vector<nlohmann::json> E2eRun::Records() const {
    return TraceRecords(out);
}

std::vector<nlohmann::json> E2eRun::Records(std::string_view ev) const {
    return TraceRecords(out, ev);
}

E2eRun E2eRunner::Run(const std::vector<std::string>& args, const std::string& input) {
    TempDir dir;
    const pid_t child = Start(args, dir, input);
    return Finished(WaitFor(child, 0), dir);
}

E2eRun E2eRunner::RunWithFileSizeLimit(const std::vector<std::string>& args, std::size_t bytes) {
    TempDir dir;
    const pid_t child = Start(args, dir, "", bytes);
    return Finished(WaitFor(child, 0), dir);
}

// The condition gets all output so far, which may end in the middle of a line. If the child is
// found to have ended by itself, no signal is sent and its own exit code is returned.
E2eRun E2eRunner::RunUntilKilled(const std::vector<std::string>& args,
                                 const std::function<bool(const std::string& out)>& due,
                                 int signal) {
    TempDir dir;
    const pid_t child = Start(args, dir, "");
    while (true) {
        const int status = WaitFor(child, WNOHANG);
        if (status >= 0) {
            return Finished(status, dir);
        }
        if (due(ReadFile(dir.Path() / "out"))) {
            // The child has not been waited for yet, so its pid cannot belong to another process,
            // even if it has ended since the check.
            kill(child, signal);
            return Finished(WaitFor(child, 0), dir);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::filesystem::path E2eRunner::Script(std::string_view name) {
    return std::filesystem::path(SKIPSTONE_E2E_DIR) / "scripts" / name;
}

std::vector<std::string> With(std::vector<std::string> words,
                              const std::vector<std::string>& more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

// Keeps trace order, so an item shown and then hidden gives true, false.
std::vector<bool> ActiveValues(const std::vector<nlohmann::json>& records,
                               const std::string& name) {
    std::vector<bool> values;
    for (const nlohmann::json& record : records) {
        if (record["ev"] == "active" && record["name"] == name) {
            values.push_back(record["value"].get<bool>());
        }
    }
    return values;
}
