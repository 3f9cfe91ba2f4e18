#include "match/city_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Gameplay {
namespace {

/// splitmix64: small, fast, and the same everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}
    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    /// Uniform integer in [lo, hi).
    int Below(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo)); }
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<size_t>(Below(0, static_cast<int>(i)))]);
    }

private:
    uint64_t _state;
};

float Snap(float v, float step = 0.5f) { return std::round(v / step) * step; }

/// A street line of the grid: its position across the city and its width.
struct Line {
    float at;
    float width;
};

struct Rect {
    glm::vec2 lo, hi;
    glm::vec2 Centre() const { return (lo + hi) * 0.5f; }
    glm::vec2 Size() const { return hi - lo; }
};

/// The grid of the default city, for a 160-unit playfield (positions scale with the size, widths do not). The lines at
/// +-75 are the ring street along the walls; index 3 on each axis is the main avenue, 12 wide.
const std::vector<Line> kColumns = {{-75, 10}, {-55, 8}, {-33, 10}, {-2, 12}, {18, 8}, {44, 10}, {75, 10}};
const std::vector<Line> kRows = {{-75, 10}, {-56, 8}, {-30, 10}, {-4, 12}, {16, 8}, {42, 10}, {75, 10}};
constexpr int kAvenue = 3;

class Generator {
public:
    explicit Generator(const CityOptions& options) : _options(options), _rng(options.seed) {
        const float scale = options.size / 160.0f;
        for (Line line : kColumns) _columns.push_back({Snap(line.at * scale), line.width});
        for (Line line : kRows) _rows.push_back({Snap(line.at * scale), line.width});
        _nx = static_cast<int>(_columns.size());
        _ny = static_cast<int>(_rows.size());
        _horizontal.assign(Cell(_ny, _nx - 1, 0), true);
        _vertical.assign(Cell(_nx, _ny - 1, 0), true);
        _blockRegion.resize(Cell(_ny - 1, _nx - 1, 0));
        for (size_t i = 0; i < _blockRegion.size(); ++i) _blockRegion[i] = static_cast<int>(i);
    }

    CityMap Run() {
        _map.name = _options.seed == CityOptions::kDefaultSeed ? "default" : "city-" + std::to_string(_options.seed);
        _map.size = glm::vec2(_options.size);
        RemoveSegments();
        BuildRegions();
        ChoosePlazas();
        BuildBuildings();
        BuildStreets();
        BuildPathNetwork();
        ChooseSpawnPoints();
        return std::move(_map);
    }

private:
    // Segment of row j between columns i and i + 1; segment of column i between rows j and j + 1.
    size_t H(int i, int j) const { return Cell(j, _nx - 1, i); }
    size_t V(int i, int j) const { return Cell(i, _ny - 1, j); }
    size_t Block(int bi, int bj) const { return Cell(bj, _nx - 1, bi); }
    // Index of `column` in row `row` of a row-major grid whose rows hold `rowLength` cells, worked out in size_t (the
    // size of `row` whole rows when column is 0).
    static size_t Cell(int row, int rowLength, int column) {
        return static_cast<size_t>(row) * static_cast<size_t>(rowLength) + static_cast<size_t>(column);
    }
    int Crossing(int i, int j) const { return j * _nx + i; }
    glm::vec2 CrossingAt(int i, int j) const {
        return {_columns[static_cast<size_t>(i)].at, _rows[static_cast<size_t>(j)].at};
    }

    Rect BlockRect(int bi, int bj) const {
        const Line& left = _columns[static_cast<size_t>(bi)];
        const Line& right = _columns[static_cast<size_t>(bi) + 1];
        const Line& bottom = _rows[static_cast<size_t>(bj)];
        const Line& top = _rows[static_cast<size_t>(bj) + 1];
        return {{left.at + left.width / 2, bottom.at + bottom.width / 2},
                {right.at - right.width / 2, top.at - top.width / 2}};
    }

