#pragma once
// ReviewPrompt: how the main menu asks the player to rate the game. The installed prompt decides what to show; the
// one installed by default is CustomScript (ui/custom_script.h): the store's in-app review, else the menu's own panel.
#include <memory>

namespace Engine::UI {
class Element;
}

namespace UI {

class IReviewPrompt {
public:
    virtual ~IReviewPrompt() = default;
    /// Asks for a rating; `fallbackPanel` is the menu's own rating panel, for a prompt that shows it instead.
    virtual void Open(Engine::UI::Element* fallbackPanel) = 0;
    /// Sends the player to the store to rate.
    virtual void SendToStore() = 0;
};

class ReviewPrompt {
public:
    /// The installed prompt (CustomScript until another is installed).
    static IReviewPrompt& Service();
    /// Installs `prompt` (nullptr: back to CustomScript).
    static void SetService(std::unique_ptr<IReviewPrompt> prompt);
};

}  // namespace UI
