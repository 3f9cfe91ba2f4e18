/*
 * Keeps one process-wide record of the data folder: its path, the outcome of its check and the
 * descriptor that holds its lock. The path is worked out on first use, the check runs once per
 * path and may create folders, and locking needs both to succeed before it opens the lock file.
 * Changing the path drops the lock and the check, so the next call starts again on the new folder.
 * Failed system calls come back as one-line texts, where empty means no problem.
 */
#include "engine/core/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/browser_storage.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

struct State {
    fs::path path;
    bool checked = false;
    std::string problem;
    int lockFd = -1;
    std::string lockProblem;
};

State& TheState() {
    static State state;
    return state;
}

// Looks up the effective user, the same id that Check compares with the folder's owner.
std::optional<fs::path> HomeFromPasswordDatabase() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are tested.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
        !*found->pw_dir)
        return std::nullopt;
    // The entry's strings lie in buffer, so the path must be copied before this function returns.
    return fs::path(found->pw_dir);
}

fs::path DefaultPath() {
    // XDG's rule: a relative XDG_DATA_HOME is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "crowd";
    // HOME=/home/a gives /home/a/.local/share/crowd.
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "crowd";
    if (auto home = HomeFromPasswordDatabase()) return *home / ".local" / "share" / "crowd";
    // The empty path stands for "no home found"; Check turns it into a message.
    return {};
}

// mkdir -p with mode 700 for every folder it makes.
std::string MakeFolders(const fs::path& dir) {
    fs::path partial;
    for (const fs::path& part : dir) {
        // For /a/b this goes through "/", "/a" and "/a/b", so parents exist before their children.
        partial /= part;
        if (partial == partial.root_path()) continue;  // the root is always there (some systems refuse to try)
        // An existing name is accepted even if it is a file; the next mkdir or the folder test in
        // Check then reports it.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create " + partial.string() + ": " + std::strerror(errno);
    }
    return {};
}

std::string Check(const fs::path& dir) {
    if (dir.empty()) return "no data folder: neither HOME nor the password database names a home (use --data-dir)";
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) {
        if (errno != ENOENT) return "the data folder " + dir.string() + " cannot be used: " + std::strerror(errno);
        if (std::string made = MakeFolders(dir); !made.empty()) return "the data folder cannot be made: " + made;
        // The first stat failed, so info must be filled again for the type and owner tests below.
        if (::stat(dir.c_str(), &info) != 0)
            return "the data folder " + dir.string() + " cannot be used: " + std::strerror(errno);
    }
    if (!S_ISDIR(info.st_mode)) return "the data folder " + dir.string() + " is not a folder";
    if (info.st_uid != ::geteuid())
        return "the data folder " + dir.string() + " belongs to another user (uid " + std::to_string(info.st_uid) +
               "); the game keeps its profile only in a folder of your own";
    return {};
}

}  // namespace

const fs::path& DataFolder::Path() {
    State& state = TheState();
    if (state.path.empty()) state.path = DefaultPath();
    return state.path;
}

void DataFolder::SetPath(fs::path dir) {
    // The held descriptor belongs to the old folder's lock file, so it goes before the path
    // changes.
    Unlock();
    State& state = TheState();
    state.path = std::move(dir);
    state.checked = false;
    state.problem.clear();
}

const std::string& DataFolder::Problem() {
    State& state = TheState();
    if (!state.checked) {
        state.problem = Check(Path());
        state.checked = true;
    }
    return state.problem;
}

DataFolder::LockResult DataFolder::Lock() {
    State& state = TheState();
    // A second open and flock would conflict with this process's own lock, so a held one is
    // answered here.
    if (state.lockFd >= 0) return LockResult::Taken;
    if (!Problem().empty()) {
        state.lockProblem = Problem();
        return LockResult::Failed;
    }
    // In a browser the page holds the profile for one tab at a time; the lock file below stands for nothing there.
    if (std::string problem = BrowserStorage::OwnershipProblem(); !problem.empty()) {
        state.lockProblem = std::move(problem);
        return BrowserStorage::OwnedByAnotherTab() ? LockResult::InUse : LockResult::Failed;
    }
    const fs::path file = Path() / "crowd.lock";
    // O_CLOEXEC keeps the descriptor from programs started by the game, which could otherwise hold
    // the lock after it exits.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        state.lockProblem = "cannot open " + file.string() + ": " + std::strerror(errno);
        return LockResult::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may change errno, so the reason is kept first.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            state.lockProblem = "the profile in " + Path().string() + " is in use by another copy of the game";
            return LockResult::InUse;
        }
        state.lockProblem = "cannot lock " + file.string() + ": " + std::strerror(error);
        return LockResult::Failed;
    }
    // The lock lasts as long as this descriptor is open. The file itself stays on disk, and its
    // presence alone does not mean the folder is in use.
    state.lockFd = fd;
    state.lockProblem.clear();
    return LockResult::Taken;
}

const std::string& DataFolder::LockProblem() { return TheState().lockProblem; }

bool DataFolder::Locked() { return TheState().lockFd >= 0; }

void DataFolder::Unlock() {
    State& state = TheState();
    if (state.lockFd >= 0) ::close(state.lockFd);  // closing the descriptor releases the lock
    state.lockFd = -1;
}

}  // namespace Engine
