// The marks over the city: where a leader lands on the screen, the edge arrow of a leader off screen or behind the
// camera, the shrinking badge, and the marks hiding when their leader is taken and at the finish.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/platform/main_loop.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "hud_fixture.h"
#include "match/units_controller.h"
#include "profile/user.h"
#include "ui/ad_banner_strip.h"
#include "ui/layout_factory.h"
#include "ui/player_direction_mark.h"
#include "ui/player_out_of_view_mark.h"
#include "ui/player_team_size_mark.h"
#include "ui/ui_canvas.h"
#include "ui/ui_position_from_3d.h"

namespace {

using UI::Gameplay::HUDMarks;
using UI::Gameplay::PlayerTeamSizeMark;
using UI::Gameplay::UIPositionFrom3D;

constexpr float kPortrait = 0.5625f;

struct PlacementCase {
    const char* what;
    glm::vec3 viewport;
    bool clamp;
    bool inView;
    glm::vec2 anchor;
    float clampDistance;
};

TEST(MarkPlacementTest, OnScreenAlongTheBorderAndBehindTheCamera) {
    const PlacementCase cases[] = {
        {"on screen", {0.3f, 0.6f, 5}, true, true, {0.3f, 0.6f}, 0},
        {"the lower-left corner is on screen", {0, 0, 5}, true, true, {0, 0}, 0},
        {"far above: top edge, beyond the golden radius", {0.5f, 1.5f, 5}, true, false, {0.5f, 1}, 0.381966f},
        {"right, within the radius across the narrow screen", {1.2f, 0.5f, 5}, true, false, {1, 0.5f}, 0},
        {"the top edge itself is off screen", {0.5f, 1.0f, 5}, true, false, {0.5f, 1}, 0},
        {"up-right at 45 degrees: the corner", {1.0f, 1.0f, 5}, true, false, {1, 1}, 0},
        {"left: the left edge's middle", {-1.0f, 0.5f, 5}, true, false, {0, 0.5f}, 0.225716f},
        {"below: the bottom edge's middle", {0.5f, -2.0f, 5}, true, false, {0.5f, 0}, 1.881966f},
        // Mirrored to (-0.2, -0.5): down-left, so the arrow sits on the bottom edge although the raw point is on
        // screen.
        {"behind the camera", {0.2f, 0.5f, -3}, true, false, {0.1111f, 0}, 0.456693f},
        {"off screen, not clamped", {1.5f, 0.5f, 5}, false, false, {1.5f, 0.5f}, 0},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        const UIPositionFrom3D::Placement p = UIPositionFrom3D::Place(c.viewport, kPortrait, c.clamp);
        EXPECT_EQ(p.inView, c.inView);
        EXPECT_NEAR(p.anchor.x, c.anchor.x, 1e-4f);
        EXPECT_NEAR(p.anchor.y, c.anchor.y, 1e-4f);
        EXPECT_NEAR(p.clampDistance, c.clampDistance, 1e-4f);
    }
}

TEST(MarkPlacementTest, TheBadgeShrinksWithTheClampDistance) {
    const std::pair<float, float> cases[] = {{0, 1}, {0.381966f, 0.8618f}, {1, 0.75f}, {1000, 0.5005f}};
    for (const auto& [distance, scale] : cases) EXPECT_NEAR(PlayerTeamSizeMark::ScaleFor(distance), scale, 1e-4f);
}

TEST(MarkPlacementTest, TheHeadingArrowTurnsAsTheCameraSeesTheHeading) {
    // The match camera: behind the leader on the -y side, looking along +y and down; up is -z.
    const glm::vec3 forward = glm::normalize(glm::vec3(0, 1, 1));
    const glm::vec3 up = glm::normalize(glm::vec3(0, 1, -1));
    const glm::quat camera = glm::quat_cast(glm::mat3(glm::cross(up, forward), up, forward));
    // A diagonal on the ground is flattened by the camera's tilt: the ahead part counts cos 45 degrees.
    const std::pair<glm::vec2, float> cases[] = {
        {{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, -90}, {{1, 1}, 35.2644f}};
    for (const auto& [heading, degrees] : cases)
        EXPECT_NEAR(UI::Gameplay::PlayerDirectionMark::ScreenAngle(heading, camera), degrees, 1e-3f)
            << heading.x << ", " << heading.y;
}

class MarksTest : public TestSupport::HudTest {
protected:
    /// A team-size badge's elements, as its layout file has them.
    static Engine::UI::Element* BadgeElements(Engine::UI::Element& parent) {
        auto& badge = parent.Add<Engine::UI::Element>("Badge");
        badge.Add<Engine::UI::Image>("TintCircle");
        badge.Add<Engine::UI::Text>("Size");
        badge.Add<Engine::UI::Text>("Nickname");
        badge.Add<Engine::UI::Image>("Rotate").Add<Engine::UI::Image>("OutOfViewPointer");
        badge.Add<Engine::UI::Element>("InViewStem");
        return &badge;
    }
    HUDMarks* MakeMarks() {
        return MakeWidget<HUDMarks>("HUDMarks", [this](HUDMarks& marks) { marks.BindElements(root); });
    }
    static HUDMarks::PlayerMarkTemplate BadgeTemplate() {
        return HUDMarks::TemplateOf<PlayerTeamSizeMark>("PlayerTeamSizeMark", BadgeElements);
    }
};

TEST_F(MarksTest, ABadgeFollowsItsLeaderOnScreenAndGoesToTheBorderWhenItLeaves) {
    Crowd* bot = AddBotCrowd("Pirate");
    Unit* leader = Fill(*bot, 3, glm::vec2(0, 0));
    Engine::Camera* camera = MakeCamera({0, 0});
    HUDMarks* marks = MakeMarks();
    marks->CreateMarks({BadgeTemplate()}, *leader);
    ASSERT_EQ(marks->Marks().size(), 1u);
    auto* badge = dynamic_cast<PlayerTeamSizeMark*>(marks->Marks()[0].Get());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->gameObject().name().find("PlayerTeamSizeMark"), 0u);
    EXPECT_NE(badge->gameObject().name().find(leader->gameObject().name()), std::string::npos);
    EXPECT_EQ(badge->nickname->text(), "Pirate");

    Frames(1);
    const glm::vec3 seen = camera->WorldToViewportPoint(leader->transform().TransformPoint(badge->offsetLocal));
    EXPECT_TRUE(badge->InView());
    EXPECT_NEAR(badge->rect->rect.anchorMin.x, seen.x, 1e-4f);
    EXPECT_NEAR(badge->rect->rect.anchorMin.y, seen.y, 1e-4f);
    EXPECT_EQ(badge->rect->rect.anchorMax, badge->rect->rect.anchorMin);
    EXPECT_EQ(badge->size->text(), "3");
    EXPECT_FLOAT_EQ(badge->rect->rect.scale.x, 1);
    EXPECT_EQ(badge->rect->rect.anchoredPosition, badge->positionInView);
    EXPECT_TRUE(badge->rect->Find("InViewStem")->active());
    EXPECT_FALSE(badge->rect->Find("OutOfViewPointer")->active());

    // Far ahead of the camera, up the screen and beyond it.
    leader->SetPosition({0, 400});
    Frames(1);
    EXPECT_FALSE(badge->InView());
    EXPECT_NEAR(badge->rect->rect.anchorMin.y, 1, 1e-3f);
    EXPECT_GT(badge->ClampDistance, 0);
    EXPECT_LT(badge->rect->rect.scale.x, 1);
    EXPECT_NEAR(badge->rect->Find("Rotate")->rect.rotation, 90, 1);
    EXPECT_EQ(badge->rect->rect.anchoredPosition, badge->positionOutOfView);
    EXPECT_FALSE(badge->rect->Find("InViewStem")->active());
    EXPECT_TRUE(badge->rect->Find("OutOfViewPointer")->active());
}

TEST_F(MarksTest, AnEdgeArrowForALeaderBehindTheCameraPointsDown) {
    Crowd* bot = AddBotCrowd("Pirate");
    Unit* leader = Fill(*bot, 1, glm::vec2(0, 0));
    MakeCamera({0, 0});
    HUDMarks* marks = MakeMarks();
    const auto arrow =
        HUDMarks::TemplateOf<UI::Gameplay::PlayerOutOfViewMark>("PlayerOutOfViewMark", [](Engine::UI::Element& parent) {
            auto& mark = parent.Add<Engine::UI::Element>("Mark");
            mark.Add<Engine::UI::Image>("Arrow");
            return &mark;
        });
    marks->CreateMarks({arrow}, *leader);
    auto* mark = marks->Marks()[0].Get();
    Frames(1);
    EXPECT_TRUE(mark->InView());
    EXPECT_FALSE(mark->rect->Find("Arrow")->active());

    // Well behind the camera (which stands 7 units back on the -y side): its raw viewport point lies above the
    // screen, mirrored it lies below, so the arrow sits on the bottom edge pointing down.
    leader->SetPosition({0, -60});
    Frames(1);
    const glm::vec3 raw = Engine::Camera::main()->WorldToViewportPoint(leader->transform().position());
    EXPECT_LT(raw.z, 0);
    EXPECT_GT(raw.y, 1);
    EXPECT_FALSE(mark->InView());
    EXPECT_TRUE(mark->rect->Find("Arrow")->active());
    EXPECT_NEAR(mark->rect->rect.anchorMin.y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(mark->rect->rect.rotation, UIPositionFrom3D::AngleFromCenter(mark->rect->rect.anchorMin));
    EXPECT_LT(mark->rect->rect.rotation, -45);
}

TEST_F(MarksTest, MarksHideWhileTheirLeaderIsTakenAndForGoodAtTheFinish) {
    Crowd* bot = AddBotCrowd("Pirate");
    Unit* leader = Fill(*bot, 1);
    Crowd* other = AddBotCrowd("Corsair");
    Fill(*other, 5);
    auto* units = Engine::GameObject::Create("UnitsController")->AddComponent<Gameplay::Units::UnitsController>();
    HUDMarks* marks = MakeMarks();
    marks->Init(*units, nullptr);
    marks->CreateMarks({BadgeTemplate(), BadgeTemplate()}, *leader);
    ASSERT_EQ(marks->Marks().size(), 2u);
    const auto shown = [&] {
        std::vector<bool> active;
        for (const auto& mark : marks->Marks()) active.push_back(mark.Get()->gameObject().activeSelf());
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true}));

