/*
 * Turns a map's JSON into a checked CityMap and back again. Load reads and parses the file,
 * FromJson copies the document field by field through a Reader that throws at the first problem,
 * and ToJson writes the same layout with values rounded to 0.001. FromJson depends on its order:
 * the size comes first because bounds tests need it, buildings come before the points and links
 * tested against them, and links are resolved only once all path points are read. Links are stored
 * on one end; the two-way neighbour lists are derived from them on loading and are not written
 * out.
 */
#include "match/city_map.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/stored_file.h"

namespace Gameplay {
namespace {

using nlohmann::json;

// No coordinate or size of a map reaches this many world units (a unit is 1 across; the default city is 160).
constexpr float kLargestCoordinate = 4000;
// The most objects of one kind a map may list; far more than a phone could draw or step.
constexpr size_t kMostObjects = 100000;

/// Reads fields of the map's JSON and reports the first problem with the source and the field's path.
class Reader {
public:
    explicit Reader(const std::string& source) : _source(source) {}

    // An empty field leaves out the field part, for problems with the document as a whole. Since
    // this does not return, the code after a failed check can rely on the value being good.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw std::runtime_error(_source + ": " + (field.empty() ? "" : field + ": ") + problem);
    }

    // `path` names the object, not the key: a missing "centre" in the fourth building is reported
    // as "buildings[3].centre: missing field". The returned reference points into the document, so
    // it lasts only as long as that does.
    const json& Field(const json& object, const char* key, const std::string& path) const {
        const std::string field = path.empty() ? key : path + "." + key;
        if (!object.is_object()) Fail(path, "must be an object");
        auto it = object.find(key);
        if (it == object.end()) Fail(field, "missing field");
        return *it;
    }
    // Does not check that `object` is an object, so callers do that first, through Field or the
    // root check. A key that is present with the value null counts as present and then fails the
    // type check of its reader.
    const json* OptionalField(const json& object, const char* key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    float Number(const json& value, const std::string& field) const {
        if (!value.is_number()) Fail(field, "must be a number");
        // Checked as the float it is kept in: far beyond any city, the physics and the camera stop working.
        const float number = static_cast<float>(value.get<double>());
        // The limit itself is allowed: 4000 passes, 4001 does not.
        if (!std::isfinite(number) || std::abs(number) > kLargestCoordinate)
            Fail(field, "must be a number from -" + Text(kLargestCoordinate) + " to " + Text(kLargestCoordinate) +
                            ", got " + value.dump());
        return number;
    }
    float Positive(const json& value, const std::string& field) const {
        const float number = Number(value, field);
        // Tests the converted float, so a tiny value such as 1e-50, which becomes 0 as a float, is
        // refused too.
        if (!(number > 0)) Fail(field, "must be above 0, got " + Text(number));
        return number;
    }
    glm::vec2 Vec2(const json& value, const std::string& field) const {
        if (!value.is_array() || value.size() != 2) Fail(field, "must be an array of two numbers [x, y]");
        return {Number(value[0], field + "[0]"), Number(value[1], field + "[1]")};
    }
    glm::vec2 PositiveVec2(const json& value, const std::string& field) const {
        const glm::vec2 v = Vec2(value, field);
        if (!(v.x > 0 && v.y > 0))
            Fail(field, "both values must be above 0, got [" + Text(v.x) + ", " + Text(v.y) + "]");
        return v;
    }
    const json& Array(const json& value, const std::string& field) const {
        if (!value.is_array()) Fail(field, "must be an array");
        // Tested before any item is read, so an oversized list is refused without walking through
        // it. Some callers ignore the returned reference and use only these checks.
        if (value.size() > kMostObjects)
            Fail(field, "holds " + std::to_string(value.size()) + " items; a map holds at most " +
                            std::to_string(kMostObjects));
        return value;
    }
    bool Bool(const json& value, const std::string& field) const {
        if (!value.is_boolean()) Fail(field, "must be true or false");
        return value.get<bool>();
    }
    std::string String(const json& value, const std::string& field) const {
        if (!value.is_string()) Fail(field, "must be a string");
        return value.get<std::string>();
    }
    // Accepts whole numbers only, so 3.0 is refused. The upper bound just keeps the value well
    // within an int; whether the point exists is checked in FromJson once all points are known.
    int Index(const json& value, const std::string& field) const {
        if (!value.is_number_integer()) Fail(field, "must be an integer index");
        const auto index = value.get<long long>();
        if (index < 0 || index > 1000000) Fail(field, "index " + std::to_string(index) + " is out of range");
        return static_cast<int>(index);
    }

    // For messages only: a stream prints six significant digits by default, so 1234.5678 shows as
    // 1234.57.
    static std::string Text(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    static std::string At(const char* list, size_t index) {
        return std::string(list) + "[" + std::to_string(index) + "]";
    }

private:
    // A reference, not a copy: the string given to the constructor must outlive the reader.
    const std::string& _source;
};

// The playfield is centred on the origin. The tolerance absorbs rounding in saved maps: a centre
// off by 0.0005 and a size off by 0.0005 can move an edge out by 0.00075. With a half width of 80,
// an edge at 80.0005 passes and one at 80.002 fails.
bool InsidePlayfield(glm::vec2 point, glm::vec2 half) {
    constexpr float kTolerance = 1e-3f;
    return std::abs(point.x) <= half.x + kTolerance && std::abs(point.y) <= half.y + kTolerance;
}

std::string Point(glm::vec2 p) { return "(" + Reader::Text(p.x) + ", " + Reader::Text(p.y) + ")"; }

/// True when the segment passes through the open box (its inside shrunk by a hair, so running along an edge is fine).
bool SegmentCrossesBox(glm::vec2 a, glm::vec2 b, glm::vec2 centre, glm::vec2 size) {
    constexpr float kShrink = 0.01f;
    const glm::vec2 lo = centre - size * 0.5f + kShrink, hi = centre + size * 0.5f - kShrink;
    // A box no more than 0.02 wide on either axis has no inside left after shrinking and blocks
    // nothing.
    if (lo.x >= hi.x || lo.y >= hi.y) return false;
    // The stretch of the segment still inside the box on the axes seen so far, as fractions from a
    // (0) to b (1). From (-4, 0) to (4, 0) through a 4 by 4 box at the origin, x narrows it to
    // about 0.251 to 0.749 and y leaves it alone, so the segment crosses.
    float t0 = 0, t1 = 1;
    const glm::vec2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this axis's sides: dividing by d would be meaningless. The segment is either
        // outside for its whole length or not limited by this axis.
        if (std::abs(d[axis]) < 1e-9f) {
            if (a[axis] <= lo[axis] || a[axis] >= hi[axis]) return false;
            continue;
        }
        float near = (lo[axis] - a[axis]) / d[axis], far = (hi[axis] - a[axis]) / d[axis];
        // A segment running towards lower coordinates has a negative d and meets the high side
        // first.
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        // Nothing is left when the segment leaves one axis's range before entering the other's, or
        // stops short of the box.
        if (t0 >= t1) return false;
    }
    return true;
}

/// Map values are written to 0.001, so that a float reads back as itself and the file shows 12.35, not 12.3500004.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
json Vec(glm::vec2 v) { return json::array({Rounded(v.x), Rounded(v.y)}); }

}  // namespace

// The comparisons are strict, so a point exactly on a wall counts as outside.
bool CityMap::InsideBuilding(glm::vec2 point) const {
    for (const Building& b : buildings) {
        const glm::vec2 d = glm::abs(point - b.centre);
        if (d.x < b.size.x * 0.5f && d.y < b.size.y * 0.5f) return true;
    }
    return false;
}

// Tests the buildings one by one; FromJson calls this for each link, so loading time grows with
// links times buildings.
bool CityMap::CrossesBuilding(glm::vec2 a, glm::vec2 b) const {
    for (const Building& building : buildings)
        if (SegmentCrossesBox(a, b, building.centre, building.size)) return true;
    return false;
}

// The failures handled here become std::runtime_error with the path in front, the same form
// Reader::Fail uses, so a caller can treat file, syntax and content problems alike.
CityMap CityMap::Load(const std::filesystem::path& path) {
    const std::string source = path.string();
    const Engine::StoredFileRead read = Engine::ReadStoredFile(path, 256u << 20);
    if (read.status == Engine::StoredFileRead::Status::Absent)
        throw std::runtime_error(source + ": cannot open the map file: it does not exist");
    if (read.status == Engine::StoredFileRead::Status::Unreadable)
        throw std::runtime_error(source + ": cannot open the map file: " + read.problem);
    json document;
    try {
        document = json::parse(read.contents);
    } catch (const std::exception& e) {
        throw std::runtime_error(source + ": not valid JSON: " + e.what());
    }
    return FromJson(document, source);
}

// Builds a local map and returns it only after the last check, so a failure leaves no half-read
// map behind. Unknown keys are ignored.
CityMap CityMap::FromJson(const json& root, const std::string& source) {
    const Reader r(source);
    if (!root.is_object()) r.Fail("", "the map must be a JSON object");
    CityMap map;
    if (const json* name = r.OptionalField(root, "name")) map.name = r.String(*name, "name");

    map.size = r.Vec2(r.Field(root, "size", ""), "size");
    if (!(map.size.x >= 1 && map.size.y >= 1))
        r.Fail("size", "width and height must be at least 1, got " + Point(map.size));
    // Taken only after the size has passed its check; the bounds tests below all use it.
    const glm::vec2 half = map.HalfSize();

    const json& buildings = r.Array(r.Field(root, "buildings", ""), "buildings");
    for (size_t i = 0; i < buildings.size(); ++i) {
        const std::string at = Reader::At("buildings", i);
        Building b;
        b.centre = r.Vec2(r.Field(buildings[i], "centre", at), at + ".centre");
        b.size = r.PositiveVec2(r.Field(buildings[i], "size", at), at + ".size");
        b.height = r.Positive(r.Field(buildings[i], "height", at), at + ".height");
        // Two opposite corners are enough for an axis-aligned box. On a map 160 wide, a building
        // centred at x 75 and 12 wide reaches 81, past the limit of 80, and is refused.
        if (!InsidePlayfield(b.centre - b.size * 0.5f, half) || !InsidePlayfield(b.centre + b.size * 0.5f, half))
            r.Fail(at, "the building at " + Point(b.centre) + " reaches outside the playfield");
        map.buildings.push_back(b);
    }

    const json& streets = r.Array(r.Field(root, "streets", ""), "streets");
    for (size_t i = 0; i < streets.size(); ++i) {
        const std::string at = Reader::At("streets", i);
        Street s;
        s.from = r.Vec2(r.Field(streets[i], "from", at), at + ".from");
        s.to = r.Vec2(r.Field(streets[i], "to", at), at + ".to");
        s.width = r.Positive(r.Field(streets[i], "width", at), at + ".width");
        if (s.from == s.to) r.Fail(at, "a street needs two different ends");
        // Tests the centre line's ends only, so a street along the edge may have part of its width
        // beyond it.
        if (!InsidePlayfield(s.from, half) || !InsidePlayfield(s.to, half))
            r.Fail(at, "the street reaches outside the playfield");
        map.streets.push_back(s);
    }

    // Plazas may be missing altogether, which leaves the list empty; buildings, streets, path
    // points and spawn points must be present.
    if (const json* plazas = r.OptionalField(root, "plazas")) {
        r.Array(*plazas, "plazas");
        for (size_t i = 0; i < plazas->size(); ++i) {
            const std::string at = Reader::At("plazas", i);
            Plaza p;
            p.centre = r.Vec2(r.Field((*plazas)[i], "centre", at), at + ".centre");
            p.size = r.PositiveVec2(r.Field((*plazas)[i], "size", at), at + ".size");
            if (!InsidePlayfield(p.centre - p.size * 0.5f, half) || !InsidePlayfield(p.centre + p.size * 0.5f, half))
                r.Fail(at, "the plaza reaches outside the playfield");
            map.plazas.push_back(p);
        }
    }

    const json& points = r.Array(r.Field(root, "pathPoints", ""), "pathPoints");
    if (points.empty()) r.Fail("pathPoints", "a map needs at least one path point");
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string at = Reader::At("pathPoints", i);
        PathPoint p;
        p.position = r.Vec2(r.Field(points[i], "position", at), at + ".position");
        if (!InsidePlayfield(p.position, half))
            r.Fail(at, "the point " + Point(p.position) + " is outside the playfield");
        if (map.InsideBuilding(p.position)) r.Fail(at, "the point " + Point(p.position) + " is inside a building");
        if (const json* spawn = r.OptionalField(points[i], "spawn")) p.isSpawnPoint = r.Bool(*spawn, at + ".spawn");
        if (const json* links = r.OptionalField(points[i], "links")) {
            r.Array(*links, at + ".links");
            // Indices are only stored here, because a link may name a point further down the list
            // that has not been read yet.
            for (size_t k = 0; k < links->size(); ++k)
                p.links.push_back(r.Index((*links)[k], at + ".links[" + std::to_string(k) + "]"));
        }
        map.pathPoints.push_back(std::move(p));
    }
    // Links already seen, lower index first, so that direction does not matter: 3 to 7 and 7 to 3
    // both become {3, 7}, and the second insert fails.
    std::set<std::pair<int, int>> linked;
    for (size_t i = 0; i < map.pathPoints.size(); ++i) {
        const int self = static_cast<int>(i);
        for (size_t k = 0; k < map.pathPoints[i].links.size(); ++k) {
            const std::string at = Reader::At("pathPoints", i) + ".links[" + std::to_string(k) + "]";
            const int other = map.pathPoints[i].links[k];
            // Must come before the other point's position is looked up below. Index has already
            // ruled out negative values.
            if (other >= static_cast<int>(map.pathPoints.size()))
                r.Fail(at, "links to point " + std::to_string(other) + ", which does not exist (there are " +
                               std::to_string(map.pathPoints.size()) + ")");
            if (other == self) r.Fail(at, "a point cannot link to itself");
            if (!linked.insert({std::min(self, other), std::max(self, other)}).second)
                r.Fail(at, "the link between points " + std::to_string(self) + " and " + std::to_string(other) +
                               " is given twice (store a link on one of its ends only)");
            const glm::vec2 a = map.pathPoints[i].position, b = map.pathPoints[static_cast<size_t>(other)].position;
            if (map.CrossesBuilding(a, b))
                r.Fail(at, "the link from " + Point(a) + " to " + Point(b) + " runs through a building");
        }
    }
    // Each link is stored once but walked both ways: the pair {3, 7} gives point 3 the neighbour 7
    // and point 7 the neighbour 3. The links themselves stay as read, so ToJson can write them
    // back.
    for (const auto& [a, b] : linked) {  // ordered pairs: neighbour lists come out sorted
        map.pathPoints[static_cast<size_t>(a)].neighbours.push_back(b);
        map.pathPoints[static_cast<size_t>(b)].neighbours.push_back(a);
    }
    for (PathPoint& p : map.pathPoints) std::sort(p.neighbours.begin(), p.neighbours.end());

