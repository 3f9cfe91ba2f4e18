/*
 * Keeps a cell's toggle, selection mark and condition text in step. BindElements comes first,
 * since the other methods work on the pointers it finds; Init then installs the single listener,
 * SetOn changes the state silently and Deinit takes the listener away.
 */
#include "ui/skin_button.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/localizator.h"
#include "foundation/localize_case.h"
#include "profile/skin.h"
#include "ui/graphic.h"

namespace UI {

void SkinButton::BindElements(Engine::UI::Element& cell) {
    toggle = dynamic_cast<Engine::UI::Toggle*>(&cell);
    view = FindElement<Engine::UI::Image>(cell, "View");
    infoPanel = cell.Find("InfoText");
    // When InfoText is itself a text, panel and text are the same element; otherwise the text is
    // looked up inside the strip.
    infoText = dynamic_cast<Engine::UI::Text*>(infoPanel);
    if (!infoText && infoPanel) infoText = FindElement<Engine::UI::Text>(*infoPanel, "Info");
    SelectImage = cell.Find("SelectImage");
}

void SkinButton::Init(bool isOn, std::function<void()> callback,
                      const ::Gameplay::ContentController::DeliveryCondition* deliveryCondition) {
    if (infoText) {
        SetActive(infoPanel, deliveryCondition != nullptr);
        if (deliveryCondition)
            infoText->SetText(Brimlark::Utf8FirstLetterToUpper(
                deliveryCondition->Message([](const std::string& key) { return Brimlark::Localizator::s(key); })));
    }
    if (!toggle) return;
    // Cells are reused from kind to kind, so the listener of the skin shown before is dropped
    // before the state changes.
    toggle->onValueChanged = nullptr;
    toggle->SetIsOn(isOn, false);
    SetActive(SelectImage, isOn);
    toggle->onValueChanged = [this, callback = std::move(callback)](bool on) {
        if (!on) {
            // An on cell stays on: a second click on the previewed skin changes nothing.
            toggle->SetIsOn(true, false);
            return;
        }
        SetActive(SelectImage, true);
        if (callback) callback();
    };
}

void SkinButton::SetOn(bool isOn) {
    if (toggle) toggle->SetIsOn(isOn, false);
    SetActive(SelectImage, isOn);
}

void SkinButton::Deinit() {
    if (toggle) toggle->onValueChanged = nullptr;
}

void SkinButton::ShowSkin(const Data::Skins::Skin* skin) {
    if (!view || !skin) return;
    glm::vec4 color = skin->Color();
    // The skin's own alpha is ignored, so a translucent colour still tints an opaque picture.
    color.a = 1;
    SetGraphicColor(*view, color);
}

}  // namespace UI
