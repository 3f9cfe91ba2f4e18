/*
 * Holds the single installed rating prompt and creates the default on first use.
 */
#include "ui/review_prompt.h"

#include "ui/custom_script.h"

namespace UI {

namespace {

std::unique_ptr<IReviewPrompt>& Installed() {
    static std::unique_ptr<IReviewPrompt> prompt;
    return prompt;
}

}  // namespace

IReviewPrompt& ReviewPrompt::Service() {
    auto& prompt = Installed();
    if (!prompt) prompt = std::make_unique<CustomScript>();
    return *prompt;
}

// Destroys the previous prompt, so a reference obtained earlier from Service() must not be used
// afterwards.
void ReviewPrompt::SetService(std::unique_ptr<IReviewPrompt> prompt) { Installed() = std::move(prompt); }

}  // namespace UI
