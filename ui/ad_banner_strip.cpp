/*
 * Builds the banner once, in Awake, by turning alignment flags and offsets into anchors, pivot and
 * size on the overlay layer. The constructor only stores its arguments, and without a canvas Awake
 * leaves View null. After that the language listener rewrites the label through LabelText.
 */
#include "ui/ad_banner_strip.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/element_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "services/ad_mediation.h"
#include "ui/ui_canvas.h"

namespace UI {
namespace {

// Bits tested one by one, so flags can be combined. The top flag counts only while the bottom flag
// is clear.
constexpr int kAlignLeft = 1;
constexpr int kAlignRight = 4;
constexpr int kAlignTop = 8;

}  // namespace

AdBannerStrip::AdBannerStrip(int alignment, int offsetX, int offsetY, std::string skinName, glm::vec4 color)
    : _alignment(alignment), _offsetX(offsetX), _offsetY(offsetY), _skinName(std::move(skinName)), _color(color) {}

void AdBannerStrip::Awake() {
    UICanvas* canvas = UICanvas::Instance();
    if (!canvas) return;
    Engine::UI::Element& layer = canvas->Layer(UILayer::Overlay);
    auto& strip = layer.Add<Engine::UI::Image>(kBannerName);
    // Placed along y at the bottom unless the flags say top; along x centred, or against the side named. Offsets
    // are distances from the edges the strip is aligned to, never past the band.
    const bool top = (_alignment & kAlignTop) != 0 && (_alignment & Services::kAlignBottom) == 0;
    // The band leaves 150 - 130 = 20 units of play, so an offset of 50 becomes 20 and one of -5
    // becomes 0.
    const float y = std::clamp(static_cast<float>(_offsetY), 0.0f, kBandHeight - kHeight);
    const float x = std::max(0.0f, static_cast<float>(_offsetX));
    strip.rect.anchorMin = {0, top ? 1.0f : 0.0f};
    strip.rect.anchorMax = {1, top ? 1.0f : 0.0f};
    strip.rect.pivot = {0.5f, top ? 1.0f : 0.0f};
    strip.rect.anchoredPosition = {0, top ? -y : y};
    // The anchors span the full width, so this is a difference from the layer's width: an x of 30
    // makes the strip 60 units narrower.
    strip.rect.sizeDelta = {-2 * x, kHeight};
    if ((_alignment & Services::kAlignHorizontalCenter) == 0) {
        if ((_alignment & kAlignLeft) != 0) strip.rect.anchoredPosition.x = x;
        if ((_alignment & kAlignRight) != 0) strip.rect.anchoredPosition.x = -x;
    }
    strip.color = {0.1f, 0.1f, 0.16f, 0.94f};
    strip.raycastTarget = true;

    auto& swatch = strip.Add<Engine::UI::Image>("Skin");
    swatch.rect.PinTo({0, 0.5f}, {14, 0}, {100, 100});
    swatch.color = _color;
    swatch.color.a = 1;
    auto& label = strip.Add<Engine::UI::Text>("Label", LabelText());
    label.rect.StretchToParent();
    // About a centred pivot, this leaves 140 units free on the left for the swatch and 20 on the
    // right.
    label.rect.sizeDelta = {-160, 0};
    label.rect.anchoredPosition = {60, 0};
    label.style.fontSize = 44;
    label.style.alignment = Engine::TextAnchor::MiddleLeft;
    label.style.richText = false;
    label.style.wrap = false;
    _strip = &strip;
    _label = &label;
    // The listener captures this, so its connection is kept in a member that lives as long as the
    // strip.
    _languageChanged = Brimlark::Localizator::OnLanguageChanged().AddListener([this] {
        if (_label) _label->SetText(LabelText());
    });
    gameObject().AddComponent<Engine::UI::ElementView>()->Bind(canvas->Canvas(), strip);
}

std::string AdBannerStrip::LabelText() const {
    return Brimlark::Localizator::s("ad_badge") + "  " + _skinName + ": " + Brimlark::Localizator::s("ad_banner_pitch");
}

}  // namespace UI
