#pragma once
// AdEventQueue: the way a mediation listener's calls reach the main thread. A provider may call a listener from any
// thread; the listeners the wrappers register only post what they receive here, and the wrapper takes it all out in
// its Update and handles it there, so everything the ads touch (the log, receivers, the interface) runs on the main
// thread, between one frame's start and its Updates' end.
//
//   auto queue = std::make_shared<AdEventQueue<AdNotice>>();
//   provider.SetRewardedListener(PostingAdListener(queue));   // any thread may call it
//   queue->TakeAll(taken);                                    // main thread, once a frame
//
// A listener holds its queue weakly: a call that comes after the wrapper is gone is dropped, never delivered to freed
// memory.
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "services/ad_mediation.h"

namespace Services {

/// One call of an ad listener.
struct AdNotice {
    AdEvent event = AdEvent::Error;
    AdError error;
};
/// One call of the initialisation listener.
struct InitializationNotice {
    bool success = false;
    AdError error;
};

template <class Notice>
class AdEventQueue {
public:
    /// Adds a notice; any thread.
    void Post(Notice notice) {
        const std::lock_guard lock(_mutex);
        _pending.push_back(std::move(notice));
    }
    /// Replaces the content of `out` with every notice posted so far, oldest first; main thread. Notices posted while
    /// the caller handles them wait for the next call. The two buffers trade places, so once both have grown to the
    /// busiest frame's size, taking allocates nothing (and an empty queue never does).
    void TakeAll(std::vector<Notice>& out) {
        out.clear();
        const std::lock_guard lock(_mutex);
        out.swap(_pending);
    }

private:
    std::mutex _mutex;
    std::vector<Notice> _pending;
};

/// An ad listener that posts every call into `queue` while the queue exists.
inline AdListener PostingAdListener(const std::shared_ptr<AdEventQueue<AdNotice>>& queue) {
    return [weak = std::weak_ptr<AdEventQueue<AdNotice>>(queue)](AdEvent event, const AdError& error) {
        if (const auto target = weak.lock()) target->Post(AdNotice{event, error});
    };
}
/// An initialisation listener that posts every call into `queue` while the queue exists.
inline InitializationListener PostingInitializationListener(
    const std::shared_ptr<AdEventQueue<InitializationNotice>>& queue) {
    return [weak = std::weak_ptr<AdEventQueue<InitializationNotice>>(queue)](bool success, const AdError& error) {
        if (const auto target = weak.lock()) target->Post(InitializationNotice{success, error});
    };
}

}  // namespace Services
