/*
 * Takes a promoted game from a random timer to a panel and back: InvokeNewAd schedules ShowAfter,
 * which ends in ShowAd, and OnQuitClick and OnDownloadClick hide the panel and normally schedule
 * again. Apart from that cycle, CheckForUpdates starts DownloadPass and DownloadVideos, which
 * fetch the video files that ShowAd looks for. Update joins both to the main loop: it hands a
 * finished download to the waiting coroutine and copies the due video picture into the panel's
 * sprite. Until m_OptionsAsset is set, ShowAd only reschedules itself and CheckForUpdates returns
 * at once.
 */
#include "ui/cross_prom_controller.h"

#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/web_address.h"
#include "ui/graphic.h"
#include "ui/ui_canvas.h"
#include "ui/url_opener.h"

namespace UI {

namespace {

/// Draws before ShowAd gives up finding a game it may show (every game this one, or the same as the last).
constexpr int kMaxDraws = 64;
// The browser build plays no video (it has no decoder): the panel shows a promoted game's name and buttons without a
// picture (the promotion database gives no still image to show instead), and no video is downloaded for it.
#if defined(__EMSCRIPTEN__)
constexpr bool kVideosPlay = false;
#else
constexpr bool kVideosPlay = true;
#endif

// Breaks the time down in UTC, not local time, and drops fractions of a second. ParseUtc reads the
// same format back, so the two must change together.
std::string UtcText(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::ostringstream text;
    text << std::put_time(&utc, CrossPromController::kTimeFormat);
    return text.str();
}

// Gives nullopt for text that does not match the format, which IsUpdateTime treats as a reason to
// check again.
std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text) {
    std::tm utc{};
    std::istringstream in(text);
    in >> std::get_time(&utc, CrossPromController::kTimeFormat);
    if (in.fail()) return std::nullopt;
    // timegm takes the fields as UTC; mktime would take them as local time and shift the result by
    // the zone's offset.
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

}  // namespace

void CrossPromController::Awake() {
    if (!SingletonAwake()) return;
    // The listener holds a Ref instead of the bare pointer, so a scene load after this object has
    // gone finds null and does nothing.
    _sceneListener = Engine::SceneManager::AddSceneLoadedListener(
        [self = Engine::Ref<CrossPromController>(this)](Engine::Scene& scene) {
            if (CrossPromController* controller = self.Get()) controller->OnSceneLoaded(scene.name());
        });
    // An openUrl set before Awake is kept.
    if (!openUrl) openUrl = [](const std::string& url) { UrlOpener::Open(url); };
    BuildPanel();
}

void CrossPromController::OnDestroy() {
    // -1 stands for no listener, as when SingletonAwake returned false and Awake stopped early.
    if (_sceneListener >= 0) Engine::SceneManager::RemoveSceneLoadedListener(_sceneListener);
    _sceneListener = -1;
    m_video.Stop();
    if (_fetcher) _fetcher->Stop();
}

// Builds the panel once, hidden. Without a canvas m_AdObject stays null, which is why the other
// methods test it before use.
void CrossPromController::BuildPanel() {
    if (m_AdObject) return;
    UICanvas* canvas = UICanvas::Instance();
    if (!canvas) return;
    auto& panel = canvas->Layer(UILayer::Panels).Add<Engine::UI::Image>("CrossPromPanel");
    panel.color = {0.12f, 0.12f, 0.16f, 0.95f};
    panel.raycastTarget = true;
    panel.rect.sizeDelta = {300, 350};
    auto& video = panel.Add<Engine::UI::Image>("CrossPromVideo");
    video.rect.PinTo({0.5f, 1}, {0, 12}, {276, 155});
    // The sprite is made once from zeroed RGBA pixels, 256 * 144 * 4 = 147456 bytes, and Update
    // later overwrites it in place. The size must stay equal to the one given to m_video.Play.
    const std::vector<uint8_t> blank(static_cast<size_t>(kVideoWidth) * kVideoHeight * 4, 0);
    _videoSprite = canvas->Canvas().sprites().AddPixels(blank.data(), kVideoWidth, kVideoHeight, kVideoWidth * 4);
    video.sprite = _videoSprite;
    auto& title = panel.Add<Engine::UI::Text>("CrossPromTitle");
    title.rect.PinTo({0.5f, 0.5f}, {0, -20}, {276, 60});
    title.style.fontSize = 30;
    title.style.alignment = Engine::TextAnchor::MiddleCenter;
    // The title is a name from the promotion list, so markup in it is shown as plain text.
    title.style.richText = false;
    auto& download = panel.Add<Engine::UI::Button>("CrossPromDownload");
    download.rect.PinTo({0.5f, 0}, {0, 16}, {200, 64});
    download.color = {0.2f, 0.7f, 0.3f, 1};
    auto& downloadLabel = download.Add<Engine::UI::Text>("Label", "Play");
    downloadLabel.rect.StretchToParent();
    downloadLabel.style.fontSize = 32;
    downloadLabel.style.alignment = Engine::TextAnchor::MiddleCenter;
    auto& exit = panel.Add<Engine::UI::Button>("CrossPromExit");
    exit.rect.PinTo({1, 1}, {-8, -8}, {44, 44});
    exit.color = {0.8f, 0.2f, 0.2f, 1};
    auto& exitLabel = exit.Add<Engine::UI::Text>("Label", "X");
    exitLabel.rect.StretchToParent();
    exitLabel.style.fontSize = 30;
    exitLabel.style.alignment = Engine::TextAnchor::MiddleCenter;
    auto* buttons = gameObject().GetComponent<CrossPromBasicUI>();
    if (!buttons) buttons = gameObject().AddComponent<CrossPromBasicUI>();
    // The click listeners hold a Ref, so a click after the component has gone does nothing.
    const Engine::Ref<CrossPromBasicUI> ui(buttons);
    AddClickListener(download, [ui] {
        if (CrossPromBasicUI* b = ui.Get()) b->DownloadButtonClicked();
    });
    AddClickListener(exit, [ui] {
        if (CrossPromBasicUI* b = ui.Get()) b->ExitButtonClicked();
    });
    m_AdObject = &panel;
    m_Title = &title;
    m_VideoImage = &video;
    panel.SetActive(false);
    setwidth();
}

void CrossPromController::Update() {
    if (_fetcher) {
        _fetcher->TakeCompleted(_results);
        // Keeps the result that DownloadVideos is waiting for, matched by its id; results with
        // another id are not used.
        for (Services::HttpResult& result : _results)
            if (result.id == _pendingDownload) _downloadResult = std::move(result);
    }
    if (!Showing() || !m_video.Playing()) return;
    if (const std::string error = m_video.TakeError(); !error.empty())
        Engine::Log::Error("house ads: the video of " + (m_ChosenAd ? m_ChosenAd->m_Name : std::string()) +
                           " does not play: " + error);
    // Unscaled time keeps the video running when the game's time scale is 0. A null picture means
    // there is nothing to copy in this frame.
    if (const uint8_t* rgba = m_video.PictureAt(Engine::Time::unscaledTime() - _playStart)) {
        if (UICanvas* canvas = UICanvas::Instance())
            canvas->Canvas().sprites().UpdatePixels(_videoSprite, rgba, kVideoWidth, kVideoHeight, kVideoWidth * 4);
        // Released only after UpdatePixels has read the pixels, since the buffer belongs to the
        // player.
        m_video.Release();
        ++_picturesShown;
    }
}

bool CrossPromController::Showing() const { return m_AdObject && m_AdObject->active(); }

void CrossPromController::Init() {
    // A copy of the panel's rectangle as it stands now; later changes to the panel do not reach
    // it.
    if (m_AdObject) adPosition = m_AdObject->rect;
    if (!kVideosPlay)
        Engine::Log::Warning(
            "house ads: videos are not played in the browser; the panel shows each promoted game's "
            "name without its video, and no video is downloaded");
    if (m_FilterInstalledGames && m_OptionsAsset)
        m_OptionsAsset->FilterInstalledGames([this](const Services::GameAd& ad) { return IsThisGameInstalled(ad); });
}

// Sets absolute values, so calling it again undoes the size, place and tilt left by OnSceneLoaded:
// a rotation of -15 becomes -10 after a scene load and -15 again here. The scale is left alone.
void CrossPromController::setwidth() {
    if (!m_AdObject) return;
    m_AdObject->rect.sizeDelta = {300, 350};
    m_AdObject->rect.anchoredPosition = {312, 334};
    m_AdObject->rect.rotation = -15;
}

void CrossPromController::OnSceneLoaded(const std::string& sceneName) {
    if (!m_AdObject) return;
    Engine::UI::RectTransform& rect = m_AdObject->rect;
    if (sceneName == hiddenInScene) {
        // Hides by scale only: the panel stays active, so Showing() remains true and Update goes
        // on playing the video.
        rect.scale = {0, 0};
        return;
    }
    rect.scale = {1, 1};
    // Zero offsets from point anchors: no displacement and no size until setwidth fits the panel again.
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0};
    rect.rotation += 5;
}

