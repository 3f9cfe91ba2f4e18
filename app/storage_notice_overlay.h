#pragma once
// The window's word on the profile: each line the storage report tells (a damaged file set aside, progress that
// cannot be saved and why, a profile in use by another copy) is shown once, wrapped to the window's width in a band
// below the timer, for a few seconds of real time.
namespace App {

/// Takes new lines from the storage report and queues the band for this frame. `realDelta` is the frame's unscaled
/// seconds.
void QueueStorageNotices(float realDelta);

}  // namespace App
