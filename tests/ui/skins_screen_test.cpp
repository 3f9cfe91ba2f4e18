// The skins screen built from its packaged layout over a match's local crowd: previewing and wearing, the three ways
// to unlock a skin (with the progress the content rules give), buying with coins, the rewarded videos' benefits, the
// camera brought closer while the screen is open, the perk's lines, switching kinds, the swipe area and the grid of
// skin places.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/player_prefs.h"
#include "engine/platform/main_loop.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/toggle.h"
#include "foundation/localizator.h"
#include "hud_fixture.h"
#include "match/character_models.h"
#include "match/gameplay_camera.h"
#include "match/unit_view.h"
#include "profile/content_controller.h"
#include "profile/skins.h"
#include "profile/user.h"
#include "profile/users.h"
#include "services/coin_balance.h"
#include "services/rewarded_ad_unit.h"
#include "ui/graphic.h"
#include "ui/screen_classes.h"
#include "ui/screen_files.h"
#include "ui/skin_button.h"
#include "ui/skin_place.h"
#include "ui/skins_screen.h"
#include "ui/swipe_area.h"
#include "ui/ui_canvas.h"

namespace {

using Data::Skins::Kind;
using Data::Skins::Skin;
using Services::CoinBalance;
using UI::Screens::SkinsScreen;

// Each test starts with a local user who owns Crimson and Lemon and wears Crimson, a local crowd
// of four units with a view on each, a gameplay camera aimed at the first unit, and the screen
// built and initialised but not yet shown. A test that needs the open screen calls Show itself,
// then acts through the screen's public methods and cells and compares the result with the user,
// the crowd's views, the camera and the stored preferences. The pointers below belong to the run
// SetUp started, so a test that calls NewRun has to fetch or build what it uses afterwards.
class SkinsScreenTest : public TestSupport::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        Gameplay::Units::RegisterUnitViewTemplates();
        // Several tests compare literal English texts, such as "Speed x1.5" and "Play 3 matches as
        // a runner", so the language is fixed here.
        Brimlark::Localizator::SetLanguage(Brimlark::LanguageCode::English);
        catalogue = Data::Skins::Skins::Instance();
        user = Data::Users::Instance()->Local();
        user->Own(Named("Crimson"));
        user->Own(Named("Lemon"));
        user->SetSkin(Named("Crimson"));

        // Later tests depend on this count: one asserts four units before placing them, and
        // another compares the crowd's meshes with a list of four.
        Fill(*crowds->LocalPlayerCrowd(), 4);
        for (Unit* unit : crowds->LocalPlayerCrowd()->Units()) Gameplay::Units::AttachUnitView(*unit);
        camera = Gameplay::CreateGameplayCamera();
        camera->SetTarget(crowds->LocalPlayerCrowd()->Units().front());

        screen = BuildSkinsScreen();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use the
        // screen without a null check.
        ASSERT_NE(screen, nullptr);
    }
    /// The screen from its packaged file, registered and initialised as the screen controller would.
    static SkinsScreen* BuildSkinsScreen() {
        // The class is registered before the file is read and built, so that the SkinsScreen
        // component can be found on the object. If the object or the component is missing, Init is
        // not called and null is returned, which leaves the caller to assert on it.
        UI::ScreenClasses::Register<SkinsScreen>();
        const UI::ScreenFile file = UI::ReadScreenFile(UI::ScreenFolder() / "SkinsScreen.json");
        Engine::GameObject* object = UI::BuildScreen(file);
        SkinsScreen* built = object ? object->GetComponent<SkinsScreen>() : nullptr;
        if (built) built->Init();
        return built;
    }
    // A missing name is only a non-fatal failure, so the test runs on with a null skin; a caller
    // that dereferences the result, as CellOf does, then crashes after the message.
    const Skin* Named(const std::string& name) const {
        const Skin* skin = catalogue->FindByName(name);
        EXPECT_NE(skin, nullptr) << name;
        return skin;
    }
    /// The skins the local crowd's views wear.
    std::vector<const Skin*> CrowdSkins() const {
        // The skins come back in the order of the crowd's units. Each unit must have a UnitView,
        // which SetUp attaches, since the lookup's result is dereferenced unchecked.
        std::vector<const Skin*> worn;
        for (Unit* unit : crowds->LocalPlayerCrowd()->Units())
            worn.push_back(unit->gameObject().GetComponentInChildren<Gameplay::Units::UnitView>(true)->Skin());
        return worn;
    }
    // A null element counts as not shown, so expecting false here does not prove that the element
    // exists; the first test checks the parts for null separately.
    bool Shown(const Engine::UI::Element* element) const { return element && element->activeInHierarchy(); }
    /// The cell of the current kind showing the skin.
    UI::SkinButton* CellOf(const Skin* skin) const {
        // A cell is found by the skin's position in its kind's list, so the answer is right only
        // while the screen shows that kind. A skin that is not in the list gives null, and a list
        // longer than the cells makes at() throw.
        const auto& skins = *catalogue->OfKind(skin->Kind());
        for (size_t i = 0; i < skins.size(); ++i)
            if (skins[i] == skin) return screen->CharacterButtons.at(i);
        return nullptr;
    }

    Data::Skins::Skins* catalogue = nullptr;
    Data::User* user = nullptr;
    Gameplay::GameplayCamera* camera = nullptr;
    SkinsScreen* screen = nullptr;
};

