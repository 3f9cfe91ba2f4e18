// Hashing and encryption of protected entries: the settings they read, the sizes of ciphertexts, and answers checked
// against the openssl command line so that a change of layout or key would show.
#include <gtest/gtest.h>

#include "foundation/crypto.h"
#include "foundation/security_key.h"
#include "support/store_fixture.h"

using Brimlark::Crypto::Bytes;
using Brimlark::Crypto::Crypto;
using Brimlark::Crypto::DecodeError;

namespace {

class CryptoTest : public TestSupport::StoreTest {};

TEST_F(CryptoTest, TheKeySettingsAreReadFromTheAssetAndTheConfiguration) {
    EXPECT_TRUE(Brimlark::Crypto::IsLowerHex(Crypto::A_KEY(), 32));
    EXPECT_TRUE(Brimlark::Crypto::IsLowerHex(Crypto::B_KEY(), 64));
}

TEST_F(CryptoTest, AProtectedKeyIsTheSameSixtyFourDigitsOnEveryRun) {
    // SHA-256 of the serialised "Users_Local_Experience" + KEY, computed independently with `openssl dgst -sha256`.
    const std::string expected = "280d54d5816df900fe16a688d8294627bb165a0bfa265aca086c3de134a333a7";
    EXPECT_EQ(Crypto::SHA256("Users_Local_Experience"), expected);
    NewRun();
    EXPECT_EQ(Crypto::SHA256("Users_Local_Experience"), expected);
    EXPECT_NE(Crypto::SHA256("Users_Local_Experiencf"), expected);
    EXPECT_EQ(Crypto::SHA1("x").size(), 40u);
}

TEST_F(CryptoTest, EncryptionMatchesTheStandardCipher) {
    // `openssl enc -aes-256-cbc -K <B_KEY> -iv <KEY>` of "hello".
    const std::string hello = "hello";
    const Bytes cipher = Crypto::Encrypt(Bytes(hello.begin(), hello.end()));
    EXPECT_EQ(Crypto::ConvertToHex(cipher), "cae8d26d7794969dba2a269431d57b27");
    const Bytes plain = Crypto::Decrypt(cipher);
    EXPECT_EQ(std::string(plain.begin(), plain.end()), hello);
}

TEST_F(CryptoTest, CiphertextSizesFollowThePadding) {
    EXPECT_TRUE(Crypto::Encrypt(Bytes{}).empty());
    EXPECT_TRUE(Crypto::Decrypt(Bytes{}).empty());
    for (size_t n = 1; n <= 15; ++n) EXPECT_EQ(Crypto::Encrypt(Bytes(n, 7)).size(), 16u) << n;
    EXPECT_EQ(Crypto::Encrypt(Bytes(16, 7)).size(), 32u);
    EXPECT_EQ(Crypto::Encrypt(Bytes(17, 7)).size(), 32u);
    for (size_t n : {1u, 15u, 16u, 33u}) EXPECT_EQ(Crypto::Decrypt(Crypto::Encrypt(Bytes(n, 3))), Bytes(n, 3)) << n;
}

TEST_F(CryptoTest, EqualValuesGiveEqualCiphertexts) {
    EXPECT_EQ(Crypto::Encrypt(Bytes{1, 2, 3}), Crypto::Encrypt(Bytes{1, 2, 3}));
}

TEST_F(CryptoTest, BytesThatDoNotDecryptAreADecodeError) {
    EXPECT_THROW(Crypto::Decrypt(Bytes(15, 1)), DecodeError);  // not a whole block
    Bytes cipher = Crypto::Encrypt(Bytes{1, 2, 3});
    cipher.back() ^= 0x5a;  // the padding no longer checks out
    EXPECT_THROW(Crypto::Decrypt(cipher), DecodeError);
}

TEST_F(CryptoTest, TheSecurityKeyAssetChecksItsKey) {
    Brimlark::Crypto::SecurityKey asset;
    EXPECT_THROW(asset.LoadFromJson({{"KEY", "61102BD8036CB68BCA211DF6EA3FA471"}}), std::runtime_error);
    EXPECT_THROW(asset.LoadFromJson({{"KEY", "abc"}}), std::runtime_error);
    EXPECT_THROW(asset.LoadFromJson(nlohmann::json::object()), std::runtime_error);
    asset.LoadFromJson({{"KEY", "00112233445566778899aabbccddeeff"}});
    EXPECT_EQ(asset.KEY, "00112233445566778899aabbccddeeff");
}

}  // namespace
