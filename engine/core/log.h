#pragma once
// The engine's log: three levels, one line per message. Messages go to standard error by default; tests and tools may
// install a sink of their own.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the sink; an empty function restores the standard-error sink. Returns the previous sink.
    static Sink SetSink(Sink sink);
    /// Messages below this level are dropped before they reach the sink (Info by default).
    static void SetMinimumLevel(LogLevel level);
    /// True when messages of this level reach the sink: a caller that builds a message only for the log asks first.
    static bool Enabled(LogLevel level);
    static const char* LevelName(LogLevel level);
};

/// Builds a string from streamable parts: Str("crowd ", 3, " joined").
template <class... Parts>
std::string Str(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

}  // namespace Engine
