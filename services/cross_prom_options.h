#pragma once
// CrossPromOptions: the promoted games of the house ads (rebuilt once a run from the promotion database) and where
// their videos are kept: <data folder>/secure/<name>/<name>.mp4. Nothing is ever written outside secure/: a name
// that could leave it (GameNameProblem) has no path, and a link in its place is not followed.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/game_ad.h"

namespace Services {

class CrossPromOptions {
public:
    /// The stored preference holding the name of the last game added, followed by the application's version.
    static std::string LastAddedKey();

    std::vector<GameAd> m_PromoGamesList;
    std::string m_ExportPath;
    bool m_IsDownloading = false;

    /// A game drawn uniformly, or by weight (each game's chance fields are filled). The list must not be empty.
    GameAd GetRandomAd(bool useWeight);
    /// The video file's path for a game's name, its folder created; none (logged) for a name that is not usable or a
    /// folder that cannot be made inside secure/.
    std::optional<std::filesystem::path> GetImagePath(const std::string& name);
    std::optional<std::filesystem::path> GetVideo(const GameAd& ad) { return GetImagePath(ad.m_Name); }
    /// Whether the file at `path` exists as a regular file.
    static bool GetAdPath(const std::filesystem::path& path);
    /// Whether the game's video has been downloaded.
    bool DoesImageExists(const std::string& name) const;
    /// Writes a game's video (through a temporary file renamed once complete); false, logged, on failure.
    bool SetVideoPath(const std::string& name, const std::string& bytes);
    /// Appends a game; with `save` its name is stored under LastAddedKey().
    void DeserializeList(const GameAd& ad, bool save);
    /// The list as JSON.
    std::string SerializeList() const;
    /// Gives weight 0 to every game `installed` says is installed.
    template <class Installed>
    void FilterInstalledGames(Installed&& installed) {
        for (GameAd& ad : m_PromoGamesList)
            if (installed(ad)) ad.m_Probability.m_ChanceWeight = 0;
    }
    /// Makes `path` and its missing parents inside secure/; false (logged) when something there is a link or a file.
    static bool CreateDirectoriesIfNoExist(const std::filesystem::path& path);

    /// <data folder>/secure.
    static std::filesystem::path SecureFolder();

private:
    /// The video's path for a usable name, without touching the disk.
    static std::optional<std::filesystem::path> VideoPathOf(const std::string& name);
};

}  // namespace Services
