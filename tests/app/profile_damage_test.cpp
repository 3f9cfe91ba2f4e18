// The profile as a careless or hostile user finds it: damaged, unreadable, replaced by a pipe, a folder or a link,
// shared by two copies of the game, on a full or read-only disk. The real program plays five matches on each and
// must lose nothing: what it cannot read stays where it is (or set aside) byte for byte, and putting the good file or
// key back brings every value back. Permission cases run as the unprivileged user 65534, so that they bite when the
// tests run as root.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/data_folder.h"
#include "engine/core/player_prefs.h"
#include "foundation/crypto.h"
#include "foundation/save_prefs.h"
#include "profile/user_local.h"
#include "support/crowd_process.h"
#include "support/store_fixture.h"

namespace {

namespace fs = std::filesystem;
using Brimlark::SavePrefs;
using Brimlark::Crypto::Bytes;
using Brimlark::Crypto::Crypto;
using Brimlark::Crypto::Dictionary;
using TestSupport::CrowdCommand;
using TestSupport::CrowdProcess;
using TestSupport::CrowdRun;
using TestSupport::kShortMatchSeconds;

// Saved with `true` as the third argument of `Set`, this entry is kept under the SHA-256 of its
// name and as cipher bytes. The tests therefore look it up in the dictionary by
// `Crypto::SHA256(kExperienceKey)`, while `prefs show` reports it under the plain name.
const std::string kExperienceKey = "Users_Local_Experience";
// The tests run side by side, some under the sanitizers: a match may take far longer than on its own.
const char* const kWatchdog = "3600";

std::string ReadAll(const fs::path& path) { return CrowdProcess::Slurp(path); }

// Binary mode and truncation leave exactly `text` in the file. The stream closes on return, so a
// program started next reads the whole of it.
void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The dictionary kept in a prefs.json text.
Dictionary StoredDictionary(const std::string& prefsJson) {
    // The way in is JSON, then hexadecimal text, then the serialized stream. `at` throws on a
    // missing entry, so a test fails there and does not go on with an empty dictionary.
    const auto json = nlohmann::json::parse(prefsJson);
    return Crypto::DeserializeFromBytes<Dictionary>(
        Crypto::ConvertFromHex(json.at("SavePrefsData").at("string").get<std::string>()));
}

// The inverse of `StoredDictionary`: only the store's text is replaced, and the other entries of
// `prefsJson` pass through. The dictionary is wrapped in an `Object` first because that is the
// form serialized here.
std::string WithDictionary(const std::string& prefsJson, const Dictionary& data) {
    auto json = nlohmann::json::parse(prefsJson);
    json["SavePrefsData"]["string"] = Crypto::ConvertToHex(
        Brimlark::Crypto::SerializeObject(Brimlark::Crypto::Object(std::in_place_type<Dictionary>, data)));
    return json.dump(1) + "\n";
}

// Looks at names only and does not descend, so a pipe, a folder or a link that was set aside is
// found like a file. The order of the results is unspecified; callers check that there is exactly
// one before they take the front.
std::vector<fs::path> Named(const fs::path& folder, const std::string& part) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
    return found;
}

// `lchown` changes a link itself and not the file it points to, so nothing outside the tree
// changes owner. The iterator does not yield `root`, which is why it is done separately.
void ChownTree(const fs::path& root, uid_t uid) {
    ::lchown(root.c_str(), uid, uid);
    for (const auto& entry : fs::recursive_directory_iterator(root)) ::lchown(entry.path().c_str(), uid, uid);
}

