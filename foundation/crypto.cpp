/*
 * Hashes and encrypts for the preferences store through OpenSSL's EVP interface. Both digests go
 * through Hash, which salts and serialises the string first; both cipher directions go through
 * RunCipher, told apart by a flag. The key texts are loaded on demand into a per-run slot, so a
 * bad setting surfaces as a KeyError from the first call that needs it.
 */
#include "foundation/crypto.h"

#include <climits>
#include <memory>
#include <optional>

#include <openssl/evp.h>

#include "foundation/game_state.h"
#include "foundation/security_key.h"

namespace Brimlark::Crypto {
namespace {

// The keys as this run read them: a slot of the game state, so a new run reads the settings again.
struct CipherKeys {
    // Empty means not read yet; a failed load leaves it empty, so the next call tries again.
    std::optional<std::string> a;  // KEY of the SecurityKey asset
    std::optional<std::string> b;  // B_KEY of the build's configuration
    bool operator==(const CipherKeys&) const = default;
};

CipherKeys& CachedKeys() { return GameSlot<CipherKeys>(); }

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

struct DigestFree {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};

// The hashers are fetched once and reused.
const EVP_MD* Sha1Provider() {
    // Fetched on the first call; a failed fetch stays null for the whole process, and Hash reports
    // it.
    static const std::unique_ptr<EVP_MD, DigestFree> md(EVP_MD_fetch(nullptr, "SHA1", nullptr));
    return md.get();
}
const EVP_MD* Sha256Provider() {
    static const std::unique_ptr<EVP_MD, DigestFree> md(EVP_MD_fetch(nullptr, "SHA256", nullptr));
    return md.get();
}

std::string Hash(const EVP_MD* md, const char* name, const std::string& s) {
    // The salt joins the string before serialising, so the stream's length field counts both.
    // Another order would change every hash.
    const Bytes input = Crypto::SerializeToBytes(s + Crypto::A_KEY());
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!md || EVP_Digest(input.data(), input.size(), out, &length, md, nullptr) != 1)
        throw std::runtime_error(std::string(name) + " is not available from OpenSSL");
    return ConvertToHex(std::span<const uint8_t>(out, length));
}

Bytes RunCipher(std::span<const uint8_t> input, bool encrypt) {
    // Returns before the keys are read, so empty data works even when the key settings are
    // unusable.
    if (input.empty()) return Bytes(input.begin(), input.end());
    const Bytes key = ConvertFromHex(Crypto::B_KEY());
    const Bytes iv = ConvertFromHex(Crypto::A_KEY());
    // EVP lengths are int; the margin leaves room for the padding block.
    if (input.size() > static_cast<size_t>(INT_MAX) - 32) throw std::length_error("too much data to encrypt at once");

    CipherContext context(EVP_CIPHER_CTX_new());  // released on every path
    if (!context) throw std::bad_alloc();
    // No lengths are passed: OpenSSL reads 32 bytes of key and 16 of vector, so the hexadecimal
    // texts must decode to at least that.
    if (EVP_CipherInit_ex2(context.get(), EVP_aes_256_cbc(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        throw std::runtime_error("the AES-256-CBC cipher cannot be set up");
    // Padding adds 1 to 16 bytes: 20 bytes in give 32 out, within the 36 reserved.
    Bytes out(input.size() + 16);
    int written = 0;
    int flushed = 0;
    // Final appends after what Update wrote: encrypting 20 bytes, Update writes 16 and Final the
    // last 16. When decrypting, Final also checks the padding.
    const bool ok =
        EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), out.data() + written, &flushed) == 1;
    if (!ok) {
        if (encrypt) throw std::runtime_error("encryption failed");
        throw DecodeError("a protected value does not decrypt (" + std::to_string(input.size()) +
                          " bytes): it was damaged or written under another key pair");
    }
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(flushed));
    return out;
}

}  // namespace

const std::string& Crypto::A_KEY() {
    CipherKeys& keys = CachedKeys();
    if (!keys.a) {
        const SecurityKey* asset = SecurityKey::Instance();
        if (!asset)
            throw KeyError("the " + SecurityKey::AssetPath() +
                           " asset is missing or invalid, so protected entries cannot be used");
        keys.a = asset->KEY;
    }
    return *keys.a;
}

const std::string& Crypto::B_KEY() {
    CipherKeys& keys = CachedKeys();
    if (!keys.b) {
        // Rethrown as KeyError with the same message, so callers handle both keys' failures alike.
        try {
            keys.b = LoadCipherKeySetting();
        } catch (const std::runtime_error& e) {
            throw KeyError(e.what());
        }
    }
    return *keys.b;
}

std::string Crypto::SHA1(const std::string& s) { return Hash(Sha1Provider(), "SHA-1", s); }
std::string Crypto::SHA256(const std::string& s) { return Hash(Sha256Provider(), "SHA-256", s); }

Bytes Crypto::Encrypt(std::span<const uint8_t> plain) { return RunCipher(plain, true); }
Bytes Crypto::Decrypt(std::span<const uint8_t> cipher) { return RunCipher(cipher, false); }

}  // namespace Brimlark::Crypto
