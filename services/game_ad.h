#pragma once
// GameAd: one promoted game of the house ads, as read from the promotion database, and its weight in the draw.
#include <string>

namespace Services {

struct AdWeight {
    float m_ChanceWeight = 1;
    /// Computed by the weighted draw: the share of the total weight, in percent, and the range of the draw it takes.
    float m_ChancePercent = 0;
    float m_ChanceRangeFrom = 0;
    float m_ChanceRangeTo = 0;
};

struct GameAd {
    std::string m_Name;
    /// The store page's address.
    std::string m_AndroidUrl;
    std::string m_PackageID;
    /// The video's address.
    std::string m_ImageUrls;
    AdWeight m_Probability;

    /// The same game: name, store address, package identifier and video address.
    bool SameGame(const GameAd& other) const {
        return m_Name == other.m_Name && m_AndroidUrl == other.m_AndroidUrl && m_PackageID == other.m_PackageID &&
               m_ImageUrls == other.m_ImageUrls;
    }
};

/// A promoted game's name becomes a folder and a file name: at most 64 bytes, not empty, no "/" or "\", no "..",
/// not ".", no control characters. Empty when usable, else why not.
std::string GameNameProblem(const std::string& name);

}  // namespace Services
