#pragma once
// What every test program's main does: a private data folder per run, so that tests never touch the player's
// profile, then every case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/data_folder.h"

namespace TestSupport {

inline int RunTestProgram(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const auto dir = std::filesystem::temp_directory_path() / ("crowd-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Engine::DataFolder::SetPath(dir);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}

}  // namespace TestSupport
