/*
 * Parses a tab-separated text into a translation table and looks texts up in it by key and
 * language. Table() loads the resource at its first use in a run and keeps the result in a game
 * state slot, which the lookups then share. The language in use is the stored preference when it
 * is a valid code, else what the device source or the system reports. Changing that preference
 * stores it first and invokes the language event last, so listeners that look texts up already get
 * the new language.
 */
#include "foundation/localizator.h"

#include <cctype>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "foundation/game_state.h"
#include "foundation/localize_device_language.h"

namespace Brimlark {
namespace {

// Indexed by the numeric value of LanguageCode, so the order must follow the enum.
// LanguageFromName turns a position back into a code.
constexpr const char* kLanguageNames[kLanguageCodeCount] = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown",
};

// A fixed ASCII set that ignores the locale. Every byte of a multi-byte UTF-8 character is above
// 127 and never matches, so trimming cannot cut one in half.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Returns a view into the same characters, so the text behind it must outlive the result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Gives at least one cell, even for an empty line, and keeps empty cells in the middle so that
// later ones stay in their column: "a\t\tb" gives "a", "" and "b". The cells are views into the
// line.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cells;
}

std::string WithoutQuotes(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '"') out.push_back(c);
    return out;
}

// The cell trimmed, without double quotes, each "<br>" a line break. Built by appending (no replace(): g++ 12 warns
// falsely about it).
std::string CleanValue(std::string_view cell) {
    // Trimmed before the quotes go, so spaces inside quotes survive: a cell holding " Hi " in
    // quotes keeps both spaces.
    const std::string value = WithoutQuotes(Trim(cell));
    const std::string_view rest(value);
    std::string out;
    out.reserve(value.size());
    size_t from = 0;
    for (size_t at = rest.find("<br>"); at != std::string_view::npos; at = rest.find("<br>", from)) {
        out.append(rest.substr(from, at - from));
        out.push_back('\n');
        // Steps over the four characters of "<br>". For "a<br>b" the tag is at 1, so "a" and a
        // line break are appended, and the search goes on from 5, leaving "b" for the last append.
        from = at + 4;
    }
    out.append(rest.substr(from));
    return out;
}

// The run's table and language hooks: a slot of the game state, so a new run reads the table again, asks the
// system for the device language and has no listeners.
struct LanguageState {
    // Null until Table() or LoadFromText fills it, and again after Unload.
    std::unique_ptr<TranslationTable> table;
    // Empty means that the system's language is asked for.
    std::function<LanguageCode()> deviceSource;
    Event<> languageChanged;
    // Callbacks cannot be compared, so freshness is judged by the absence of a table, a source and
    // listeners.
    bool IsFresh() const { return !table && !deviceSource && languageChanged.ListenerCount() == 0; }
};

LanguageState& TheState() { return GameSlot<LanguageState>(); }

/// Writes the preferences file when a setting the player chose changed, so it survives a crash.
void SaveIfChanged(bool changed) {
    if (changed) Engine::PlayerPrefs::Save();
}

}  // namespace

const char* LanguageName(LanguageCode code) {
    const int value = static_cast<int>(code);
    return value >= 0 && value < kLanguageCodeCount ? kLanguageNames[value] : "Unknown";
}

// Compares whole names without regard to ASCII case. "Unknown" is itself in the list, so that name
// gives LanguageCode::Unknown, while a name not in the list gives nullopt.
std::optional<LanguageCode> LanguageFromName(std::string_view name) {
    for (int i = 0; i < kLanguageCodeCount; ++i) {
        const std::string_view candidate = kLanguageNames[i];
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(name[k])) ==
                   std::tolower(static_cast<unsigned char>(candidate[k]));
        if (same) return static_cast<LanguageCode>(i);
    }
    return std::nullopt;
}

std::string Trans::ToString() const {
    std::string out = code + ": ";
    for (size_t i = 0; i < val.size(); ++i) {
        if (i) out += ", ";
        out += val[i];
    }
    return out;
}

// --- the table ---

