// The ability button: its gauge, when it can be pressed, its icons, a press and the rewarded videos' benefits; and
// the hint that points at it.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "foundation/save_prefs.h"
#include "hud_fixture.h"
#include "profile/user.h"
#include "profile/user_statistics.h"
#include "profile/users.h"
#include "ui/ability_button.h"
#include "ui/ability_hint.h"

namespace {

using Data::Statistics::UserStat;
using UI::Gameplay::AbilityButton;
using UI::Gameplay::AbilityHint;

// Builds the ability button's elements by hand under the HUD root and leaves the widget itself to
// each test, so a test can change the charge, the labels or the gauge before the button binds to
// them.
class AbilityTest : public TestSupport::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        local = crowds->LocalPlayerCrowd();
        Fill(*local, 3);
        auto& view = root.Add<Engine::UI::Button>("AbilityButton");
        progress = &view.Add<Engine::UI::Image>("Progress");
        runIcon = &view.Add<Engine::UI::Image>("RunIcon");
        adIcon = &view.Add<Engine::UI::Image>("AdIcon");
        twoX = &root.Add<Engine::UI::Element>("TwoXAbility");
        twoX->SetActive(false);
        buttonView = &view;
    }
    // Call it after the view is as the test wants it, since binding happens here. The 2x offer is
    // not part of the button's view and is handed over separately.
    AbilityButton* MakeButton() {
        return MakeWidget<AbilityButton>("AbilityButton", [this](AbilityButton& b) {
            b.BindElements(*buttonView);
            b.T_XAbility = twoX;
        });
    }
    // Tests compare this count with a reading taken just before the action, so they don't depend
    // on where it starts.
    static int AbilityUsed() { return Data::Users::Instance()->Local()->Statistics().Get(UserStat::AbilityUsed); }

    Crowd* local = nullptr;
    Engine::UI::Button* buttonView = nullptr;
    Engine::UI::Image* progress = nullptr;
    Engine::UI::Image* runIcon = nullptr;
    Engine::UI::Image* adIcon = nullptr;
    Engine::UI::Element* twoX = nullptr;
};

// The charge is set to half before the button exists, so a gauge of 0 shows that creation does not
// read the charge; that waits for a frame.
TEST_F(AbilityTest, WhenCreatedTheGaugeIsEmptyAndBothIconsAreHidden) {
    local->SetAbilityCharge(0.5f);
    AbilityButton* button = MakeButton();
    EXPECT_EQ(button->crowd, local);
    EXPECT_FLOAT_EQ(progress->fillAmount, 0);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(runIcon->active());
    EXPECT_FALSE(adIcon->active());
}

