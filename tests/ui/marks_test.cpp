// The marks over the city: where a leader lands on the screen, the edge arrow of a leader off screen or behind the
// camera, the shrinking badge, and the marks hiding when their leader is taken and at the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <glm/vector_relational.hpp>

#include "engine/platform/main_loop.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "hud_fixture.h"
#include "match/units_controller.h"
#include "profile/skin.h"
#include "profile/skins.h"
#include "profile/user.h"
#include "ui/ad_banner_strip.h"
#include "ui/graphic.h"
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

// One input of Place with the placement it must give. The viewport's x and y run from 0 to 1
// across the picture and z is the depth, negative behind the camera. The clamp distance is how far
// the point lies beyond a circle of radius 0.618034 around the centre, and 0 inside it, so a point
// can be off screen and still have a clamp distance of 0.
struct PlacementCase {
    const char* what;
    glm::vec3 viewport;
    bool clamp;
    bool inView;
    glm::vec2 anchor;
    float clampDistance;
};

// The two border cases fix a half-open range: 0 still counts as on screen and 1 no longer does.
// The case behind the camera also fixes how a point is carried to the edge: a straight ray from
// the centre through (-0.2, -0.5) would meet the bottom at x = 0.15, but 0.1111 is expected, so
// replacing the edge mapping with a plain ray intersection fails here.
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
        // The tolerance of 1e-4 below matches the four digits of the rounded anchor 0.1111. The
        // distance behind the camera can be checked by hand: the mirrored offset is (-0.7, -1),
        // its x becomes -0.39375 after the aspect, the length is 1.074727, and less 0.618034 that
        // leaves 0.456693.
        const UIPositionFrom3D::Placement p = UIPositionFrom3D::Place(c.viewport, kPortrait, c.clamp);
        EXPECT_EQ(p.inView, c.inView);
        EXPECT_NEAR(p.anchor.x, c.anchor.x, 1e-4f);
        EXPECT_NEAR(p.anchor.y, c.anchor.y, 1e-4f);
        EXPECT_NEAR(p.clampDistance, c.clampDistance, 1e-4f);
    }
}

TEST(MarkPlacementTest, TheBadgeShrinksWithTheClampDistance) {
    // The pairs fit 0.5 + 0.5 / (1 + distance): 0 gives 1, 1 gives 0.75, and 1000 gives 0.5005.
    // The badge therefore keeps full size up to the radius and never falls to half size, however
    // far its leader is.
    const std::pair<float, float> cases[] = {{0, 1}, {0.381966f, 0.8618f}, {1, 0.75f}, {1000, 0.5005f}};
    for (const auto& [distance, scale] : cases) EXPECT_NEAR(PlayerTeamSizeMark::ScaleFor(distance), scale, 1e-4f);
}