TranslationTable TranslationTable::Parse(std::string_view text) {
    // The first line is the header that fixes the columns, and each later line is one row.
    // Irregular lines are noted in problems instead of thrown, so one bad row does not cost the
    // rest of the table.
    TranslationTable table;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark some editors write
    const auto note = [&table](size_t lineNumber, const std::string& what) {
        table.problems.push_back("line " + std::to_string(lineNumber) + ": " + what);
    };
    size_t lineStart = 0;
    size_t lineNumber = 0;
    // The comparison includes the end of the text, so an empty text still gets its header checked.
    // A final line break yields one last empty line, which is skipped without a note.
    while (lineStart <= text.size()) {
        const size_t lineEnd = text.find('\n', lineStart);
        // Trimming the whole line removes the '\r' of Windows line ends and also trailing tabs, so
        // a row whose last cells are empty arrives with fewer cells than the header.
        const std::string_view line = Trim(
            text.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart));
        lineStart = lineEnd == std::string_view::npos ? text.size() + 1 : lineEnd + 1;
        ++lineNumber;
        const std::vector<std::string_view> cells = SplitTabs(line);
        if (lineNumber == 1) {
            if (cells.size() < 2) {
                note(1,
                     "the header names no language (a title cell, then one language name per column, separated by "
                     "tabs); the table is left empty");
                return table;
            }
            for (size_t i = 1; i < cells.size(); ++i) {
                const std::string name = WithoutQuotes(Trim(cells[i]));
                const auto language = LanguageFromName(name);
                // An unrecognised name still takes up a place, because texts are matched to
                // languages by position. In a header of "Key", "Foo", "French", column 2 is read
                // as English and French stays at index 1.
                table.languages.push_back(language ? *language
                                                   : (i == 1 ? LanguageCode::English : LanguageCode::Unknown));
                if (!language)
                    note(1, "column " + std::to_string(i + 1) + " names no language (\"" + name +
                                "\"); it is read as " + LanguageName(table.languages.back()));
            }
            continue;
        }
        if (cells.size() < 2) {
            if (!line.empty())
                note(lineNumber, "no tab after the key \"" + std::string(line) + "\"; the line is skipped");
            continue;
        }
        Trans row;
        row.code = WithoutQuotes(Trim(cells[0]));
        if (row.code.empty()) {
            note(lineNumber, "the key is empty; the line is skipped");
            continue;
        }
        for (size_t i = 1; i < cells.size(); ++i) row.val.push_back(CleanValue(cells[i]));
        // For a short row, languages[row.val.size()] is the first column without a text. With
        // three languages and one text, that is index 1, and "and later columns" is added because
        // 2 < 3.
        const size_t columns = table.languages.size();
        if (row.val.size() > columns)
            note(lineNumber, "\"" + row.code + "\" has " + std::to_string(row.val.size()) + " texts for " +
                                 std::to_string(columns) + " languages; the extra ones are never shown");
        else if (row.val.size() < columns)
            note(lineNumber, "\"" + row.code + "\" has no text for " + LanguageName(table.languages[row.val.size()]) +
                                 (row.val.size() + 1 < columns ? " and later columns" : "") + "; " +
                                 LanguageName(table.languages[0]) + " is shown instead");
        for (size_t i = 0; i < row.val.size() && i < columns; ++i)
            if (row.val[i].empty())
                note(lineNumber, "\"" + row.code + "\" has an empty " + LanguageName(table.languages[i]) + " text");
        // Must run before the push_back below: the current size is the index this row is about to
        // get. try_emplace leaves an existing key alone, so a repeated row stays in translations
        // but Find does not return it.
        if (!table._firstRow.try_emplace(row.code, table.translations.size()).second)
            note(lineNumber, "\"" + row.code + "\" repeats an earlier key; the first row is used");
        table.translations.push_back(std::move(row));
    }
    return table;
}

// The pointer leads into translations, so it is valid only as long as this table is.
const Trans* TranslationTable::Find(std::string_view key) const {
    const auto it = _firstRow.find(key);
    return it == _firstRow.end() ? nullptr : &translations[it->second];
}

// The reference holds until LoadFromText, Unload or a new run replaces the table. A failed or
// missing load stores an empty table, so the message is logged once and the file is not tried
// again on each lookup.
const TranslationTable& Localizator::Table() {
    LanguageState& state = TheState();
    if (!state.table) {
        const std::string path = Engine::Resources::PathOf(TranslationsFilename).string();
        std::optional<std::string> text;
        try {
            text = Engine::Resources::LoadText(TranslationsFilename);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string(e.what()) + "; texts show their keys.");
            state.table = std::make_unique<TranslationTable>();
            return *state.table;
        }
        if (text) {
            state.table = std::make_unique<TranslationTable>(TranslationTable::Parse(*text));
            for (const std::string& problem : state.table->problems)
                Engine::Log::Warning(Engine::Str(path, ": ", problem));
            if (state.table->languages.empty())
                Engine::Log::Error(path + ": the header names no language; texts show their keys.");
        } else {
            Engine::Log::Warning(path + ": the translations table is missing; texts show their keys.");
            state.table = std::make_unique<TranslationTable>();
        }
    }
    return *state.table;
}

