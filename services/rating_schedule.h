#pragma once
// When the game asks for a rating: every fourth start of the menu, four times in all. "Rate_Num" counts the starts
// since the last prompt (0 to 3) and "RateCount" the prompts so far (at most 4); both only move forward and are
// stored at once.
namespace Services {

class RatingSchedule {
public:
    static constexpr const char* kStartsKey = "Rate_Num";
    static constexpr const char* kPromptsKey = "RateCount";
    static constexpr int kStartsBetween = 3;
    static constexpr int kMaxPrompts = 4;

    /// Counts one start; true when this start brings the prompt (the 4th, 8th, 12th and 16th).
    static bool CountStart();
};

}  // namespace Services
