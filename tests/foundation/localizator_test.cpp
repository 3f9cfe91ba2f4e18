// The translations table: reading the tab-separated file, choosing the language and falling back, the texts and
// pictures that follow a language change, and the table the game ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "foundation/localizator.h"
#include "foundation/localize_image.h"
#include "foundation/localize_text.h"
#include "support/store_fixture.h"

namespace {

using Brimlark::LanguageCode;
using Brimlark::Localizator;
using Brimlark::TranslationTable;
using Engine::GameObject;

// ---- reading the file ----

TEST(TranslationTableTest, HeaderNamesTheLanguageOfEachColumn) {
    struct Case {
        const char* header;
        std::vector<LanguageCode> languages;
        size_t problems;
    };
    // Header names are trimmed, lose their quotes and match in any letter case, so `"RUSSIAN"` in
    // quotes and `sPaNiSh` both count as correct and add no problem.
    const Case cases[] = {
        {"key\tEnglish\tSpanish", {LanguageCode::English, LanguageCode::Spanish}, 0},
        {"key\t english \t\"RUSSIAN\"\tsPaNiSh",
         {LanguageCode::English, LanguageCode::Russian, LanguageCode::Spanish},
         0},
        // a misspelt first column is still English; a misspelt later one is Unknown
        {"key\tEnglsh\tSpanish", {LanguageCode::English, LanguageCode::Spanish}, 1},
        {"key\tEnglish\tSpansh", {LanguageCode::English, LanguageCode::Unknown}, 1},
        {"Key\tChineseTraditional", {LanguageCode::ChineseTraditional}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const TranslationTable table = TranslationTable::Parse(std::string(c.header) + "\nplay\tPlay\n");
        EXPECT_EQ(table.languages, c.languages);
        EXPECT_EQ(std::count_if(table.problems.begin(), table.problems.end(),
                                [](const std::string& p) { return p.starts_with("line 1: "); }),
                  static_cast<long>(c.problems));
        ASSERT_EQ(table.translations.size(), 1u);
    }
}

TEST(TranslationTableTest, AHeaderWithoutLanguagesLeavesTheTableEmptyAndSaysWhy) {
    // The last text starts with an empty line, and that line is taken as the header. Blank lines
    // are skipped only after the header, so `play\tPlay` does not move up to become one.
    for (const char* text : {"", "key", "key\n", "\nplay\tPlay"}) {
        SCOPED_TRACE(text);
        const TranslationTable table = TranslationTable::Parse(text);
        EXPECT_TRUE(table.translations.empty());
        EXPECT_TRUE(table.languages.empty());
        // Exactly one problem means that reading stops at a header without languages: the `play`
        // row of the last text is neither stored nor complained about.
        ASSERT_EQ(table.problems.size(), 1u);
        EXPECT_NE(table.problems[0].find("line 1: the header names no language"), std::string::npos);
    }
}

TEST(TranslationTableTest, CellsAreTrimmedUnquotedAndBreaksBecomeLines) {
    // The text starts with a UTF-8 byte order mark and ends its lines with CR LF; neither may leak
    // into a key or a text. The escape `\xBF` ends before `key` only because `k` is not a hex
    // digit; a letter from a to f there would be read as part of the escape.
    const TranslationTable table = TranslationTable::Parse(
        "\xEF\xBB\xBFkey\tEnglish\tRussian\r\n"
        "\t \"quoted\" \t  Say \"hi\"  \t\"Привет\"\r\n"
        "two_lines\tfirst<br>second\tодин<br><br>два\r\n");
    ASSERT_EQ(table.languages, (std::vector<LanguageCode>{LanguageCode::English, LanguageCode::Russian}));
    ASSERT_EQ(table.translations.size(), 2u);
    // the whole line is trimmed first, so a leading tab disappears and "quoted" is the key
    EXPECT_EQ(table.translations[0].code, "quoted");
    // Quotes go from inside a text as well as from around it: `Say "hi"` is stored as `Say hi`,
    // without the blanks on either side.
    EXPECT_EQ(table.translations[0].val, (std::vector<std::string>{"Say hi", "Привет"}));
    EXPECT_EQ(table.translations[1].val, (std::vector<std::string>{"first\nsecond", "один\n\nдва"}));
    EXPECT_EQ(table.translations[1].ToString(), "two_lines: first\nsecond, один\n\nдва");
    // The message after `<<` is evaluated only when the check fails, and then there is a first
    // problem to print.
    EXPECT_TRUE(table.problems.empty()) << table.problems[0];
}

TEST(TranslationTableTest, SlipsAreReadAsTheFormatSaysAndReportedWithTheirLine) {
    const TranslationTable table = TranslationTable::Parse(
        "key\tEnglish\tRussian\tSpanish\n"
        "play\tPlay\tИграть\tJugar\n"
        "\n"                             // 3: blank, skipped quietly
        "orphan key\n"                   // 4: no tab
        "\"\"\tNo key\n"                 // 5: the key is only quotes
        "play\tPlay again\tЕщё\tOtra\n"  // 6: repeated key
        "short\tShort\n"                 // 7: no Russian, no Spanish
        "long\tL\tД\tL\tExtra\n"         // 8: one text too many
        "hole\tHole\t\tHueco\n");        // 9: an empty Russian text
    std::vector<std::string> keys;
    for (const auto& row : table.translations) keys.push_back(row.code);
    EXPECT_EQ(keys, (std::vector<std::string>{"play", "play", "short", "long", "hole"}));
    EXPECT_EQ(table.Find("play")->val[0], "Play");  // the first row wins
    EXPECT_EQ(table.Find("hole")->val, (std::vector<std::string>{"Hole", "", "Hueco"}));

    const std::vector<std::string> expected = {
        "line 4: no tab after the key \"orphan key\"; the line is skipped",
        "line 5: the key is empty; the line is skipped",
        "line 6: \"play\" repeats an earlier key; the first row is used",
        "line 7: \"short\" has no text for Russian and later columns; English is shown instead",
        "line 8: \"long\" has 4 texts for 3 languages; the extra ones are never shown",
        "line 9: \"hole\" has an empty Russian text",
    };
    EXPECT_EQ(table.problems, expected);
}

// ---- lookup and the language choice ----

class LocalizatorTest : public TestSupport::StoreTest {
protected:
    // The base SetUp runs first so that the table and the language source go into the store it has
    // prepared. The lambda holds a pointer to the fixture and reads `device` at each call, so a
    // test changes the device's language by assigning the field, but the source must not be asked
    // once the fixture is gone.
    void SetUp() override {
        StoreTest::SetUp();
        Localizator::SetDeviceLanguageSource([this] { return device; });
        // Each row serves one kind of lookup: `play` is complete, `short` ends after English, and
        // `empty_es` has a Spanish cell that is present but empty. The last two behave
        // differently.
        Localizator::LoadFromText(
            "key\tEnglish\tSpanish\tRussian\n"
            "play\tPlay\tJugar\tИграть\n"
            "short\tOnly English\n"
            "empty_es\tEmpty\t\tПусто\n");
    }
    // French has no column in the table above, so a test that leaves this alone starts from the
    // fallback to the first column.
    LanguageCode device = LanguageCode::French;
};

TEST_F(LocalizatorTest, ForcedLanguageWinsAndADeviceLanguageWithoutAColumnReadsTheFirst) {
    EXPECT_EQ(Localizator::GetLanguage(), LanguageCode::French);
    EXPECT_EQ(Localizator::s("play"), "Play");  // French has no column
    device = LanguageCode::Russian;
    EXPECT_EQ(Localizator::localized("play"), "Играть");  // the device is asked at every lookup

    Localizator::SetLanguage(LanguageCode::Spanish);
    // The forced language is stored as the number of its enum value, 34 for Spanish. The default
    // of -1 would show that nothing had been stored.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Localizator::ForceLangKey, -1), 34);
    EXPECT_EQ(Localizator::GetLanguage(), LanguageCode::Spanish);
    EXPECT_EQ(Localizator::s("play"), "Jugar");
    // A language passed to the lookup wins over the forced one for that call only.
    EXPECT_EQ(Localizator::s("play", LanguageCode::English), "Play");

    // Going back to the default removes the stored key rather than storing the device's language.
    // The device was set to Russian above, so the next lookup gives the Russian text.
    Localizator::LocalizatorSetDefault();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Localizator::ForceLangKey));
    EXPECT_EQ(Localizator::s("play"), "Играть");
}