// A profile with something in every kind of entry, written by the game's own store, and a scratch folder per case.
class ProfileDamageTest : public TestSupport::StoreTest {
protected:
    // The profile is written by the store in this process, and its bytes are then the starting
    // point for every damage. The save must come before the read of `good`, and `good` before the
    // `Show` that fills the reference folder from it.
    void SetUp() override {
        StoreTest::SetUp();
        SavePrefs::Set<std::string>(Data::UserLocal::KeyLocalName, "Keeper");
        SavePrefs::Set<std::string>(Data::UserLocal::KeyLocalSkin, "Crimson");
        SavePrefs::Set<std::string>(Data::UserLocal::KeyLocalOwnedSkins, "Crimson,Emerald");
        SavePrefs::Set<int32_t>(kExperienceKey, 4321, true);
        // Keys and values are parallel lists: key 0 has 7, key 1 has 12, key 2 has 12 and key 5
        // has 30. A later test relies on key 1 standing at index 1.
        SavePrefs::Set<std::vector<int32_t>>("PlayerStatistics_keys", {0, 1, 2, 5});
        SavePrefs::Set<std::vector<int32_t>>("PlayerStatistics_values", {7, 12, 12, 30});
        SavePrefs::Set<std::vector<std::string>>("PlayerStatistics_Kinds", {"runner"});
        SavePrefs::Set<std::vector<int32_t>>("PlayerStatistics_KindsCount", {12});
        SavePrefs::Set<std::string>("first_launch", "20260101");
        ASSERT_TRUE(SavePrefs::Save());
        good = ReadAll(Engine::PlayerPrefs::FilePath());
        NewRun();
        folder = dataDir / "case";
        fs::create_directories(folder);
        // The reference folder is a sibling of the case folder, so the report of the undamaged
        // profile is made by the real program without putting anything into the folder under test.
        goodReport = Show(folder.parent_path() / "reference");
    }

    // `crowd prefs show` of the good profile, or of what is in `dir`.
    nlohmann::json Show(const fs::path& dir, std::vector<std::string> env = {}) {
        // Only a folder named `reference` is filled with the good profile, and only when it has
        // none. Any other folder is shown as the test left it, so a missing profile there is not
        // papered over.
        if (!fs::exists(dir / "prefs.json") && dir.filename() == "reference") {
            fs::create_directories(dir);
            WriteAll(dir / "prefs.json", good);
        }
        const CrowdRun run = CrowdProcess::Run({{"prefs", "show", "--data-dir", dir.string()}, false, std::move(env)});
        // A failed run is recorded as a failure here and gives a null JSON value, so its output is
        // not parsed and a later comparison with a real report fails as well.
        EXPECT_EQ(run.code, 0) << run.err;
        return run.code == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
    }

    // Plays on the case folder with a fixed seed and returns the result unjudged, since some cases
    // expect failure. For `asNobody` the tree is handed to that user first; otherwise the program
    // could not write in a folder the test made.
    CrowdRun FiveMatches(bool asNobody = false, std::vector<std::string> env = {}) {
        if (asNobody) ChownTree(folder, CrowdProcess::kNobody);
        return CrowdProcess::Run({{"simulate", "--matches", "5", "--match-seconds", kShortMatchSeconds, "--seed", "1",
                                   "--watchdog", kWatchdog, "--data-dir", folder.string()},
                                  asNobody,
                                  std::move(env)});
    }

    // `SetUp` makes only the folder. This file does not exist until a test writes it, so each test
    // decides what the program finds.
    fs::path Prefs() const { return folder / "prefs.json"; }

    // The exact text of the undamaged prefs.json. One unwritable case replaces it with its first
    // half, so that the closing comparison is made with what was really on the disk.
    std::string good;
    // What `prefs show` prints for `good`; comparing with it checks all reported values at once.
    nlohmann::json goodReport;
    fs::path folder;
};

// ---- damage that leaves the file readable: the damaged entry is kept as it was, the rest goes on ----

