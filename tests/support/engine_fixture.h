#pragma once
// A clean engine for each test: every scene emptied, time and routines reset, log lines captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace TestSupport {

class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::Random::InitState(1);
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
            logLines.push_back(std::string(Engine::Log::LevelName(level)) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Log::SetSink(nullptr);
    }
    /// True when some captured line contains the text.
    bool Logged(const std::string& text) const {
        for (auto& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logLines;
};

}  // namespace TestSupport
