// The files of the data folder: read without following links or blocking, written through a private temporary file,
// set aside without ever replacing anything; the stored preferences that keep what they cannot read; the folder's
// checks and its lock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/data_folder.h"
#include "engine/core/player_prefs.h"
#include "engine/core/storage_report.h"
#include "engine/core/stored_file.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using Engine::DataFolder;
using Engine::PlayerPrefs;
using Engine::StorageReport;
using Engine::StoredFileRead;

// Reads in binary, so results compare byte for byte. A path that cannot be opened gives an empty
// string, not a failure, so whether a file exists is checked separately with fs::exists.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncates what was there. The temporary stream closes at the end of the statement, so the bytes
// are in the file before the caller's next line runs.
void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

/// A clean engine (Engine::EngineContext::Reset) reading and writing a data folder of its own.
class StoredFilesTest : public TestSupport::EngineTest {
protected:
    // The current folder path is remembered before it is replaced, so that TearDown can put it
    // back. The process id and the static counter give names such as crowd-stored-4211-0 and
    // crowd-stored-4211-1, which keeps tests and parallel runs apart.
    void SetUp() override {
        EngineTest::SetUp();
        static int counter = 0;
        _previous = DataFolder::Path();
        dir = fs::temp_directory_path() /
              ("crowd-stored-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A folder left by an earlier process with the same id would bring its files into this
        // test, and some tests count the files they find here.
        fs::remove_all(dir);
        fs::create_directories(dir);
        DataFolder::SetPath(dir);
    }
    void TearDown() override {
        EngineTest::TearDown();  // forgets what was read from this test's folder
        // The old path goes back before the deletion, so DataFolder does not stay pointed at a
        // removed folder.
        DataFolder::SetPath(_previous);
        fs::remove_all(dir);
    }
    fs::path Prefs() const { return dir / "prefs.json"; }
    fs::path dir;

private:
    fs::path _previous;
};

TEST_F(StoredFilesTest, ReadingTellsAbsentFromEveryKindOfUnreadable) {
    WriteAll(dir / "file", "text");
    fs::create_directories(dir / "folder");
    // Nobody opens the other end of the pipe, so a plain blocking open in the loop below would
    // hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "file", dir / "link");
    WriteAll(dir / "big", std::string(100, 'x'));
    const struct {
        const char* name;
        StoredFileRead::Status status;
        const char* problem;
    } cases[] = {
        {"absent", StoredFileRead::Status::Absent, ""},
        {"file", StoredFileRead::Status::Read, ""},
        {"folder", StoredFileRead::Status::Unreadable, "folder"},
        {"pipe", StoredFileRead::Status::Unreadable, "not a regular file"},  // and it does not wait for a writer
        {"link", StoredFileRead::Status::Unreadable, "symbolic link"},
        {"big", StoredFileRead::Status::Unreadable, "larger than 50 bytes"},
        {"file/below", StoredFileRead::Status::Unreadable, "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 50 bytes applies to every case: "file" holds 4 and is read, "big" holds 100
        // and is refused.
        const StoredFileRead read = Engine::ReadStoredFile(dir / c.name, 50);
        EXPECT_EQ(read.status, c.status);
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
    }
    EXPECT_EQ(Engine::ReadStoredFile(dir / "file", 50).contents, "text");
}

TEST_F(StoredFilesTest, AnAtomicWriteNeverFollowsALinkPlantedBesideItAndLeavesOnlyItsFile) {
    const fs::path victim = dir / "victim";
    WriteAll(victim, "mine");
    // The names a naive writer would use, planted as links to somebody else's file.
    for (const char* name : {"prefs.json.tmp", ".prefs.json.tmp", ".prefs.json.XXXXXX"})
        fs::create_symlink(victim, dir / name);
    std::string problem;
    ASSERT_TRUE(Engine::WriteFileAtomically(Prefs(), "{}\n", &problem)) << problem;
    EXPECT_EQ(ReadAll(victim), "mine");
    EXPECT_EQ(ReadAll(Prefs()), "{}\n");
    // lstat describes the path itself, where stat would follow a link and report its target. The
    // mask below drops the file type bits and keeps the permissions: read and write for the owner
    // alone.
    struct stat info {};
    ASSERT_EQ(::lstat(Prefs().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    int files = 0;
    // The three planted links count as 0, which leaves the two regular files.
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_symlink() ? 0 : 1;
    EXPECT_EQ(files, 2);  // the victim and the new file: no temporary left behind

    // A link in place of the file itself is replaced, its target untouched.
    fs::remove(Prefs());
    // create_symlink throws when the path already exists, hence the removal just before.
    fs::create_symlink(victim, Prefs());
    ASSERT_TRUE(Engine::WriteFileAtomically(Prefs(), "{}\n"));
    EXPECT_FALSE(fs::is_symlink(Prefs()));
    EXPECT_EQ(ReadAll(victim), "mine");
}

TEST_F(StoredFilesTest, SettingAsideNeverReplacesAnything) {
    std::vector<fs::path> asides;
    for (int i = 0; i < 3; ++i) {
        // Written again in each round, because SetAside has moved the previous copy away.
        WriteAll(Prefs(), "copy " + std::to_string(i));
        const auto aside = Engine::SetAside(Prefs(), "unreadable");
        ASSERT_TRUE(aside);
        asides.push_back(*aside);
    }
    // Compared only after all three rounds, so an aside that overwrote an earlier one would show
    // the wrong copy number.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadAll(asides[static_cast<size_t>(i)]), "copy " + std::to_string(i));
    EXPECT_FALSE(fs::exists(Prefs()));
    std::string problem;
    EXPECT_FALSE(Engine::SetAside(dir / "absent", "unreadable", &problem));
    EXPECT_NE(problem.find("No such file"), std::string::npos) << problem;

    const auto first = Engine::WriteAside(dir / "Store.txt", "a");
    // Same name, different text: the second call must pick a new path and leave the first file as
    // it was.
    const auto second = Engine::WriteAside(dir / "Store.txt", "b");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(ReadAll(*first), "a");
    EXPECT_EQ(ReadAll(*second), "b");
}

TEST_F(StoredFilesTest, AnEntryOfUnknownShapeIsKeptVerbatimWhileTheOthersLoadAndSave) {
    // Must be in place before the first PlayerPrefs call, which loads it. "huge" has a known type
    // key, but 99999999999 is above 2147483647, the largest 32-bit int.
    WriteAll(Prefs(), R"({"good": {"int": 5}, "odd": {"strinf": "x"}, "huge": {"int": 99999999999}})");
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
    EXPECT_NE(PlayerPrefs::KeptEntryProblem("odd"), "");
    EXPECT_NE(PlayerPrefs::KeptEntryProblem("huge"), "");  // does not fit an int
    EXPECT_TRUE(PlayerPrefs::HasKey("odd"));

    PlayerPrefs::SetInt("good", 6);
    EXPECT_TRUE(PlayerPrefs::Save());  // nothing kept was changed
    // From here memory and file disagree about "odd": the getter returns the new value, while Save
    // returns false and names the key, because the kept entry stays in the file.
    PlayerPrefs::SetString("odd", "new");
    EXPECT_EQ(PlayerPrefs::GetString("odd"), "new");  // in memory
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_NE(StorageReport::FirstFailure().find("\"odd\""), std::string::npos) << StorageReport::FirstFailure();

    // The entry that loaded carries its new value, and both kept entries come back with the
    // content they had, including the misspelt key and the oversized number.
    const auto saved = nlohmann::json::parse(ReadAll(Prefs()));
    EXPECT_EQ(saved["good"], nlohmann::json::parse(R"({"int": 6})"));
    EXPECT_EQ(saved["odd"], nlohmann::json::parse(R"({"strinf": "x"})"));
    EXPECT_EQ(saved["huge"], nlohmann::json::parse(R"({"int": 99999999999})"));
}

TEST_F(StoredFilesTest, AnUnreadableFileIsSetAsideOnceAndAReaderOnlyLooks) {
    WriteAll(Prefs(), "{ not json");
    // Read-only is set before Unload, so the next access reads the file as a reader. FileProblem
    // then reports the broken JSON, and Save fails without touching the folder or creating the
    // lock file.
    PlayerPrefs::SetReadOnly(true);
    PlayerPrefs::Unload();
    EXPECT_NE(PlayerPrefs::FileProblem(), "");
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::SetReadOnly(false);
    EXPECT_EQ(ReadAll(Prefs()), "{ not json");  // the reader renamed and wrote nothing
    EXPECT_FALSE(fs::exists(dir / "crowd.lock"));

    // Drops what the reader loaded, so the file is read again with writing allowed. This time the
    // broken file is moved aside and Save can write a new one.
    PlayerPrefs::Unload();
    PlayerPrefs::SetInt("fresh", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    int asides = 0;
    // rfind with position 0 can match only at the start of the name, so this is a prefix test. The
    // rest of the name is left open.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0) {
            ++asides;
            EXPECT_EQ(ReadAll(entry.path()), "{ not json");
        }
    EXPECT_EQ(asides, 1);
    // TakeUnshown hands over the waiting messages and empties the list, so the second call finds
    // nothing.
    EXPECT_EQ(StorageReport::TakeUnshown().size(), 1u);  // told once, for the screen too
    EXPECT_TRUE(StorageReport::TakeUnshown().empty());
}

TEST_F(StoredFilesTest, AFolderHeldByAnotherCopyIsNeverSavedOver) {
    WriteAll(Prefs(), R"({"kept": {"int": 1}})");
    // Another copy: its own open file description of the lock file, locked.
    const int other = ::open((dir / "crowd.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(DataFolder::Lock(), DataFolder::LockResult::InUse);
    EXPECT_NE(DataFolder::LockProblem().find(dir.string()), std::string::npos);
    PlayerPrefs::SetInt("kept", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    // The refused save must leave the file byte for byte as it was, not merely with an equal
    // value.
    EXPECT_EQ(ReadAll(Prefs()), R"({"kept": {"int": 1}})");
    ::close(other);
    // Closing the only descriptor released the other lock. Unload drops the value 2 that could not
    // be saved, and the next Save can take the lock, which Lock then reports as held.
    PlayerPrefs::Unload();  // a new run once the other copy has gone
    PlayerPrefs::SetInt("kept", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(DataFolder::Lock(), DataFolder::LockResult::Taken);
}

TEST_F(StoredFilesTest, TheDataFolderIsMadePrivateAndMustBeTheUsersOwn) {
    const fs::path made = dir / "a" / "b" / "crowd";
    DataFolder::SetPath(made);
    EXPECT_EQ(DataFolder::Problem(), "");
    // Each level that was missing must be private, not just the last one.
    for (const fs::path& p : {dir / "a", dir / "a" / "b", made}) {
        struct stat info {};
        ASSERT_EQ(::stat(p.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << p;
    }
    // A folder of another user: as root, one given away; otherwise the shared temporary folder, owned by root.
    fs::path foreign = fs::temp_directory_path();
    // Root owns the temporary folder in the usual set-up, so it would not count as foreign here.
    // Only root may give a folder away with chown, so the other branch needs no such step.
    if (::geteuid() == 0) {
        foreign = dir / "theirs";
        fs::create_directories(foreign);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    }
    DataFolder::SetPath(foreign);
    EXPECT_NE(DataFolder::Problem().find("belongs to another user"), std::string::npos) << DataFolder::Problem();
    // Forgets preferences tied to the earlier path, so the save below is decided by the foreign
    // folder.
    PlayerPrefs::Unload();
    PlayerPrefs::SetInt("x", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(foreign / "prefs.json"));
}

TEST_F(StoredFilesTest, WithoutHomeTheFolderComesFromThePasswordDatabase) {
    // The values are copied into strings because a pointer from getenv may not survive later
    // changes to the environment. Afterwards the pointers serve only to tell whether each variable
    // was set.
    const char* home = std::getenv("HOME");
    const std::string saved = home ? home : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    // With an empty path DataFolder works out its default. Path must be called while both
    // variables are unset, and they are restored before the checks.
    DataFolder::SetPath({});
    const std::string path = DataFolder::Path().string();
    if (home) ::setenv("HOME", saved.c_str(), 1);
    if (xdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    EXPECT_EQ(path.rfind(fs::temp_directory_path().string(), 0), std::string::npos) << path;
    EXPECT_NE(path.find("/.local/share/crowd"), std::string::npos) << path;
}

}  // namespace
