/*
 * Keeps a list of promoted games, draws one of them, and stores each game's video below the data
 * folder. DeserializeList fills the list, GetRandomAd draws from it and SerializeList turns it
 * into JSON text. To store a video, SetVideoPath gets a checked path from GetImagePath, which also
 * makes the folders, and then writes the bytes atomically. DoesImageExists looks at the same path
 * without making folders.
 */
#include "services/cross_prom_options.h"

#include <nlohmann/json.hpp>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/stored_file.h"

namespace Services {

namespace fs = std::filesystem;

// A build with another CROWD_VERSION uses a key of its own.
std::string CrossPromOptions::LastAddedKey() { return std::string("CrossProm") + CROWD_VERSION; }

fs::path CrossPromOptions::SecureFolder() { return Engine::DataFolder::Path() / "secure"; }

// The weighted draw lays the weights end to end and takes the game whose range holds the drawn
// number. Weights 1, 0 and 3 give the ranges 0 to 1, 1 to 1 and 1 to 4, and a draw of 2.5 takes
// the third game. Ranges and percentages are written back into the list. An empty list gives a
// default GameAd.
GameAd CrossPromOptions::GetRandomAd(bool useWeight) {
    if (m_PromoGamesList.empty()) return {};
    if (!useWeight)
        return m_PromoGamesList[static_cast<size_t>(
            Engine::Random::SideRange(0, static_cast<int>(m_PromoGamesList.size())))];
    float total = 0;
    for (GameAd& ad : m_PromoGamesList) {
        AdWeight& weight = ad.m_Probability;
        if (weight.m_ChanceWeight < 0) {
            Engine::Log::Warning("You can't have negative weight on an item. Reseting item's weight to 0.");
            // Changes the list's own entry, so the next draw does not warn again. Its range is
            // left as it was, which does no harm because the pick below skips games without
            // weight.
            weight.m_ChanceWeight = 0;
            continue;
        }
        weight.m_ChanceRangeFrom = total;
        total += weight.m_ChanceWeight;
        weight.m_ChanceRangeTo = total;
    }
    for (GameAd& ad : m_PromoGamesList)
        ad.m_Probability.m_ChancePercent = total > 0 ? ad.m_Probability.m_ChanceWeight / total * 100 : 0;
    if (total > 0) {
        const float r = Engine::Random::SideRange(0.0f, total);
        // The lower end belongs to the range, so a draw of exactly 0 takes the first game with weight.
        for (const GameAd& ad : m_PromoGamesList)
            if (ad.m_Probability.m_ChanceWeight > 0 && ad.m_Probability.m_ChanceRangeFrom <= r &&
                r < ad.m_Probability.m_ChanceRangeTo)
                return ad;
    }
    // Reached when no game has weight or no range held the draw; the first game is still returned.
    Engine::Log::Error("Item couldn't be picked... Be sure that you have at least one Promo Game");
    return m_PromoGamesList.front();
}

std::optional<fs::path> CrossPromOptions::VideoPathOf(const std::string& name) {
    if (!GameNameProblem(name).empty()) return std::nullopt;
    return SecureFolder() / name / (name + ".mp4");
}

bool CrossPromOptions::CreateDirectoriesIfNoExist(const fs::path& path) {
    const fs::path root = Engine::DataFolder::Path();
    // Compares the path texts only, without touching the disk. A path such as "secure/../x" passes
    // the test on its first part and is stopped by the check of each part in the loop.
    const fs::path relative = path.lexically_relative(root);
    if (relative.empty() || *relative.begin() != "secure") {
        Engine::Log::Error("house ads: " + path.string() + " is outside the data folder's secure/ folder");
        return false;
    }
    fs::path at = root;
    for (const fs::path& part : relative) {
        if (part == "." || part == ".." || part.empty()) {
            Engine::Log::Error("house ads: " + path.string() + " leaves the secure/ folder");
            return false;
        }
        at /= part;
        std::error_code ec;
        // symlink_status does not follow links, so a link to a folder is seen as a link and
        // refused; following it could put videos outside secure/.
        const fs::file_status status = fs::symlink_status(at, ec);
        if (status.type() == fs::file_type::not_found) {
            // create_directory also returns false when the folder already exists, so only a set
            // error code counts as failure.
            if (!fs::create_directory(at, ec) && ec) {
                Engine::Log::Error("house ads: cannot make " + at.string() + ": " + ec.message());
                return false;
            }
        } else if (status.type() != fs::file_type::directory) {
            Engine::Log::Error("house ads: " + at.string() + " is not a folder (a link or a file is in its place)");
            return false;
        }
    }
    return true;
}

std::optional<fs::path> CrossPromOptions::GetImagePath(const std::string& name) {
    if (const std::string problem = GameNameProblem(name); !problem.empty()) {
        Engine::Log::Error("house ads: the game \"" + name + "\" has no video file: " + problem);
        return std::nullopt;
    }
    // VideoPathOf returns nothing only for names with a problem, which the check above has ruled
    // out, so there is a value to take.
    const fs::path path = *VideoPathOf(name);
    if (!CreateDirectoriesIfNoExist(path.parent_path())) return std::nullopt;
    return path;
}

bool CrossPromOptions::GetAdPath(const fs::path& path) {
    std::error_code ec;
    // A link does not count as a video, even when it leads to a regular file.
    return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

bool CrossPromOptions::DoesImageExists(const std::string& name) const {
    const std::optional<fs::path> path = VideoPathOf(name);
    return path && GetAdPath(*path);
}

bool CrossPromOptions::SetVideoPath(const std::string& name, const std::string& bytes) {
    const std::optional<fs::path> path = GetImagePath(name);
    if (!path) return false;
    std::string problem;
    if (!Engine::WriteFileAtomically(*path, bytes, &problem)) {
        Engine::Log::Error("house ads: cannot write " + path->string() + ": " + problem);
        return false;
    }
    return true;
}

// Duplicates are not looked for: a game added twice fills two places in the draw. With save, only
// the name goes to the preferences, replacing the one before.
void CrossPromOptions::DeserializeList(const GameAd& ad, bool save) {
    m_PromoGamesList.push_back(ad);
    if (save) Engine::PlayerPrefs::SetString(LastAddedKey(), ad.m_Name);
}

// Ranges and percentages are left out because each weighted draw works them out again from the
// weights.
std::string CrossPromOptions::SerializeList() const {
    nlohmann::json list = nlohmann::json::array();
    for (const GameAd& ad : m_PromoGamesList)
        list.push_back({{"m_Name", ad.m_Name},
                        {"m_AndroidUrl", ad.m_AndroidUrl},
                        {"m_PackageID", ad.m_PackageID},
                        {"m_ImageUrls", ad.m_ImageUrls},
                        {"m_ChanceWeight", ad.m_Probability.m_ChanceWeight}});
    return nlohmann::json{{"m_PromoGamesList", list}}.dump();
}

}  // namespace Services