    const json& spawns = r.Array(r.Field(root, "spawnPoints", ""), "spawnPoints");
    if (spawns.empty()) r.Fail("spawnPoints", "a map needs at least one spawn point");
    for (size_t i = 0; i < spawns.size(); ++i) {
        const std::string at = Reader::At("spawnPoints", i);
        SpawnPoint s;
        s.position = r.Vec2(r.Field(spawns[i], "position", at), at + ".position");
        if (const json* tag = r.OptionalField(spawns[i], "tag")) s.tag = r.String(*tag, at + ".tag");
        if (!InsidePlayfield(s.position, half))
            r.Fail(at, "the point " + Point(s.position) + " is outside the playfield");
        if (map.InsideBuilding(s.position)) r.Fail(at, "the point " + Point(s.position) + " is inside a building");
        map.spawnPoints.push_back(std::move(s));
    }
    // A path point without links, or a network in separate pieces, gets this far without an error;
    // FindPlayProblem covers those.
    return map;
}

json CityMap::ToJson() const {
    json root = json::object();
    root["name"] = name;
    root["size"] = Vec(size);
    json& b = root["buildings"] = json::array();
    for (const Building& x : buildings)
        b.push_back({{"centre", Vec(x.centre)}, {"size", Vec(x.size)}, {"height", Rounded(x.height)}});
    json& s = root["streets"] = json::array();
    for (const Street& x : streets)
        s.push_back({{"from", Vec(x.from)}, {"to", Vec(x.to)}, {"width", Rounded(x.width)}});
    json& p = root["plazas"] = json::array();
    for (const Plaza& x : plazas) p.push_back({{"centre", Vec(x.centre)}, {"size", Vec(x.size)}});
    json& points = root["pathPoints"] = json::array();
    for (const PathPoint& x : pathPoints) {
        json point = {{"position", Vec(x.position)}};
        // Written only when they say something; on reading, a missing "spawn" or "links" leaves
        // the point's default in place.
        if (x.isSpawnPoint) point["spawn"] = true;
        if (!x.links.empty()) point["links"] = x.links;
        points.push_back(std::move(point));
    }
    json& spawn = root["spawnPoints"] = json::array();
    for (const SpawnPoint& x : spawnPoints) spawn.push_back({{"position", Vec(x.position)}, {"tag", x.tag}});
    return root;
}

}  // namespace Gameplay