    other->Add(leader);  // taken: it follows another leader now
    EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
    bot->Add(leader);  // back in its crowd, and still named its leader
    EXPECT_EQ(shown(), (std::vector<bool>{true, true}));

    gameplay->SetState(Gameplay::GameState::Started);
    gameplay->SetState(Gameplay::GameState::Finished);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
    other->Add(leader);
    bot->Add(leader);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
}

}  // namespace

namespace {

using Engine::UI::Element;

/// The bounding box of an element's last laid-out corners, canvas units.
Engine::UI::UiRect Bounds(const Element& element) {
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec2& corner : element.CanvasCorners()) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low, high - low};
}

bool Overlap(const Engine::UI::UiRect& a, const Engine::UI::UiRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

/// Badges made from the game's own layout in a 1080 x 1920 canvas, so that their places are laid out for real.
class EdgeBadgesTest : public TestSupport::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        canvas = &UI::UICanvas::Instance()->Canvas();
        area = &UI::UICanvas::Instance()->Layer(UI::UILayer::Marks).Add<Element>("Marks");
        area->rect.StretchToParent();
        canvas->Layout({1080, 1920});
        marks = MakeWidget<HUDMarks>("HUDMarks", [this](HUDMarks& m) { m.BindElements(*area); });
    }
    PlayerTeamSizeMark* Badge(Unit& leader) {
        marks->CreateMarks({HUDMarks::TemplateOf<PlayerTeamSizeMark>(
                               "PlayerTeamSizeMark", UI::LayoutFactory("screens/marks/PlayerTeamSizeMark"))},
                           leader);
        return dynamic_cast<PlayerTeamSizeMark*>(marks->Marks().back().Get());
    }
    /// A frame, then the layout the frame's drawing would make.
    void Frame() {
        Frames(1);
        canvas->Layout({1080, 1920});
    }
    Engine::UI::Canvas* canvas = nullptr;
    Element* area = nullptr;
    HUDMarks* marks = nullptr;
};

