#include "ui/scores_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/element.h"
#include "match/crowd_controller.h"
#include "ui/scores_bar_blob.h"
#include "ui/widget_object.h"

namespace UI::Gameplay {

void ScoresBar::BindElements(Engine::UI::Element& view) {
    segmentsArea = view.Find("Segments");
    if (!segmentsArea) segmentsArea = &view;
}

void ScoresBar::Awake() { crowdMaxSize = std::max(1, crowdMaxSizeInitial); }

void ScoresBar::Init(::Gameplay::CrowdController& controller) {
    crowds = Engine::Ref<::Gameplay::CrowdController>(&controller);
    if (!segmentsArea) {
        Engine::Log::Warning("ScoresBar: no segments area, no blobs");
        return;
    }
    ScoresBarBlob* local = nullptr;
    for (::Gameplay::Crowd* crowd : controller.Crowds()) {
        const bool isLocal = crowd->Player() && crowd->Player()->IsLocal;
        const ElementFactory& factory = isLocal ? localPlayerPrefab : playerPrefab;
        Engine::UI::Element* element = factory ? factory(*segmentsArea) : nullptr;
        if (!element) {
            Engine::Log::Warning("ScoresBar: the blob template made nothing");
            continue;
        }
        ScoresBarBlob* blob = CreateWidget<ScoresBarBlob>(gameObject(), "ScoresBarBlob", *element);
        blob->Init(*crowd);
        blobs.push_back(blob);
        if (isLocal) local = blob;
    }
    if (local && local->rect) local->rect->SetAsLastSibling();
}

namespace {

/// The crowd's place by the controller's rating: how many crowds rate before it (equal crowds share a place). Counted
/// here rather than asked of the controller, whose sorted list is kept for the step once read: read before the step's
/// transfers it would give the match's finish an outdated order, and the bar only watches the match.
int PlaceOf(const ::Gameplay::CrowdController& controller, const ::Gameplay::Crowd& crowd) {
    const ::Gameplay::CrowdController::Comparer compare =
        controller.RatingComparer ? controller.RatingComparer : ::Gameplay::CrowdController::ComparerBySize;
    int place = 0;
    for (const ::Gameplay::Crowd* other : controller.Crowds())
        if (other != &crowd && compare(*other, crowd) < 0) ++place;
    return place;
}

}  // namespace

void ScoresBar::FixedUpdate() {
    ::Gameplay::CrowdController* controller = crowds.Get();
    if (!controller) return;
    for (const ScoresBarBlob* blob : blobs)
        if (blob->Crowd) crowdMaxSize = std::max(crowdMaxSize, blob->Crowd->Count());
    const float share = 1.0f / static_cast<float>(crowdMaxSize);
    for (ScoresBarBlob* blob : blobs) {
        if (!blob->Crowd) continue;
        blob->UpdatePosition(share * static_cast<float>(blob->Crowd->Count()), PlaceOf(*controller, *blob->Crowd));
    }
    SeparateBlobs();
}

void ScoresBar::SeparateBlobs() {
    const float width = segmentsArea ? segmentsArea->localRect().size.x : 0;
    if (width <= 0) return;  // never laid out: nothing to measure against
    struct Placed {
        Engine::UI::Element* rect;
        float wanted;  ///< the centre the anchor gives, units from the area's left
        float half;    ///< half the blob's width
        float centre;  ///< where it goes
    };
    std::vector<Placed> row;
    for (ScoresBarBlob* blob : blobs)
        if (blob->Crowd && blob->rect) {
            const float half = blob->rect->rect.sizeDelta.x * blob->rect->rect.scale.x * 0.5f;
            row.push_back({blob->rect, blob->rect->rect.anchorMin.x * width, half, 0});
        }
    std::stable_sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) { return a.wanted < b.wanted; });
    // Left to right, each at least its neighbour's reach away; then back from the right end where the row ran over.
    for (size_t i = 0; i < row.size(); ++i) {
        row[i].centre = std::max(row[i].wanted, row[i].half);
        if (i > 0)
            row[i].centre = std::max(row[i].centre, row[i - 1].centre + row[i - 1].half + kBlobGap + row[i].half);
    }
    for (size_t i = row.size(); i-- > 0;) {
        const float limit =
            i + 1 < row.size() ? row[i + 1].centre - row[i + 1].half - kBlobGap - row[i].half : width - row[i].half;
        row[i].centre = std::min(row[i].centre, limit);
    }
    for (const Placed& blob : row) blob.rect->rect.anchoredPosition.x = blob.centre - blob.wanted;
}

}  // namespace UI::Gameplay
