#pragma once
// ScoresBar: every crowd of the match as a blob on one horizontal bar, placed by its size relative to the largest
// size seen in the match and labelled with its place; the local crowd's blob is drawn over the others. Blobs of
// nearly the same share are pushed apart along the bar, just far enough that no blob (and no place number) covers
// another, keeping their order; the bar holds all fifteen crowds' blobs side by side.
//
// Elements: "Segments" (the blobs' parent; their anchors are fractions of it), else the widget's own element.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "ui/element_factory.h"

namespace Engine::UI {
class Element;
}
namespace Gameplay {
class CrowdController;
}

namespace UI::Gameplay {

class ScoresBarBlob;

class ScoresBar : public Engine::Component {
public:
    /// Makes a bot crowd's blob / the local crowd's blob under the segments area.
    ElementFactory playerPrefab;
    ElementFactory localPlayerPrefab;
    /// The parent of the blobs.
    Engine::UI::Element* segmentsArea = nullptr;
    /// Where crowdMaxSize starts, at least 1 (default 10).
    int crowdMaxSizeInitial = 10;
    /// One per crowd, in the crowds' order at Init.
    std::vector<ScoresBarBlob*> blobs;
    /// The largest crowd size seen so far in this match; it never decreases.
    int crowdMaxSize = 10;

    void BindElements(Engine::UI::Element& view);
    /// A blob for every crowd of the controller, in order; the local crowd's blob is moved last among its siblings.
    /// A template that makes nothing gives no blob (logged).
    void Init(::Gameplay::CrowdController& crowds);

    void Awake() override;
    /// Between two blobs pushed apart, canvas units.
    static constexpr float kBlobGap = 2;

    /// Grows crowdMaxSize and moves every blob toward its crowd's share of it, with its place; then pushes apart the
    /// blobs that would overlap.
    void FixedUpdate() override;

private:
    /// Offsets the blobs along the bar (their anchors stay where their shares put them) so that none overlaps
    /// another, in the order of their anchors, within the segments area as last laid out.
    void SeparateBlobs();

public:
private:
    Engine::Ref<::Gameplay::CrowdController> crowds;
};

}  // namespace UI::Gameplay