TEST_F(AbilityTest, TheGaugeFollowsTheChargeDirectlyOrEasedByTheFrameToStepRatio) {
    struct Case {
        const char* what;
        float frame;
        float charge;
        float reserve;
        float fill;
        bool interactable;
        bool runIconShown;
    };
    const Case cases[] = {
        {"30 fps: r = 1.67, the charge itself", 1 / 30.0f, 0.6f, 0, 0.6f, false, false},
        {"50 fps: r = 1, the charge itself", 1 / 50.0f, 0.3f, 0, 0.3f, false, false},
        {"120 fps: 0.4167 of the gap", 1 / 120.0f, 1, 0, 0.41667f, true, true},
        {"charge and reserve full: pressable, the gauge shows the charge", 1 / 30.0f, 0.7f, 0.3f, 0.7f, true, true},
        {"just short of full", 1 / 30.0f, 0.7f, 0.29f, 0.7f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected fills are measured from an empty gauge, and the previous case left its own
        // fill in this shared element.
        progress->fillAmount = 0;
        AbilityButton* button = MakeButton();
        local->SetAbilityCharge(c.charge);
        local->SetAbilityChargeReserve(c.reserve);
        // The charge would regenerate in the frame's physics steps; kept still, the gauge reads against it exactly.
        crowds->abilityChargeRegeneration = 0;
        Engine::Runtime::Frame(c.frame);
        EXPECT_NEAR(progress->fillAmount, c.fill, 1e-4f);
        EXPECT_EQ(button->Interactable(), c.interactable);
        EXPECT_EQ(runIcon->active(), c.runIconShown);
        // After a frame exactly one of the two icons shows: running when the ability is ready, the
        // video otherwise.
        EXPECT_EQ(adIcon->active(), !c.runIconShown);
        // The cases share one view, so each button is removed before the next is made; the frame
        // of zero length follows without advancing game time.
        Engine::GameObject::Destroy(&button->gameObject());
        Engine::Runtime::Frame(0);
    }
}

TEST_F(AbilityTest, WhileItOffersAVideoTheButtonSaysSoInPlaceOfTheAbilitysName) {
    auto& abilityLabel = buttonView->Add<Engine::UI::Text>("Label", "Power");
    auto& videoLabel = adIcon->Add<Engine::UI::Text>("VideoLabel", "Watch video");
    MakeButton();
    // Keeps the charge at the table's value through the frame.
    crowds->abilityChargeRegeneration = 0;
    struct Case {
        const char* what;
        float charge;
        bool videoOffered;
    };
    // One button goes through all three cases, so the labels are seen to switch in both
    // directions.
    const Case cases[] = {{"empty: the video is offered", 0, true},
                          {"full: the ability itself", 1, false},
                          {"half: the video again", 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        local->SetAbilityCharge(c.charge);
        Frames(1);
        // The video label is a child of the ad icon and is hidden along with it, so the check has
        // to include the parents' state.
        EXPECT_EQ(videoLabel.activeInHierarchy(), c.videoOffered);
        EXPECT_EQ(abilityLabel.activeInHierarchy(), !c.videoOffered);
    }
}

TEST_F(AbilityTest, APressLogsTheUseAndStartsTheAbilityAndTheButtonIsBackNextFrameOnlyWhenFull) {
    AbilityButton* button = MakeButton();
    local->SetAbilityCharge(1);
    // The button takes up the full charge in a frame; without one it would not be pressable yet.
    Frames(1);
    ASSERT_TRUE(button->Interactable());
    const int before = AbilityUsed();
    Click(*buttonView);
    // Checked before another frame runs: the press itself locks the button.
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(local->IsAbilityInUse());
    EXPECT_EQ(AbilityUsed(), before + 1);
    Frames(1);
    EXPECT_FALSE(button->Interactable());  // the charge is burning
    EXPECT_TRUE(runIcon->active());        // running
}

TEST_F(AbilityTest, ARewardedVideoStartsTheAbilityWithAFullChargeWhateverTheCharge) {
    struct Case {
        const char* reward;
        bool hidesTheTwoXOffer;
    };
    for (const Case& c : {Case{"run", false}, Case{"2xspeed", true}}) {
        SCOPED_TRACE(c.reward);
        // The crowd outlives each case, and the reward before left its ability in use with a full
        // charge.
        local->SetIsAbilityInUse(false);
        local->SetAbilityCharge(0);
        // The offer starts out visible so that hiding it can be seen: "2xspeed" hides it, "run"
        // leaves it.
        twoX->SetActive(true);
        AbilityButton* button = MakeButton();
        ASSERT_TRUE(button->TakesReward(c.reward));
        const int before = AbilityUsed();
        button->ReceiveReward(c.reward);
        EXPECT_TRUE(local->IsAbilityInUse());
        // No frame has run since the reward, so none of the charge has burnt.
        EXPECT_FLOAT_EQ(local->AbilityCharge(), 1);
        EXPECT_EQ(AbilityUsed(), before + 1);
        EXPECT_EQ(twoX->active(), !c.hidesTheTwoXOffer);
        Engine::GameObject::Destroy(&button->gameObject());
        Engine::Runtime::Frame(0);
    }
    EXPECT_FALSE(MakeButton()->TakesReward("giftcoin"));
}

// The frames add up to 5 s at the first check and 7 s at the second, either side of the six
// seconds.
TEST_F(AbilityTest, TheTwoXOfferShowsSixSecondsAfterItsRoutineStarts) {
    AbilityButton* button = MakeButton();
    button->StartCoroutine(button->DealyBtn());
    Frames(20, 0.25f);
    EXPECT_FALSE(twoX->active());
    Frames(8, 0.25f);
    EXPECT_TRUE(twoX->active());
}

// The gauge goes before the button is made, so binding finds none; the button then disables itself
// and logs the reason.
TEST_F(AbilityTest, WithoutAGaugeTheButtonDoesNothing) {
    buttonView->Remove(*progress);
    Engine::Runtime::Frame(0);
    AbilityButton* button = MakeButton();
    EXPECT_FALSE(button->enabled());
    EXPECT_TRUE(Logged("AbilityButton: no progress gauge"));
}

// The hint watches the button's view, not the AbilityButton widget, so most tests here make no
// AbilityButton and set the view's interactable flag directly.
class AbilityHintTest : public AbilityTest {
protected:
    // Each call adds another hint element to the root, and `view` then points to the newest one's
    // picture.
    AbilityHint* MakeHint() {
        auto& hintView = root.Add<Engine::UI::Element>("AbilityHint");
        view = &hintView.Add<Engine::UI::Image>("View");
        return MakeWidget<AbilityHint>("AbilityHint", [&](AbilityHint& hint) {
            hint.BindElements(hintView);
            hint.abilityButton = buttonView;
        });
    }
    /// Grows the local crowd to `size` units.
    void GrowTo(int size) {
        while (local->Count() < size) local->Add(MakeUnit("joiner"));
    }
    Engine::UI::Element* view = nullptr;
};

TEST_F(AbilityHintTest, TheFirstTimeHintShowsWhenTheCrowdReachesTenWhileTheButtonIsPressable) {
    struct Case {
        const char* what;
        bool pressable;
        bool shown;
    };
    const Case cases[] = {{"pressable", true, true}, {"not ready", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A stored notice would end the first-time hint, and the case before may have left one.
        Brimlark::SavePrefs::DeleteKey(AbilityHint::keyNoticed);
        while (local->Count() > 3) local->Remove(AMember(*local));
        buttonView->interactable = c.pressable;
        AbilityHint* hint = MakeHint();
        EXPECT_FALSE(hint->Show());
        Frames(6, 0.25f);
        // 1.5 s pass with three units, so even a pressable button does not bring the hint before
        // the crowd has grown.
        EXPECT_FALSE(hint->Show());
        GrowTo(10);
        Frames(6, 0.25f);
        EXPECT_EQ(hint->Show(), c.shown);
        // Once looked at, the first-time hint is over for the match, even when the button becomes pressable.
        hint->SetShow(false);
        buttonView->interactable = true;
        Frames(8, 0.25f);
        EXPECT_FALSE(hint->Show());
        Engine::GameObject::Destroy(&hint->gameObject());
        Engine::Runtime::Frame(0);
    }
}

// Noticed is set and the crowd stays at three, which rules out the first-time hint. The checks
// fall at 232 x 0.25 = 58 s and, 12 frames later, at 61 s.
TEST_F(AbilityHintTest, TheReminderShowsSixtySecondsAfterTheScreenAppearedIfTheButtonIsPressable) {
    Brimlark::SavePrefs::Set<bool>(AbilityHint::keyNoticed, true);
    AbilityHint* hint = MakeHint();
    Frames(232, 0.25f);
    EXPECT_FALSE(hint->Show());
    Frames(12, 0.25f);
    EXPECT_TRUE(hint->Show());
}

TEST_F(AbilityHintTest, APressHidesTheHintStoresNoticedAndRestartsTheNotUsedClock) {
    Brimlark::SavePrefs::DeleteKey(AbilityHint::keyNoticed);
    EXPECT_FALSE(AbilityHint::IsNoticed());
    AbilityHint* hint = MakeHint();
    MakeButton();
    local->SetAbilityCharge(1);
    // 40 s pass, short of the reminder's sixty, so the hint is shown by hand for the press to
    // hide.
    Frames(160, 0.25f);
    hint->SetShow(true);
    Click(*buttonView);
    EXPECT_FALSE(hint->Show());
    EXPECT_TRUE(AbilityHint::IsNoticed());
    // Stored as a plain bool under its own key, not encrypted.
    EXPECT_TRUE(Brimlark::SavePrefs::HasKey("AbilityHint_Noticed", false));
    // The default is false, so true can only come from the stored value.
    EXPECT_TRUE(Brimlark::SavePrefs::Get<bool>("AbilityHint_Noticed", false, false));
    EXPECT_NEAR(hint->NotUseDuration(), 0, 1e-3f);
    // Ends the ability before a frame has burnt charge, so that the ability in use is not what
    // keeps the hint away; the restarted clock is.
    local->SetIsAbilityInUse(false);
    Frames(120, 0.25f);  // 70 s after the screen appeared, 30 s after the press
    EXPECT_FALSE(hint->Show());
}

// The flip is a toggle on the picture's horizontal scale, so a second call restores it.
TEST_F(AbilityHintTest, FlipXMirrorsTheHint) {
    AbilityHint* hint = MakeHint();
    hint->FlipX();
    EXPECT_FLOAT_EQ(view->rect.scale.x, -1);
    hint->FlipX();
    EXPECT_FLOAT_EQ(view->rect.scale.x, 1);
}

}  // namespace
