/*
 * Hands out review clients from an installed maker when there is one, and otherwise a client that
 * fails each request at once, inside the call.
 */
#include "services/in_app_review.h"

#include <utility>

#include "engine/platform/engine_context.h"

namespace Services {
namespace {

class AbsentReview : public InAppReview {
public:
    void RequestReviewFlow(std::function<void(int, std::optional<ReviewInfo>)> done) override {
        if (done) done(kNotAvailable, std::nullopt);
    }
    void LaunchReviewFlow(const ReviewInfo&) override {}
};

// A function-local static is built on first use, so a maker can be installed during static
// initialisation.
std::function<std::unique_ptr<InAppReview>()>& Maker() {
    static std::function<std::unique_ptr<InAppReview>()> maker;
    return maker;
}

}  // namespace

std::unique_ptr<InAppReview> InAppReview::MakeClient() {
    if (Maker()) return Maker()();
    return std::make_unique<AbsentReview>();
}

void InAppReview::InstallMaker(std::function<std::unique_ptr<InAppReview>()> maker) {
    // An engine reset clears the maker, so MakeClient goes back to AbsentReview.
    Engine::EngineContext::AddReset("in-app review", [] { Maker() = nullptr; });
    Maker() = std::move(maker);
}

}  // namespace Services
