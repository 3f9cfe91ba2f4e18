/*
 * Requests an in-app review, falls back to the given panel when no review can be had, and
 * separately opens the store page and records that it did so.
 */
#include "ui/custom_script.h"

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/ui/element.h"
#include "ui/graphic.h"
#include "ui/store_page.h"

namespace UI {

void CustomScript::OpenReviewPrompt(Engine::UI::Element* ReviewPanel) {
    reviewManager = Services::InAppReview::MakeClient();
    Services::InAppReview* client = reviewManager.get();
    // The panel may be gone by the time a late answer comes.
    std::weak_ptr<bool> panelAlive;
    if (ReviewPanel) panelAlive = ReviewPanel->LifeToken();
    client->RequestReviewFlow(
        [this, client, ReviewPanel, panelAlive](int error, std::optional<Services::ReviewInfo> info) {
            if (reviewManager.get() != client) return;  // a newer request has replaced this one
            if (error != 0 || !info) {
                Engine::Log::Info("The in-app review is not available (" + std::to_string(error) +
                                  "); the rating panel is shown.");
                // The token must both exist and hold true before the raw panel pointer is used; a
                // null panel leaves the weak pointer empty, so nothing is shown.
                const std::shared_ptr<bool> alive = panelAlive.lock();
                if (alive && *alive) SetActive(ReviewPanel, true);
                return;
            }
            client->LaunchReviewFlow(*info);
        });
}

void CustomScript::customRate() {
    // A failed opening leaves the stored value as it was, so the player is not marked as sent.
    if (!StorePage::OpenGamePage()) return;
    Engine::PlayerPrefs::SetInt(kIsRatedKey, kRated);
    Engine::PlayerPrefs::Save();
}

}  // namespace UI