TEST_F(SkinsScreenTest, TheLayoutGivesTheScreenEveryPartAndACellForEachSkinOfTheLargestKind) {
    // Pointers to the common base class let texts, images and buttons go through one loop. The
    // expectation is non-fatal, so one run reports each missing part by its index, with 0 standing
    // for abilityDescription.
    const std::vector<const Engine::UI::Element*> parts = {screen->abilityDescription,
                                                           screen->MissionDisplay,
                                                           screen->missionText,
                                                           screen->SelectButton,
                                                           screen->skinProgress,
                                                           screen->skinProgressShadow,
                                                           screen->skinInfoCount,
                                                           screen->adbutton,
                                                           screen->Coinbtn,
                                                           screen->Cointext,
                                                           screen->CoinTextTwo,
                                                           screen->NotCoinPenal,
                                                           screen->btnwatch,
                                                           screen->Cleam,
                                                           screen->Cleamd,
                                                           screen->kindName};
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_NE(parts[i], nullptr) << "part " << i;
    // The cells are reused when the kind changes, so the layout needs as many as the largest kind
    // has skins: kinds of 6, 9 and 4 skins would need 9 cells.
    size_t largest = 0;
    for (const Kind* kind : catalogue->Kinds()) largest = std::max(largest, catalogue->OfKind(kind)->size());
    EXPECT_EQ(screen->CharacterButtons.size(), largest);
}

TEST_F(SkinsScreenTest, OpeningAndClosingWithoutWearingLeavesTheSkinAndTheCameraAsBefore) {
    // The camera's values are recorded after a frame has run, so whatever its first update changes
    // is already part of the baseline.
    Engine::Runtime::Frame(1.0f / 60);
    const glm::vec3 offset = camera->targetOffsetLocal;
    const float dimension = camera->InitialDimension;
    const float height = camera->TargetHeight;

    // A hide of a screen that was never shown leaves the camera alone.
    screen->Hide();
    EXPECT_EQ(camera->InitialDimension, dimension);

    screen->Show({});
    EXPECT_TRUE(screen->gameObject().activeInHierarchy());
    EXPECT_EQ(screen->SelectedSkin(), Named("Crimson"));
    EXPECT_EQ(screen->CurrentKind(), Named("Crimson")->Kind());
    EXPECT_EQ(camera->targetOffsetLocal, screen->cameraOffset);
    // The extent is divided by the zoom, so a larger zoom shows a smaller area: an extent of 10
    // with a zoom of 2 would become 5.
    EXPECT_FLOAT_EQ(camera->InitialDimension, dimension / screen->cameraZoom) << "the camera comes closer";
    EXPECT_EQ(camera->TargetHeight, screen->cameraDirectionHeight);

    CellOf(Named("Jade"))->toggle->SetIsOn(true);  // a tap on a locked skin of the kind previews it
    EXPECT_EQ(screen->SelectedSkin(), Named("Jade"));
    // The preview reaches the crowd's views at once, with no frame in between, while the user's
    // own skin stays Crimson, as the check after Hide shows.
    for (const Skin* worn : CrowdSkins()) EXPECT_EQ(worn, Named("Jade"));
    EXPECT_FALSE(CellOf(Named("Crimson"))->toggle->isOn()) << "one cell is on at a time";

    screen->Hide();
    EXPECT_EQ(camera->targetOffsetLocal, offset);
    // This is an exact comparison, unlike the one after opening. Dividing by the zoom and
    // multiplying back could differ in the last bit, so Hide has to put back the saved value
    // instead of undoing the arithmetic.
    EXPECT_EQ(camera->InitialDimension, dimension) << "exactly the extent it had";
    EXPECT_EQ(camera->TargetHeight, height);
    EXPECT_EQ(user->Skin(), Named("Crimson"));
    for (const Skin* worn : CrowdSkins()) EXPECT_EQ(worn, Named("Crimson")) << "the crowd wears the worn skin again";

    // A second opening moves the camera from where it is, not from the halved extent.
    screen->Show({});
    screen->Hide();
    EXPECT_EQ(camera->InitialDimension, dimension);
}

