// Where the program looks for its shipped data: a folder the player names is final, an installed program reads the
// share folder of its own prefix, an unpacked one the folder beside it, and a development build its source tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace {

namespace fs = std::filesystem;
using Engine::Resources;
using Engine::ResourceSearch;
using Engine::ResourceSearchInputs;

// A scratch tree with a prefix holding an installed copy (<prefix>/games/crowd, <prefix>/share/games/crowd), a
// folder of an unpacked copy with resources/ beside the program, a source tree and a folder named by hand.
class ResourceSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string that
        // ends in them. Each test gets a tree of its own.
        std::string pattern = (fs::temp_directory_path() / "crowd-resource-search-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Just folders are made: no program file and no config folder exists in the tree, so a
        // search has to work from the program's path alone and report config without finding it.
        // absent() is left out on purpose.
        for (const fs::path& folder : {installed(), beside(), source(), named()}) fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path installedProgram() const { return root / "usr/games/crowd"; }
    fs::path installed() const { return root / "usr/share/games/crowd/resources"; }
    fs::path unpackedProgram() const { return root / "unpacked/crowd"; }
    fs::path beside() const { return root / "unpacked/resources"; }
    fs::path source() const { return root / "src/resources"; }
    fs::path named() const { return root / "mine/resources"; }
    fs::path absent() const { return root / "nowhere/resources"; }

    fs::path root;
};

TEST_F(ResourceSearchTest, FindsTheFirstPlaceThatHoldsTheDataWithItsConfigBeside) {
    struct Case {
        const char* what;
        ResourceSearchInputs inputs;
        fs::path expected;
    };
    // The inputs are, in order, the folder named by hand, the one from the environment, the
    // program's path and the source tree; an empty path leaves that place out. The trailing slash
    // row matters because parent_path() of "mine/resources/" is "mine/resources", which would put
    // config inside the data folder instead of beside it.
    const std::vector<Case> cases = {
        {"an installed program reads its prefix's share folder before the source tree",
         {{}, {}, installedProgram(), source()},
         installed()},
        {"an unpacked program reads the folder beside it", {{}, {}, unpackedProgram(), source()}, beside()},
        {"a program away from any copy falls back to its source tree",
         {{}, {}, root / "build/crowd", source()},
         source()},
        {"a named folder wins over the installed copy", {named(), source(), installedProgram(), source()}, named()},
        {"the environment wins over the installed copy", {{}, named(), installedProgram(), source()}, named()},
        {"a named folder written with a trailing slash is the same folder",
         {named() / "", {}, installedProgram(), source()},
         named()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ResourceSearch search = Resources::Search(c.inputs);
        ASSERT_TRUE(search.found.has_value());
        EXPECT_EQ(search.found->resources, c.expected);
        EXPECT_EQ(search.found->config, c.expected.parent_path() / "config");
    }
}

TEST_F(ResourceSearchTest, ANamedFolderThatIsMissingIsNotReplacedByAnother) {
    // The installed copy and the source tree both exist here, so a search that carried on past the
    // missing folder would find one of them.
    for (const ResourceSearchInputs& inputs : {ResourceSearchInputs{absent(), {}, installedProgram(), source()},
                                               ResourceSearchInputs{{}, absent(), installedProgram(), source()}}) {
        const ResourceSearch search = Resources::Search(inputs);
        EXPECT_FALSE(search.found.has_value());
        EXPECT_EQ(search.looked, std::vector<fs::path>{absent()});
    }
}

TEST_F(ResourceSearchTest, NothingFoundListsEveryPlaceLookedInOrder) {
    // Two places derive from the program's path: its folder's parent, elsewhere, is the prefix for
    // share/games/crowd/resources, and its own folder, elsewhere/games, gives resources.
    const fs::path program = root / "elsewhere/games/crowd";
    const ResourceSearch search = Resources::Search({{}, {}, program, absent()});
    EXPECT_FALSE(search.found.has_value());
    const std::vector<fs::path> expected = {root / "elsewhere/share/games/crowd/resources",
                                            root / "elsewhere/games/resources", absent()};
    EXPECT_EQ(search.looked, expected);
}

TEST_F(ResourceSearchTest, APackageBuildWithNoSourceTreeLooksOnlyBesideTheProgram) {
    fs::remove_all(installed());
    // usr/games/resources was never made, so both places derived from the program fail. The empty
    // source path adds no entry to the list, hence two and not three.
    const ResourceSearch search = Resources::Search({{}, {}, installedProgram(), {}});
    EXPECT_FALSE(search.found.has_value());
    EXPECT_EQ(search.looked.size(), 2u);
}

TEST_F(ResourceSearchTest, AFileWhereTheFolderShouldBeIsNotTheData) {
    fs::remove_all(installed());
    // A plain file now has the folder's exact name, so a mere existence test would accept it. The
    // stream is a temporary and closes before the search runs, which then falls through to the
    // source tree.
    fs::create_directories(installed().parent_path());
    { std::ofstream(installed()) << "not a folder"; }
    const ResourceSearch search = Resources::Search({{}, {}, installedProgram(), source()});
    ASSERT_TRUE(search.found.has_value());
    EXPECT_EQ(search.found->resources, source());
}

}  // namespace
