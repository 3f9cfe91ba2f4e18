#include "engine/core/browser_storage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/data_folder.h"
#include "engine/core/storage_report.h"

namespace Engine::BrowserStorage {
namespace {

/// The page's answer, as text ("" when it has no storage of its own, as under node).
std::string PageText(char* text) {
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return owned ? std::string(owned.get()) : std::string();
}

// clang-format off
EM_JS(char*, crowd_profile_problem, (), {
    var p = Module.crowdProfile;
    return stringToNewUTF8(p && p.problem ? p.problem : "");
});
EM_JS(int, crowd_profile_elsewhere, (), {
    var p = Module.crowdProfile;
    return p && p.elsewhere ? 1 : 0;
});
EM_JS(void, crowd_profile_persist, (const char* folder), {
    var p = Module.crowdProfile;
    if (p && typeof p.persist === "function") p.persist(UTF8ToString(folder));
});
// clang-format on

}  // namespace

void Changed(const std::filesystem::path& path) {
    const std::filesystem::path& folder = DataFolder::Path();
    const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    if (folder.empty() || end != folder.end()) return;  // not in the data folder: nothing of the profile changed
    crowd_profile_persist(folder.c_str());
}

std::string OwnershipProblem() { return PageText(crowd_profile_problem()); }

bool OwnedByAnotherTab() { return crowd_profile_elsewhere() != 0; }

}  // namespace Engine::BrowserStorage

/// The page calls this when copying the data folder back to the browser's storage failed.
extern "C" EMSCRIPTEN_KEEPALIVE void crowd_profile_sync_failed(const char* why) {
    Engine::StorageReport::Failure(std::string("The profile was not written to the browser's storage (") +
                                   (why ? why : "no reason given") +
                                   "); the changes since the last copy are kept in "
                                   "this tab only and are tried again with the next save");
}
#endif