TEST_F(ProfileDamageTest, AFlippedBitInTheJsonKeepsTheStoreEntryAsItWasAndFixingTheBitBringsEverythingBack) {
    std::string damaged = good;
    const size_t at = damaged.find("\"string\"");
    ASSERT_NE(at, std::string::npos);
    // `at` is the opening quote, so `at + 6` is the `g`: 0x67 with its lowest bit flipped is 0x66,
    // an `f`. The JSON still parses, but the store's text is no longer under the name it is looked
    // up by.
    damaged[at + 6] ^= 0x01;  // "string" -> "strinf"
    WriteAll(Prefs(), damaged);

    const CrowdRun run = FiveMatches();
    EXPECT_NE(run.code, 0) << "the matches' progress could not be saved, and the run must say so";
    EXPECT_NE(run.err.find("SavePrefsData"), std::string::npos) << run.err;
    const auto after = nlohmann::json::parse(ReadAll(Prefs()));
    // The entry is compared as parsed JSON, because the rest of the file may have been written
    // anew by the run.
    EXPECT_EQ(after.at("SavePrefsData"), nlohmann::json::parse(damaged).at("SavePrefsData"));

    // The repair is made on the file as the five matches left it, not on the copy from before.
    // Flipping the same bit a second time gives `g` again.
    std::string fixed = ReadAll(Prefs());
    const size_t flipped = fixed.find("\"strinf\"");
    ASSERT_NE(flipped, std::string::npos);
    fixed[flipped + 6] ^= 0x01;
    WriteAll(Prefs(), fixed);
    EXPECT_EQ(Show(folder), goodReport);
}

TEST_F(ProfileDamageTest, AProtectedEntryThatNoLongerDecryptsIsNeverWrittenOverAndTheOthersSaveAsUsual) {
    Dictionary data = StoredDictionary(good);
    const std::string entryKey = Crypto::SHA256(kExperienceKey);
    // A reference into `data`: what is assigned to `cipher` below is what `WithDictionary` writes
    // to the file.
    Bytes& cipher = std::get<Bytes>(data.at(entryKey));
    const Bytes goodCipher = cipher;
    // Flip bits of the last byte until the value no longer decrypts (a few flips still leave valid padding).
    for (int bit = 0;; ++bit) {
        // Each pass starts again from the good bytes, so just one bit differs: bit 0 flips 0x01,
        // bit 3 flips 0x08. If all eight flips still decrypt, the test stops here, as it would
        // have no damaged value to try.
        ASSERT_LT(bit, 8);
        cipher = goodCipher;
        cipher.back() ^= static_cast<uint8_t>(1u << bit);
        try {
            (void)Crypto::Decrypt(cipher);
        } catch (const Brimlark::Crypto::DecodeError&) {
            // Leaves the loop with the undecryptable bytes still in `cipher`, and so in `data`.
            break;
        }
    }
    const Bytes damagedCipher = cipher;
    WriteAll(Prefs(), WithDictionary(good, data));

    const CrowdRun run = FiveMatches();
    EXPECT_NE(run.code, 0) << run.err;
    EXPECT_NE(run.err.find(kExperienceKey), std::string::npos) << run.err;
    const Dictionary after = StoredDictionary(ReadAll(Prefs()));
    // The same damaged bytes must be there after the run: not a new value, not an empty one, and
    // not a missing entry, for which `at` would throw.
    EXPECT_EQ(std::get<Bytes>(after.at(entryKey)), damagedCipher);
    // The other entries went on: five more matches started.
    const auto starts =
        Crypto::DeserializeFromBytes<std::vector<int32_t>>(std::get<Bytes>(after.at("PlayerStatistics_values")));
    // Index 1 belongs to key 1, which `SetUp` gave 12; five started matches make it 17. This shows
    // that one bad entry does not hold back the saving of the others.
    EXPECT_EQ(starts.at(1), 12 + 5);

    // The good entry back: the experience is there again.
    Dictionary repaired = after;
    // Only this entry is put back, into the dictionary the run saved. The whole report cannot be
    // compared with `goodReport` here, since the match counters have moved on.
    repaired[entryKey] = goodCipher;
    WriteAll(Prefs(), WithDictionary(ReadAll(Prefs()), repaired));
    EXPECT_EQ(Show(folder)["entries"][kExperienceKey], 4321);
}

