#pragma once
// PublisherEvents: the publisher runtime's component that takes named events. This build has none in its scenes;
// the publisher's runtime adds one, and BrimlarkAnalytics hands its events on to it.
#include <string>

#include "engine/core/component.h"

namespace Brimlark {

class PublisherEvents : public Engine::Component {
public:
    virtual void SendEvent(const std::string& text) = 0;
    virtual void SendEvent(const std::string& name, const std::string& text) = 0;
};

}  // namespace Brimlark
