// The scores bar: each crowd's blob heads for its size over the largest size seen, labelled with its place, the local
// crowd's blob over the others; and the kills counter.
#include <gtest/gtest.h>

#include <vector>

#include <glm/common.hpp>

#include "engine/platform/main_loop.h"
#include "engine/ui/canvas.h"
#include "hud_fixture.h"
#include "profile/user.h"
#include "profile/user_statistics.h"
#include "profile/users.h"
#include "ui/kills_count.h"
#include "ui/scores_bar.h"
#include "ui/scores_bar_blob.h"
#include "ui/ui_canvas.h"

namespace {

using UI::Gameplay::ScoresBar;
using UI::Gameplay::ScoresBarBlob;

// Checks where the scores bar sends each crowd's blob, which place it shows, and how the kills
// counter follows the user's statistics. A test fills its crowds, builds the widget and calls
// Init, which makes one blob per crowd; physics steps then move the blobs' anchors. A single step
// is enough where a test reads a blob's target from its first movement, while the overlap test
// runs many frames so that the blobs settle. That test also uses the UI canvas and lays it out
// itself, because it compares real corners.
class ScoresBarTest : public TestSupport::HudTest {
protected:
    // Both anchors start as the same point, on the left edge at half height, so changing the
    // anchor alone moves the whole blob along the bar.
    static Engine::UI::Element* Blob(Engine::UI::Element& parent, const char* name) {
        auto& blob = parent.Add<Engine::UI::Element>(name);
        blob.rect.anchorMin = blob.rect.anchorMax = {0, 0.5f};
        blob.Add<Engine::UI::Image>("Graphic");
        blob.Add<Engine::UI::Text>("Place");
        return &blob;
    }
    /// A blob `size` units wide whose place number fills it, as the game's blob layouts have it.
    static Engine::UI::Element* SizedBlob(Engine::UI::Element& parent, const char* name, float size) {
        auto& blob = parent.Add<Engine::UI::Element>(name);
        blob.rect.anchorMin = blob.rect.anchorMax = {0, 0.5f};
        blob.rect.sizeDelta = {size, size};
        blob.Add<Engine::UI::Image>("Graphic").rect.StretchToParent();
        blob.Add<Engine::UI::Text>("Place").rect.StretchToParent();
        return &blob;
    }
    /// The bounding box of an element's last laid-out corners, canvas units.
    static Engine::UI::UiRect CanvasBounds(const Engine::UI::Element& element) {
        // The box starts inside out, with its low corner far above any canvas coordinate and its
        // high corner far below, so the first corner replaces both. The corners date from the last
        // Layout, so call that after anything has moved.
        glm::vec2 low(1e9f), high(-1e9f);
        for (const glm::vec2& corner : element.CanvasCorners()) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        return {low, high - low};
    }
    ScoresBar* MakeBar() {
        auto& segments = root.Add<Engine::UI::Element>("Segments");
        // The prefabs capture nothing, so the bar can still call them after this function has
        // returned. Their names, "bot" and "local", let a test tell which prefab a blob came from.
        return MakeWidget<ScoresBar>("ScoresBar", [&](ScoresBar& bar) {
            bar.BindElements(root);
            bar.playerPrefab = [](Engine::UI::Element& parent) { return Blob(parent, "bot"); };
            bar.localPlayerPrefab = [](Engine::UI::Element& parent) { return Blob(parent, "local"); };
            EXPECT_EQ(bar.segmentsArea, &segments);
        });
    }
    /// Where the blob heads: after one physics step of 0.02 s its anchor has covered 0.02 of the way from 0.
    static float Target(const ScoresBarBlob& blob) { return blob.rect->rect.anchorMin.x / 0.02f; }
};

TEST_F(ScoresBarTest, BlobsHeadForTheirShareOfTheLargestSizeSeenWithTheirPlaces) {
    Fill(*crowds->LocalPlayerCrowd(), 4);
    Fill(*AddBotCrowd("a"), 12);
    Fill(*AddBotCrowd("b"), 30);
    ScoresBar* bar = MakeBar();
    bar->Init(*crowds);
    ASSERT_EQ(bar->blobs.size(), 3u);
    Steps(1);
    // The blobs come in the order of the crowds: local, a, b. With 30 as the largest size the
    // shares are 0.133, 0.4 and 1, so one step leaves the anchors near 0.0027, 0.008 and 0.02.
    // Places count down from the largest crowd, which makes the local crowd third.
    const std::vector<float> expected{4 / 30.0f, 12 / 30.0f, 1};
    const std::vector<std::string> places{"3", "2", "1"};
    for (size_t i = 0; i < bar->blobs.size(); ++i) {
        const ScoresBarBlob& blob = *bar->blobs[i];
        EXPECT_NEAR(Target(blob), expected[i], 1e-3f) << i;
        EXPECT_FLOAT_EQ(blob.rect->rect.anchorMin.y, 0.5f);
        // The two anchors must move together; if they parted, the blob would stretch instead of
        // moving.
        EXPECT_EQ(blob.rect->rect.anchorMax, blob.rect->rect.anchorMin);
        EXPECT_EQ(blob.place->text(), places[i]) << i;
    }
    EXPECT_EQ(bar->crowdMaxSize, 30);
    // The local blob was made first and drawn last.
    const Engine::UI::Element& segments = *bar->segmentsArea;
    EXPECT_EQ(segments.child(segments.childCount() - 1).name, "local");
    EXPECT_EQ(bar->blobs[0]->rect->name, "local");
}

TEST_F(ScoresBarTest, TheLargestSizeSeenNeverShrinks) {
    Crowd* local = crowds->LocalPlayerCrowd();
    Fill(*local, 50);
    ScoresBar* bar = MakeBar();
    bar->Init(*crowds);
    Steps(1);
    EXPECT_EQ(bar->crowdMaxSize, 50);
    while (local->Count() > 20) local->Remove(AMember(*local));
    const float before = bar->blobs[0]->rect->rect.anchorMin.x;
    Steps(1);
    EXPECT_EQ(bar->crowdMaxSize, 50);
    // The target is now 20 / 50 = 0.4, and the step covers 0.02 of what is left: from 0.02 to 0.02
    // + 0.38 * 0.02 = 0.0276. Were the maximum to shrink to 20, the target would stay at 1.
    EXPECT_NEAR(bar->blobs[0]->rect->rect.anchorMin.x, before + (0.4f - before) * 0.02f, 1e-5f);
}

TEST_F(ScoresBarTest, BelowTheInitialMaximumTheInitialMaximumCounts) {
    Fill(*crowds->LocalPlayerCrowd(), 4);
    ScoresBar* bar = MakeBar();
    bar->Init(*crowds);
    Steps(1);
    EXPECT_EQ(bar->crowdMaxSize, 10);
    // The largest crowd has 4 members, but the maximum starts at 10, so the share is 4 / 10 and
    // not 1.
    EXPECT_NEAR(Target(*bar->blobs[0]), 0.4f, 1e-3f);
}

TEST_F(ScoresBarTest, NoBlobsPlaceNumberCoversAnothersWhateverTheSizes) {
    Engine::MainLoop::InstallHeadless();
    Engine::UI::Canvas& canvas = UI::UICanvas::Instance()->Canvas();
    struct SizesCase {
        const char* what;
        std::vector<int> sizes;  // the local crowd's first
    };
    // Equal and nearly equal sizes are the hard cases, since by share alone their blobs would head
    // for the same or almost the same point.
    const SizesCase cases[] = {
        {"equal", {12, 12, 12, 12}},
        {"nearly equal", {151, 150, 149, 43, 42}},
        {"far apart", {2, 40, 90, 300}},
        {"many", {30, 31, 29, 30, 32, 28, 30, 31, 5, 6, 5, 90, 91, 89, 90}},
    };
    for (const SizesCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::UI::Element& bar =
            UI::UICanvas::Instance()->Layer(UI::UILayer::Screens).Add<Engine::UI::Element>("Bar");
        bar.rect.PinTo({0.5f, 1}, {0, -60}, {1000, 84});
        Engine::UI::Element& segments = bar.Add<Engine::UI::Element>("Segments");
        segments.rect.StretchToParent();
        canvas.Layout({1080, 1920});
        Gameplay::CrowdController* controller =
            Engine::GameObject::Create("Crowds")->AddComponent<Gameplay::CrowdController>();
        controller->Init(*players);
        // Init has already made the local crowd at index 0, so only later sizes need a bot. Each
        // bot is added just before its crowd is filled, which keeps Crowds()[i] in step with
        // sizes[i]. The fixture's vectors own the users and players, because the list passes on
        // plain pointers.
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            if (i > 0) {
                botUsers.push_back(std::make_unique<Data::UserSimple>("bot", nullptr, Data::Users::Instance()));
                bots.push_back(std::make_unique<Player>(Player{false, botUsers.back().get()}));
                const Player* list[] = {bots.back().get()};
                controller->AddNonLocalCrowds(list);
            }
            Fill(*controller->Crowds()[i], c.sizes[i]);
        }
        auto* scores = MakeWidget<ScoresBar>("ScoresBar", [&](ScoresBar& b) {
            b.BindElements(bar);
            b.playerPrefab = [](Engine::UI::Element& parent) { return SizedBlob(parent, "bot", 56); };
            b.localPlayerPrefab = [](Engine::UI::Element& parent) { return SizedBlob(parent, "local", 84); };
        });
        scores->Init(*controller);
        ASSERT_EQ(scores->blobs.size(), c.sizes.size());
        // Long enough for every blob to have reached its share.
        for (int i = 0; i < 600; ++i) Engine::Runtime::Frame(0.02f);
        // The corners read below belong to the last layout, so without this second pass they would
        // miss the movement of the 600 frames.
        canvas.Layout({1080, 1920});
        for (size_t i = 0; i < scores->blobs.size(); ++i) {
            const Engine::UI::UiRect number = CanvasBounds(*scores->blobs[i]->place);
            for (size_t j = 0; j < i; ++j) {
                const Engine::UI::UiRect other = CanvasBounds(*scores->blobs[j]->place);
                // Two boxes overlap only if they do so on both axes; the comparisons are strict,
                // so numbers that merely touch edges pass.
                EXPECT_FALSE(number.min.x < other.max().x && other.min.x < number.max().x &&
                             number.min.y < other.max().y && other.min.y < number.max().y)
                    << "the place of " << c.sizes[i] << " covers the place of " << c.sizes[j];
            }
        }
        scores->gameObject().SetActive(false);
        bar.SetActive(false);
    }
}

TEST_F(ScoresBarTest, TheKillsCounterShowsZeroAfterInitAndCountsKillEvents) {
    auto& count = root.Add<Engine::UI::Text>("Count");
    auto* kills =
        MakeWidget<UI::Gameplay::KillsCount>("KillsCount", [&](UI::Gameplay::KillsCount& k) { k.BindElements(root); });
    // The count is -1 until Init, a value that no number of kills can have.
    EXPECT_EQ(kills->killsCount, -1);
    kills->Init();
    EXPECT_EQ(count.text(), "0");
    auto& statistics = Data::Users::Instance()->Local()->Statistics();
    statistics.Log(Data::Statistics::UserStat::Kill, 1);
    // An event of another kind between the two kills must leave the counter alone: the text ends
    // at 2, not 3.
    statistics.Log(Data::Statistics::UserStat::MobTaken, 1);
    statistics.Log(Data::Statistics::UserStat::Kill, 1);
    EXPECT_EQ(count.text(), "2");
}

}  // namespace