TEST_F(ProfileDamageTest, AnotherCipherKeyKeepsEveryProtectedEntryAndTheRightKeyBringsThemBack) {
    WriteAll(Prefs(), good);
    const fs::path otherConfig = dataDir / "other-config";
    fs::create_directories(otherConfig);
    // A well-formed key that differs from the one `good` was written with, so the file is read
    // normally and only the decryption of protected entries goes wrong.
    WriteAll(otherConfig / "crypto.json",
             R"({"B_KEY": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})");
    const Bytes goodCipher = std::get<Bytes>(StoredDictionary(good).at(Crypto::SHA256(kExperienceKey)));

    // The variable reaches this one child process. The `Show` at the end passes no environment of
    // its own, so it reads the same file with the usual key and must find 4321 again.
    const CrowdRun run = FiveMatches(false, {"CROWD_CONFIG=" + otherConfig.string()});
    EXPECT_NE(run.code, 0) << run.err;
    EXPECT_EQ(std::get<Bytes>(StoredDictionary(ReadAll(Prefs())).at(Crypto::SHA256(kExperienceKey))), goodCipher);
    EXPECT_EQ(Show(folder)["entries"][kExperienceKey], 4321);
}

// ---- damage that makes the file unreadable as a whole: it is set aside as it was, and a fresh profile starts ----

struct SetAsideCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Damages the case folder's prefs.json (made from the good text); returns what must survive, checked afterwards.
    std::function<std::function<void(const fs::path& aside)>(const fs::path& prefs, const std::string& good)> damage;
};

class UnreadableProfileTest : public ProfileDamageTest, public testing::WithParamInterface<SetAsideCase> {};