TEST_F(SkinsScreenTest, EachSkinOffersTheWayItIsUnlockedWithTheProgressTheContentRulesGive) {
    user->Statistics().LogSkinKindUsed(Named("Crimson")->Kind());
    user->Statistics().LogSkinKindUsed(Named("Crimson")->Kind());  // two of the three matches Vermilion asks for
    // This skin lives on the stack and is not in the catalogue. Later selections replace it, so it
    // is no longer the selected skin when the test body ends and it is destroyed.
    Skin both;  // a skin that is sold for a video and for coins offers only the video
    both.name = "Both";
    both._kind = Named("Crimson")->Kind();
    both.isAdReward = both.CoinClem = true;

    enum Offer { Wear, Video, Coins, Condition };
    struct Case {
        const Skin* skin;
        Offer offer;
    };
    // Crimson is owned and can be worn; the others are still locked, and each shows one way to
    // unlock it.
    const std::vector<Case> cases = {
        {Named("Crimson"), Wear},  {Named("Raspberry"), Video}, {&both, Video},
        {Named("Violet"), Coins},  {Named("Jade"), Condition},  {Named("Vermilion"), Condition},
        {Named("Sky"), Condition},
    };
    screen->Show({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin->Name());
        screen->SetSelectedSkin(c.skin);
        EXPECT_EQ(Shown(screen->SelectButton), c.offer == Wear);
        EXPECT_EQ(Shown(screen->adbutton), c.offer == Video);
        EXPECT_EQ(Shown(screen->Coinbtn), c.offer == Coins);
        // The mission display serves two offers, coins and conditions, but only a condition has
        // progress to compare, so the loop moves on to the next case for the other offers.
        EXPECT_EQ(Shown(screen->MissionDisplay), c.offer == Coins || c.offer == Condition);
        if (c.offer != Condition) continue;
        const auto* condition = Gameplay::ContentController::Instance()->GetCondition(c.skin);
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(screen->skinInfoCount->text(),
                  std::to_string(condition->Progress()) + "/" + std::to_string(condition->ProgressMax()));
        // Both counts are cast to float before dividing, because integer division would turn 2 of
        // 3 into 0.
        EXPECT_FLOAT_EQ(screen->skinProgress->fillAmount,
                        static_cast<float>(condition->Progress()) / static_cast<float>(condition->ProgressMax()));
        EXPECT_EQ(screen->skinProgressShadow->fillAmount, screen->skinProgress->fillAmount);
        EXPECT_FALSE(screen->missionText->text().empty());
    }
    // The loop compares the screen with the condition's own numbers, so an error shared by both
    // would pass there. Here the expected values are literal: two logged matches out of three give
    // "2/3" and a fill of about 0.667.
    screen->SetSelectedSkin(Named("Vermilion"));
    EXPECT_EQ(screen->skinInfoCount->text(), "2/3");
    EXPECT_FLOAT_EQ(screen->skinProgress->fillAmount, 2.0f / 3);
    EXPECT_EQ(screen->missionText->text(), "Play 3 matches as a runner");
}