TEST_F(LocalizatorTest, FallbacksForMissingKeysColumnsAndStoredValues) {
    EXPECT_EQ(Localizator::s("no_such_key"), "no_such_key");
    EXPECT_EQ(Localizator::s("Play"), "Play");  // keys are case-sensitive: no row, the key itself
    // The row ends before the Russian column, so its first text is used. That differs from a cell
    // that exists but is empty, checked next.
    EXPECT_EQ(Localizator::s("short", LanguageCode::Russian), "Only English");
    EXPECT_EQ(Localizator::s("empty_es", LanguageCode::Spanish), "");  // an empty text stays empty
    // The row comes back as it was read: the missing texts are not filled in with the fallback.
    EXPECT_EQ(Localizator::GetValuesForKey("short"), (std::vector<std::string>{"Only English"}));
    EXPECT_TRUE(Localizator::GetValuesForKey("missing").empty());
    // The index counts language columns from 0 and leaves out the key column: English 0, Spanish
    // 1, Russian 2. A language without a column gives -1.
    EXPECT_EQ(Localizator::GetLangIndex(LanguageCode::Russian), 2);
    EXPECT_EQ(Localizator::GetLangIndex(LanguageCode::German), -1);

    // A stored value that names no language counts as nothing forced.
    for (const int stored : {-1, 43, 1000}) {
        // The values are written past `SetLanguage`, as a damaged or foreign profile could hold
        // them: one below the range, 43 just after Unknown at 42, and one far outside.
        Engine::PlayerPrefs::SetInt(Localizator::ForceLangKey, stored);
        EXPECT_EQ(Localizator::GetLanguage(), LanguageCode::French) << stored;
    }
}