// Keeps at most one show scheduled: a call while one is waiting changes neither it nor its delay.
void CrossPromController::InvokeNewAd() {
    if (_scheduled.IsRunning()) return;
    const float drawn = Engine::Random::SideRange(m_TimerDurationRange.x, m_TimerDurationRange.y);
    // Cut to whole seconds: a draw of 243.7 waits 243.
    _delay = static_cast<int>(std::trunc(drawn));
    _scheduled = StartCoroutine(ShowAfter(_delay));
}

void CrossPromController::InvokeNewAd(bool skipTimer) {
    if (!skipTimer) {
        InvokeNewAd();
        return;
    }
    // The waiting show is cancelled first, or it would bring a second show after this one.
    if (_scheduled.IsRunning()) StopCoroutine(_scheduled);
    _scheduled = {};
    ShowAd();
}

Engine::Routine CrossPromController::ShowAfter(int seconds) {
    co_await Engine::Wait::Seconds(static_cast<float>(seconds));
    // Cleared before ShowAd, which may call InvokeNewAd from inside this routine; with the handle
    // still reporting a running routine, that call would schedule nothing.
    _scheduled = {};
    ShowAd();
}

// Draws games until one may be shown. While the ads are disabled, the list is missing or empty, or
// m_IsDownloading is set, it tries again after a new random delay.
void CrossPromController::ShowAd() {
    if (m_Disabled || !m_OptionsAsset || m_OptionsAsset->m_PromoGamesList.empty() || m_IsDownloading) {
        InvokeNewAd();
        return;
    }
    std::vector<Services::GameAd>& games = m_OptionsAsset->m_PromoGamesList;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const Services::GameAd game = m_OptionsAsset->GetRandomAd(m_WeightedRandom);
        // An empty ownPackageId excludes no game.
        if (!ownPackageId.empty() && game.m_PackageID == ownPackageId) continue;
        if (kVideosPlay && !m_OptionsAsset->DoesImageExists(game.m_Name)) return;
        // Only the unweighted draw avoids a repeat: with games A and B and A shown last, it draws
        // again until B comes. A list of one game may repeat, or nothing could ever be shown.
        if (!m_WeightedRandom && m_ChosenAd && game.SameGame(*m_ChosenAd) && games.size() > 1) continue;
        m_ChosenAd = game;
        if (m_AdObject) m_AdObject->SetActive(true);
        if (m_Title) m_Title->SetText(game.m_Name);
        std::string error;
        const std::optional<std::filesystem::path> path =
            kVideosPlay ? m_OptionsAsset->GetVideo(game) : std::optional<std::filesystem::path>();
        _picturesShown = 0;
        // PictureAt counts from this moment, so it is set anew for each show.
        _playStart = Engine::Time::unscaledTime();
        // A missing path or a failed start leaves the panel up with the game's name, and
        // Event_OnAdShow still fires.
        if (path && !m_video.Play(*path, kVideoWidth, kVideoHeight, error))
            Engine::Log::Error("house ads: the video of " + game.m_Name + " does not play: " + error);
        if (Event_OnAdShow) Event_OnAdShow(game);
        return;
    }
    Engine::Log::Warning(
        "house ads: no promoted game can be shown (each one drawn is this game or the one shown last)");
}