TEST_P(UnreadableProfileTest, IsSetAsideUnchangedWhileFiveMatchesPlayOnAFreshProfile) {
    // The damage is done after `SetUp` and before the program starts. The returned check keeps by
    // value what it needs, because the locals of the damage function are gone by the time it runs.
    const std::function<void(const fs::path&)> check = GetParam().damage(Prefs(), good);
    const CrowdRun run = FiveMatches();
    // Unlike a damaged single entry, this ends with success: with the bad file out of the way, the
    // progress can be saved to a new one.
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TestSupport::Lines(run.out).front().rfind("match 0:", 0), 0u) << run.out;
    EXPECT_NE(run.err.find("could not be read"), std::string::npos) << run.err;
    // Exactly one is expected: none would mean the old profile was lost, and two that something
    // was set aside a second time during the run.
    const auto aside = Named(folder, "prefs.json.unreadable-");
    ASSERT_EQ(aside.size(), 1u) << run.err;
    check(aside.front());
    // The fresh profile was saved as a regular file of the player's alone.
    struct stat info {};
    // `lstat` does not follow links, so a link left at this path would show as a link and not pass
    // for the regular file it points to.
    ASSERT_EQ(::lstat(Prefs().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, UnreadableProfileTest,
    testing::Values(SetAsideCase{"NotJson",
                                 [](const fs::path& prefs, const std::string& good) {
                                     // The first half of a JSON object lacks its closing brace, so
                                     // it cannot parse.
                                     const std::string damaged = good.substr(0, good.size() / 2);  // cut short
                                     WriteAll(prefs, damaged);
                                     return std::function<void(const fs::path&)>(
                                         [damaged](const fs::path& aside) { EXPECT_EQ(ReadAll(aside), damaged); });
                                 }},
                    SetAsideCase{"Pipe",
                                 [](const fs::path& prefs, const std::string&) {
                                     // Opening a pipe for reading normally waits for a writer, and
                                     // there is none here. That the run finishes at all shows the
                                     // program does not get stuck on it.
                                     EXPECT_EQ(::mkfifo(prefs.c_str(), 0600), 0);
                                     return std::function<void(const fs::path&)>([](const fs::path& aside) {
                                         struct stat status {};
                                         ASSERT_EQ(::lstat(aside.c_str(), &status), 0);
                                         EXPECT_TRUE(S_ISFIFO(status.st_mode));
                                     });
                                 }},
                    SetAsideCase{"Folder",
                                 [](const fs::path& prefs, const std::string& good) {
                                     // A folder now stands where the file is expected; the good
                                     // text inside it shows whether the contents moved along with
                                     // the folder.
                                     fs::create_directories(prefs);
                                     WriteAll(prefs / "inside.json", good);
                                     return std::function<void(const fs::path&)>([good](const fs::path& aside) {
                                         EXPECT_EQ(ReadAll(aside / "inside.json"), good);
                                     });
                                 }},
                    SetAsideCase{"LinkToAnotherFile",
                                 [](const fs::path& prefs, const std::string&) {
                                     // Two levels up from prefs.json is the folder that holds the
                                     // case folder, so the target lies outside the program's data
                                     // folder.
                                     const fs::path target = prefs.parent_path().parent_path() / "somebody-elses.txt";
                                     WriteAll(target, "not yours\n");
                                     fs::create_symlink(target, prefs);
                                     return std::function<void(const fs::path&)>([target](const fs::path& aside) {
                                         // The link itself must have been moved. A copy of the
                                         // target's text under the new name would fail here.
                                         EXPECT_TRUE(fs::is_symlink(aside));
                                         EXPECT_EQ(fs::read_symlink(aside), target);
                                         EXPECT_EQ(ReadAll(target), "not yours\n");  // never followed for writing
                                     });
                                 }}),
    [](const testing::TestParamInfo<SetAsideCase>& test) { return std::string(test.param.name); });

TEST_F(ProfileDamageTest, AFileThatCannotBeOpenedIsSetAsideByteForByteAndBringsEveryValueBackWhenPutBack) {
    WriteAll(Prefs(), good);
    ::chmod(Prefs().c_str(), 0);
    // Runs as the unprivileged user, who owns the file but has no permission bits on it. Root
    // would open it in spite of mode 0.
    const CrowdRun run = FiveMatches(true);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
    const auto aside = Named(folder, "prefs.json.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside.front()), good);
    // The rename replaces the fresh profile the run saved, so its five matches are dropped and the
    // report must equal the good one again. The file kept its mode 0 while aside, hence the
    // `chmod` after it.
    fs::rename(aside.front(), Prefs());
    ::chmod(Prefs().c_str(), 0600);
    EXPECT_EQ(Show(folder), goodReport);
}

TEST_F(ProfileDamageTest, UndecodableStoreTextIsCopiedAsideAndTheGamePlaysOn) {
    auto json = nlohmann::json::parse(good);
    std::string text = json["SavePrefsData"]["string"];
    // The file is still valid JSON, so the damage shows only when the store's text is decoded.
    text[1] ^= 0x01;  // a bit flipped in the hexadecimal text: the stream's first record is no longer its header
    json["SavePrefsData"]["string"] = text;
    WriteAll(Prefs(), json.dump(1));
    const CrowdRun run = FiveMatches();
    EXPECT_EQ(run.code, 0) << run.err;
    // The store's text alone is copied out under the entry's name; prefs.json is not what is set
    // aside in this case. The copy has a line end after the text.
    const auto aside = Named(folder, "SavePrefsData.unreadable-");
    ASSERT_EQ(aside.size(), 1u) << run.err;
    EXPECT_EQ(ReadAll(aside.front()), text + "\n");
}

// ---- two copies, and files that cannot be written ----

TEST_F(ProfileDamageTest, ASecondCopyOnTheSameFolderStopsAtOnceAndTheFirstLosesNothing) {
    WriteAll(Prefs(), good);
    // Runs in the background until `Wait`, so that the second copy can be started while this one
    // plays.
    CrowdProcess first({{"simulate", "--matches", "3", "--match-seconds", kShortMatchSeconds, "--seed", "1",
                         "--watchdog", kWatchdog, "--data-dir", folder.string()}});
    // Wait until the first copy holds the folder.
    const fs::path lockFile = folder / "crowd.lock";
    // At most 2000 tries with 5 ms between them, about ten seconds of waiting.
    for (int i = 0; i < 2000; ++i) {
        const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
        // The file is opened without creating it, so `fd` is negative until the first copy has
        // made it. A non-blocking lock that is refused means somebody else holds it; if it is
        // granted, the `close` below gives it up again at once.
        const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0) ::close(fd);
        if (held) break;
        ::usleep(5000);
    }
    const CrowdRun second = CrowdProcess::Run({{"simulate", "--matches", "3", "--match-seconds", kShortMatchSeconds,
                                                "--seed", "2", "--data-dir", folder.string()}});
    const CrowdRun firstRun = first.Wait();
    EXPECT_EQ(firstRun.code, 0) << firstRun.err;
    EXPECT_EQ(second.code, 1);
    // The second copy must stop before it prints a single match.
    EXPECT_EQ(second.out, "");
    ASSERT_EQ(TestSupport::Lines(second.err).size(), 1u) << second.err;
    EXPECT_NE(second.err.find("in use by another copy of the game"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(folder.string()), std::string::npos) << second.err;

    // Every experience point the first copy earned is in the profile.
    int earned = 0;
    // In lines containing ` *` the text after the last space is taken as the points: a line ending
    // in ` 120` adds 120. With 120 and 80 earned, the profile must show 4321 + 200 = 4521.
    for (const std::string& line : TestSupport::Lines(firstRun.out))
        if (line.find(" *") != std::string::npos) earned += std::stoi(line.substr(line.find_last_of(' ') + 1));
    EXPECT_EQ(Show(folder)["entries"][kExperienceKey], 4321 + earned);
}

struct UnwritableCase {
    // Selects the branch in the test body as well as naming the test, so the two must be spelled
    // alike; an unknown name would fall into the last branch.
    const char* name;
    const char* expected;  // in the one line of the error
};

class UnwritableFolderTest : public ProfileDamageTest, public testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableFolderTest, LeavesTheOldProfileAsItWasAndFailsWithOneLine) {
    const std::string name = GetParam().name;
    WriteAll(Prefs(), good);
    CrowdRun run;
    std::string after;
    if (name == "FullDisk") {
        // A small private tmpfs filled to the last byte, in a mount namespace of its own.
        const std::string script =
            "mount -t tmpfs -o size=256k tmpfs \"$1\" && cp \"$2\" \"$1/prefs.json\" && "
            "{ head -c 1M /dev/zero > \"$1/filler\" 2>/dev/null; true; } && "
            "\"$3\" simulate --matches 1 --match-seconds 20 --seed 1 --watchdog 3600 --data-dir \"$1\"; code=$?; cp "
            "\"$1/prefs.json\" "
            "\"$4\"; exit $code";
        // Both files lie outside the mounted folder. The mount is gone once the namespace ends, so
        // the script copies the profile out to `seen` while it can still be reached, keeping the
        // program's exit code in `code` meanwhile.
        const fs::path goodCopy = dataDir / "good.json", seen = dataDir / "seen.json";
        WriteAll(goodCopy, good);
        // Root can mount in a mount namespace of its own, with private propagation keeping the
        // mount from the rest of the system. Another user first needs a user namespace in which it
        // counts as root.
        std::vector<std::string> wrapper = {"unshare", "--mount", "--propagation", "private"};
        if (::geteuid() != 0) wrapper = {"unshare", "--user", "--map-root-user", "--mount"};
        // After `sh -c script` the next word is `$0`, so the folder is `$1`, the good copy `$2`,
        // the program `$3` and the copy taken out `$4`.
        for (const std::string& word : {std::string("sh"), std::string("-c"), script, std::string("sh"),
                                        folder.string(), goodCopy.string(), CrowdProcess::Binary(), seen.string()})
            wrapper.push_back(word);
        // The argument list is empty because the script itself names the program and its
        // arguments.
        run = CrowdProcess::Run({{}, false, {}, wrapper});
        after = ReadAll(seen);
    } else if (name == "ReadOnlyFolder" || name == "UnreadableFileInAReadOnlyFolder") {
        if (name == "UnreadableFileInAReadOnlyFolder") {
            // It cannot be set aside either: nothing may be saved in that run.
            good = good.substr(0, good.size() / 2);
            WriteAll(Prefs(), good);
            // The lock file is made beforehand because nothing can be created once the folder is
            // read-only. The run can then get as far as the profile it cannot read.
            WriteAll(folder / "crowd.lock", "");
        }
        // Ownership goes to the user the program runs as, so mode 0500 lets it list and enter the
        // folder but not create, rename or remove anything there. Write permission is given back
        // after the run.
        ChownTree(folder, CrowdProcess::kNobody);
        ::chmod(folder.c_str(), 0500);
        run = CrowdProcess::Run({{"simulate", "--matches", "1", "--match-seconds", kShortMatchSeconds, "--seed", "1",
                                  "--data-dir", folder.string()},
                                 true});
        ::chmod(folder.c_str(), 0700);
        after = ReadAll(Prefs());
    } else {  // the data folder is a file
        // A regular file is passed as `--data-dir`, holding the good text so that any write to it
        // would show.
        const fs::path file = folder / "not-a-folder";
        WriteAll(file, good);
        run = CrowdProcess::Run({{"simulate", "--matches", "1", "--match-seconds", kShortMatchSeconds, "--seed", "1",
                                  "--data-dir", file.string()}});
        after = ReadAll(file);
    }
    // Shared by all the cases: the old bytes are intact, the exit code reports the failure, and
    // the error is a single line with the expected reason.
    EXPECT_EQ(after, good);
    EXPECT_NE(run.code, 0);
    const auto lines = TestSupport::Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines.front().find(GetParam().expected), std::string::npos) << lines.front();
}

