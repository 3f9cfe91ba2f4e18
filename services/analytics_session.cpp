/*
 * Builds the id from four draws of std::random_device, writing each as eight hex digits from the
 * highest down, so leading zeros are kept.
 */
#include "services/analytics_session.h"

#include <random>

namespace Services {

std::string NewAnalyticsSessionId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word) {
        const unsigned bits = source();
        for (int shift = 28; shift >= 0; shift -= 4) id.push_back(kDigits[(bits >> shift) & 0xFu]);
    }
    return id;
}

}  // namespace Services
