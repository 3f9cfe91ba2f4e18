#pragma once
// Runs the crowd program itself, as a player or another local user would: its exit code and what it printed. A run
// may be made as the unprivileged user 65534 (through setpriv), so that permission checks bite when the tests run as
// root, and may be started without waiting for it (two copies at once).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/source_tree.h"

extern char** environ;

namespace TestSupport {

/// The length of a match in the tests whose subject is not the match itself (a profile saved after each of five
/// matches, the analytics of each finished match, the window playing what simulate prints): 20 s of game time instead
/// of 90, under the same rules (`--match-seconds`).
inline constexpr const char* kShortMatchSeconds = "20";
inline constexpr float kShortMatch = 20;

struct CrowdRun {
    int code = -1;
    std::string out, err;
};

struct CrowdCommand {
    std::vector<std::string> args;       // after the program name
    bool asNobody = false;               // run as uid and gid 65534
    std::vector<std::string> env{};      // extra NAME=VALUE entries
    std::vector<std::string> wrapper{};  // words before the program (unshare ...); the program is then the last word
};

class CrowdProcess {
public:
    static constexpr uid_t kNobody = 65534;

    static std::string Binary() { return CrowdBinary(); }

    /// Starts the command; Wait() collects it.
    explicit CrowdProcess(const CrowdCommand& command) {
        static int counter = 0;
        const auto base = std::filesystem::temp_directory_path() /
                          ("crowd-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        _outPath = base.string() + ".out";
        _errPath = base.string() + ".err";
        std::vector<std::string> words;
        if (command.asNobody) words = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
        words.insert(words.end(), command.wrapper.begin(), command.wrapper.end());
        if (command.wrapper.empty()) words.push_back(Binary());
        words.insert(words.end(), command.args.begin(), command.args.end());

        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e) envText.emplace_back(*e);
        envText.insert(envText.end(), command.env.begin(), command.env.end());
        std::vector<char*> envp;
        envp.reserve(envText.size() + 1);
        for (std::string& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, _outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, _errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    CrowdRun Wait() {
        CrowdRun run;
        int status = 0;
        if (_pid > 0 && ::waitpid(_pid, &status, 0) == _pid)
            run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = Slurp(_outPath);
        run.err = Slurp(_errPath);
        std::filesystem::remove(_outPath);
        std::filesystem::remove(_errPath);
        return run;
    }

    static CrowdRun Run(const CrowdCommand& command) { return CrowdProcess(command).Wait(); }

    /// What the program has printed on its standard output so far.
    std::string OutputSoFar() const { return Slurp(_outPath); }
    /// Ends a program that does not end by itself (a window), then collects it as Wait does.
    CrowdRun Stop() {
        if (_pid > 0) ::kill(_pid, SIGTERM);
        return Wait();
    }

    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    pid_t _pid = -1;
    std::string _outPath, _errPath;
};

/// The lines of a text, without empty ones.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

/// True when the output of a sanitized program holds a report (also for runs that exit 0 with a leak check off).
inline bool HasSanitizerReport(const std::string& err) {
    return err.find("runtime error:") != std::string::npos || err.find("AddressSanitizer") != std::string::npos ||
           err.find("LeakSanitizer") != std::string::npos;
}

}  // namespace TestSupport