// m_ChosenAd is kept after closing, because the next ShowAd compares its draw with it.
void CrossPromController::OnQuitClick() {
    if (Event_OnAdQuit && m_ChosenAd) Event_OnAdQuit(*m_ChosenAd);
    m_video.Stop();
    SetActive(m_AdObject, false);
    if (!m_DisableAutoAdShow) InvokeNewAd();
}

void CrossPromController::OnDownloadClick() {
    if (Event_OnAdDownload && m_ChosenAd) Event_OnAdDownload(*m_ChosenAd);
    m_video.Stop();
    SetActive(m_AdObject, false);
    // The next show is scheduled before the address is checked, so a refused address does not end
    // the cycle.
    if (!m_DisableAutoAdShow) InvokeNewAd();
    if (!m_ChosenAd) return;
    link = m_ChosenAd->m_AndroidUrl;
    if (!Services::ParseWebAddress(link)) {
        Engine::Log::Error("house ads: the store address \"" + link + "\" is not http or https; it is not opened");
        return;
    }
    if (openUrl) openUrl(link);
}

// Cancels the waiting show but leaves a panel that is already up. m_Disabled also makes later
// ShowAd calls reschedule instead of showing.
void CrossPromController::DisableCrossProm() {
    m_Disabled = true;
    if (_scheduled.IsRunning()) StopCoroutine(_scheduled);
    _scheduled = {};
}

bool CrossPromController::IsThisGameInstalled(const Services::GameAd& /*game*/) const {
    // The desktop has no package manager to ask: no promoted game counts as installed.
    return false;
}