TEST_F(LocalizatorTest, AnUnknownColumnIsReadOnlyForAnUnknownDeviceLanguage) {
    // This replaces the fixture's table. The misspelt first column becomes English and the
    // unrecognised second one Unknown. The French device matches neither and reads the first
    // column; only a device that reports Unknown itself matches the second.
    Localizator::LoadFromText("key\tEnglsh\tKlingon\nhello\tHello\tnuqneH\n");
    EXPECT_EQ(Localizator::Languages(), (std::vector<LanguageCode>{LanguageCode::English, LanguageCode::Unknown}));
    EXPECT_EQ(Localizator::s("hello"), "Hello");
    device = LanguageCode::Unknown;
    EXPECT_EQ(Localizator::s("hello"), "nuqneH");
}

TEST_F(LocalizatorTest, LanguageShortcutsStoreAndAnnounce) {
    std::vector<LanguageCode> announced;
    // The listener is connected only as long as this object lives. It asks for the language inside
    // the callback, so the list also proves that the new choice is already in force when the
    // change is announced.
    Brimlark::ScopedConnection listening =
        Localizator::OnLanguageChanged().AddListener([&] { announced.push_back(Localizator::GetLanguage()); });
    Localizator::LocalizatorSetRussian();
    Localizator::LocalizatorSetSpanish();
    Localizator::LocalizatorSetEnglish();
    // Dropping the forced language is announced too, and the listener then sees the device's
    // French.
    Localizator::LocalizatorSetDefault();
    EXPECT_EQ(announced, (std::vector<LanguageCode>{LanguageCode::Russian, LanguageCode::Spanish, LanguageCode::English,
                                                    LanguageCode::French}));
    // the choice is written to disk at once: a new run still has it
    Localizator::LocalizatorSetSpanish();
    NewRun();
    EXPECT_EQ(Localizator::GetLanguage(), LanguageCode::Spanish);
}

