#include "ui/review_prompt.h"

#include "foundation/game_state.h"
#include "ui/custom_script.h"

namespace UI {

namespace {

/// The prompt installed for the run (none: the default is made at first use), a slot of its game state.
struct InstalledReviewPrompt {
    std::unique_ptr<IReviewPrompt> prompt;
    bool operator==(const InstalledReviewPrompt&) const = default;
};

std::unique_ptr<IReviewPrompt>& Installed() { return Brimlark::GameSlot<InstalledReviewPrompt>().prompt; }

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
