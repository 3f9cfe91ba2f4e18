#pragma once
// OpenandCloseAd: on the match screen. When it starts (the match has begun) it closes the cross-promotion panel; its
// CrossPromoShowAds button handler brings up a promoted game. Without house ads (no database address set) there is no
// panel, and both do nothing: neither makes one.
#include "engine/core/component.h"

namespace UI {

class OpenandCloseAd : public Engine::Component {
public:
    /// Brings up a promoted game on the cross-promotion panel.
    void CrossPromoShowAds();

    void Start() override;
};

}  // namespace UI