INSTANTIATE_TEST_SUITE_P(Disk, UnwritableFolderTest,
                         testing::Values(UnwritableCase{"FullDisk", "No space left on device"},
                                         UnwritableCase{"ReadOnlyFolder", "Permission denied"},
                                         UnwritableCase{"UnreadableFileInAReadOnlyFolder", "could not be set aside"},
                                         UnwritableCase{"FolderIsAFile", "is not a folder"}),
                         [](const testing::TestParamInfo<UnwritableCase>& test) {
                             return std::string(test.param.name);
                         });

// ---- forged values at the limits of their types ----

TEST_F(ProfileDamageTest, ValuesForgedAtTheIntegerLimitsPlayFiveMatchesWithoutOverflow) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    SavePrefs::Set<int32_t>(kExperienceKey, kMax, true);
    // Twelve keys for twelve values. The one minimum is at index 5 and all others are at the
    // maximum, so adding to a counter and taking from one both meet a limit.
    SavePrefs::Set<std::vector<int32_t>>("PlayerStatistics_keys", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    SavePrefs::Set<std::vector<int32_t>>("PlayerStatistics_values",
                                         {kMax, kMax, kMax, kMax, kMax, kMin, kMax, kMax, kMax, kMax, kMax, kMax});
    SavePrefs::Set<std::vector<std::string>>("PlayerStatistics_Kinds",
                                             {"runner", "ghost", "rocket", "sprinter", "phantom"});
    SavePrefs::Set<std::vector<int32_t>>("PlayerStatistics_KindsCount", {kMax, kMax, kMin, kMax, kMax});
    SavePrefs::SetFloat("GameModeController_Difficulty", std::numeric_limits<float>::max());
    ASSERT_TRUE(SavePrefs::Save());
    // The forged values go through the game's own store and are saved to its file, which is then
    // copied to the case folder. They reach the program correctly encoded and encrypted, so
    // nothing is set aside as damaged.
    fs::copy_file(Engine::PlayerPrefs::FilePath(), Prefs(), fs::copy_options::overwrite_existing);

    const CrowdRun run = FiveMatches();
    EXPECT_EQ(run.code, 0) << run.err;
    // Checked apart from the exit code, because a sanitizer can report an overflow and let the
    // program carry on to a normal end.
    EXPECT_FALSE(TestSupport::HasSanitizerReport(run.err)) << run.err;
    const auto lines = TestSupport::Lines(run.out);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("match ", 0) == 0; }),
              5)
        << run.out;
    const nlohmann::json report = Show(folder);
    // The forged value was 2147483647. The limit lies well below that, and points earned in the
    // five matches must not carry the value past it.
    EXPECT_EQ(report["entries"][kExperienceKey], 999999999);  // clamped to the users' limit, then saturated
}

}  // namespace
