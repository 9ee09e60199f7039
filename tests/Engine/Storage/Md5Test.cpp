/*
 * Compares the hex digests with known lowercase values and checks that hashing does not stop at a
 * zero byte.
 */
#include "Engine/Storage/Md5.h"

#include <gtest/gtest.h>

namespace {

struct Md5Case {
    const char* Text;
    const char* Digest;
};

// The 62-byte text leaves too little of its 64-byte block for the padding and length, and the
// 80-byte one is longer than a block, so both need a second block.
TEST(Md5, MatchesReferenceDigests) {
    // The test suite of RFC 1321, then non-ASCII text hashed as its UTF-8 bytes.
    const Md5Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"你好", "7eca689f0d3389d9dea66ae112e5cfd7"},
        {"Grüße, 世界", "3f09d838cd485bfad6c29ac11286f1ac"},
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::Md5::Hex(c.Text), c.Digest) << c.Text;
}

TEST(Md5, HashesEmbeddedZeroBytes) {
    using namespace std::string_literals;
    // The s suffix keeps all 3 bytes; a plain literal turned into a string would end at the zero.
    EXPECT_NE(Engine::Md5::Hex("a\0b"s), Engine::Md5::Hex("a"));
}

} // namespace