TEST_F(EdgeBadgesTest, BadgesOffTheSameEdgeStackWithoutOverlapOutOfTheBannerAndTheSteeringZone) {
    MakeCamera({0, 0});
    struct EdgeCase {
        const char* what;
        std::vector<glm::vec2> leaders;
    };
    // Far off to the right at nearly the same bearing; behind the camera, which mirrors them onto the bottom edge
    // around its middle; and both together, meeting in the lower right corner.
    const EdgeCase cases[] = {
        {"right edge", {{300, 10}, {300, 11}, {300, 12}, {300, 14}, {300, 9}}},
        {"bottom edge", {{0, -80}, {2, -80}, {-2, -80}, {4, -81}, {-1, -79}}},
        {"lower right", {{300, -150}, {290, -150}, {200, -200}, {150, -150}, {160, -170}, {300, -160}}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PlayerTeamSizeMark*> badges;
        for (const glm::vec2& at : c.leaders) badges.push_back(Badge(*Fill(*AddBotCrowd("Bot"), 2, at)));
        Frame();
        Frame();
        const Engine::UI::UiRect zone{{324, 168}, {432, 432}};
        for (size_t i = 0; i < badges.size(); ++i) {
            ASSERT_FALSE(badges[i]->InView()) << i;
            const Engine::UI::UiRect plate = Bounds(*badges[i]->rect->Find("TintPlate"));
            EXPECT_GE(plate.min.y, UI::AdBannerStrip::kBandHeight) << i << " is over the banner";
            EXPECT_FALSE(Overlap(plate, zone)) << i << " is in the steering zone";
            EXPECT_GE(plate.min.x, 0) << i;
            EXPECT_LE(plate.max().x, 1080) << i;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(plate, Bounds(*badges[j]->rect->Find("TintPlate")))) << i << " covers " << j;
        }
        for (PlayerTeamSizeMark* badge : badges) badge->gameObject().SetActive(false);
    }
}

