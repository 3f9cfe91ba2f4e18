#pragma once
// The two key settings of the preferences store's protected entries. `KEY` (the salt of key hashing and the cipher's
// initialisation vector) is the data asset Brimlark/Crypto/SecurityKey; the cipher key `B_KEY` is a configuration file
// of the build, config/crypto.json ({"B_KEY": "<64 digits>"}). Every build that reads another's data needs the same
// pair: data written under one pair can only be read under it.
#include <string>

#include "foundation/singleton_asset.h"

namespace Brimlark::Crypto {

class SecurityKey : public SingletonAsset<SecurityKey> {
public:
    /// 32 lowercase hexadecimal digits (16 bytes).
    std::string KEY;

    /// Reads {"KEY": "..."}; throws std::runtime_error when KEY is missing or not 32 lowercase hexadecimal digits.
    void LoadFromJson(const nlohmann::json& json) override;
};

/// The file name of the cipher key setting inside Engine::Resources::ConfigDir().
inline constexpr const char* kCipherKeyFile = "crypto.json";

/// Reads B_KEY from <config dir>/crypto.json. Throws std::runtime_error naming the file and the field when the file is
/// missing or unreadable, or B_KEY is not 64 lowercase hexadecimal digits.
std::string LoadCipherKeySetting();

}  // namespace Brimlark::Crypto
