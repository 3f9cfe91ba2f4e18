// The test programs' main: a private data folder per run so that tests never touch the player's profile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/data_folder.h"
#include "engine/core/resources.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const auto dir = std::filesystem::temp_directory_path() / ("crowd-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Engine::DataFolder::SetPath(dir);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}
