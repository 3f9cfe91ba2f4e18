#include "ui/badge_places.h"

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
    const float gap = BadgePlaces::kGap;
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

UiRect BadgePlaces::SteeringZone(glm::vec2 areaSize) {
    const float side = kSteeringZoneWidthShare * areaSize.x;
    const glm::vec2 centre(areaSize.x / 2, kSteeringZoneCentreHeightShare * areaSize.y);
    return UiRect{centre - glm::vec2(side * 0.5f), {side, side}};
}

void BadgePlaces::Begin(glm::vec2 areaSize, float bottomBand, std::vector<UiRect> hud) {
    _areaSize = areaSize;
    _bottomBand = bottomBand;
    _hud = std::move(hud);
    _steeringZone = SteeringZone(areaSize);
    _placed.clear();
}

std::optional<UiRect> BadgePlaces::NearestFreeAlong(const UiRect& rect, int axis, float low, float high,
                                                    const std::vector<UiRect>& obstacles) {
    std::vector<std::pair<float, float>> blocked;
    for (const UiRect& obstacle : obstacles) AddBlocked(rect, obstacle, axis, blocked);
    const float half = rect.size[axis] * 0.5f;
    const std::optional<float> free = NearestFree(rect.min[axis] + half, low, high, std::move(blocked));
    if (!free) return std::nullopt;
    UiRect moved = rect;
    moved.min[axis] = *free - half;
    return moved;
}

UiRect BadgePlaces::Claim(const UiRect& wanted, Slide slide) {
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
    std::vector<UiRect> obstacles = _hud;
    obstacles.push_back(_steeringZone);
    obstacles.insert(obstacles.end(), _placed.begin(), _placed.end());
    // A full row along the top or bottom edge goes on in the next row inwards; a full column keeps the wanted place.
    const float inwards = placed.min.y + placed.size.y * 0.5f < _areaSize.y * 0.5f ? 1.0f : -1.0f;
    for (UiRect row = placed; row.min.y >= lowest && row.max().y <= _areaSize.y;
         row.min.y += inwards * (row.size.y + kGap)) {
        if (const std::optional<UiRect> free = NearestFreeAlong(row, axis, low, high, obstacles)) {
            placed = *free;
            break;
        }
        if (axis == 1) break;
    }
    _placed.push_back(placed);
    return placed;
}

UiRect BadgePlaces::ClaimOnScreen(const UiRect& wanted) {
    if (_areaSize.x <= 0 || _areaSize.y <= 0) return wanted;
    std::vector<UiRect> obstacles = _hud;
    obstacles.push_back(UiRect{{0, 0}, {_areaSize.x, _bottomBand}});
    obstacles.insert(obstacles.end(), _placed.begin(), _placed.end());
    // Up or down in its column first, so that its stem still reaches its leader; sideways only when the column is
    // full from the band to the top.
    std::optional<UiRect> free =
        NearestFreeAlong(wanted, 1, wanted.size.y * 0.5f, _areaSize.y - wanted.size.y * 0.5f, obstacles);
    if (!free)
        free = NearestFreeAlong(wanted, 0, kGap + wanted.size.x * 0.5f, _areaSize.x - kGap - wanted.size.x * 0.5f,
                                obstacles);
    const UiRect placed = free.value_or(wanted);
    _placed.push_back(placed);
    return placed;
}

}  // namespace UI::Gameplay
