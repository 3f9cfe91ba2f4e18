/*
 * Keeps the local player in the preferences store: name, skin, scores and owned list are read from
 * it on each call, and only a generated nickname lives in memory. Text reads go through
 * StoredText, so a failed read looks like an absent entry. Setters write, save and then fire their
 * event. Skin() is a getter that can write: with nothing stored it passes FirstUseSkin's pick to
 * SetSkin, which also fires OnSkinChanged.
 */
#include "profile/user_local.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "foundation/save_prefs.h"
#include "foundation/utils.h"
#include "profile/skins.h"
#include "profile/users.h"

namespace Data {
namespace {

using Brimlark::SavePrefs;

// Empty text counts as blank, since all_of holds for no elements. The unsigned char parameter
// matters: std::isspace is undefined for the negative values that non-ASCII bytes have where char
// is signed.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A stored string, or none when absent or unreadable (the store tells once and keeps the stored value).
std::optional<std::string> StoredText(const char* key) {
    try {
        if (!SavePrefs::HasKey(key)) return std::nullopt;
        return SavePrefs::Get<std::string>(key, "");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Compares entry by entry. For "Cat,Dog" and "Dog", the comma at 3 ends "Cat", start becomes 4,
// and the rest, "Dog", matches. A plain substring search would also find "Cat" in "Catfish". Names
// must hold no comma, as it separates entries.
bool ListHolds(const std::string& list, const std::string& name) {
    size_t start = 0;
    while (true) {
        const size_t end = list.find(',', start);
        if (list.compare(start, end == std::string::npos ? std::string::npos : end - start, name) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

}  // namespace

std::string UserLocal::Name() {
    if (auto name = StoredText(KeyLocalName)) return *name;
    // Empty means not drawn yet, so deleting a typed name later brings the same generated one
    // back.
    if (_generatedName.empty()) _generatedName = Users::GeneratedNickname();
    return _generatedName;
}

void UserLocal::SetName(const std::string& value) {
    if (IsBlank(value))
        SavePrefs::DeleteKey(KeyLocalName);
    else
        SavePrefs::Set<std::string>(KeyLocalName, value);
    SavePrefs::Save();
    OnNameChanged.Invoke(value);
}

const Data::Skins::Skin* UserLocal::Skin() {
    if (auto name = StoredText(KeyLocalSkin)) {
        const Skins::Skins* skins = Skins::Skins::Instance();
        if (const Data::Skins::Skin* skin = skins ? skins->FindByName(*name) : nullptr) return skin;
        Engine::Log::Warning(Engine::Str("Users: the stored skin \"", *name,
                                         "\" is not in the catalogue; a starting skin is shown instead."));
        // SetSkin is skipped on purpose: the stored name survives and applies again once the
        // catalogue lists it.
        return FirstUseSkin();
    }
    const Data::Skins::Skin* skin = FirstUseSkin();
    // Null comes from a missing catalogue or one without kinds; nothing is stored then, so a later
    // call can still choose.
    if (skin) SetSkin(skin);
    return skin;
}

const Data::Skins::Skin* UserLocal::FirstUseSkin() {
    const Skins::Skins* skins = Skins::Skins::Instance();
    if (!skins || skins->Kinds().empty()) return nullptr;
    const auto* ofFirstKind = skins->OfKind(skins->Kinds().front());
    std::vector<const Data::Skins::Skin*> owned;
    if (ofFirstKind)
        for (const auto* skin : *ofFirstKind)
            if (IsOwned(skin)) owned.push_back(skin);
    if (const auto* const* pick = Brimlark::GetRandom(owned)) return *pick;
    // No starting skin is owned yet (the content unlocks normally grant them first): show the first of the kind.
    Engine::Log::Warning("Users: the local user owns no skin of the first kind; showing its first skin.");
    // front() relies on OfKind giving nullptr, not an empty list, for a kind without skins.
    return ofFirstKind ? ofFirstKind->front() : skins->AtIndex(0);
}

void UserLocal::SetSkin(const Data::Skins::Skin* skin) {
    if (!skin) {
        Engine::Log::Error("Users: the local user's skin cannot be set to none.");
        return;
    }
    SavePrefs::Set<std::string>(KeyLocalSkin, skin->Name());
    SavePrefs::Save();
    OnSkinChanged.Invoke(skin);
}

int UserLocal::GetScore(Data::Score score) const {
    const ScoreInfo& info = InfoOf(score);
    try {
        // A stored value outside the limits (an edited store) reads as the nearest limit.
        return info.Clamp(SavePrefs::Get<int32_t>(ScoreKey(score), info.Initial(), true));
    } catch (const std::exception&) {
        return info.Initial();  // unreadable: the store has told once and keeps the stored value
    }
}

void UserLocal::SetScore(Data::Score score, int value) {
    const int clamped = InfoOf(score).Clamp(value);
    try {
        SavePrefs::Set<int32_t>(ScoreKey(score), clamped, true);
    } catch (const std::exception& e) {
        // A value that was not stored is neither saved nor announced, so listeners hear only of
        // stored scores.
        Engine::Log::Error(Engine::Str("Users: ", ScoreKey(score), " cannot be stored: ", e.what()));
        return;
    }
    SavePrefs::Save();
    OnScoreChanged.Invoke(score, clamped);
}

bool UserLocal::IsOwned(const Data::Skins::Skin* skin) const {
    if (!skin) return false;
    const auto list = StoredText(KeyLocalOwnedSkins);
    return list && ListHolds(*list, skin->Name());
}

void UserLocal::Own(const Data::Skins::Skin* skin) {
    if (!skin) return;
    const auto list = StoredText(KeyLocalOwnedSkins);
    if (list && ListHolds(*list, skin->Name())) return;
    // The first name is stored without a comma; later ones follow one, so "Cat" becomes "Cat,Dog".
    SavePrefs::Set<std::string>(KeyLocalOwnedSkins, list ? *list + "," + skin->Name() : skin->Name());
    SavePrefs::Save();
    OnSkinOwned.Invoke(skin);
}

}  // namespace Data