TEST(LanguageNamesTest, EveryValueHasItsName) {
    const std::vector<std::string> names = Localizator::GetAllLanguagesNames();
    ASSERT_EQ(names.size(), static_cast<size_t>(Brimlark::kLanguageCodeCount));
    EXPECT_EQ(names[10], "English");
    EXPECT_EQ(names[30], "Russian");
    EXPECT_EQ(names[34], "Spanish");
    EXPECT_EQ(names[42], "Unknown");
    // Names and enum values must stay in the same order, because the value is what the profile
    // stores: moving a language would change the meaning of choices already saved.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Brimlark::LanguageFromName(names[i]), static_cast<LanguageCode>(i)) << names[i];
    EXPECT_EQ(Brimlark::LanguageFromName("english"), LanguageCode::English);
    // A name that is nearly right gives no value at all. Turning it into Unknown, or into English
    // for the first column, is done when a header is read, not here.
    EXPECT_EQ(Brimlark::LanguageFromName("Englishh"), std::nullopt);
}

// ---- the file on disk ----

class TranslationsFileTest : public LocalizatorTest {
protected:
    // The old root is saved before it is replaced, and the new one lies inside the test's own data
    // directory. `Unload` drops the table the base SetUp loaded from text, so the first lookup in
    // a test reads the file; `WriteTable` therefore has to come before that lookup.
    void SetUp() override {
        LocalizatorTest::SetUp();
        _previousRoot = Engine::Resources::Root();
        root = dataDir / "resources";
        std::filesystem::create_directories(root);
        Engine::Resources::SetRoot(root);
        Localizator::Unload();
    }
    // The resource root outlives a test, and the shipped table is read through it further down, so
    // it is put back before the base cleans up.
    void TearDown() override {
        Engine::Resources::SetRoot(_previousRoot);
        LocalizatorTest::TearDown();
    }
    // Each call replaces the whole file. Binary mode keeps the line ends as given on every
    // platform, and the temporary stream closes at the end of the statement, so the text is on
    // disk before the next lookup.
    void WriteTable(const std::string& text) const {
        std::ofstream(root / Localizator::TranslationsFilename, std::ios::binary) << text;
    }
    std::filesystem::path root;

private:
    std::filesystem::path _previousRoot;
};

TEST_F(TranslationsFileTest, WithoutAFileEveryKeyShowsItselfAndTheLogSaysWhere) {
    // This lookup is what makes the Localizator look for the file, so the log line checked below
    // exists only after it.
    EXPECT_EQ(Localizator::s("play"), "play");
    EXPECT_TRUE(Localizator::GetTranslations().empty());
    EXPECT_TRUE(Logged((root / "translations.txt").string() + ": the translations table is missing"));
}

TEST_F(TranslationsFileTest, ABadFileIsReadAsFarAsItGoesAndEveryProblemIsLogged) {
    WriteTable("key\tEnglish\tSpansh\nplay\tPlay\tJugar\nplay\tAgain\tOtra\nloose line\n");
    EXPECT_EQ(Localizator::s("play"), "Play");
    const std::string file = (root / "translations.txt").string();
    // Columns are counted with the key as column 1, so the second language is column 3. The bad
    // header name is only a warning, and the rows below it are still read.
    EXPECT_TRUE(
        Logged("warning: " + file + ": line 1: column 3 names no language (\"Spansh\"); it is read as Unknown"));
    EXPECT_TRUE(Logged(file + ": line 3: \"play\" repeats an earlier key"));
    EXPECT_TRUE(Logged(file + ": line 4: no tab after the key \"loose line\""));
}

