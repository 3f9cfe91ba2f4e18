#pragma once
// Users: the users asset (Data/Users). It holds the local user, makes bots with generated or predefined nicknames and
// random skins, and maps experience to ranks.
//
//   Data::Users& users = *Data::Users::Instance();
//   Data::User* me = users.Local();                          // persisted; lives for the run
//   std::unique_ptr<Data::User> bot = users.NextRandom();     // one per bot and match
//   me->SetScore(Data::Score::Experience, me->GetScore(Data::Score::Experience) + 40);
//   int rank = me->Rank();
//
// The file: {"predefinedNicknames": [...], "scoreInfos": [{"score": "Experience", "limits": [0, 999999999],
// "initial": 0}], "experienceForRanks": [0, 100, ...]} with strictly ascending thresholds from 0.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/shuffle_list.h"
#include "foundation/singleton_asset.h"
#include "profile/score.h"
#include "profile/user.h"
#include "profile/user_local.h"
#include "profile/user_simple.h"

namespace Data {

class Users : public Brimlark::SingletonAsset<Users> {
public:
    using Score = Data::Score;
    using ScoreInfo = Data::ScoreInfo;
    using User = Data::User;
    using UserSimple = Data::UserSimple;
    using UserLocal = Data::UserLocal;

    /// For a score without an entry in scoreInfos: limits 0 .. 999999999, initial 0.
    static const ScoreInfo DefaultScoreInfo;

    Users();
    Users(const Users&) = delete;
    Users& operator=(const Users&) = delete;

    /// Nicknames for bots and the opponent-search decoration (made up).
    std::vector<std::string> predefinedNicknames;
    std::vector<ScoreInfo> scoreInfos;
    /// Rank thresholds, strictly ascending from 0: entry r - 1 is the experience at which rank r begins.
    std::vector<int> experienceForRanks{0};

    /// The local user, created with the asset; never null.
    User* Local() const { return _local.get(); }
    /// The local user with its persisted statistics.
    UserLocal& LocalUser() const { return *_local; }

    /// "Player#" and four upper-case hexadecimal digits, 1000 to FFFF; a new draw on every call.
    static std::string GeneratedNickname();
    /// The next predefined nickname in a shuffled cycle that stays the same for the run; a generated nickname when
    /// the list is empty.
    std::string RandomNickname();
    /// A bot's nickname: generated with probability 0.5 / (local GameStart total + 1), else predefined.
    std::string FakeNickname() { return FakeNicknameWithDraw(Engine::Random::Value()); }
    /// FakeNickname for a given uniform draw u in 0..1 (generated when u < 0.5 / (GameStart + 1)).
    std::string FakeNicknameWithDraw(float u);
    /// A new bot: FakeNickname and the catalogue's next random skin (Skins.GetNextRandom).
    std::unique_ptr<User> NextRandom();

    /// The score's entry (the later of equal entries), or DefaultScoreInfo.
    const ScoreInfo& GetScoreInfo(Score score) const;
    /// experienceForRanks[clamp(rank - 1, 0, count - 1)].
    int RankToExperience(int rank) const;
    /// RankToExperience(rank) - RankToExperience(rank - 1).
    int RankToExperienceDelta(int rank) const;
    /// Found at index i: i + 1; otherwise the number of thresholds below the experience.
    int ExperienceToRank(int experience) const;
    /// Number of ranks (thresholds).
    int RankCount() const { return static_cast<int>(experienceForRanks.size()); }

    /// Reads the asset (throws std::runtime_error naming the field of a bad value), then enables it: initialises the
    /// preferences store and the local statistics (one session) and caches the score entries.
    void LoadFromJson(const nlohmann::json& json) override;

private:
    void OnEnable();

    std::unique_ptr<UserLocal> _local;
    std::optional<Brimlark::ShuffleList<std::string>> shuffleNicknames;
    int shuffleIndex = 0;
    std::map<Score, ScoreInfo> scoreInfosCached;
};

}  // namespace Data
