#pragma once
// Where this tree and the program under test are. Only source_tree.cpp is compiled with their paths, so that every
// other test object is the same in any clone of the tree (and comes from the compiler cache).
#include <filesystem>
#include <string>

namespace TestSupport {

/// The tree's resources/ folder (what a development build falls back to).
std::filesystem::path SourceResources();
/// The crowd program of this build (empty in a test program that is not given one).
std::string CrowdBinary();

}  // namespace TestSupport
