/*
 * Reads the two key settings and accepts only lowercase hexadecimal text of the exact length. KEY
 * comes from JSON that is already parsed, while LoadCipherKeySetting opens its own file on each
 * call and names it in its errors.
 */
#include "foundation/security_key.h"

#include <fstream>
#include <stdexcept>

#include "foundation/hex.h"

namespace Brimlark::Crypto {

void SecurityKey::LoadFromJson(const nlohmann::json& json) {
    const auto it = json.find("KEY");
    // The type test must precede get, which would otherwise throw a JSON type error.
    if (it == json.end() || !it->is_string() || !IsLowerHex(it->get<std::string>(), 32))
        throw std::runtime_error("KEY must be 32 lowercase hexadecimal digits");
    KEY = it->get<std::string>();
}

std::string LoadCipherKeySetting() {
    const auto file = Engine::Resources::ConfigDir() / kCipherKeyFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": the cipher key setting is missing");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        // Rethrown as std::runtime_error, because the JSON library's exceptions do not derive from
        // it.
        throw std::runtime_error(file.string() + ": not valid JSON: " + e.what());
    }
    const auto it = json.find("B_KEY");
    if (it == json.end() || !it->is_string() || !IsLowerHex(it->get<std::string>(), 64))
        throw std::runtime_error(file.string() + ": B_KEY must be 64 lowercase hexadecimal digits");
    return it->get<std::string>();
}

}  // namespace Brimlark::Crypto
