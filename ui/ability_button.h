#pragma once
// AbilityButton: fires the local crowd's ability. Its gauge fills with the charge, it can be pressed while charge and
// reserve make a full charge, and while the ability is neither ready nor running it offers a rewarded video instead,
// whose reward fires the ability at once with a full charge. A second rewarded offer (the 2x offer) does the same and
// then hides itself. It takes the rewards "run" and "2xspeed".
//
// Elements: the widget's element is (or holds, as "Button") the button; "Progress" (image with a fill, required),
// "RunIcon", "AdIcon", "AdButton" (a button that asks for the "run" video), "Label" (the ability's name, hidden
// while the video is offered, when the offer's own "watch video" label under "AdIcon" takes its place), "TwoXAbility"
// (the 2x offer, holding a button that asks for the "2xspeed" video).
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "services/reward_receiver.h"
#include "services/reward_types.h"

namespace Engine::UI {
class Button;
class Element;
class Image;
}  // namespace Engine::UI
namespace Gameplay {
class Crowd;
class CrowdController;
}  // namespace Gameplay

namespace UI::Gameplay {

class AbilityButton : public Services::RewardReceiver {
public:
    /// Reward types this button takes.
    static constexpr std::string_view kRunReward = Services::kRewardRun;
    static constexpr std::string_view kTwoXReward = Services::kRewardTwoxSpeed;
    /// Seconds DealyBtn waits before it shows the 2x offer.
    static constexpr float kTwoXOfferDelay = 6;

    /// Shown while the ability is ready or running.
    Engine::UI::Element* runIcon = nullptr;
    /// Shown while it is neither: the rewarded-video offer.
    Engine::UI::Element* AdIcon = nullptr;
    /// The charge gauge; without it the button does nothing.
    Engine::UI::Image* progress = nullptr;
    /// The button pressed.
    Engine::UI::Button* button = nullptr;
    /// The ability's name under the button; hidden while AdIcon offers the video, whose own label says so.
    Engine::UI::Element* abilityLabel = nullptr;
    /// The button whose click asks for the "run" video (under AdIcon); optional.
    Engine::UI::Button* adButton = nullptr;
    /// Every graphic under the button; their hit tests follow Interactable.
    std::vector<Engine::UI::Element*> graphics;
    /// The local player's crowd, taken when created.
    ::Gameplay::Crowd* crowd = nullptr;
    /// The 2x rewarded offer (holding a button that asks for its video).
    Engine::UI::Element* T_XAbility = nullptr;

    void BindElements(Engine::UI::Element& view);

    /// The button's interactable flag; setting it sets the hit test of every graphic too.
    bool Interactable() const;
    void SetInteractable(bool value);

    /// A press: not pressable until the next frame, AbilityUsed logged, the power-up sound, the ability started.
    void OnClick();
    /// Asks for the "run" rewarded video.
    void FastRunAds();
    /// The "run" reward: as a press, then the ability runs with a full charge, whatever the charge was.
    void OnClickOnAd();
    /// Asks for the "2xspeed" rewarded video.
    void WatchTwoXAbility();
    /// The "2xspeed" reward: as OnClickOnAd, and the 2x offer hides.
    void WatchCallbackTwoXAbility();
    /// Waits 6 seconds of scaled time, then shows the 2x offer.
    Engine::Routine DealyBtn();

    bool TakesReward(std::string_view rewardType) const override;
    void ReceiveReward(std::string_view rewardType) override;

    void Awake() override;
    /// Eases the gauge, follows IsAbilityCanUse and swaps the icons.
    void Update() override;

private:
    void Press();
    void StartFull();
    ::Gameplay::Crowd* LocalCrowd();

    Engine::Ref<::Gameplay::CrowdController> _crowds;
};

}  // namespace UI::Gameplay
