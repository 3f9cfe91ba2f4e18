#pragma once
// A clean engine for each test, as a fresh program has it (Engine::EngineContext::Reset), the random generator seeded
// with 1 and log lines captured. A test
// registers what it needs itself, exactly as when it runs alone in its own process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/engine_context.h"
#include "engine/render/screen.h"

namespace TestSupport {

class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        Engine::Random::InitState(1);
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
            logLines.push_back(std::string(Engine::Log::LevelName(level)) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        ResetEngine();
        Engine::Log::SetSink(nullptr);
    }
    /// Everything the engine (and the game, once registered) keeps between frames back to a fresh program's state.
    static void ResetEngine() { Engine::EngineContext::Reset(); }
    /// True when some captured line contains the text.
    bool Logged(const std::string& text) const {
        for (auto& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logLines;
};

}  // namespace TestSupport