    /// Leaves out a few interior street segments, each merging the two blocks beside it. Ring streets and the main
    /// avenues stay whole; a block merges at most once and a crossing loses at most one segment, so every crossing
    /// keeps at least two ways out.
    void RemoveSegments() {
        struct Candidate {
            bool vertical;
            int i, j;
        };
        std::vector<Candidate> candidates;
        for (int i = 1; i < _nx - 1; ++i)
            for (int j = 0; j < _ny - 1; ++j)
                if (i != kAvenue) candidates.push_back({true, i, j});
        for (int j = 1; j < _ny - 1; ++j)
            for (int i = 0; i < _nx - 1; ++i)
                if (j != kAvenue) candidates.push_back({false, i, j});
        _rng.Shuffle(candidates);
        std::vector<bool> blockMerged(_blockRegion.size(), false), crossingCut(static_cast<size_t>(_nx * _ny), false);
        int removed = 0;
        for (const Candidate& c : candidates) {
            if (removed >= _options.removedSegments) break;
            const size_t blockA = c.vertical ? Block(c.i - 1, c.j) : Block(c.i, c.j - 1);
            const size_t blockB = Block(c.i, c.j);
            const int endA = Crossing(c.i, c.j);
            const int endB = c.vertical ? Crossing(c.i, c.j + 1) : Crossing(c.i + 1, c.j);
            if (blockMerged[blockA] || blockMerged[blockB] || crossingCut[static_cast<size_t>(endA)] ||
                crossingCut[static_cast<size_t>(endB)])
                continue;
            blockMerged[blockA] = blockMerged[blockB] = true;
            crossingCut[static_cast<size_t>(endA)] = crossingCut[static_cast<size_t>(endB)] = true;
            (c.vertical ? _vertical[V(c.i, c.j)] : _horizontal[H(c.i, c.j)]) = false;
            _blockRegion[blockB] = static_cast<int>(blockA);
            ++removed;
        }
    }

    void BuildRegions() {
        _regionRect.assign(_blockRegion.size(), Rect{glm::vec2(std::numeric_limits<float>::max()),
                                                     glm::vec2(std::numeric_limits<float>::lowest())});
        for (int bj = 0; bj < _ny - 1; ++bj)
            for (int bi = 0; bi < _nx - 1; ++bi) {
                const Rect r = BlockRect(bi, bj);
                Rect& region = _regionRect[static_cast<size_t>(_blockRegion[Block(bi, bj)])];
                region.lo = glm::min(region.lo, r.lo);
                region.hi = glm::max(region.hi, r.hi);
            }
        _plaza.assign(_blockRegion.size(), false);
    }

    /// Plazas are whole interior blocks that merged with nothing, far enough apart.
    void ChoosePlazas() {
        std::vector<std::pair<int, int>> candidates;
        for (int bj = 1; bj < _ny - 2; ++bj)
            for (int bi = 1; bi < _nx - 2; ++bi)
                if (IsOwnRegion(bi, bj)) candidates.push_back({bi, bj});
        _rng.Shuffle(candidates);
        for (const auto& [bi, bj] : candidates) {
            if (static_cast<int>(_plazaBlocks.size()) >= _options.plazas) break;
            const glm::vec2 centre = BlockRect(bi, bj).Centre();
            bool farEnough = true;
            for (const auto& [pi, pj] : _plazaBlocks)
                if (glm::distance(centre, BlockRect(pi, pj).Centre()) < _options.size * 0.3f) farEnough = false;
            if (!farEnough) continue;
            _plazaBlocks.push_back({bi, bj});
            _plaza[Block(bi, bj)] = true;
            const Rect r = BlockRect(bi, bj);
            _map.plazas.push_back({r.Centre(), r.Size()});
        }
    }

