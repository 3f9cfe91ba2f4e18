#pragma once
// The advertising layer's log lines: each begins with the settings' bracketed tag and a space ("[AdService] Banner ad
// has been shown."), so that the whole story of the ads can be read out of the program log by that tag.
#include <string_view>

namespace Services::AdLog {

/// A step of the ad flow.
void Info(std::string_view text);
/// Something that went wrong on the service's side or in a request; the game goes on.
void Warning(std::string_view text);

}  // namespace Services::AdLog
