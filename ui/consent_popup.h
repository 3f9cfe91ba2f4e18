#pragma once
// ConsentPopup: the consent question in the game's own interface: a short text, the policy text's address (opened in
// the browser, http and https only) and the two answers. Accept answers "1", refuse answers "0"; closing it with back
// answers nothing, and the question comes again at the next start.
//
// Elements (each optional): "Message" (text), "PolicyButton", "AcceptButton", "RefuseButton" (buttons).
#include "services/consent_dialog.h"
#include "ui/abstract_screen.h"

namespace UI::Screens {

class ConsentPopup : public AbstractPopup {
public:
    /// The question being answered.
    Services::ConsentRequest request;

    void Init() override;
    /// The base show; a Services::ConsentRequest argument is the question to answer.
    void Show(const ScreenArgs& args) override;

    /// Opens the policy text's address (refused, logged, when it is not http or https).
    void OpenPolicy();
    void Accept();
    void Refuse();

private:
    void Answer(const char* message);
};

}  // namespace UI::Screens
