#pragma once
// JsonFields: reads the fields of a data asset's JSON with type and range checks, so that a bad value fails with the
// path of the field and what is wrong with it ("skins[3].color[1]: must be a number from 0 to 1, found 1.5"). A field
// the file leaves out keeps the value it had (the constructor default). SingletonAsset prefixes the file name.
//
//   JsonFields f(json);
//   f.Float("sameColorsThreshold", threshold, 0.01f, 1.0f);
//   for (auto& skin : f.Array("skins")) { ... skin.String("name", name); }
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Brimlark {

class JsonFields {
public:
    /// Fields of `json`, named in errors after `path` ("" at the top of the file, "skins[3]" inside).
    explicit JsonFields(const nlohmann::json& json, std::string path = "") : _json(json), _path(std::move(path)) {
        if (!_json.is_object()) Fail("", "must be an object");
    }

    const nlohmann::json& Json() const { return _json; }
    const std::string& Path() const { return _path; }
    bool Has(const char* field) const { return _json.contains(field); }
    /// "skins[3].name" for field "name".
    std::string PathOf(const std::string& field) const { return _path.empty() ? field : _path + "." + field; }

    /// Throws std::runtime_error "<path.field>: <what>".
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        const std::string at = field.empty() ? _path : PathOf(field);
        throw std::runtime_error((at.empty() ? std::string("the file") : at) + ": " + what);
    }

    void Float(const char* field, float& out, float min, float max) const {
        const auto* v = Find(field);
        if (!v) return;
        if (!v->is_number() || v->get<double>() < min || v->get<double>() > max)
            Fail(field, "must be a number from " + Text(min) + " to " + Text(max) + ", found " + v->dump());
        out = v->get<float>();
    }
    void Int(const char* field, int& out, int min = std::numeric_limits<int>::min(),
             int max = std::numeric_limits<int>::max()) const {
        const auto* v = Find(field);
        if (!v) return;
        // Compared before narrowing: a value past 64 bits' signed range must not wrap into the allowed one.
        bool inRange = false;
        if (v->is_number_unsigned()) {
            const uint64_t u = v->get<uint64_t>();
            inRange = max >= 0 && u <= static_cast<uint64_t>(max) && (min <= 0 || u >= static_cast<uint64_t>(min));
        } else if (v->is_number_integer()) {
            inRange = v->get<int64_t>() >= min && v->get<int64_t>() <= max;
        }
        if (!inRange)
            Fail(field, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                            ", found " + v->dump());
        out = v->get<int>();
    }
    void Bool(const char* field, bool& out) const {
        const auto* v = Find(field);
        if (!v) return;
        if (!v->is_boolean()) Fail(field, "must be true or false, found " + v->dump());
        out = v->get<bool>();
    }
    /// A string; `allowEmpty` false rejects "".
    void String(const char* field, std::string& out, bool allowEmpty = true) const {
        const auto* v = Find(field);
        if (!v) return;
        if (!v->is_string() || (!allowEmpty && v->get<std::string>().empty()))
            Fail(field,
                 std::string(allowEmpty ? "must be a string" : "must be a non-empty string") + ", found " + v->dump());
        out = v->get<std::string>();
    }
    /// The nested object of a field that must be there.
    JsonFields Object(const char* field) const {
        const auto* v = Find(field);
        if (!v) Fail(field, "is missing");
        return JsonFields(*v, PathOf(field));
    }
    /// The objects of an array field, each named "<field>[i]"; empty when the field is absent.
    std::vector<JsonFields> Array(const char* field) const {
        std::vector<JsonFields> items;
        const auto* v = Find(field);
        if (!v) return items;
        if (!v->is_array()) Fail(field, "must be an array, found " + v->dump());
        items.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i)
            items.emplace_back((*v)[i], PathOf(field) + "[" + std::to_string(i) + "]");
        return items;
    }
    /// The raw array of a field (for arrays of strings or numbers), nullptr when absent.
    const nlohmann::json* RawArray(const char* field) const {
        const auto* v = Find(field);
        if (v && !v->is_array()) Fail(field, "must be an array, found " + v->dump());
        return v;
    }

private:
    const nlohmann::json* Find(const char* field) const {
        const auto it = _json.find(field);
        return it == _json.end() ? nullptr : &*it;
    }
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const nlohmann::json& _json;
    std::string _path;
};

}  // namespace Brimlark
