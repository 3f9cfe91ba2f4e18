#pragma once
// CustomScript: the game's way of asking for a rating. It asks the store's in-app review first; when that fails (this
// build has no store service) it shows the menu's own rating panel, whose review button sends the player to the store
// page. The store page is opened only by that button, never unasked.
#include <memory>

#include "services/in_app_review.h"
#include "ui/review_prompt.h"

namespace UI {

class CustomScript : public IReviewPrompt {
public:
    /// The "IsRated" value of a player who has been sent to the store page.
    static constexpr int kRated = 102;
    static constexpr const char* kIsRatedKey = "IsRated";

    /// The client of the last request.
    std::unique_ptr<Services::InAppReview> reviewManager;

    /// Requests a review flow: on success it is launched; on an error `ReviewPanel` is shown.
    void OpenReviewPrompt(Engine::UI::Element* ReviewPanel);
    /// Opens the game's store page and stores "IsRated" = 102 (only when the page could be opened).
    void customRate();

    void Open(Engine::UI::Element* fallbackPanel) override { OpenReviewPrompt(fallbackPanel); }
    void SendToStore() override { customRate(); }
};

}  // namespace UI