    /// True when the block merged with no other block.
    bool IsOwnRegion(int bi, int bj) const {
        const size_t block = Block(bi, bj);
        for (size_t other = 0; other < _blockRegion.size(); ++other)
            if (other != block &&
                (_blockRegion[other] == static_cast<int>(block) || _blockRegion[block] == static_cast<int>(other)))
                return false;
        return true;
    }

    /// Cuts one block (or merged pair) into lots along a sidewalk of 1 unit; neighbouring lots share walls.
    void BuildBuildings() {
        constexpr float kSidewalk = 1;
        for (size_t region = 0; region < _regionRect.size(); ++region) {
            if (_blockRegion[region] != static_cast<int>(region) || _plaza[region]) continue;
            const Rect r{_regionRect[region].lo + kSidewalk, _regionRect[region].hi - kSidewalk};
            const std::vector<float> xs = Cuts(r.lo.x, r.hi.x), ys = Cuts(r.lo.y, r.hi.y);
            const size_t lots = (xs.size() - 1) * (ys.size() - 1);
            size_t built = 0;
            for (size_t a = 0; a + 1 < xs.size(); ++a)
                for (size_t b = 0; b + 1 < ys.size(); ++b) {
                    const bool lastChance = built == 0 && (a + 2 == xs.size()) && (b + 2 == ys.size());
                    if (lots > 1 && !lastChance && _rng.Unit() < _options.emptyLotChance) continue;  // an empty lot
                    const glm::vec2 lo(xs[a], ys[b]), hi(xs[a + 1], ys[b + 1]);
                    const glm::vec2 centre = (lo + hi) * 0.5f;
                    const float reach = glm::length(centre) / (_options.size * 0.71f);
                    const float height = std::clamp(Snap(26 - 16 * reach + _rng.Range(-5, 7)), 6.0f, 34.0f);
                    _map.buildings.push_back({centre, hi - lo, height});
                    ++built;
                }
        }
    }

    /// Positions that cut [lo, hi] into one, two or three lots of at least 5 units.
    std::vector<float> Cuts(float lo, float hi) {
        const float length = hi - lo;
        int parts = length >= 19 ? 3 : length >= 11 ? 2 : 1;
        if (parts > 1 && _rng.Unit() < 0.25f) --parts;
        std::vector<float> cuts{lo};
        if (parts == 2) cuts.push_back(Snap(lo + length * _rng.Range(0.38f, 0.62f)));
        if (parts == 3) {
            cuts.push_back(Snap(lo + length * _rng.Range(0.27f, 0.38f)));
            cuts.push_back(Snap(lo + length * _rng.Range(0.62f, 0.73f)));
        }
        cuts.push_back(hi);
        return cuts;
    }

    /// One street per run of consecutive segments along a grid line.
    void BuildStreets() {
        for (int j = 0; j < _ny; ++j)
            for (int i = 0; i < _nx - 1;) {
                if (!_horizontal[H(i, j)]) {
                    ++i;
                    continue;
                }
                int end = i;
                while (end < _nx - 1 && _horizontal[H(end, j)]) ++end;
                _map.streets.push_back({CrossingAt(i, j), CrossingAt(end, j), _rows[static_cast<size_t>(j)].width});
                i = end;
            }
        for (int i = 0; i < _nx; ++i)
            for (int j = 0; j < _ny - 1;) {
                if (!_vertical[V(i, j)]) {
                    ++j;
                    continue;
                }
                int end = j;
                while (end < _ny - 1 && _vertical[V(i, end)]) ++end;
                _map.streets.push_back({CrossingAt(i, j), CrossingAt(i, end), _columns[static_cast<size_t>(i)].width});
                j = end;
            }
    }

    int AddPoint(glm::vec2 position) {
        _map.pathPoints.push_back({});
        _map.pathPoints.back().position = position;
        return static_cast<int>(_map.pathPoints.size()) - 1;
    }
    void Link(int from, int to) { _map.pathPoints[static_cast<size_t>(from)].links.push_back(to); }

