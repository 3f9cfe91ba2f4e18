/*
 * Reads and writes whole files so that a crash or a failed write does not leave a half-written
 * file under the real name. Both atomic writers go through WriteThroughTemporary, which fills a
 * temporary file in the same folder, flushes it and renames it into place. WriteAside and SetAside
 * keep a copy or the file itself under a fresh name, and rely on errno being EEXIST to tell a
 * taken name from a real failure. Successful changes are reported to BrowserStorage.
 */
#include "engine/core/stored_file.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/browser_storage.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// Callers may pass null when they don't want the text.
void SetProblem(std::string* problem, std::string text) {
    if (problem) *problem = std::move(text);
}

/// Renames `from` to `to` unless `to` exists (then -1 with errno EEXIST), in one step where the system has one.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
    // The browser build's file system has no such rename, and nothing else writes to it between the two steps.
    struct stat existing;
    // lstat looks at the name itself, so even a dangling symbolic link counts as taken.
    if (::lstat(to.c_str(), &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
#endif
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool WriteAll(int fd, const std::string& contents) {
    size_t written = 0;
    while (written < contents.size()) {
        // write may take only part of the data: if 4096 of 10000 bytes went out, the next call
        // offers the remaining 5904. On failure errno is left for the caller's message.
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// A rename is durable once the folder that holds the name is flushed.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to flush the folder is not reported, as the rename itself has already happened.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

StoredFileRead ReadStoredFile(const fs::path& path, size_t maxBytes) {
    StoredFileRead read;
    // O_NOFOLLOW makes a symbolic link as the last part of the path fail with ELOOP. O_NONBLOCK
    // keeps the open from waiting on a pipe without a writer, so the type check below gets to
    // refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // A missing file is not treated as a problem: the result keeps its default status and no
        // text is set.
        if (error == ENOENT) return read;
        read.status = StoredFileRead::Status::Unreadable;
        read.problem = error == ELOOP ? "it is a symbolic link" : ErrnoText(error);
        return read;
    }
    struct stat info {};
    // Unreadable until the checks on the open descriptor pass. Testing the descriptor and not the
    // path means the file checked is the one read.
    read.status = StoredFileRead::Status::Unreadable;
    if (::fstat(fd, &info) != 0) {
        read.problem = ErrnoText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        read.problem = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        read.problem = "it is larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        read.status = StoredFileRead::Status::Read;
        read.contents.resize(static_cast<size_t>(info.st_size));
        size_t got = 0;
        while (true) {
            // A read into zero bytes of room would return 0 and look like the end of the file. A
            // 100-byte file fills its buffer, grows it to 4196, reads 0 and is trimmed back to
            // 100.
            if (got == read.contents.size()) read.contents.resize(got + 4096);  // the file grew since fstat
            const ssize_t n = ::read(fd, read.contents.data() + got, read.contents.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                read.status = StoredFileRead::Status::Unreadable;
                read.problem = ErrnoText(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
            // Checked again while reading, because the size from fstat no longer holds if the file
            // grows.
            if (got > maxBytes) {
                read.status = StoredFileRead::Status::Unreadable;
                read.problem = "it is larger than " + std::to_string(maxBytes) + " bytes";
                break;
            }
        }
        read.contents.resize(got);
        // A failed read hands out no partial contents.
        if (read.status != StoredFileRead::Status::Read) read.contents.clear();
    }
    ::close(fd);
    return read;
}

namespace {

bool WriteThroughTemporary(const fs::path& path, const std::string& contents, bool replace, std::string* problem) {
    const fs::path folder = path.parent_path();
    // For save.dat the template is .save.dat.XXXXXX, with the X's filled in by mkostemp. Staying
    // in the target's folder keeps the rename within one file system, where it can be atomic.
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkostemp creates the name exclusively with mode 600: a file or link already there is never opened.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        SetProblem(problem, "cannot create a temporary file in " + (folder.empty() ? "." : folder.string()) + ": " +
                                ErrnoText(errno));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete contents.
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        SetProblem(problem, "cannot write " + path.string() + ": " + ErrnoText(errno));
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // close can still report a delayed write error, so it is checked before the old file is
    // replaced.
    if (::close(fd) != 0) {
        SetProblem(problem, "cannot write " + path.string() + ": " + ErrnoText(errno));
        ::unlink(temp.c_str());
        return false;
    }
    const int renamed = replace ? std::rename(temp.c_str(), path.c_str()) : RenameNoReplace(temp, path);
    if (renamed != 0) {
        // Saved at once, because building the message and unlinking may change errno.
        const int error = errno;
        SetProblem(problem, (replace ? "cannot replace " : "cannot create ") + path.string() + ": " + ErrnoText(error));
        ::unlink(temp.c_str());
        errno = error;  // WriteAside tells a name taken (EEXIST) from a real failure
        return false;
    }
    SyncFolder(folder);
    BrowserStorage::Changed(path);
    return true;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, const std::string& contents, std::string* problem) {
    return WriteThroughTemporary(path, contents, true, problem);
}

bool WriteNewFileAtomically(const fs::path& path, const std::string& contents, std::string* problem) {
    return WriteThroughTemporary(path, contents, false, problem);
}

std::optional<fs::path> WriteAside(const fs::path& path, const std::string& contents, std::string* problem) {
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = path;
        // For save.dat this gives save.unreadable-, the stamp, -1 and then .dat, so the extension
        // survives. The number separates copies made within the same second.
        aside.replace_filename(path.stem().string() + ".unreadable-" + UtcStamp() + "-" + std::to_string(n) +
                               path.extension().string());
        std::string why;
        if (WriteNewFileAtomically(aside, contents, &why)) return aside;
        // Only a taken name is worth another number; other errors would most likely repeat, so
        // they end the search.
        if (errno != EEXIST) {
            SetProblem(problem, why);
            return std::nullopt;
        }
    }
    SetProblem(problem, "cannot write a copy: too many files set aside already");
    return std::nullopt;
}

// Moves the file itself, so on success nothing is left at the original path. The label follows the
// whole file name: save.dat with the label old becomes save.dat.old-, then the stamp and -1.
std::optional<fs::path> SetAside(const fs::path& path, std::string_view label, std::string* problem) {
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = path;
        aside += "." + std::string(label) + "-" + UtcStamp() + "-" + std::to_string(n);
        // An existing name (another copy's, or a planted one) is never replaced.
        if (RenameNoReplace(path, aside) == 0) {
            SyncFolder(path.parent_path());
            BrowserStorage::Changed(aside);
            return aside;
        }
        if (errno != EEXIST) {
            SetProblem(problem, "cannot rename it: " + ErrnoText(errno));
            return std::nullopt;
        }
    }
    SetProblem(problem, "cannot rename it: too many files set aside already");
    return std::nullopt;
}

}  // namespace Engine