// Replaces the table whole, without logging its problems or invoking the language event.
void Localizator::LoadFromText(std::string_view text) {
    TheState().table = std::make_unique<TranslationTable>(TranslationTable::Parse(text));
}

// The next call that needs the table reads the resource again. The language choice and the
// listeners are left alone.
void Localizator::Unload() { TheState().table.reset(); }

Event<>& Localizator::OnLanguageChanged() { return TheState().languageChanged; }

// --- lookup ---

std::string Localizator::s(std::string_view key, LanguageCode language) {
    const TranslationTable& table = Table();
    if (language == LanguageCode::Unknown) language = GetLanguage();
    const Trans* row = table.Find(key);
    // An unknown key is returned as its own text, which also covers an empty table.
    if (!row) return std::string(key);
    int index = GetLangIndex(language);
    if (index < 0) index = 0;
    // A row can be shorter than the header (trailing empty cells are trimmed away): the first column stands in.
    if (static_cast<size_t>(index) >= row->val.size()) index = 0;
    return row->val[static_cast<size_t>(index)];
}

// When two columns name the same language, the first one wins. The result is -1 when no column has
// it.
int Localizator::GetLangIndex(LanguageCode language) {
    const auto& languages = Table().languages;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == language) return static_cast<int>(i);
    return -1;
}

const std::vector<Trans>& Localizator::GetTranslations() { return Table().translations; }

std::vector<std::string> Localizator::GetValuesForKey(std::string_view key) {
    const Trans* row = Table().Find(key);
    return row ? row->val : std::vector<std::string>{};
}

bool Localizator::HasKey(std::string_view key) { return Table().Find(key) != nullptr; }

// Gives the complete list of known names, "Unknown" included, whatever columns the table has;
// Languages() gives those.
std::vector<std::string> Localizator::GetAllLanguagesNames() {
    Table();
    return std::vector<std::string>(std::begin(kLanguageNames), std::end(kLanguageNames));
}

const std::vector<LanguageCode>& Localizator::Languages() { return Table().languages; }

// --- language choice ---

LanguageCode Localizator::GetLanguage() {
    Table();
    if (Engine::PlayerPrefs::HasKey(ForceLangKey)) {
        const int stored = Engine::PlayerPrefs::GetInt(ForceLangKey, -1);
        // A stored number outside the list of codes is ignored, and the device language is used as
        // if nothing had been chosen.
        if (stored >= 0 && stored < kLanguageCodeCount) return static_cast<LanguageCode>(stored);
    }
    return DeviceLanguage();
}

void Localizator::SetLanguage(LanguageCode language) {
    Table();
    const int value = static_cast<int>(language);
    // Worked out before SetInt, after which the stored value would always match. A missing key
    // counts as a change even if the device already uses this language, because the choice is now
    // fixed. The event is invoked either way; only the save depends on this.
    const bool changed =
        !Engine::PlayerPrefs::HasKey(ForceLangKey) || Engine::PlayerPrefs::GetInt(ForceLangKey, -1) != value;
    Engine::PlayerPrefs::SetInt(ForceLangKey, value);
    SaveIfChanged(changed);
    OnLanguageChanged().Invoke();
}

void Localizator::LocalizatorSetDefault() {
    Table();
    // Read before DeleteKey, since afterwards the key is gone and the removal would not be saved.
    const bool changed = Engine::PlayerPrefs::HasKey(ForceLangKey);
    Engine::PlayerPrefs::DeleteKey(ForceLangKey);
    SaveIfChanged(changed);
    OnLanguageChanged().Invoke();
}

// Asked anew on each call, not cached, so a source whose answer changes takes effect at the next
// lookup.
LanguageCode Localizator::DeviceLanguage() {
    const auto& source = TheState().deviceSource;
    return source ? source() : SystemLanguage();
}

// An empty function brings back the system's language. Listeners are not told of the change.
void Localizator::SetDeviceLanguageSource(std::function<LanguageCode()> source) {
    TheState().deviceSource = std::move(source);
}

}  // namespace Brimlark