TEST_F(SkinsScreenTest, BuyingWithCoinsNeverGoesBelowZeroAndAFailedPurchaseChangesNothing) {
    // The stored coins are the balance before the attempt; left, owned and notEnoughShown describe
    // the state after it.
    struct Case {
        const char* skin;  // a different coin skin each, none owned before
        int stored;
        bool alreadyOwned;
        int left;
        bool owned;
        bool notEnoughShown;
    };
    // The rows imply a price of 1500: 4000 leaves 2500 and 1500 leaves exactly 0. At 1499, one
    // coin short, the purchase is refused and the balance stays at 1499.
    const std::vector<Case> cases = {
        {"Violet", 1499, false, 1499, false, true}, {"Azure", 1500, false, 0, true, false},
        {"Cobalt", 4000, false, 2500, true, false}, {"Sapphire", 0, false, 0, false, true},
        {"Indigo", 4000, true, 4000, true, false},  // an owned skin is never paid for again
    };
    screen->Show({});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skin) + " with " + std::to_string(c.stored));
        const Skin* skin = Named(c.skin);
        ASSERT_TRUE(skin->CoinClem);
        // The balance is written straight to its preference key before the skin is selected, so
        // each case starts from its own amount and not from what the previous purchase left.
        Engine::PlayerPrefs::SetInt(CoinBalance::kKey, c.stored);
        if (c.alreadyOwned) user->Own(skin);
        screen->SetSelectedSkin(skin);
        screen->CoinCleam();
        EXPECT_EQ(CoinBalance::Stored(), c.left);
        EXPECT_EQ(user->IsOwned(skin), c.owned);
        EXPECT_EQ(Shown(screen->NotCoinPenal), c.notEnoughShown);
        EXPECT_EQ(Shown(screen->SelectButton), c.owned) << "a bought skin can be worn at once";
        // The stored balance is checked at once, but the coin text only after a frame has run.
        Engine::Runtime::Frame(1.0f / 60);
        EXPECT_EQ(screen->Cointext->text(), std::to_string(c.left));
        // The panel is closed between cases, because a refused purchase such as Violet's leaves it
        // open and the next row, Azure, expects it hidden.
        screen->CloseNotCoinPenal();
    }
}

TEST_F(SkinsScreenTest, TheRewardedVideosBenefitsReachTheOpenScreen) {
    auto* rewarded = Engine::GameObject::Create("Ads")->AddComponent<Services::RewardedAdUnit>();
    const Skin* raspberry = Named("Raspberry");
    screen->Show({});
    screen->SetSelectedSkin(raspberry);
    // RewardType names the benefit that the next RewerdNew call hands out, so it is set first.
    // Calling RewerdNew directly stands for a finished video: "skin" unlocks the selected skin and
    // "skincoin" makes the coin bonus claimable.
    rewarded->RewardType = "skin";
    rewarded->RewerdNew();
    EXPECT_TRUE(user->IsOwned(raspberry));
    EXPECT_TRUE(Shown(screen->SelectButton));
    EXPECT_FALSE(Shown(screen->adbutton));

    // 100 coins are too few for Violet, so CoinCleam opens the panel instead of selling, and the
    // panel starts with the watch button shown and the claim button hidden.
    Engine::PlayerPrefs::SetInt(CoinBalance::kKey, 100);
    screen->SetSelectedSkin(Named("Violet"));
    screen->CoinCleam();  // 100 coins: the panel with the coin bonus
    ASSERT_TRUE(Shown(screen->NotCoinPenal));
    EXPECT_TRUE(Shown(screen->btnwatch));
    EXPECT_FALSE(Shown(screen->Cleam));
    screen->CleamedCoin();  // no video watched: nothing to claim
    EXPECT_EQ(CoinBalance::Stored(), 100);

    rewarded->RewardType = "skincoin";
    rewarded->RewerdNew();
    EXPECT_FALSE(Shown(screen->btnwatch));
    EXPECT_TRUE(Shown(screen->Cleam));
    screen->CleamedCoin();
    // The claim adds 500 to the 100 stored coins. It also swaps Cleam for Cleamd, and the repeated
    // call below must leave the balance at 600.
    EXPECT_EQ(CoinBalance::Stored(), 600);
    EXPECT_EQ(screen->CoinTextTwo->text(), "600");
    EXPECT_FALSE(Shown(screen->Cleam));
    EXPECT_TRUE(Shown(screen->Cleamd));
    screen->CleamedCoin();
    EXPECT_EQ(CoinBalance::Stored(), 600) << "one bonus per video";

    // A closed screen takes no benefit.
    screen->Hide();
    // Orchid is selected after Hide, so there is a locked skin that the benefit could unlock, and
    // only the closed state of the screen keeps it from doing so.
    screen->SetSelectedSkin(Named("Orchid"));
    rewarded->RewardType = "skin";
    rewarded->RewerdNew();
    EXPECT_FALSE(user->IsOwned(Named("Orchid")));
}

TEST_F(SkinsScreenTest, AWornSkinSurvivesARestartAndALockedOneIsNeverWorn) {
    screen->Show({});
    // Selecting a locked skin is allowed as a preview; it is ConfirmChanges that has to refuse it
    // and keep Crimson as the worn skin.
    screen->SetSelectedSkin(Named("Jade"));  // locked
    screen->ConfirmChanges();
    EXPECT_EQ(user->Skin(), Named("Crimson"));
    screen->SetSelectedSkin(Named("Lemon"));
    screen->ConfirmChanges();
    EXPECT_EQ(user->Skin(), Named("Lemon"));
    NewRun();
    // The user is fetched again and the skin compared by name, because the fixture's user and
    // catalogue pointers date from before the new run.
    EXPECT_EQ(Data::Users::Instance()->Local()->Skin()->Name(), "Lemon");
}

