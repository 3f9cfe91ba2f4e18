/*
 * Filters messages by level and passes them to the installed sink, or to standard error when there
 * is none. Sink and level are process-wide and built on first use, so logging works during static
 * initialization too.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace Engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

bool Log::Enabled(LogLevel level) { return level >= MinimumLevel(); }

void Log::Write(LogLevel level, std::string_view message) {
    if (!Enabled(level)) return;
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

}  // namespace Engine
