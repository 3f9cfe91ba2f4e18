#pragma once
// Localizator: every text the player reads is looked up by key in one table, resources/translations.txt, with one
// column per language. The language is the device's unless the player forced one (stored under
// "localizatorForceLanguage").
//
//   label = Localizator::s("sound");                 // in the current language
//   title = Localizator::s("Win_title", LanguageCode::Spanish);
//   text->SetID("loading_note_3");                   // a LocalizeText translates it and follows language changes
//
// A key written in the code as a literal goes through one of Localizator::s("..."), Localizator::localized("..."),
// SetID("...") or LOC_KEY("...") (for a key kept in a variable or composed later). A test scans the game's sources for
// these and fails when the table lacks one of the keys.
//
// The table file: tab-separated, one row per line. Line 0 is the header: a title cell, then one language name per
// column ("English", "Russian", ...; compared ignoring case). Each further line is a key and its texts. Cells are
// trimmed; double quotes are removed; "<br>" in a text becomes a line break. Lines with fewer than two cells are
// skipped; the first of two rows with the same key wins. What looks like an author's slip (a language name nothing
// matches, a key line without a tab, a repeated key, a row with more or fewer texts than languages, an empty text) is
// read as above and also logged as a warning naming the file and the line.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/event.h"

/// Marks a string literal as a translation key, so the key-coverage test finds it: LOC_KEY("message_kill").
#define LOC_KEY(key) key

namespace Brimlark {

/// The platform's languages; a column of the table names one, and the forced language is stored as its value.
enum class LanguageCode : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};
inline constexpr int kLanguageCodeCount = 43;

/// "Spanish" for LanguageCode::Spanish; "Unknown" for a value outside the enumeration.
const char* LanguageName(LanguageCode code);
/// The language of a name, ignoring case ("english", "ENGLISH"); nullopt when no language has that name.
std::optional<LanguageCode> LanguageFromName(std::string_view name);

/// One row of the table: a key and its texts, one per value column in column order.
struct Trans {
    std::string code;
    std::vector<std::string> val;
    /// "key: text1, text2".
    std::string ToString() const;
};

/// A parsed translations table.
struct TranslationTable {
    /// Rows in file order.
    std::vector<Trans> translations;
    /// The language of each value column; empty when the header names no language.
    std::vector<LanguageCode> languages;
    /// What an author should fix, one line each, starting "line N: " (1-based); empty for a clean file.
    std::vector<std::string> problems;

    /// Reads the tab-separated text (see the file format above). Never fails: what cannot be read is skipped and
    /// noted in `problems`.
    static TranslationTable Parse(std::string_view text);
    /// The first row with this key (exact, case-sensitive), or nullptr.
    const Trans* Find(std::string_view key) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> _firstRow;
};

class Localizator {
public:
    static constexpr const char* TranslationsFilename = "translations.txt";
    static constexpr const char* ForceLangKey = "localizatorForceLanguage";

    /// The event of the run going on, fired after the language choice changes (SetLanguage, LocalizatorSetDefault
    /// and the shortcuts). It belongs to the run: a new run starts with no listeners.
    static Event<>& OnLanguageChanged();

    /// The translation of `key` in `language` (Unknown: the current language). An unknown key gives the key itself;
    /// a language without a column reads the first column, and so does a row that has no text for the column.
    static std::string s(std::string_view key, LanguageCode language = LanguageCode::Unknown);
    /// s(key) in the current language.
    static std::string localized(std::string_view key) { return s(key); }

    /// The forced language when one is stored (a value outside the enumeration counts as none), else the device's.
    static LanguageCode GetLanguage();
    /// Stores `language` as the forced one, then fires OnLanguageChanged.
    static void SetLanguage(LanguageCode language);
    /// Forgets the forced language (back to the device's), then fires OnLanguageChanged.
    static void LocalizatorSetDefault();
    static void LocalizatorSetEnglish() { SetLanguage(LanguageCode::English); }
    static void LocalizatorSetRussian() { SetLanguage(LanguageCode::Russian); }
    static void LocalizatorSetSpanish() { SetLanguage(LanguageCode::Spanish); }

    /// Position of the language among the table's columns, or -1.
    static int GetLangIndex(LanguageCode language);
    /// The table's rows in file order (empty without a file).
    static const std::vector<Trans>& GetTranslations();
    /// The texts of the first row with that key, or an empty list.
    static std::vector<std::string> GetValuesForKey(std::string_view key);
    /// Whether the table has a row with that key.
    static bool HasKey(std::string_view key);
    /// The names of every LanguageCode, indexed by value.
    static std::vector<std::string> GetAllLanguagesNames();
    /// The language of each column of the table.
    static const std::vector<LanguageCode>& Languages();

    /// The device's language: the first preferred locale SDL reports (else $LC_ALL, $LC_MESSAGES, $LANG), or Unknown.
    /// Asked again at every call.
    static LanguageCode DeviceLanguage();
    /// Replaces where the device language comes from (tests); an empty function restores the system's.
    static void SetDeviceLanguageSource(std::function<LanguageCode()> source);

    /// Uses this text as the table instead of the file (tests, tools).
    static void LoadFromText(std::string_view text);
    /// Forgets the table; the next use reads the file again.
    static void Unload();

private:
    static const TranslationTable& Table();
};

}  // namespace Brimlark
