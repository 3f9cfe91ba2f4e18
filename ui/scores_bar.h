#pragma once
// ScoresBar: every crowd of the match as a blob on one horizontal bar, placed by its size relative to the largest
// size seen in the match and labelled with its place; the local crowd's blob is drawn over the others.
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
    /// Grows crowdMaxSize and moves every blob toward its crowd's share of it, with its place.
    void FixedUpdate() override;

private:
    Engine::Ref<::Gameplay::CrowdController> crowds;
};

}  // namespace UI::Gameplay
