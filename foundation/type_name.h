#pragma once
// The full name of a C++ type as the game names classes: "Gameplay.CrowdController" for Gameplay::CrowdController. The
// resource path of a class replaces the dots with slashes; its short name is the part after the last dot.
#include <string>
#include <string_view>

namespace Brimlark {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
    std::string_view f = __PRETTY_FUNCTION__;
    const size_t start = f.find("T = ") + 4;
    const size_t end = f.find_first_of(";]", start);
    return f.substr(start, end - start);
}
}  // namespace detail

/// "Gameplay.CrowdController".
template <class T>
std::string FullTypeName() {
    // Built by appending rather than replace(): g++ 12 warns falsely (-Wrestrict) about replace() on inlined strings.
    const std::string_view raw = detail::RawTypeName<T>();
    std::string name;
    name.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

/// "CrowdController".
template <class T>
std::string ShortTypeName() {
    const std::string full = FullTypeName<T>();
    const size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

/// "Gameplay/CrowdController".
template <class T>
std::string ResourcePathOf() {
    std::string path = FullTypeName<T>();
    for (char& c : path)
        if (c == '.') c = '/';
    return path;
}

}  // namespace Brimlark