    /// The points of one segment from crossing a to crossing b, ends included, linked in a chain.
    std::vector<int> Chain(int a, int b) {
        const glm::vec2 pa = _map.pathPoints[static_cast<size_t>(a)].position;
        const glm::vec2 pb = _map.pathPoints[static_cast<size_t>(b)].position;
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(pa, pb) / _options.pathSpacing)));
        std::vector<int> chain{a};
        for (int s = 1; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            chain.push_back(
                AddPoint(glm::vec2(Snap(pa.x + (pb.x - pa.x) * t, 0.01f), Snap(pa.y + (pb.y - pa.y) * t, 0.01f))));
        }
        chain.push_back(b);
        for (size_t k = 0; k + 1 < chain.size(); ++k) Link(chain[k], chain[k + 1]);
        return chain;
    }

    /// Points at every crossing and every few units along each street; a plaza's centre links to its corners and the
    /// middles of its sides.
    void BuildPathNetwork() {
        for (int j = 0; j < _ny; ++j)
            for (int i = 0; i < _nx; ++i) AddPoint(CrossingAt(i, j));
        std::vector<std::vector<int>> hChains(_horizontal.size()), vChains(_vertical.size());
        for (int j = 0; j < _ny; ++j)
            for (int i = 0; i < _nx - 1; ++i)
                if (_horizontal[H(i, j)]) hChains[H(i, j)] = Chain(Crossing(i, j), Crossing(i + 1, j));
        for (int i = 0; i < _nx; ++i)
            for (int j = 0; j < _ny - 1; ++j)
                if (_vertical[V(i, j)]) vChains[V(i, j)] = Chain(Crossing(i, j), Crossing(i, j + 1));
        std::vector<int> degree(_map.pathPoints.size(), 0);
        for (size_t p = 0; p < _map.pathPoints.size(); ++p)
            for (int q : _map.pathPoints[p].links) {
                ++degree[p];
                ++degree[static_cast<size_t>(q)];
            }
        for (int c = 0; c < _nx * _ny; ++c)
            _map.pathPoints[static_cast<size_t>(c)].isSpawnPoint = degree[static_cast<size_t>(c)] >= 3;
        for (const auto& [bi, bj] : _plazaBlocks) {
            const int centre = AddPoint(BlockRect(bi, bj).Centre());
            _map.pathPoints[static_cast<size_t>(centre)].isSpawnPoint = true;
            for (int corner : {Crossing(bi, bj), Crossing(bi + 1, bj), Crossing(bi, bj + 1), Crossing(bi + 1, bj + 1)})
                Link(centre, corner);
            for (const std::vector<int>* side :
                 {&hChains[H(bi, bj)], &hChains[H(bi, bj + 1)], &vChains[V(bi, bj)], &vChains[V(bi + 1, bj)]})
                if (side->size() > 2) Link(centre, (*side)[side->size() / 2]);
            _plazaCentres.push_back(centre);
        }
    }

    /// Spawn points spread over the city away from the ring street: the plazas' centres first, then again and again
    /// the path point farthest from every point chosen so far.
    void ChooseSpawnPoints() {
        const float inner = _options.size * 0.5f - 8;
        std::vector<glm::vec2> candidates;
        for (const CityMap::PathPoint& p : _map.pathPoints)
            if (std::abs(p.position.x) <= inner && std::abs(p.position.y) <= inner) candidates.push_back(p.position);
        std::vector<glm::vec2> chosen;
        for (int centre : _plazaCentres) chosen.push_back(_map.pathPoints[static_cast<size_t>(centre)].position);
        while (static_cast<int>(chosen.size()) < _options.spawnPoints && !candidates.empty()) {
            size_t best = 0;
            float bestScore = std::numeric_limits<float>::lowest();
            for (size_t k = 0; k < candidates.size(); ++k) {
                float score = std::numeric_limits<float>::max();  // distance to the nearest chosen point
                for (glm::vec2 c : chosen) score = std::min(score, glm::distance(c, candidates[k]));
                if (chosen.empty()) score = -glm::length(candidates[k]);  // no plaza: start nearest the centre
                if (score > bestScore) {
                    bestScore = score;
                    best = k;
                }
            }
            chosen.push_back(candidates[best]);
            candidates.erase(candidates.begin() + static_cast<long>(best));
        }
        for (glm::vec2 position : chosen) _map.spawnPoints.push_back({position, "Respawn"});
    }

    CityOptions _options;
    Rng _rng;
    CityMap _map;
    std::vector<Line> _columns, _rows;
    int _nx = 0, _ny = 0;
    std::vector<bool> _horizontal, _vertical;
    std::vector<int> _blockRegion;  // each block's region: the block itself, or the block it merged into
    std::vector<Rect> _regionRect;
    std::vector<bool> _plaza;
    std::vector<std::pair<int, int>> _plazaBlocks;
    std::vector<int> _plazaCentres;
};

