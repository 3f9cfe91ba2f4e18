#include "ui/edge_badge_stack.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace UI::Gameplay {
namespace {

using Engine::UI::UiRect;

/// The stretches of the slide axis where the centre of a badge of `half` half-size may not stand because of the
/// obstacle `o`, when the obstacle overlaps the badge across the axis (axis 0: x, 1: y); nothing otherwise.
void AddBlocked(const UiRect& badge, const UiRect& o, int axis, std::vector<std::pair<float, float>>& blocked) {
    const int across = 1 - axis;
    const float gap = EdgeBadgeStack::kGap;
    if (o.min[across] >= badge.max()[across] + gap || o.max()[across] <= badge.min[across] - gap) return;
    const float half = badge.size[axis] * 0.5f;
    blocked.emplace_back(o.min[axis] - half - gap, o.max()[axis] + half + gap);
}

/// The point of [low, high] nearest `wanted` outside every open stretch of `blocked`; nullopt when there is none.
std::optional<float> NearestFree(float wanted, float low, float high, std::vector<std::pair<float, float>> blocked) {
    const float clamped = std::clamp(wanted, low, std::max(low, high));
    std::sort(blocked.begin(), blocked.end());
    std::vector<std::pair<float, float>> merged;
    for (const auto& stretch : blocked) {
        if (!merged.empty() && stretch.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, stretch.second);
        else
            merged.push_back(stretch);
    }
    const auto isFree = [&](float p) {
        if (p < low || p > high) return false;
        for (const auto& [from, to] : merged)
            if (p > from && p < to) return false;
        return true;
    };
    if (isFree(clamped)) return clamped;
    std::optional<float> best;
    float bestDistance = INFINITY;
    for (const auto& [from, to] : merged)
        for (const float p : {from, to})
            if (isFree(p) && std::abs(p - clamped) < bestDistance) {
                best = p;
                bestDistance = std::abs(p - clamped);
            }
    return best;
}

}  // namespace

UiRect EdgeBadgeStack::SteeringZone(glm::vec2 areaSize) {
    const float side = kSteeringZoneWidthShare * areaSize.x;
    const glm::vec2 centre(areaSize.x / 2, kSteeringZoneCentreHeightShare * areaSize.y);
    return UiRect{centre - glm::vec2(side * 0.5f), {side, side}};
}

void EdgeBadgeStack::Begin(glm::vec2 areaSize, float bottomBand, std::vector<UiRect> keptFree) {
    _areaSize = areaSize;
    _bottomBand = bottomBand;
    _keptFree = std::move(keptFree);
    _placed.clear();
}

UiRect EdgeBadgeStack::Claim(const UiRect& wanted, Slide slide) {
    if (_areaSize.x <= 0 || _areaSize.y <= 0) return wanted;
    UiRect placed = wanted;
    // Inside the area and above the band first: a badge on the bottom edge rises onto the band.
    placed.min.x = std::clamp(placed.min.x, kGap, std::max(kGap, _areaSize.x - kGap - placed.size.x));
    const float lowest = _bottomBand + kGap;
    placed.min.y = std::clamp(placed.min.y, lowest, std::max(lowest, _areaSize.y - placed.size.y));
    const int axis = slide == Slide::Vertical ? 1 : 0;
    const float half = placed.size[axis] * 0.5f;
    const float low = (axis == 1 ? lowest : kGap) + half;
    const float high = (axis == 1 ? _areaSize.y : _areaSize.x - kGap) - half;
    // A full row along the top or bottom edge goes on in the next row inwards; a full column keeps the wanted place.
    for (UiRect row = placed; row.min.y >= lowest && row.max().y <= _areaSize.y;
         row.min.y += (placed.min.y + placed.size.y * 0.5f < _areaSize.y * 0.5f ? 1 : -1) * (row.size.y + kGap)) {
        std::vector<std::pair<float, float>> blocked;
        for (const UiRect& area : _keptFree) AddBlocked(row, area, axis, blocked);
        for (const UiRect& badge : _placed) AddBlocked(row, badge, axis, blocked);
        if (const std::optional<float> free = NearestFree(row.min[axis] + half, low, high, std::move(blocked))) {
            placed = row;
            placed.min[axis] = *free - half;
            break;
        }
        if (axis == 1) break;
    }
    _placed.push_back(placed);
    return placed;
}

}  // namespace UI::Gameplay