// True when no time is stored, when the stored status is not 1, or when the stored time is
// unreadable, in the future or at least m_UpdateFrequency days old.
bool CrossPromController::IsUpdateTime() const {
    if (!Engine::PlayerPrefs::HasKey(CrossPromStaticData::kLastUpdate) ||
        Engine::PlayerPrefs::GetInt(CrossPromStaticData::kLastUpdateStatus, 0) != 1)
        return true;
    const std::string stored = Engine::PlayerPrefs::GetString(CrossPromStaticData::kLastUpdate);
    const std::optional<std::chrono::system_clock::time_point> last = ParseUtc(stored);
    if (!last) {
        Engine::Log::Warning(std::string("house ads: ") + CrossPromStaticData::kLastUpdate + " is \"" + stored +
                             "\", not a date; the videos are checked again");
        return true;
    }
    const auto elapsed = now() - *last;
    // A stored time ahead of the clock (the clock was set back) would hold the videos back for ever.
    if (elapsed < std::chrono::system_clock::duration::zero()) return true;
    // Counts full days, rounding down: with a frequency of 3, 71 hours give 2 days and no check,
    // 72 hours give 3 and a check.
    const auto days = std::chrono::duration_cast<std::chrono::hours>(elapsed).count() / 24;
    return days >= m_UpdateFrequency;
}

void CrossPromController::CheckForUpdates() {
    if (m_OfflineMode || !m_OptionsAsset || !IsUpdateTime() || !networkAvailable) return;
    StartCoroutine(DownloadPass());
}

Engine::Routine CrossPromController::DownloadPass() {
    m_DownloadSuccess = 0;
    m_IsDownloading = true;
    // Gives the caller's frame time to finish before the downloads start.
    co_await Engine::Wait::NextFrame();
    // Not awaited: the time stored below is that of the start, and DownloadVideos stores the
    // status again after each game it tries.
    _downloads = StartCoroutine(DownloadVideos());
    Engine::PlayerPrefs::SetString(CrossPromStaticData::kLastUpdate, UtcText(now()));
    Engine::PlayerPrefs::SetInt(CrossPromStaticData::kLastUpdateStatus, m_DownloadSuccess);
    m_IsDownloading = false;
}

// Fetches the absent videos one after another, suspended during each download, so there is a
// single pending id at a time.
Engine::Routine CrossPromController::DownloadVideos() {
    if (!kVideosPlay) {
        m_DownloadSuccess = 1;  // nothing to fetch: checked again at the next update time, as after a good pass
        co_return;
    }
    m_DownloadSuccess = 0;
    // Made at the first pass that needs it, so settings.http has to be filled in before then.
    if (!_fetcher) _fetcher = std::make_unique<Services::HttpFetcher>(settings.http);
    // A copy, because the list could change while the routine is suspended and break the loop over
    // it.
    const std::vector<Services::GameAd> games =
        m_OptionsAsset ? m_OptionsAsset->m_PromoGamesList : std::vector<Services::GameAd>{};
    for (const Services::GameAd& game : games) {
        // The options pointer is tested again for each game, since it may have been cleared during
        // the wait for the one before.
        if (!m_OptionsAsset || m_OptionsAsset->DoesImageExists(game.m_Name)) continue;
        const std::optional<std::filesystem::path> path = m_OptionsAsset->GetImagePath(game.m_Name);
        if (!path) continue;
        if (!Services::ParseWebAddress(game.m_ImageUrls)) {
            Engine::Log::Error("house ads: the video address \"" + game.m_ImageUrls + "\" of " + game.m_Name +
                               " is not http or https; it is not downloaded");
            m_DownloadSuccess = 0;
        } else {
            // Emptied before the request, or the wait below would end at once with the previous
            // game's result.
            _downloadResult.reset();
            _pendingDownload = _fetcher->Download(game.m_ImageUrls, settings.maxVideoBytes, *path);
            // Update fills in the result, so this wait depends on the controller being updated.
            co_await Engine::Wait::Until([this] { return _downloadResult.has_value(); });
            _pendingDownload = 0;
            if (_downloadResult->status == Services::HttpResult::Status::Ok) {
                m_DownloadSuccess = 1;
            } else {
                Engine::Log::Error("house ads: the video of " + game.m_Name + " was not downloaded from " +
                                   game.m_ImageUrls + ": " + _downloadResult->error);
                m_DownloadSuccess = 0;
            }
        }
        Engine::PlayerPrefs::SetInt(CrossPromStaticData::kLastUpdateStatus, m_DownloadSuccess);
    }
    m_IsDownloading = false;
}

// The click goes through the singleton, so it does nothing when there is no controller.
void CrossPromBasicUI::ExitButtonClicked() {
    if (CrossPromController* controller = CrossPromController::Instance()) controller->OnQuitClick();
}

void CrossPromBasicUI::DownloadButtonClicked() {
    if (CrossPromController* controller = CrossPromController::Instance()) controller->OnDownloadClick();
}

}  // namespace UI