/// Positions that cut [lo, hi] into lots of about `lot` units, at least one.
std::vector<float> SceneryCuts(Rng& rng, float lo, float hi, float lot) {
    const int parts = std::max(1, static_cast<int>(std::lround((hi - lo) / lot)));
    std::vector<float> cuts{lo};
    for (int k = 1; k < parts; ++k)
        cuts.push_back(
            Snap(lo + (hi - lo) * (static_cast<float>(k) + rng.Range(-0.2f, 0.2f)) / static_cast<float>(parts)));
    cuts.push_back(hi);
    return cuts;
}

/// The street lines across one axis: the playfield's own streets inside (all but the ring along the walls), a ring
/// street just outside the walls, then streets every 22 to 36 units of block out to the reach.
std::vector<Line> SceneryLines(Rng& rng, const std::vector<Line>& inner, float half, float reach) {
    std::vector<Line> lines = inner;
    constexpr float kRingWidth = 10, kKerb = 1.5f;
    for (const float side : {-1.0f, 1.0f}) {
        Line previous{side * (half + kKerb + kRingWidth / 2), kRingWidth};
        lines.push_back(previous);
        while (std::abs(previous.at) < reach) {
            const float width = 8 + 2 * static_cast<float>(rng.Below(0, 3));
            const float block = rng.Range(22, 36);
            previous = {Snap(previous.at + side * (previous.width / 2 + block + width / 2)), width};
            lines.push_back(previous);
        }
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.at < b.at; });
    return lines;
}

}  // namespace

CityMap GenerateCity(const CityOptions& options) { return Generator(options).Run(); }