TEST_F(TranslationsFileTest, AFileWithoutLanguagesIsAnError) {
    WriteTable("just some text\nwithout tabs\n");
    EXPECT_EQ(Localizator::s("just"), "just");
    // Unlike the problems of single lines, this one is logged as an error and without a line
    // number, since no text of the file can be used.
    EXPECT_TRUE(Logged("error: " + (root / "translations.txt").string() + ": the header names no language"));
}

TEST_F(TranslationsFileTest, TheTableIsReadOnceForTheRun) {
    WriteTable("key\tEnglish\nplay\tPlay\n");
    EXPECT_EQ(Localizator::s("play"), "Play");
    // The change on disk goes unnoticed because the table is already in memory; only unloading it,
    // as SetUp does, makes a lookup read the file again.
    WriteTable("key\tEnglish\nplay\tChanged\n");
    EXPECT_EQ(Localizator::s("play"), "Play");
}

// ---- the shipped table ----

TEST(ShippedTranslationsTest, ReadsCleanlyWithEveryTextInEnglishRussianAndSpanish) {
    const auto text = Engine::Resources::LoadText(Localizator::TranslationsFilename);
    ASSERT_TRUE(text) << Engine::Resources::PathOf(Localizator::TranslationsFilename) << " is missing";
    const TranslationTable table = TranslationTable::Parse(*text);
    // These failures do not stop the test, so one run lists every problem in the table.
    for (const std::string& problem : table.problems) ADD_FAILURE() << "translations.txt: " << problem;
    ASSERT_EQ(table.languages,
              (std::vector<LanguageCode>{LanguageCode::English, LanguageCode::Russian, LanguageCode::Spanish}));
    for (const auto& row : table.translations) {
        // A row may hold fewer texts than there are languages, so the size is asserted before the
        // texts are compared by index.
        ASSERT_EQ(row.val.size(), 3u) << row.code;
        // The texts are formats for some keys: every language keeps the same placeholders.
        for (const char* placeholder : {"{0}", "{1}"}) {
            // English is the reference: a placeholder must be in every language or in none. Only
            // its presence is compared, not its place or how often it occurs.
            const bool inEnglish = row.val[0].find(placeholder) != std::string::npos;
            for (size_t i = 1; i < row.val.size(); ++i)
                EXPECT_EQ(row.val[i].find(placeholder) != std::string::npos, inEnglish)
                    << row.code << " column " << i << " and " << placeholder;
        }
    }
}

// ---- texts and pictures that follow the language ----

class LocalizedWidgetsTest : public LocalizatorTest {
protected:
    // The runtime is reset while the store and the Localizator are still set up, since the widgets
    // made by a test depend on them.
    void TearDown() override {
        Engine::Runtime::Reset();
        LocalizatorTest::TearDown();
    }
    static Brimlark::TextLabel* Label(GameObject* object) { return object->GetComponent<Brimlark::TextLabel>(); }
    // The label is added to the same object before the key is set, because `SetID` translates at
    // once and writes the result into that label.
    static Brimlark::LocalizeText* NewText(const std::string& key) {
        GameObject* object = GameObject::Create("text " + key);
        object->AddComponent<Brimlark::TextLabel>();
        auto* text = object->AddComponent<Brimlark::LocalizeText>();
        text->SetID(key);
        return text;
    }
};

TEST_F(LocalizedWidgetsTest, TextsRetranslateOnALanguageChangeAndDestroyedOnesAreSkipped) {
    Brimlark::LocalizeText* play = NewText("play");
    Brimlark::LocalizeText* gone = NewText("play");
    int goneUpdates = 0;
    // Connected after `NewText` has already shown the first translation, so the counter sees only
    // later updates.
    gone->OnLocalized.AddListener([&] { ++goneUpdates; });
    EXPECT_EQ(Label(&play->gameObject())->text(), "Play");

    // A frame runs between the destruction and the language change, so this covers an object
    // destroyed in an earlier frame, not one destroyed just before the change.
    GameObject::Destroy(&gone->gameObject());
    Engine::Runtime::Frame(1.0f / 60);
    Localizator::LocalizatorSetSpanish();
    EXPECT_EQ(Label(&play->gameObject())->text(), "Jugar");
    EXPECT_EQ(goneUpdates, 0);
}

