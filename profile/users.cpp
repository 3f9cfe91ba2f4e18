/*
 * Loads the nicknames, score limits and rank thresholds, and serves them to the local user and the
 * bots it creates. LoadFromJson checks the data and then runs OnEnable, which prepares the store,
 * the local statistics and the score lookup. NextRandom joins a nickname with the next skin from
 * the catalogue, so each bot advances the shared skin sequence. Rank lookups depend on thresholds
 * that start at 0 and strictly rise, which loading enforces.
 */
#include "profile/users.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "foundation/json_fields.h"
#include "foundation/save_prefs.h"
#include "profile/skins.h"

namespace Data {
namespace {

Score ReadScore(const Brimlark::JsonFields& fields) {
    if (!fields.Has("score")) return Score::Experience;
    const auto& v = fields.Json()["score"];
    if ((v.is_string() && v.get<std::string>() == "Experience") || (v.is_number_integer() && v.get<int>() == 0))
        return Score::Experience;
    fields.Fail("score", "must be \"Experience\" (0), found " + v.dump());
}

ScoreInfo ReadScoreInfo(const Brimlark::JsonFields& fields) {
    ScoreInfo info;
    info.score = ReadScore(fields);
    if (const nlohmann::json* limits = fields.RawArray("limits")) {
        if (limits->size() != 2 || !(*limits)[0].is_number_integer() || !(*limits)[1].is_number_integer())
            fields.Fail("limits", "must be two whole numbers [lowest, highest]");
        info.limits = {(*limits)[0].get<int>(), (*limits)[1].get<int>()};
        if (info.limits.x > info.limits.y) fields.Fail("limits", "the lowest value is above the highest");
    }
    // The limits are read first because they bound the initial value; without a "limits" field the
    // ScoreInfo defaults apply.
    fields.Int("initial", info.initial, info.limits.x, info.limits.y);
    return info;
}

}  // namespace

const ScoreInfo Users::DefaultScoreInfo{};

// The local user gets this pointer before construction has finished, so its constructor may only
// keep it, not call through it.
Users::Users() : _local(std::make_unique<UserLocal>(this)) {}

std::string Users::GeneratedNickname() {
    // Sixteen bytes fit "Player#" (7), up to eight hex digits and the terminator. 4096 prints as
    // Player#1000.
    char text[16];
    std::snprintf(text, sizeof text, "Player#%X", static_cast<unsigned>(Engine::Random::Range(4096, 65536)));
    return text;
}

std::string Users::RandomNickname() {
    if (predefinedNicknames.empty()) return GeneratedNickname();
    if (!shuffleNicknames) {
        shuffleNicknames.emplace(predefinedNicknames);
        shuffleIndex = 0;
    }
    // After the last nickname the index wraps to 0, so with more bots than names the names repeat.
    if (shuffleIndex >= shuffleNicknames->Count()) shuffleIndex = 0;
    return shuffleNicknames->Item(shuffleIndex++);
}

std::string Users::FakeNicknameWithDraw(float u) {
    const int g = _local->Statistics().Get(Statistics::UserStat::GameStart);
    // With u drawn evenly from 0 to 1, the chance of a generated name shrinks as the local player
    // starts matches: 0.5 at none, 0.25 after one, 0.05 after nine.
    if (u < 0.5f / (static_cast<float>(g) + 1.0f)) return GeneratedNickname();
    return RandomNickname();
}

std::unique_ptr<User> Users::NextRandom() {
    std::string name = FakeNickname();
    Skins::Skins* skins = Skins::Skins::Instance();
    const Skins::Skin* skin = skins ? skins->GetNextRandom() : nullptr;
    // The bot keeps a pointer to this asset for its limits and ranks, so the asset must outlive
    // it. Without a catalogue the skin is null.
    return std::make_unique<UserSimple>(name, skin, this);
}

const ScoreInfo& Users::GetScoreInfo(Score score) const {
    const auto it = scoreInfosCached.find(score);
    // The reference may point into the cache, so it must not be held across a reload, which clears
    // the cache.
    return it == scoreInfosCached.end() ? DefaultScoreInfo : it->second;
}

int Users::RankToExperience(int rank) const {
    if (experienceForRanks.empty()) return 0;
    const int last = static_cast<int>(experienceForRanks.size()) - 1;
    // Ranks count from 1 and out-of-range ones clamp. With thresholds 0, 100, 300, rank 2 gives
    // 100, rank 0 gives 0 and rank 9 gives 300.
    return experienceForRanks[static_cast<size_t>(std::clamp(rank - 1, 0, last))];
}

int Users::RankToExperienceDelta(int rank) const { return RankToExperience(rank) - RankToExperience(rank - 1); }

int Users::ExperienceToRank(int experience) const {
    // Finds the first threshold not below the experience. With 0, 100, 300: 100 matches at index 1
    // and is rank 2; 150 stops at index 2 without a match, also rank 2; 350 runs past the end,
    // rank 3.
    const auto it = std::lower_bound(experienceForRanks.begin(), experienceForRanks.end(), experience);
    const int index = static_cast<int>(it - experienceForRanks.begin());
    return (it != experienceForRanks.end() && *it == experience) ? index + 1 : index;
}

void Users::LoadFromJson(const nlohmann::json& json) {
    const Brimlark::JsonFields root(json);

    // Everything is parsed into locals and assigned at the end, so a failed check leaves the
    // previous content whole.
    std::vector<std::string> nicknames;
    if (const nlohmann::json* raw = root.RawArray("predefinedNicknames")) {
        for (size_t i = 0; i < raw->size(); ++i) {
            const auto& v = (*raw)[i];
            if (!v.is_string() || v.get<std::string>().empty())
                root.Fail("predefinedNicknames[" + std::to_string(i) + "]", "must be a non-empty string");
            nicknames.push_back(v.get<std::string>());
        }
    }

    std::vector<ScoreInfo> infos;
    for (const auto& fields : root.Array("scoreInfos")) infos.push_back(ReadScoreInfo(fields));

    // A missing threshold list keeps the current one, whereas missing nicknames or score infos
    // become empty lists.
    std::vector<int> thresholds = experienceForRanks;
    if (const nlohmann::json* raw = root.RawArray("experienceForRanks")) {
        thresholds.clear();
        for (size_t i = 0; i < raw->size(); ++i) {
            const auto& v = (*raw)[i];
            const std::string field = "experienceForRanks[" + std::to_string(i) + "]";
            // The range is checked in 64 bits before the value is narrowed to int.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 999999999)
                root.Fail(field, "must be a whole number from 0 to 999999999, found " + v.dump());
            const int value = v.get<int>();
            if (i == 0 && value != 0) root.Fail(field, "must be 0, so that a new player is rank 1");
            if (i > 0 && value <= thresholds.back())
                root.Fail(field, "must be above the previous threshold (" + std::to_string(thresholds.back()) + ")");
            thresholds.push_back(value);
        }
        if (thresholds.empty()) root.Fail("experienceForRanks", "must list at least one threshold (0)");
    }

    predefinedNicknames = std::move(nicknames);
    scoreInfos = std::move(infos);
    experienceForRanks = std::move(thresholds);
    // Dropping the shuffle makes the next RandomNickname build one from the new names and restart
    // its index.
    shuffleNicknames.reset();
    OnEnable();
}

void Users::OnEnable() {
    // The store is initialised first because the local statistics are kept in it.
    Brimlark::SavePrefs::Init();
    _local->LocalStatistics().Init();
    scoreInfosCached.clear();
    // When a score is listed twice, the later entry wins.
    for (const ScoreInfo& info : scoreInfos) scoreInfosCached[info.Score()] = info;
}

}  // namespace Data
