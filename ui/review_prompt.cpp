#include "ui/review_prompt.h"

namespace UI {

namespace {

class NoReviewPrompt : public IReviewPrompt {
public:
    void Open(Engine::UI::Element*) override {}
    void SendToStore() override {}
};

std::unique_ptr<IReviewPrompt>& Installed() {
    static std::unique_ptr<IReviewPrompt> prompt;
    return prompt;
}

}  // namespace

IReviewPrompt& ReviewPrompt::Service() {
    auto& prompt = Installed();
    if (!prompt) prompt = std::make_unique<NoReviewPrompt>();
    return *prompt;
}

void ReviewPrompt::SetService(std::unique_ptr<IReviewPrompt> prompt) { Installed() = std::move(prompt); }

}  // namespace UI