TEST_F(EdgeBadgesTest, ABadgeSaysWhetherItsCrowdIsBiggerOrSmallerThanThePlayersAndFollowsTheCounts) {
    MakeCamera({0, 0});
    Crowd* own = crowds->LocalPlayerCrowd();
    Fill(*own, 10, glm::vec2(0, 0));
    Crowd* big = AddBotCrowd("Big");
    Crowd* small = AddBotCrowd("Small");
    Crowd* even = AddBotCrowd("Even");
    PlayerTeamSizeMark* bigBadge = Badge(*Fill(*big, 15, glm::vec2(-3, 5)));
    PlayerTeamSizeMark* smallBadge = Badge(*Fill(*small, 5, glm::vec2(3, 5)));
    PlayerTeamSizeMark* evenBadge = Badge(*Fill(*even, 10, glm::vec2(0, 8)));
    PlayerTeamSizeMark* ownBadge = Badge(*own->Master());
    const auto signs = [](const PlayerTeamSizeMark& badge) {
        const Element* bigger = badge.rect->Find("Bigger");
        const Element* smaller = badge.rect->Find("Smaller");
        return std::string(bigger && bigger->activeInHierarchy() ? "bigger" : "") +
               (smaller && smaller->activeInHierarchy() ? "smaller" : "");
    };
    Frame();
    EXPECT_EQ(signs(*bigBadge), "bigger");
    EXPECT_EQ(signs(*smallBadge), "smaller");
    EXPECT_EQ(signs(*evenBadge), "");
    EXPECT_EQ(signs(*ownBadge), "") << "the player's own badge compares with nothing";

    // The player's crowd grows past all of them.
    for (int i = 0; i < 10; ++i) own->Add(MakeUnit("member"));
    Frame();
    EXPECT_EQ(signs(*bigBadge), "smaller");
    EXPECT_EQ(signs(*smallBadge), "smaller");
    EXPECT_EQ(signs(*evenBadge), "smaller");
}

}  // namespace
