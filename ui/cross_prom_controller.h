#pragma once
// CrossPromController: the house ads' panel, a small tilted video panel of the main menu that shows a promoted game
// (its video, its name, a button to its store page and a close button). A show comes a random 180 to 300 seconds
// after it is asked for; closing or following the panel asks for the next one. The videos are downloaded into the
// data folder's secure/ tree at most every m_UpdateFrequency days (after a successful pass), on the fetcher's worker
// thread, and played on the video player's thread into a sprite of the one canvas.
//
// Elements it builds on the canvas's panels layer: "CrossPromPanel" with "CrossPromVideo" (an image),
// "CrossPromTitle" (a text), "CrossPromDownload" and "CrossPromExit" (buttons).
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/routine.h"
#include "engine/media/video_player.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_sheet.h"
#include "foundation/singleton_behaviour.h"
#include "services/cross_prom_options.h"
#include "services/house_ad_settings.h"
#include "services/http_fetcher.h"

namespace Engine::UI {
class Element;
class Image;
class Text;
}  // namespace Engine::UI

namespace UI {

/// The stored preferences of the house ads.
struct CrossPromStaticData {
    static constexpr const char* kLastUpdate = "CrossPromLastUpdate";
    static constexpr const char* kLastUpdateStatus = "CrossPromLastUpdateStatus";
};

class CrossPromController : public Brimlark::SingletonBehaviour<CrossPromController> {
public:
    /// The video's picture size in pixels.
    static constexpr int kVideoWidth = 256, kVideoHeight = 144;
    /// How a UTC time is stored under CrossPromStaticData::kLastUpdate.
    static constexpr const char* kTimeFormat = "%Y-%m-%d %H:%M:%S";

    bool m_Disabled = false;
    bool m_DisableAutoAdShow = false;
    bool m_OfflineMode = false;
    bool m_WeightedRandom = true;
    bool m_FilterInstalledGames = true;
    Services::CrossPromOptions* m_OptionsAsset = nullptr;
    glm::vec2 m_TimerDurationRange{180, 300};
    int m_UpdateFrequency = 3;
    Engine::UI::Element* m_AdObject = nullptr;
    Engine::UI::Text* m_Title = nullptr;
    Engine::UI::Image* m_VideoImage = nullptr;
    std::string link;
    Engine::Media::VideoPlayer m_video;
    std::optional<Services::GameAd> m_ChosenAd;
    bool m_IsDownloading = false;
    Engine::UI::RectTransform adPosition;
    std::function<void(const Services::GameAd&)> Event_OnAdShow, Event_OnAdDownload, Event_OnAdQuit;
    int m_DownloadSuccess = 0;

    /// This game's own package identifier (never promoted to itself).
    std::string ownPackageId;
    /// The scene whose load hides the panel (scaled to 0); every other scene's load shows it again.
    std::string hiddenInScene;
    /// The download limits and time-outs.
    Services::HouseAdSettings settings;
    /// Whether the promotion database could be read (no network otherwise): set by the loader's wiring.
    bool networkAvailable = false;
    /// The current UTC time (tests replace it).
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
    /// Opens a store address (the system's browser by default; only http and https are handed on).
    std::function<void(const std::string&)> openUrl;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void setwidth();
    void InvokeNewAd();
    void InvokeNewAd(bool skipTimer);
    void ShowAd();
    void OnQuitClick();
    void OnDownloadClick();
    void DisableCrossProm();
    void CheckForUpdates();
    bool IsUpdateTime() const;
    bool IsThisGameInstalled(const Services::GameAd& game) const;

    /// The panel's look after a scene of this name has loaded.
    void OnSceneLoaded(const std::string& sceneName);
    /// Whether a show is scheduled.
    bool ShowScheduled() const { return _scheduled.IsRunning(); }
    /// The delay of the show scheduled last, in whole seconds.
    int ScheduledDelay() const { return _delay; }
    /// Whether the panel is up.
    bool Showing() const;
    /// Whether the download pass's video downloads are under way.
    bool DownloadsRunning() const { return _downloads.IsRunning(); }
    /// Pictures of the video shown in the panel since the last show.
    uint64_t PicturesShown() const { return _picturesShown; }

private:
    void BuildPanel();
    Engine::Routine ShowAfter(int seconds);
    Engine::Routine DownloadPass();
    Engine::Routine DownloadVideos();

    Engine::RoutineHandle _scheduled;
    Engine::RoutineHandle _downloads;
    int _delay = 0;
    int _sceneListener = -1;
    Engine::UI::SpriteId _videoSprite = Engine::UI::kNoSprite;
    double _playStart = 0;
    uint64_t _picturesShown = 0;
    std::unique_ptr<Services::HttpFetcher> _fetcher;
    std::vector<Services::HttpResult> _results;
    uint64_t _pendingDownload = 0;
    std::optional<Services::HttpResult> _downloadResult;
};

/// The panel's buttons.
class CrossPromBasicUI : public Engine::Component {
public:
    void ExitButtonClicked();
    void DownloadButtonClicked();
};

}  // namespace UI