TEST_F(LocalizedWidgetsTest, CaseRulesAndTheUndefinedText) {
    struct Case {
        const char* key;
        Brimlark::CaseType letters;
        const char* shown;
    };
    Localizator::LocalizatorSetRussian();
    const Case cases[] = {
        {"play", Brimlark::CaseType::Uppercase, "ИГРАТЬ"},
        {"play", Brimlark::CaseType::Lowercase, "играть"},
        {"short", Brimlark::CaseType::Capitalize, "Only English"},
        {"missing_key", Brimlark::CaseType::Normal, "missing_key"},
        {"", Brimlark::CaseType::Normal, "Undefined!"},
        {"empty_es", Brimlark::CaseType::Normal, "Пусто"},
    };
    for (const Case& c : cases) {
        Brimlark::LocalizeText* text = NewText("");
        // The letter case is set before the key so that the translation made by `SetID` already
        // uses it.
        text->letters = c.letters;
        text->SetID(c.key);
        EXPECT_EQ(Label(&text->gameObject())->text(), c.shown) << c.key;
    }
    Localizator::LocalizatorSetSpanish();
    // The lookup returns an empty string for this key in Spanish, and the widget shows the same
    // placeholder as for an empty key instead of a blank label.
    EXPECT_EQ(Label(&NewText("empty_es")->gameObject())->text(), "Undefined!");
}

TEST(FirstLetterToUpperTest, ChangesOnlyTheFirstLetter) {
    EXPECT_EQ(Brimlark::LocalizeText::FirstLetterToUpper(""), "");
    EXPECT_EQ(Brimlark::LocalizeText::FirstLetterToUpper("x"), "X");
    EXPECT_EQ(Brimlark::LocalizeText::FirstLetterToUpper("you absorbed Bob"), "You absorbed Bob");
    // The first letter may take more than one byte in UTF-8: `в` is D0 B2 and `В` is D0 92, so
    // changing the first byte alone would not do. The remaining letters keep their case, as DEF
    // does below.
    EXPECT_EQ(Brimlark::LocalizeText::FirstLetterToUpper("вы поглотили"), "Вы поглотили");
    EXPECT_EQ(Brimlark::LocalizeText::FirstLetterToUpper("ábc DEF"), "Ábc DEF");
}

class SpriteLabel : public Engine::Component, public Brimlark::IImageWidget {
public:
    // Keeps the last name it was given, which lets the test read the picture that `LocalizeImage`
    // chose for the object they share.
    void SetSprite(const std::string& s) override { sprite = s; }
    std::string sprite;
};

TEST_F(LocalizedWidgetsTest, APictureFollowsTheLanguageWithADefaultForTheRest) {
    GameObject* object = GameObject::Create("title");
    auto* shown = object->AddComponent<SpriteLabel>();
    auto* image = object->AddComponent<Brimlark::LocalizeImage>();
    image->AddLanguage(LanguageCode::English, "title_en");
    image->AddLanguage(LanguageCode::Russian, "title_ru");
    image->SetDefaultSprite("title_any");
    // Spanish has no picture of its own here, so the change selects the default; the Russian one
    // that follows has its own.
    Localizator::LocalizatorSetSpanish();
    EXPECT_EQ(shown->sprite, "title_any");
    Localizator::LocalizatorSetRussian();
    EXPECT_EQ(shown->sprite, "title_ru");
    // A default picture does not make a language count as localized: all but three of the codes
    // are still listed although `title_any` is set.
    EXPECT_EQ(image->GetNotLocalizedLanguages().size(), static_cast<size_t>(Brimlark::kLanguageCodeCount - 3));
}

}  // namespace
