#include "ui/kill_popup.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "foundation/localize_text.h"
#include "profile/user.h"
#include "ui/graphic.h"
#include "ui/local_user.h"
#include "ui/screen_controller.h"

namespace UI::Screens {
namespace {

/// The player of a screen argument (held as either constness), or nullptr.
const ::Gameplay::PlayersController::Player* PlayerOf(const std::any& arg) {
    using Player = ::Gameplay::PlayersController::Player;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, and it
    // matches exact types, so both constnesses are tried.
    if (const auto* held = std::any_cast<const Player*>(&arg)) return *held;
    if (const auto* held = std::any_cast<Player*>(&arg)) return *held;
    return nullptr;
}

// Clamping keeps each channel within two hex digits: 0.5 gives 127.5, rounded to 128 and printed
// as 80, and 1.7 gives FF.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

}  // namespace

std::string KillPopup::MessageFor(const ::Gameplay::PlayersController::Player& player) {
    const glm::vec4 color = SkinColor(&player);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b));
    const std::string name = player.User ? player.User->Name() : std::string();
    return Brimlark::LocalizeText::FirstLetterToUpper(Brimlark::Localizator::s("message_kill") + " <color=#" + hex +
                                                      ">" + name + "</color>");
}

void KillPopup::Init() {
    AbstractPopup::Init();
    if (Engine::UI::Element* view = View()) message = FindElement<Engine::UI::Text>(*view, "Message");
}

void KillPopup::Show(const ScreenArgs& args) {
    AbstractPopup::Show(args);
    if (args.size() == 1)
        if (const auto* player = PlayerOf(args[0])) Show(*player);
    // A second kill during the first one's stay gets the full time, since the old countdown no
    // longer closes the popup.
    StopCoroutine(_close);
    if (gameObject().activeInHierarchy()) _close = StartCoroutine(CloseAfter(showDuration));
}

void KillPopup::Show(const ::Gameplay::PlayersController::Player& player) {
    if (message) message->SetText(MessageFor(player));
}

Engine::Routine KillPopup::CloseAfter(float seconds) {
    co_await Engine::Wait::Seconds(seconds);
    // Going back closes the current screen: only while that is this popup does it close this popup. Closed already
    // (on its way out) or covered by another popup, it leaves the screens as they are.
    if (ScreenController::CurrentOfType<KillPopup>() == this) OnBackPressed();
}

}  // namespace UI::Screens
