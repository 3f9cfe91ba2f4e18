#pragma once
// Score: the numeric scores of a user (experience is the only one), and ScoreInfo, the limits and initial value of
// one score as the users asset sets them.
#include <algorithm>
#include <string>

#include <glm/vec2.hpp>

namespace Data {

enum class Score : int { Experience = 0 };

/// "Experience": the name stored keys are formed from ("Users_Local_Experience").
inline std::string ScoreName(Score score) {
    switch (score) {
        case Score::Experience: return "Experience";
    }
    return std::to_string(static_cast<int>(score));
}

struct ScoreInfo {
    Data::Score score = Data::Score::Experience;
    /// Lowest (x) and highest (y) allowed value.
    glm::ivec2 limits{0, 999999999};
    /// The value of a score that was never set.
    int initial = 0;

    Data::Score Score() const { return score; }
    glm::ivec2 Limits() const { return limits; }
    int Initial() const { return initial; }
    /// The value limited to limits.x .. limits.y.
    int Clamp(int value) const { return std::clamp(value, limits.x, limits.y); }
};

}  // namespace Data