TEST_F(SkinsScreenTest, SwitchingKindsWrapsAroundAtBothEndsAndKeepsTheSelectedSkin) {
    const auto& kinds = catalogue->Kinds();
    // The table below indexes kinds[1], so a catalogue with fewer than two kinds must stop the
    // test here.
    ASSERT_GE(kinds.size(), 2u);
    struct Case {
        const Kind* from;
        bool prev;
        const Kind* to;
    };
    // The kinds are given by position and not by name, so the rows hold for a catalogue of two or
    // more kinds in whatever order. With exactly two, kinds[1] and kinds.back() are the same kind.
    const std::vector<Case> cases = {
        {kinds.back(), false, kinds.front()},
        {kinds.front(), true, kinds.back()},
        {kinds.front(), false, kinds[1]},
        {nullptr, false, kinds[1]},  // a kind not in the list counts as the first
    };
    screen->Show({});
    for (const Case& c : cases) {
        // Setting the start kind directly makes each case independent of where the previous switch
        // ended.
        screen->SetCurrentKind(c.from);
        screen->SwitchKind(c.prev);
        EXPECT_EQ(screen->CurrentKind(), c.to);
        EXPECT_EQ(screen->SelectedSkin(), Named("Crimson"));
    }
    // The cells show the kind's skins, and no cell is left over from a larger kind.
    for (const Kind* kind : kinds) {
        screen->SetCurrentKind(kind);
        const size_t count = catalogue->OfKind(kind)->size();
        // The loop covers each cell and not just the first count of them, so a cell that stays
        // active after a larger kind was shown is caught.
        for (size_t i = 0; i < screen->CharacterButtons.size(); ++i)
            EXPECT_EQ(screen->CharacterButtons[i]->gameObject().activeSelf(), i < count) << kind->Name() << " " << i;
    }
}

TEST_F(SkinsScreenTest, ThePerksLinesShowASpeedThatDiffersFromOneByMoreThanFiveHundredthsAndPassingThrough) {
    struct Case {
        float speedRatio;
        bool noclip;
        const char* lines;
    };
    // 1.04 is only 0.04 away from 1 and gives no line, while 0.5 shows that a slower speed is
    // reported too. Whole numbers drop the decimals, so 2.0 reads "x2", and the line break appears
    // only when both lines are present.
    const std::vector<Case> cases = {
        {1.04f, false, ""},
        {1.5f, false, "Speed x1.5"},
        {2.0f, false, "Speed x2"},
        {0.5f, false, "Speed x0.5"},
        {1.0f, true, "Walks through walls"},
        {1.8f, true, "Speed x1.8\nWalks through walls"},
    };
    for (const Case& c : cases) {
        // A new Kind for each case keeps one row's ability out of the next. AbilityLines is static
        // and works from the kind alone, so the screen stays closed.
        Kind kind;
        kind._ability.speedRatio = c.speedRatio;
        kind._ability.noclipMode = c.noclip;
        EXPECT_EQ(SkinsScreen::AbilityLines(kind), c.lines) << c.speedRatio;
    }
}

