/*
 * Carries one consent question from the show arguments to its callback. Show copies the request,
 * the buttons wired in Init lead to Accept or Refuse, and both end in Answer, which closes the
 * popup and then calls the callback with "1" or "0".
 */
#include "ui/consent_popup.h"

#include <any>

#include "engine/ui/button.h"
#include "foundation/sound_manager.h"
#include "ui/graphic.h"
#include "ui/screen_controller.h"
#include "ui/url_opener.h"

namespace UI::Screens {

void ConsentPopup::Init() {
    AbstractPopup::Init();
    Engine::UI::Element* view = View();
    if (!view) return;
    // The click handlers hold a checked reference, so a click that comes after the popup has gone
    // does nothing.
    const Engine::Ref<ConsentPopup> self(this);
    const auto wire = [&](const char* name, void (ConsentPopup::*handler)()) {
        if (auto* button = FindElement<Engine::UI::Button>(*view, name))
            AddClickListener(*button, [self, handler] {
                if (ConsentPopup* popup = self.Get()) {
                    Brimlark::SoundManager::PlayClick();
                    (popup->*handler)();
                }
            });
    };
    wire("PolicyButton", &ConsentPopup::OpenPolicy);
    wire("AcceptButton", &ConsentPopup::Accept);
    wire("RefuseButton", &ConsentPopup::Refuse);
}

void ConsentPopup::Show(const ScreenArgs& args) {
    for (const std::any& arg : args)
        if (const auto* asked = std::any_cast<Services::ConsentRequest>(&arg)) request = *asked;
    AbstractPopup::Show(args);
}

void ConsentPopup::OpenPolicy() { UrlOpener::Open(request.policyAddress); }

void ConsentPopup::Accept() { Answer("1"); }

void ConsentPopup::Refuse() { Answer("0"); }

void ConsentPopup::Answer(const char* message) {
    // Taken out first: the answer is given once, and the popup may be reused for the next question.
    const auto answer = std::move(request.answer);
    // A moved-from callback may still test as set; clearing it makes a second tap answer nothing.
    request.answer = nullptr;
    ScreenController::GoBack();
    if (answer) answer(message);
}

}  // namespace UI::Screens
