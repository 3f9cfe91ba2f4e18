#pragma once
// DisplayInitializer: sets the device's screen sleep time-out and the target frame rate whenever it is enabled.
#include <cstdint>

#include "engine/core/component.h"

namespace Utils {

class DisplayInitializer : public Engine::Component {
public:
    /// The screen time-out to ask for. The two negative values are passed to the platform as they are.
    enum class SleepMode : int32_t {
        SystemSetting = -2,  ///< the device's own screen time-out
        NeverSleep = -1,     ///< never dim the screen
        Custom = 0,          ///< customSleepTimeout seconds
    };
    /// The target frame rate; Default (-1) leaves it to the platform.
    enum class FrameRate : int32_t { Default = -1, FPS_30 = 30, FPS_50 = 50, FPS_60 = 60, FPS_120 = 120 };

    SleepMode sleepMode = SleepMode::SystemSetting;
    /// Seconds of inactivity before the screen dims in Custom mode; 0 or more (typically 60).
    int customSleepTimeout = 60;
    FrameRate frameRate = FrameRate::Default;

    /// The value handed to the platform: sleepMode when it is not Custom, else customSleepTimeout (at least 0).
    int SleepTime() const;

    /// What the editor does when the component is changed: keeps customSleepTimeout at 0 or more.
    void Validate();

    /// Sets the screen's sleep time-out to SleepTime, then its target frame rate to frameRate.
    void OnEnable() override;
};

}  // namespace Utils