TEST(MarkPlacementTest, TheHeadingArrowTurnsAsTheCameraSeesTheHeading) {
    // The match camera: behind the leader on the -y side, looking along +y and down; up is -z.
    const glm::vec3 forward = glm::normalize(glm::vec3(0, 1, 1));
    const glm::vec3 up = glm::normalize(glm::vec3(0, 1, -1));
    // The columns are right, up and forward. The order of the cross product matters: up x forward
    // gives (1, 0, 0), which makes the matrix a proper rotation. Swapped, it would be a mirror
    // image, which no quaternion can represent, and the left and right headings could not be
    // trusted.
    const glm::quat camera = glm::quat_cast(glm::mat3(glm::cross(up, forward), up, forward));
    // A diagonal on the ground is flattened by the camera's tilt: the ahead part counts cos 45 degrees.
    const std::pair<glm::vec2, float> cases[] = {
        {{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, -90}, {{1, 1}, 35.2644f}};
    // For the diagonal the screen sees 1 to the right and 0.7071 up, and atan(0.7071 / 1) is
    // 35.2644 degrees. The angles are counter-clockwise from screen right, and a heading to the
    // left must come out as 180, not -180.
    for (const auto& [heading, degrees] : cases)
        EXPECT_NEAR(UI::Gameplay::PlayerDirectionMark::ScreenAngle(heading, camera), degrees, 1e-3f)
            << heading.x << ", " << heading.y;
}

class MarksTest : public TestSupport::HudTest {
protected:
    /// A team-size badge's elements, as its layout file has them.
    static Engine::UI::Element* BadgeElements(Engine::UI::Element& parent) {
        // A hand-built tree with just the names these tests and the badge look up. The pointer
        // hangs under Rotate so that turning the parent swings it around the badge. The returned
        // element is the root of the mark, and the parent keeps ownership of it.
        auto& badge = parent.Add<Engine::UI::Element>("Badge");
        badge.Add<Engine::UI::Image>("TintCircle");
        badge.Add<Engine::UI::Text>("Size");
        badge.Add<Engine::UI::Text>("Nickname");
        badge.Add<Engine::UI::Image>("Rotate").Add<Engine::UI::Image>("OutOfViewPointer");
        badge.Add<Engine::UI::Element>("InViewStem");
        return &badge;
    }
    HUDMarks* MakeMarks() {
        // The marks are bound to the fixture's root inside the setup callback, so the widget
        // already has its place in the element tree when the caller gets it and calls CreateMarks.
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
    // A result of 0 means that the object's name begins with the template's name, while the next
    // check only asks for the leader's name somewhere in it. Together they let a mark be told
    // apart by kind and by leader.
    EXPECT_EQ(badge->gameObject().name().find("PlayerTeamSizeMark"), 0u);
    EXPECT_NE(badge->gameObject().name().find(leader->gameObject().name()), std::string::npos);
    EXPECT_EQ(badge->nickname->text(), "Pirate");

    // Creating the mark is not enough to check its place: the position, count and scale are read
    // only after a frame has updated them.
    Frames(1);
    // The expected place is worked out independently of the badge: its local offset goes through
    // the leader's transform first and then through the camera, so a turned or scaled leader
    // carries the point with it.
    const glm::vec3 seen = camera->WorldToViewportPoint(leader->transform().TransformPoint(badge->offsetLocal));
    EXPECT_TRUE(badge->InView());
    EXPECT_NEAR(badge->rect->rect.anchorMin.x, seen.x, 1e-4f);
    EXPECT_NEAR(badge->rect->rect.anchorMin.y, seen.y, 1e-4f);
    // Equal anchors pin the badge to a single point. If they differed, the element would stretch
    // with its parent instead of keeping its own size.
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
    // The distance and the scale are checked together since one drives the other: any distance
    // above 0 gives a scale below 1. The rotation of about 90 degrees means the pointer is turned
    // straight up, towards the leader beyond the top edge.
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
    // The state in view is checked first, so that the later checks prove a change: the same mark
    // must switch its arrow on when the leader moves, rather than have it on from the start.
    EXPECT_TRUE(mark->InView());
    EXPECT_FALSE(mark->rect->Find("Arrow")->active());

    // Well behind the camera (which stands 7 units back on the -y side): its raw viewport point lies above the
    // screen, mirrored it lies below, so the arrow sits on the bottom edge pointing down.
    leader->SetPosition({0, -60});
    Frames(1);
    const glm::vec3 raw = Engine::Camera::main()->WorldToViewportPoint(leader->transform().position());
    // These two checks guard the setup. Only a negative depth together with a raw point above the
    // screen shows that the mirroring happens; without it the arrow would land on the top edge.
    EXPECT_LT(raw.z, 0);
    EXPECT_GT(raw.y, 1);
    EXPECT_FALSE(mark->InView());
    EXPECT_TRUE(mark->rect->Find("Arrow")->active());
    EXPECT_NEAR(mark->rect->rect.anchorMin.y, 0, 1e-3f);
    // Here the whole mark turns, unlike the badge, which turns only its Rotate child. An angle
    // below -45 lies past the lower right corner, on the side of the bottom edge.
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
    // The marks need the units controller before the crowds change, since the hiding and showing
    // below follow from units moving between crowds.
    marks->Init(*units, nullptr);
    marks->CreateMarks({BadgeTemplate(), BadgeTemplate()}, *leader);
    ASSERT_EQ(marks->Marks().size(), 2u);
    // Reads each mark's own active flag anew on every call, in the order of the marks. No frames
    // are run between the steps, so a mark has to hide or show within the call that changes the
    // crowd or the game state.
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
    // The same pair of moves brought the marks back before the finish. Repeating it shows that the
    // finish wins over a leader's return, so the handler for returning units must not simply
    // switch the marks on.
    other->Add(leader);
    bot->Add(leader);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
}

}  // namespace

namespace {

using Engine::UI::Element;

/// The bounding box of an element's last laid-out corners, canvas units.
Engine::UI::UiRect Bounds(const Element& element) {
    // The starting values lie far outside any canvas and the wrong way round, so the first corner
    // replaces both. Taking all corners keeps the box right for turned elements too. The corners
    // date from the last layout, so a moved element needs a new layout before this is called.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec2& corner : element.CanvasCorners()) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low, high - low};
}

bool Overlap(const Engine::UI::UiRect& a, const Engine::UI::UiRect& b) {
    // The comparisons are strict, so boxes that only share an edge do not overlap: a box ending at
    // x = 100 and one starting at 100 may stand side by side.
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

/// Badges made from the game's own layout in a 1080 x 1920 canvas, so that their places are laid out for real.
class EdgeBadgesTest : public TestSupport::HudTest {
protected:
    // The headless main loop is installed before the canvas is used, and the Marks element is
    // stretched and laid out before the widget is bound to it, so the marks start with an area of
    // real size.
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
        // Each call adds one mark to the same widget, and the one just made is taken from the end
        // of the list. This relies on new marks being appended. The result is null if the last
        // mark is not a team-size badge.
        marks->CreateMarks({HUDMarks::TemplateOf<PlayerTeamSizeMark>(
                               "PlayerTeamSizeMark", UI::LayoutFactory("screens/marks/PlayerTeamSizeMark"))},
                           leader);
        return dynamic_cast<PlayerTeamSizeMark*>(marks->Marks().back().Get());
    }
    /// A frame, then the layout the frame's drawing would make.
    void Frame() {
        Frames(1);
        // The order matters: the frame changes anchors and offsets, and only the layout turns them
        // into the corners that Bounds reads. Without it the checks would see the places of the
        // frame before.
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
        // The second frame runs with the badges already laid out by the first one, so the places
        // are checked after they have had a chance to settle rather than straight after creation.
        Frame();
        Frame();
        // The steering zone as a lower corner and a size, so it spans x from 324 to 756 and y from
        // 168 to 600, centred on the 1080 wide canvas.
        const Engine::UI::UiRect zone{{324, 168}, {432, 432}};
        for (size_t i = 0; i < badges.size(); ++i) {
            ASSERT_FALSE(badges[i]->InView()) << i;
            const Engine::UI::UiRect plate = Bounds(*badges[i]->rect->Find("TintPlate"));
            EXPECT_GE(plate.min.y, UI::AdBannerStrip::kBandHeight) << i << " is over the banner";
            EXPECT_FALSE(Overlap(plate, zone)) << i << " is in the steering zone";
            EXPECT_GE(plate.min.x, 0) << i;
            EXPECT_LE(plate.max().x, 1080) << i;
            // Comparing only with earlier badges covers each pair once, as overlapping is
            // symmetric.
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(plate, Bounds(*badges[j]->rect->Find("TintPlate")))) << i << " covers " << j;
        }
        // The widget and its marks live on through all cases. Left active, these badges would take
        // up room on the edges and push aside those of the next case.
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
    // Joins the signs that show, so a badge with both on gives "biggersmaller" and fails every
    // comparison. A missing sign element counts as hidden, and so does one under a hidden parent.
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

namespace {

using Engine::UI::Element;
using Engine::UI::UiRect;

/// Whether two rectangles share more than a sliver of a canvas unit each way.
bool Covers(const UiRect& a, const UiRect& b) {
    // The corners of the shared area; where the boxes are apart, a difference is negative and
    // fails the test. Half a unit is forgiven for rounding: boxes 0 to 100 and 99.7 to 200 share
    // 0.3 and do not count as covering.
    const glm::vec2 low = glm::max(a.min, b.min), high = glm::min(a.max(), b.max());
    return high.x - low.x > 0.5f && high.y - low.y > 0.5f;
}

/// Where a text's letters are drawn, canvas units; empty when it shows none.
UiRect LettersOf(Engine::UI::Text& text, Engine::UI::Canvas& canvas) {
    if (!text.activeInHierarchy() || text.text().empty()) return {};
    Engine::UI::TextLayout layout;
    const UiRect& rect = text.localRect();
    // Runs a layout of its own with the text's style, its box and the canvas's scale, because the
    // element's box can be far larger than the letters in it. Using the box would report
    // collisions where nothing is drawn.
    layout.Run(text.text(), text.style, rect.size, canvas.scaleFactor(), canvas.glyphs());
    glm::vec2 low(1e9f), high(-1e9f);
    for (const Engine::UI::PlacedGlyph& glyph : layout.glyphs())
        for (const glm::vec2 corner : {glyph.min, glyph.min + glyph.size}) {
            // Glyph corners are relative to the text's box, so the box's lower corner is added
            // before the transform to the canvas. The third component of 1 makes the matrix apply
            // its translation as well.
            const glm::vec2 at = glm::vec2(text.toCanvas() * glm::vec3(rect.min + corner, 1));
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
    // With no glyphs placed, low and high still hold their starting values and the difference
    // would be a huge negative size. An empty rectangle is returned instead, which callers
    // recognise by a width of 0.
    return high.x > low.x ? UiRect{low, high - low} : UiRect{};
}

struct ScreenSize {
    const char* name;
    int width, height;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter in its messages; otherwise it would print the raw bytes of the struct.
void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.name; }

/// Badges of the game's own layout over leaders on screen, under a HUD of the game's shapes, at a screen size.
class OnScreenBadgesTest : public TestSupport::HudTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        // The size is set before the canvas is laid out and the camera is made, so that both work
        // with the shape of the screen under test.
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        canvas = &UI::UICanvas::Instance()->Canvas();
        Element& layer = UI::UICanvas::Instance()->Layer(UI::UILayer::Marks);
        area = &layer.Add<Element>("Marks");
        area->rect.StretchToParent();
        // The match screen's scores bar, timer, kills counter and ability button with its label underneath.
        const auto part = [&](const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) -> Element& {
            auto& element = layer.Add<Engine::UI::Image>(name);
            element.rect.anchorMin = element.rect.anchorMax = anchor;
            // With the pivot equal to the anchor, the position is the gap between matching corners
            // or edges. The ability button's right edge is 50 units in from the canvas's right
            // edge and its bottom is 200 up; the scores bar reaches from 60 to 144 below the top,
            // leaving 16 units to the timer at 160.
            element.rect.pivot = anchor;
            element.rect.anchoredPosition = position;
            element.rect.sizeDelta = size;
            // The list borrows the elements, which the layer owns. It serves both as the obstacles
            // handed to the marks and as the boxes the test checks against.
            hud.push_back(&element);
            return element;
        };
        part("ScoresBar", {0.5f, 1}, {0, -60}, {1000, 84});
        part("Timer", {0.5f, 1}, {0, -160}, {260, 112});
        part("KillsCount", {0, 1}, {48, -168}, {230, 96});
        Element& button = part("AbilityButton", {1, 0}, {-50, 200}, {240, 240});
        // The label hangs from the button's bottom edge: its top is 4 units above that edge and
        // its box is 300 wide against the button's 240. It is not put in the HUD list, so the
        // marks can reach it only as a child of the button, and the test checks its letters
        // separately.
        auto& label = button.Add<Engine::UI::Text>("Label");
        label.SetText("Power");
        label.style.fontSize = 32;
        label.rect.anchorMin = label.rect.anchorMax = {0.5f, 0};
        label.rect.pivot = {0.5f, 1};
        label.rect.anchoredPosition = {0, 4};
        label.rect.sizeDelta = {300, 56};
        hudLabel = &label;
        Layout();
        marks = MakeWidget<HUDMarks>("HUDMarks", [this](HUDMarks& m) {
            m.BindElements(*area);
            m.hudElements = hud;
        });
        camera = MakeCamera({0, 0});
    }
    void Layout() { canvas->Layout({GetParam().width, GetParam().height}); }
    PlayerTeamSizeMark* Badge(Unit& leader) {
        marks->CreateMarks({HUDMarks::TemplateOf<PlayerTeamSizeMark>(
                               "PlayerTeamSizeMark", UI::LayoutFactory("screens/marks/PlayerTeamSizeMark"))},
                           leader);
        return dynamic_cast<PlayerTeamSizeMark*>(marks->Marks().back().Get());
    }
    /// The ground point whose badge point shows nearest `viewport` on the camera's picture.
    glm::vec2 GroundUnder(glm::vec2 viewport) const {
        // Searches a grid of 321 by 361 ground points and keeps the nearest, which avoids
        // inverting the camera's projection. The height of -1.5 is above the ground, since up is
        // -z. The answer is exact only to the grid's step of a quarter unit, so leaders land near
        // the wanted viewport point, not precisely on it.
        glm::vec2 best(0);
        float bestDistance = INFINITY;
        for (float x = -40; x <= 40; x += 0.25f)
            for (float y = -10; y <= 80; y += 0.25f) {
                const glm::vec3 seen = camera->WorldToViewportPoint(glm::vec3(x, y, -1.5f));
                // Points behind the camera project mirrored and could look like a perfect match,
                // so they are passed over.
                if (seen.z <= 0) continue;
                if (const float d = glm::length(glm::vec2(seen) - viewport); d < bestDistance) {
                    bestDistance = d;
                    best = {x, y};
                }
            }
        return best;
    }
    Engine::UI::Canvas* canvas = nullptr;
    Element* area = nullptr;
    std::vector<Element*> hud;
    Engine::UI::Text* hudLabel = nullptr;
    HUDMarks* marks = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_P(OnScreenBadgesTest, BadgesOfCloseCrowdsStackClearOfEachOtherAndTheHudWithTheirStemsOnTheirLeaders) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> viewport;  // where each leader's badge point shows
    };
    const Case cases[] = {
        {"two leaders at the same point", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"three crowds standing close", {{0.4f, 0.45f}, {0.42f, 0.46f}, {0.41f, 0.44f}}},
        {"near the ability button", {{0.88f, 0.12f}, {0.9f, 0.14f}}},
        {"near the timer", {{0.5f, 0.9f}, {0.52f, 0.9f}}},
        {"near the kills counter and the scores bar", {{0.1f, 0.93f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PlayerTeamSizeMark*> badges;
        std::vector<Unit*> leaders;
        for (const glm::vec2& at : c.viewport) {
            // Each leader gets its own crowd of 2, even where two share a viewport point. Equal
            // points give the same ground point, so the first case starts with badges exactly on
            // top of each other and nothing but the stacking can part them.
            leaders.push_back(Fill(*AddBotCrowd("Wanderer"), 2, GroundUnder(at)));
            badges.push_back(Badge(*leaders.back()));
        }
        // Each frame after the first works from the layout of the one before, so the stack gets
        // three rounds to settle before it is measured.
        for (int i = 0; i < 3; ++i) {
            Frames(1);
            Layout();
        }
        std::vector<UiRect> hudBoxes;
        for (const Element* part : hud) hudBoxes.push_back(Bounds(*part));
        hudBoxes.push_back(LettersOf(*hudLabel, *canvas));
        // A badge is checked as three separate boxes, not as one around them all, so empty space
        // between the body and the letters may overlap a neighbour. Hidden or empty texts give a
        // box of width 0 and are skipped below.
        const auto seen = [&](PlayerTeamSizeMark& badge) {
            return std::vector<UiRect>{Bounds(*badge.body), LettersOf(*badge.size, *canvas),
                                       LettersOf(*badge.nickname, *canvas)};
        };
        for (size_t i = 0; i < badges.size(); ++i) {
            ASSERT_TRUE(badges[i]->InView()) << i;
            for (const UiRect& part : seen(*badges[i])) {
                if (part.size.x <= 0) continue;
                for (size_t h = 0; h < hudBoxes.size(); ++h)
                    EXPECT_FALSE(Covers(part, hudBoxes[h])) << "badge " << i << " is over the HUD's part " << h;
                for (size_t j = 0; j < i; ++j)
                    for (const UiRect& other : seen(*badges[j]))
                        EXPECT_FALSE(other.size.x > 0 && Covers(part, other)) << "badge " << i << " covers " << j;
            }
            // The stem reaches from the body to the leader's point (where the badge stands when nothing is near).
            const glm::vec2 leader = badges[i]->rect->rect.anchorMin * canvas->size();
            const UiRect body = Bounds(*badges[i]->body);
            const glm::vec2 bodyCentre = body.min + body.size * 0.5f;
            // A stem is demanded only when the leader's point lies beyond the body's edge by more
            // than the shortest stem. Nearer than that there is no room for one, and the checks
            // are left out.
            if (std::abs(leader.y - bodyCentre.y) > body.size.y * 0.5f + PlayerTeamSizeMark::kStemShortest) {
                ASSERT_TRUE(badges[i]->stem->activeInHierarchy()) << i;
                const UiRect stem = Bounds(*badges[i]->stem);
                // Canvas y grows upwards, so for a leader below the body the stem's lower end must
                // meet it, and for one above the upper end, within one unit. Sideways, the stem's
                // middle may stray from the leader by up to half the body's width.
                EXPECT_NEAR(leader.y < bodyCentre.y ? stem.min.y : stem.max().y, leader.y, 1) << i;
                EXPECT_NEAR(stem.min.x + stem.size.x * 0.5f, leader.x, body.size.x * 0.5f) << i;
            }
        }
        for (PlayerTeamSizeMark* badge : badges) badge->gameObject().SetActive(false);
    }
}

// The whole test runs once per size, with a landscape screen among the portrait ones. The size's
// name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, OnScreenBadgesTest,
                         testing::Values(ScreenSize{"540x960", 540, 960}, ScreenSize{"1080x1920", 1080, 1920},
                                         ScreenSize{"1170x2532", 1170, 2532}, ScreenSize{"1280x720", 1280, 720}),
                         [](const testing::TestParamInfo<ScreenSize>& param) { return std::string(param.param.name); });

/// The relative luminance of a colour (its alpha left out).
float Luminance(glm::vec4 color) {
    // Undoes the sRGB curve before weighting, since the weights hold for linear light only. A
    // channel of 0.5 becomes about 0.214, not 0.5. The weights add up to 1, so white has a
    // luminance of 1.
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

/// How far apart two colours read, from 1 (the same) to 21 (black on white).
float Contrast(glm::vec4 a, glm::vec4 b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter, and the added
    // 0.05 keeps black from dividing by zero. Mid grey on white gives 1.05 / 0.264, about 4.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

/// The images of `root` that show, in the order they are drawn.
void ShownImages(Element& root, std::vector<Engine::UI::Image*>& out) {
    // A hidden element cuts off its whole subtree. Parents are listed before their children and
    // siblings in order, so later entries are drawn over earlier ones. Only the flags from the
    // given root downwards are looked at, not those of its ancestors.
    if (!root.active()) return;
    if (auto* image = dynamic_cast<Engine::UI::Image*>(&root)) out.push_back(image);
    for (size_t i = 0; i < root.childCount(); ++i) ShownImages(root.child(i), out);
}

TEST_F(EdgeBadgesTest, TheBiggerOrSmallerSignReadsOnTheBadgeOfEverySkinColour) {
    MakeCamera({0, 0});
    PlayerTeamSizeMark* badge = Badge(*Fill(*AddBotCrowd("Bot"), 2, glm::vec2(0, 5)));
    const std::vector<const Data::Skins::Skin*>& skins = Data::Skins::Skins::Instance()->AllSkins();
    ASSERT_FALSE(skins.empty());
    for (const char* signName : {"Bigger", "Smaller"}) {
        SCOPED_TRACE(signName);
        // The signs are switched by hand and only layouts follow, no frames, so the badge's own
        // comparison of crowd sizes cannot change them back during the loop over the skins.
        badge->biggerThanPlayer->SetActive(std::string(signName) == "Bigger");
        badge->smallerThanPlayer->SetActive(std::string(signName) == "Smaller");
        // The sign is the last image drawn of its element; what shows right behind its middle is its backdrop.
        std::vector<Engine::UI::Image*> signImages;
        ShownImages(*badge->rect->Find(signName), signImages);
        ASSERT_FALSE(signImages.empty());
        const Engine::UI::Image* sign = signImages.back();
        for (const Data::Skins::Skin* skin : skins) {
            SCOPED_TRACE(skin->Name());
            for (Element* graphic : badge->graphics) UI::SetGraphicColor(*graphic, skin->Color());
            // The layout refreshes the corners after the signs were switched, as Bounds would
            // otherwise measure a sign from an earlier state.
            canvas->Layout({1080, 1920});
            const UiRect signBox = Bounds(*sign);
            const glm::vec2 middle = signBox.min + signBox.size * 0.5f;
            std::vector<Engine::UI::Image*> drawn;
            ShownImages(*badge->rect, drawn);
            const Engine::UI::Image* backdrop = nullptr;
            for (const Engine::UI::Image* image : drawn) {
                // The walk follows the drawing order and stops at the sign, so the last image that
                // holds its middle is the topmost one beneath it. Images drawn after the sign
                // cannot be its backdrop.
                if (image == sign) break;
                const UiRect box = Bounds(*image);
                if (glm::all(glm::greaterThan(middle, box.min)) && glm::all(glm::lessThan(middle, box.max())))
                    backdrop = image;
            }
            ASSERT_NE(backdrop, nullptr);
            EXPECT_GE(Contrast(sign->color, backdrop->color), 3.0f) << "behind the sign: " << backdrop->name;
        }
    }
}

}  // namespace
