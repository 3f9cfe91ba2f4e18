#pragma once
// The data folder of the browser build: the page mounts the browser's own storage (IndexedDB, through the IDBFS file
// system) on it and reads it back before the program starts (packaging/web/profile_storage.js). Every file written
// there through stored_file.h is copied back to that storage soon after (asynchronously, one copy at a time; a failed
// copy is told once, as a failed save). One tab at a time owns the profile: the page asks the browser for it (a Web
// Lock), and a second tab plays without saving. The desktop build keeps its files on disk: nothing here does anything
// there.
#include <filesystem>
#include <string>

namespace Engine::BrowserStorage {

#if defined(__EMSCRIPTEN__)
/// A file under `path` was written, replaced or renamed: copy the data folder back to the browser's storage.
void Changed(const std::filesystem::path& path);
/// Empty when this tab owns the profile; else one line saying why it does not (another tab has it, or it could not
/// be read from the browser's storage and must not be written over).
std::string OwnershipProblem();
/// True when OwnershipProblem is that another tab has the profile (the others are failures).
bool OwnedByAnotherTab();
#else
inline void Changed(const std::filesystem::path&) {}
inline std::string OwnershipProblem() { return {}; }
inline bool OwnedByAnotherTab() { return false; }
#endif

}  // namespace Engine::BrowserStorage
