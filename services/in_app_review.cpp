#include "services/in_app_review.h"

#include <utility>

#include "foundation/game_state.h"

namespace Services {
namespace {

class AbsentReview : public InAppReview {
public:
    void RequestReviewFlow(std::function<void(int, std::optional<ReviewInfo>)> done) override {
        if (done) done(kNotAvailable, std::nullopt);
    }
    void LaunchReviewFlow(const ReviewInfo&) override {}
};

/// The maker of review clients installed for this run; none (the absent service) until one is installed.
struct InstalledReviewMaker {
    std::function<std::unique_ptr<InAppReview>()> maker;
    bool IsFresh() const { return !maker; }
};

std::function<std::unique_ptr<InAppReview>()>& Maker() { return Brimlark::GameSlot<InstalledReviewMaker>().maker; }

}  // namespace

std::unique_ptr<InAppReview> InAppReview::MakeClient() {
    if (Maker()) return Maker()();
    return std::make_unique<AbsentReview>();
}

void InAppReview::InstallMaker(std::function<std::unique_ptr<InAppReview>()> maker) { Maker() = std::move(maker); }

}  // namespace Services