CitySurroundings GenerateSurroundings(const CityMap& map, float margin, uint64_t seed) {
    Rng rng(seed ^ 0x5CE7E2ull);
    const glm::vec2 half = map.HalfSize();
    CitySurroundings out;
    out.reach = std::max(half.x, half.y) + margin;
    // The playfield's streets that cross it (not the ring along its walls), by the axis they run along.
    std::vector<Line> columns, rows;
    for (const CityMap::Street& street : map.streets) {
        if (street.from.x == street.to.x && std::abs(street.from.x) < half.x - street.width &&
            std::none_of(columns.begin(), columns.end(), [&](const Line& l) { return l.at == street.from.x; }))
            columns.push_back({street.from.x, street.width});
        if (street.from.y == street.to.y && std::abs(street.from.y) < half.y - street.width &&
            std::none_of(rows.begin(), rows.end(), [&](const Line& l) { return l.at == street.from.y; }))
            rows.push_back({street.from.y, street.width});
    }
    const std::vector<Line> xs = SceneryLines(rng, columns, half.x, out.reach);
    const std::vector<Line> ys = SceneryLines(rng, rows, half.y, out.reach);
    const float left = xs.front().at, right = xs.back().at, bottom = ys.front().at, top = ys.back().at;
    out.reach = std::min({-left, right, -bottom, top});

    // Streets: an inner line stops at the walls, an outer one runs the whole way.
    const glm::vec2 wall = half + 1.5f;
    for (const Line& x : xs) {
        if (std::abs(x.at) < wall.x) {
            out.streets.push_back({{x.at, bottom}, {x.at, -wall.y - 5}, x.width});  // on to the ring street
            out.streets.push_back({{x.at, wall.y + 5}, {x.at, top}, x.width});
        } else {
            out.streets.push_back({{x.at, bottom}, {x.at, top}, x.width});
        }
    }
    for (const Line& y : ys) {
        if (std::abs(y.at) < wall.y) {
            out.streets.push_back({{left, y.at}, {-wall.x - 5, y.at}, y.width});
            out.streets.push_back({{wall.x + 5, y.at}, {right, y.at}, y.width});
        } else {
            out.streets.push_back({{left, y.at}, {right, y.at}, y.width});
        }
    }

    // Blocks between the lines, outside the walls: a park now and then, else lots of buildings along a sidewalk.
    constexpr float kSidewalk = 1;
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            const glm::vec2 lo(xs[i].at + xs[i].width / 2, ys[j].at + ys[j].width / 2);
            const glm::vec2 hi(xs[i + 1].at - xs[i + 1].width / 2, ys[j + 1].at - ys[j + 1].width / 2);
            if (hi.x <= lo.x || hi.y <= lo.y) continue;
            if (lo.x < wall.x && hi.x > -wall.x && lo.y < wall.y && hi.y > -wall.y) continue;  // the playfield
            if (rng.Unit() < 0.12f) {
                out.parks.push_back({(lo + hi) * 0.5f, hi - lo});
                continue;
            }
            const std::vector<float> cx = SceneryCuts(rng, lo.x + kSidewalk, hi.x - kSidewalk, 11);
            const std::vector<float> cy = SceneryCuts(rng, lo.y + kSidewalk, hi.y - kSidewalk, 11);
            for (size_t a = 0; a + 1 < cx.size(); ++a)
                for (size_t b = 0; b + 1 < cy.size(); ++b) {
                    if (rng.Unit() < 0.08f) continue;  // an empty lot
                    const glm::vec2 p(cx[a], cy[b]), q(cx[a + 1], cy[b + 1]);
                    out.buildings.push_back({(p + q) * 0.5f, q - p, Snap(rng.Range(8, 30))});
                }
        }
    return out;
}

std::string FindPlayProblem(const CityMap& map) {
    if (map.pathPoints.empty()) return "the city has no path points";
    for (size_t p = 0; p < map.pathPoints.size(); ++p)
        if (map.pathPoints[p].neighbours.empty()) return "path point " + std::to_string(p) + " has no link";
    std::vector<bool> seen(map.pathPoints.size(), false);
    std::queue<int> open;
    open.push(0);
    seen[0] = true;
    size_t reached = 1;
    while (!open.empty()) {
        const int p = open.front();
        open.pop();
        for (int n : map.pathPoints[static_cast<size_t>(p)].neighbours)
            if (!seen[static_cast<size_t>(n)]) {
                seen[static_cast<size_t>(n)] = true;
                ++reached;
                open.push(n);
            }
    }
    if (reached != map.pathPoints.size())
        return "the path network is in pieces: " + std::to_string(reached) + " of " +
               std::to_string(map.pathPoints.size()) + " points are reachable from point 0";
    if (map.spawnPoints.size() < 20) return "only " + std::to_string(map.spawnPoints.size()) + " spawn points";
    const glm::vec2 half = map.HalfSize();
    for (size_t s = 0; s < map.spawnPoints.size(); ++s) {
        const glm::vec2 at = map.spawnPoints[s].position;
        if (std::abs(at.x) >= half.x || std::abs(at.y) >= half.y)
            return "spawn point " + std::to_string(s) + " is outside the walls";
        if (map.InsideBuilding(at)) return "spawn point " + std::to_string(s) + " is inside a building";
    }
    return {};
}

}  // namespace Gameplay
