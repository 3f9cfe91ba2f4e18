/*
 * Prefixes ad messages with the settings' tag and forwards them to the engine log.
 */
#include "services/ad_log.h"

#include <string>

#include "engine/core/log.h"
#include "services/ad_settings.h"

namespace Services::AdLog {
namespace {

std::string Tagged(std::string_view text) {
    const std::string_view tag = AdSettings::LogTag();
    std::string line;
    // Room for tag, space and text: "[AdService]" with a 25-character text needs 11 + 1 + 25 = 37.
    line.reserve(tag.size() + 1 + text.size());
    line.append(tag).append(" ").append(text);
    return line;
}

}  // namespace

void Info(std::string_view text) {
    if (Engine::Log::Enabled(Engine::LogLevel::Info)) Engine::Log::Info(Tagged(text));  // tagged only when shown
}
void Warning(std::string_view text) { Engine::Log::Warning(Tagged(text)); }

}  // namespace Services::AdLog
