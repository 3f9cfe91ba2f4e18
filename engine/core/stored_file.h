#pragma once
// The files the game keeps in the user data folder: read without following a link or waiting on a pipe, written
// through a private temporary file that is flushed and renamed into place, and set aside (never deleted) when they
// cannot be read, so that a damaged profile is still there for the player to recover.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// What reading a stored file found.
struct StoredFileRead {
    enum class Status {
        Absent,      // no such file: start fresh
        Read,        // contents holds the whole file
        Unreadable,  // there is something, but not a readable regular file: problem says why
    };
    Status status = Status::Absent;
    std::string contents;
    std::string problem;  // "Permission denied", "it is a symbolic link", "it is not a regular file", ...
};

/// Reads a whole regular file of at most maxBytes. A link is not followed, a pipe or device is not opened for reading
/// (it could block forever), and an unopenable file is unreadable, not absent.
StoredFileRead ReadStoredFile(const std::filesystem::path& path, size_t maxBytes);

/// Writes a file atomically: a new temporary file beside it (unique name, created exclusively, mode 600, never a
/// link), written, flushed to disk, renamed over the target, then the folder flushed, so that a crash never leaves
/// half a file and a link planted beside it is never followed. Returns false with the reason in *problem (when given)
/// on failure; logs nothing.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents,
                         std::string* problem = nullptr);

/// Moves a file (or link, pipe, folder) out of the way under "<name>.<label>-<UTC time>-<n>" in the same folder
/// ("prefs.json.unreadable-20261225T050000Z-1"), n counting up so that it never replaces anything. Returns the new
/// path, or none with *problem set.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, std::string_view label,
                                              std::string* problem = nullptr);

/// As WriteFileAtomically, but fails (errno EEXIST) rather than replace a file that is already there.
bool WriteNewFileAtomically(const std::filesystem::path& path, const std::string& contents,
                            std::string* problem = nullptr);

/// Writes contents as a new file "<stem>.unreadable-<UTC time>-<n><extension>" beside path (a copy of something that
/// cannot be read, kept for the player), n counting up past names that exist. Returns its path, or none with *problem.
std::optional<std::filesystem::path> WriteAside(const std::filesystem::path& path, const std::string& contents,
                                                std::string* problem = nullptr);

}  // namespace Engine