TEST_F(SkinsScreenTest, ASwipeFiresOnlyPastTheThresholdAndTheIndicatorsFollowTheDrag) {
    auto* swipe = Engine::GameObject::Create("Swipe")->AddComponent<UI::SwipeArea>();
    Engine::UI::Element left("left"), right("right");
    swipe->leftSwipeIndicator = &left;
    swipe->rightSwipeIndicator = &right;
    int lefts = 0, rights = 0;
    // The connections are declared after the counters that their lambdas capture by reference, so
    // they are destroyed before the counters are.
    Brimlark::ScopedConnection onLeft = swipe->OnSwipeLeft.AddListener([&] { ++lefts; });
    Brimlark::ScopedConnection onRight = swipe->OnSwipeRight.AddListener([&] { ++rights; });
    const glm::vec2 screenSize{1000, 2000};  // the shorter side is 1000 pixels
    struct Case {
        float dxPixels;
        int left;
        int right;
        bool grows;  // the indicator on the swipe's side grows while dragging
    };
    // On a shorter side of 1000 pixels, 14 pixels do nothing and 16 fire, which puts the threshold
    // between 0.014 and 0.016 of that side. A negative distance is a swipe to the left.
    const std::vector<Case> cases = {
        {10, 0, 0, false}, {-14, 0, 0, false}, {16, 0, 1, true}, {-16, 1, 0, true}, {-400, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dxPixels);
        // The counters restart for each case, because the expected numbers are those of a single
        // swipe.
        lefts = rights = 0;
        swipe->OnPointerDown({500, 800}, screenSize);
        swipe->OnDrag({500 + c.dxPixels, 800}, screenSize);
        // The growing indicator's scale is the natural logarithm of the dragged share plus 1, plus
        // 1, and the other indicator gets the inverse. For -400 pixels that is ln(1.4) + 1, about
        // 1.336 on the left and 0.748 on the right.
        const float a = std::log(std::abs(c.dxPixels) / 1000 + 1) + 1;
        if (!c.grows) {
            EXPECT_EQ(swipe->LeftScale(), 1);
            EXPECT_EQ(swipe->RightScale(), 1);
        } else {
            EXPECT_FLOAT_EQ(c.dxPixels < 0 ? swipe->LeftScale() : swipe->RightScale(), a);
            EXPECT_FLOAT_EQ(c.dxPixels < 0 ? swipe->RightScale() : swipe->LeftScale(), 1 / a);
        }
        swipe->OnPointerUp({500 + c.dxPixels, 800}, screenSize);
        EXPECT_EQ(lefts, c.left);
        EXPECT_EQ(rights, c.right);
        // Releasing puts both indicators back to exactly 1, whether or not the swipe fired.
        EXPECT_EQ(swipe->LeftScale(), 1);
        EXPECT_EQ(swipe->RightScale(), 1);
    }
}

TEST_F(SkinsScreenTest, SkinPlacesFillTheGridRowByRowFromTheTopLeftCentredOnTheParent) {
    struct Case {
        int index;
        glm::ivec2 grid;
        glm::vec3 at;
    };
    // The column is the index modulo the grid's width and the row is the index divided by it. In a
    // 3 by 2 grid of 2 by 3 cells, index 5 is column 2, row 1: x is (2 - 1) * 2 = 2 and y is (0.5
    // - 1) * 3 = -1.5.
    const glm::vec2 size{2, 3};
    const std::vector<Case> cases = {
        {0, {3, 2}, {-2, 1.5f, 0}}, {2, {3, 2}, {2, 1.5f, 0}}, {3, {3, 2}, {-2, -1.5f, 0}},
        {5, {3, 2}, {2, -1.5f, 0}}, {0, {1, 1}, {0, 0, 0}},    {1, {2, 2}, {1, 1.5f, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI::SkinPlace::CellPosition(c.index, c.grid, size), c.at) << c.index << " of " << c.grid.x;

    // A slot takes its place by its index among its siblings and shows the skin on its view.
    Engine::GameObject* parent = Engine::GameObject::Create("Places");
    // This empty sibling only takes index 0, so the place created next has index 1 and belongs in
    // the middle of the top row.
    Engine::GameObject::Create("first", &parent->transform());
    Unit* unit = MakeUnit("display");
    Gameplay::Units::UnitView* view = Gameplay::Units::AttachUnitView(*unit);
    auto* place = Engine::GameObject::Create("second", &parent->transform())->AddComponent<UI::SkinPlace>();
    // The view and the cell size are set before Init, which uses them to dress the view and to
    // work out the position.
    place->view = Engine::Ref<Gameplay::Units::UnitView>(view);
    place->size = size;
    place->Init({3, 2}, Named("Lemon"));
    EXPECT_EQ(place->transform().localPosition(), glm::vec3(0, 1.5f, 0));
    EXPECT_EQ(view->Skin(), Named("Lemon"));
}

}  // namespace

namespace {

TEST_F(SkinsScreenTest, TheAdvertisingExitsAreCountedAcrossRestarts) {
    screen->Show({});
    screen->SkinBackShowAds();
    screen->SkinBackShowAds();
    // The counter is static, so it is read through the class; the new run resets it to 0, and
    // building a screen brings back the stored 2.
    EXPECT_EQ(SkinsScreen::BackAdExits(), 2);
    NewRun();
    EXPECT_EQ(SkinsScreen::BackAdExits(), 0) << "a fresh run's, until a screen loads the stored one";
    Engine::MainLoop::InstallHeadless();
    // The rebuilt screen replaces the fixture's pointer, since the earlier screen belongs to the
    // previous run. One more exit then has to count on from 2 and store 3, not start again at 1.
    screen = BuildSkinsScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SkinsScreen::BackAdExits(), 2);
    screen->SkinBackShowAds();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SkinsScreen::kBackAdsKey, 0), 3);
}

