#pragma once
// The store's in-app review as the game uses it: a client requests a review flow, which completes (at once or later,
// on the main thread) with an error code (0: none) and, on success, the flow to launch. This build has no store
// service: the request fails, and the game falls back to its own rating panel.
#include <functional>
#include <memory>
#include <optional>

namespace Services {

/// What a successful request hands back, to launch.
struct ReviewInfo {
    int id = 0;
};

class InAppReview {
public:
    /// The error code of a platform without a review service.
    static constexpr int kNotAvailable = -1;

    virtual ~InAppReview() = default;
    virtual void RequestReviewFlow(std::function<void(int error, std::optional<ReviewInfo> info)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info) = 0;

    /// A new client (tests install a maker of fakes; nullptr goes back to the absent service).
    static std::unique_ptr<InAppReview> MakeClient();
    static void InstallMaker(std::function<std::unique_ptr<InAppReview>()> maker);
};

}  // namespace Services
