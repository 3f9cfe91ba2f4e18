// Every translation key the game's code uses is in the shipped table. The sources of the game's folders are scanned
// for keys written as literals (Localizator::s("..."), Localizator::localized("..."), SetID("..."), LOC_KEY("...")),
// and the layout files under resources/screens/ for their texts' "textKey"s.
// A literal that ends or begins with "_" is one part of a composed key ("kind_" + a kind's name, a result's name +
// "_title"); the test knows what each such part is joined with and checks every key that can come of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/localizator.h"
#include "profile/score.h"
#include "profile/skins.h"
#include "support/source_tree.h"
#include "ui/loading_note.h"

namespace {

namespace fs = std::filesystem;
using Brimlark::TranslationTable;

const fs::path kSourceRoot = TestSupport::SourceResources().parent_path();
const char* const kGameFolders[] = {"match", "profile", "foundation", "input", "ui", "scenes", "app", "services"};

// The text with comments blanked out (string and character literals kept), so that usage examples in comments do
// not count as keys.
std::string WithoutComments(const std::string& code) {
    std::string out;
    out.reserve(code.size());
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"' || c == '\'') {
            const size_t start = i;
            for (++i; i < code.size() && code[i] != c; ++i)
                if (code[i] == '\\') ++i;
            out.append(code, start, i - start + 1);
        } else if (code.compare(i, 2, "//") == 0) {
            while (i < code.size() && code[i] != '\n') ++i;
            out.push_back('\n');
        } else if (code.compare(i, 2, "/*") == 0) {
            const size_t end = code.find("*/", i + 2);
            i = end == std::string::npos ? code.size() : end + 1;
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

struct KeyUse {
    std::string key;
    std::string where;  // "ui/loading_note.h:21"
};

std::vector<KeyUse> ScanKeys(const fs::path& file) {
    static const std::regex call(
        R"((?:Localizator::s|Localizator::localized|SetID|LOC_KEY)\s*\(\s*"((?:[^"\\\n]|\\.)*)\")");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string code = WithoutComments(text.str());
    std::vector<KeyUse> uses;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it) {
        const auto line = 1 + std::count(code.begin(), code.begin() + it->position(0), '\n');
        uses.push_back({(*it)[1].str(), fs::relative(file, kSourceRoot).string() + ":" + std::to_string(line)});
    }
    return uses;
}

std::vector<KeyUse> KeysInGameSources() {
    std::vector<KeyUse> uses;
    for (const char* folder : kGameFolders) {
        const fs::path dir = kSourceRoot / folder;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            for (KeyUse& use : ScanKeys(file)) uses.push_back(std::move(use));
    }
    // The layout files' texts: "textKey": "...".
    const fs::path layouts = kSourceRoot / "resources" / "screens";
    if (fs::is_directory(layouts)) {
        static const std::regex textKey(R"re("textKey"\s*:\s*"((?:[^"\\\n]|\\.)*)")re");
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(layouts))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const std::string layout = text.str();
            for (auto it = std::sregex_iterator(layout.begin(), layout.end(), textKey); it != std::sregex_iterator();
                 ++it) {
                const auto line = 1 + std::count(layout.begin(), layout.begin() + it->position(0), '\n');
                uses.push_back({(*it)[1].str(), fs::relative(file, kSourceRoot).string() + ":" + std::to_string(line)});
            }
        }
    }
    return uses;
}

// What the parts of composed keys are joined with.
std::map<std::string, std::vector<std::string>> ComposedKeyParts() {
    std::map<std::string, std::vector<std::string>> parts;
    // loading tips: "loading_note_" + 0 .. notesCount - 1
    UI::LoadingNote note;
    for (int n = 0; n < note.notesCount; ++n) parts["loading_note_"].push_back(std::to_string(n));
    // kind names: "kind_" + every kind of the skins catalogue
    Data::Skins::Skins skins;
    if (const auto json = Engine::Resources::LoadJson("Data/Skins/Skins")) skins.LoadFromJson(*json);
    for (const auto* kind : skins.Kinds()) parts["kind_"].push_back(kind->Name());
    // reward popup titles: "reward_" + a score's name
    parts["reward_"].push_back(Data::ScoreName(Data::Score::Experience));
    // finish screen titles: a match result's name + "_title"
    parts["_title"] = {"None", "TimeOut", "Win", "Lose"};
    return parts;
}

TranslationTable ShippedTable() {
    const auto text = Engine::Resources::LoadText(Brimlark::Localizator::TranslationsFilename);
    return text ? TranslationTable::Parse(*text) : TranslationTable{};
}

TEST(TranslationKeysTest, EveryKeyTheCodeUsesIsInTheTable) {
    const TranslationTable table = ShippedTable();
    ASSERT_FALSE(table.translations.empty()) << "resources/translations.txt is missing or empty";
    const auto parts = ComposedKeyParts();
    const std::vector<KeyUse> uses = KeysInGameSources();

    std::set<std::string> seen;
    for (const KeyUse& use : uses) {
        seen.insert(use.key);
        const bool prefix = !use.key.empty() && use.key.back() == '_';
        const bool suffix = !use.key.empty() && use.key.front() == '_';
        if (!prefix && !suffix) {
            EXPECT_TRUE(table.Find(use.key))
                << use.where << ": the key \"" << use.key << "\" is not in translations.txt";
            continue;
        }
        const auto known = parts.find(use.key);
        if (known == parts.end()) {
            ADD_FAILURE() << use.where << ": \"" << use.key
                          << "\" is part of a composed key this test does not know; add what it is joined with to "
                             "ComposedKeyParts";
            continue;
        }
        ASSERT_FALSE(known->second.empty()) << use.key;
        for (const std::string& other : known->second) {
            const std::string key = prefix ? use.key + other : other + use.key;
            EXPECT_TRUE(table.Find(key)) << use.where << ": the composed key \"" << key
                                         << "\" is not in translations.txt";
        }
    }
    // The scan itself works: keys known to be used in the code are found.
    for (const char* key : {"loading_note_", "kind_", "content_use_kind", "content_reach_rank"})
        EXPECT_TRUE(seen.count(key)) << "the scan did not find \"" << key << "\"";
}

TEST(TranslationKeysTest, TheTableHasTheKeysTheScreensCompose) {
    // Keys the menu, skins, finish and kill feed screens build their texts from.
    const TranslationTable table = ShippedTable();
    const auto parts = ComposedKeyParts();
    std::vector<std::string> keys = {"message_kill", "sound",       "vibration",          "on",
                                     "off",          "full",        "ability_speed",      "ability_noclip",
                                     "reward_skin",  "reward_kind", "content_reach_rank", "content_use_kind"};
    for (const auto& [part, others] : parts)
        for (const std::string& other : others) keys.push_back(part.back() == '_' ? part + other : other + part);
    for (const std::string& key : keys) EXPECT_TRUE(table.Find(key)) << key;
    EXPECT_EQ(parts.at("loading_note_").size(), 15u);
}

}  // namespace