TEST_F(SkinsScreenTest, ThePreviewCrowdStandsWhollyInTheOpenViewAboveThePanelOnEveryScreen) {
    // The crowd gathered round its leader, which the camera follows, as it stands before a match.
    const auto span = crowds->LocalPlayerCrowd()->Units();
    const std::vector<Unit*> units(span.begin(), span.end());
    ASSERT_EQ(units.size(), 4u);
    const glm::vec2 at = units.front()->Position();
    // The leader's offset is zero, so the camera's target stays where it was. The other three
    // stand behind it, 2.6 units apart at the sides and up to 2.2 units back.
    const glm::vec2 around[] = {{0, 0}, {-1.3f, -1}, {1.3f, -1}, {0, -2.2f}};
    for (size_t i = 0; i < units.size(); ++i) units[i]->SetPosition(at + around[i]);

    Engine::UI::Canvas& canvas = UI::UICanvas::Instance()->Canvas();
    Engine::UI::Element* panel = screen->View()->Find("BottomPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(screen->abilityDescription, nullptr);
    screen->Show({});
    // Two portrait sizes share the 9:16 shape at different resolutions, one is narrower and one is
    // landscape, so both the height and the width of the view are put under strain.
    const glm::ivec2 sizes[] = {{540, 960}, {1080, 1920}, {390, 844}, {1280, 720}};
    for (const glm::ivec2 size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // The order matters: the canvas is laid out for the new size before the corners of its
        // elements are read, and the frames let the camera adapt before points are projected.
        Engine::Screen::SetSize(size.x, size.y);
        canvas.Layout(glm::vec2(size));
        Frames(60);  // the camera settles
        const auto bottomOf = [](const Engine::UI::Element& e) {
            float y = 1e9f;
            for (const glm::vec2& corner : e.CanvasCorners()) y = std::min(y, corner.y);
            return y;
        };
        const auto topOf = [](const Engine::UI::Element& e) {
            float y = -1e9f;
            for (const glm::vec2& corner : e.CanvasCorners()) y = std::max(y, corner.y);
            return y;
        };
        // The open view: above the panel, below the kind's name and perk (viewport heights, 0 at the bottom).
        const float low = topOf(*panel) / canvas.size().y;
        // Dividing by the canvas height turns canvas units into viewport heights, comparable with
        // the projected points: a panel edge at 600 on a canvas 1920 high is 0.3125.
        const float high = bottomOf(*screen->abilityDescription) / canvas.size().y;
        for (Unit* unit : units) {
            Engine::MeshRenderer* body =
                unit->gameObject().GetComponentInChildren<Gameplay::Units::UnitView>(true)->character.Get();
            ASSERT_NE(body, nullptr);
            // The bounds are refreshed before they are read, so the box matches where the body
            // stands now.
            body->UpdateBounds();
            const Engine::Bounds box = body->bounds();
            // The three low bits of the number choose the maximum or minimum on x, y and z, which
            // visits each corner of the box once: corner 5, binary 101, takes the maximum x, the
            // minimum y and the maximum z.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 point(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                      corner & 4 ? box.max.z : box.min.z);
                const glm::vec3 seen = camera->Camera()->WorldToViewportPoint(point);
                EXPECT_GT(seen.y, low) << "behind the panel: " << unit->gameObject().name();
                EXPECT_LT(seen.y, high) << "under the kind's name and perk: " << unit->gameObject().name();
                EXPECT_GT(seen.x, 0.0f);
                EXPECT_LT(seen.x, 1.0f);
            }
        }
    }
    screen->Hide();
}

TEST_F(SkinsScreenTest, ChoosingASkinOfAnotherShapeShowsTheCrowdInThatShapeUntilTheScreenCloses) {
    screen->Show({});
    Frames(1);
    // Meshes are compared by address, which works because units of the same shape are expected to
    // share the one mesh that CharacterModels holds for it.
    const auto worn = [this] {
        std::vector<const Engine::Mesh*> meshes;
        for (Unit* unit : crowds->LocalPlayerCrowd()->Units())
            meshes.push_back(
                unit->gameObject().GetComponentInChildren<Gameplay::Units::UnitView>(true)->character->mesh.get());
        return meshes;
    };
    // The expected list has one entry for each of the four units SetUp adds, so a single unit left
    // in the old shape makes the comparison fail.
    const auto all = [](const Engine::Mesh* mesh) { return std::vector<const Engine::Mesh*>(4, mesh); };
    const auto model = [](const Skin* skin) {
        return Gameplay::CharacterModels::Get(Gameplay::Units::UnitView::ShapeOf(*skin)).mesh.get();
    };
    // If both skins had the same shape, the later comparisons would pass without the crowd
    // changing at all.
    ASSERT_NE(model(Named("Jade")), model(Named("Crimson"))) << "two skins of the kind in different shapes";
    EXPECT_EQ(worn(), all(model(Named("Crimson"))));
    CellOf(Named("Jade"))->toggle->SetIsOn(true);
    Frames(2);
    EXPECT_EQ(worn(), all(model(Named("Jade")))) << "the preview takes the chosen skin's shape";
    screen->Hide();
    Frames(2);
    EXPECT_EQ(worn(), all(model(Named("Crimson")))) << "closing gives the crowd the worn skin's shape back";
}

