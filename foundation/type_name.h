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
    std::string name(detail::RawTypeName<T>());
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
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