TEST_F(SkinsScreenTest, TheSwipesArrowsStepThroughTheKindsAndAnotherKindHidesTheSelectedSkinsUnlockNote) {
    screen->Show({});
    const auto& kinds = catalogue->Kinds();
    CellOf(Named("Jade"))->toggle->SetIsOn(true);  // a locked runner: "Reach rank 2"
    ASSERT_TRUE(Shown(screen->MissionDisplay));
    // The note is kept to check that the same text returns when the screen comes back to Jade's
    // kind.
    const std::string note = screen->missionText->text();
    auto* left = UI::FindElement<Engine::UI::Button>(*screen->View(), "LeftSwipeIndicator");
    auto* right = UI::FindElement<Engine::UI::Button>(*screen->View(), "RightSwipeIndicator");
    ASSERT_NE(left, nullptr) << "the arrows are buttons";
    ASSERT_NE(right, nullptr);

    // The arrow changes only the kind on show. The note belongs to the selected skin, so it is
    // visible only while that skin's kind is the current one.
    Click(*right);
    EXPECT_EQ(screen->CurrentKind(), kinds[1]) << "the right arrow is the next kind";
    EXPECT_FALSE(Shown(screen->MissionDisplay)) << "the runner's note is not shown over the sprinters";
    EXPECT_EQ(screen->SelectedSkin(), Named("Jade")) << "the selection stays";
    Click(*left);
    EXPECT_EQ(screen->CurrentKind(), kinds[0]) << "the left arrow is the previous kind";
    EXPECT_TRUE(Shown(screen->MissionDisplay)) << "back on its kind, the skin's note shows again";
    EXPECT_EQ(screen->missionText->text(), note);
    Click(*left);
    EXPECT_EQ(screen->CurrentKind(), kinds.back()) << "wrapping around";
    EXPECT_FALSE(Shown(screen->MissionDisplay));
}

TEST_F(SkinsScreenTest, EveryUnlockCaptionFitsItsCellInEveryLanguage) {
    Engine::UI::Canvas& canvas = UI::UICanvas::Instance()->Canvas();
    Engine::Screen::SetSize(540, 960);
    canvas.Layout({540, 960});
    screen->Show({});
    for (const Brimlark::LanguageCode language : Brimlark::Localizator::Languages()) {
        Brimlark::Localizator::SetLanguage(language);
        for (const Kind* kind : catalogue->Kinds()) {
            SCOPED_TRACE(kind->Name());
            // The kind is set again after the language changes, and the layout and a frame follow,
            // so captions and cell sizes are current when they are measured.
            screen->SetCurrentKind(kind);
            canvas.Layout({540, 960});
            Frames(1);
            for (UI::SkinButton* cell : screen->CharacterButtons) {
                Engine::UI::Text* caption = cell->infoText;
                ASSERT_NE(caption, nullptr);
                // A cell without a visible caption has nothing to measure and is skipped, while a
                // cell that lacks the text element altogether fails the test.
                if (!caption->activeInHierarchy()) continue;
                SCOPED_TRACE(caption->text());
                const glm::vec2 box = caption->localRect().size;
                Engine::UI::TextLayout layout;
                // The caption is laid out again with its own style and box and the canvas's scale
                // and glyphs, and the resulting extent must not exceed the box in width or height.
                layout.Run(caption->text(), caption->style, box, canvas.scaleFactor(), canvas.glyphs());
                EXPECT_LE(layout.extent().x, box.x);
                EXPECT_LE(layout.extent().y, box.y) << layout.lineCount() << " lines at " << caption->style.fontSize;
            }
        }
    }
    Brimlark::Localizator::SetLanguage(Brimlark::LanguageCode::English);
    screen->Hide();
}

}  // namespace
