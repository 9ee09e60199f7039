/*
 * Checks the save file format at byte level: a 16 byte vector followed by the encrypted JSON text,
 * the same for the main, account and mail files. Known bytes are compared in both directions, then
 * written files are decrypted and measured, and last come missing, shortened and wrongly keyed
 * files. Reading returns the plain text, gives "{}" when there is no file and throws when the
 * bytes cannot be decrypted.
 */
#include "Scripts/Data/Model/SaveFixture.h"

#include "Engine/Core/Settings.h"
#include "Scripts/Data/Model/OwnArchive.h"

#include <string>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

// Takes two hex digits per byte. Comparing i + 1 with the size drops an odd last digit and holds
// for empty text, where size - 1 would wrap around.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

class OwnArchiveTest : public SaveTest {};

// Vectors computed with OpenSSL from the file rule: vector 00..0f, key PBKDF2-HMAC-SHA1("PwQ", vector,
// 100 iterations, 16 bytes), then AES-128-CBC with PKCS#7 padding.
TEST_F(OwnArchiveTest, FilesOfTheKnownVectorsReadBackThroughEveryRecordFile) {
    // The vector is stored in front of the cipher text, so it also forms the first 16 bytes of the
    // expected file.
    const std::string iv = "000102030405060708090a0b0c0d0e0f";
    struct Case {
        std::string hex, text;
    } cases[] = {
        {iv + "1cc6fdd1bf6bd855450adf43ff18dba9", "{}"},
        {iv + "81de4d7fe6ef512ad6a714ca6647f116dd3b3c3b1bc774fd4968edc3cd1caf8b",
         R"({"Interactions":["岛1解锁"]})"},
    };
    for (const Case& c : cases) {
        const std::string bytes = FromHex(c.hex);
        // The same bytes 0 to 15 as in the hex text. Passing the vector makes the encryption
        // repeatable, so whole files can be compared.
        Engine::SaveCipher::Block block{};
        for (size_t i = 0; i < 16; ++i)
            block[i] = static_cast<uint8_t>(i);
        EXPECT_EQ(Engine::SaveCipher::Encrypt(c.text, "PwQ", block), bytes);
        for (const char* name :
             {OwnArchive::MajorFileName, OwnArchive::AccountFileName, OwnArchive::MailFileName})
            ASSERT_TRUE(Engine::FileUtil::WriteAtomic(PathOf(name), bytes));
        EXPECT_EQ(OwnArchive::MapMajorLoad(), c.text);
        EXPECT_EQ(OwnArchive::AccountLoad(), c.text);
        EXPECT_EQ(OwnArchive::MailLoad(), c.text);
    }
}

TEST_F(OwnArchiveTest, WritesAreCompactTextUnderAFreshVectorEachTime) {
    // The source text has spaces after colons and commas; the written text must not.
    const Json obj = Json::parse(R"({"Interactions": ["岛1解锁"], "n": 1})");
    OwnArchive::MapMajorSave(obj);
    const auto first = Engine::FileUtil::ReadAll(PathOf(OwnArchive::MajorFileName));
    OwnArchive::MapMajorSave(obj);
    const auto second = Engine::FileUtil::ReadAll(PathOf(OwnArchive::MajorFileName));
    ASSERT_TRUE(first && second);
    // The first 16 bytes are the vector. If it repeated, equal saves would give equal files.
    EXPECT_NE(first->substr(0, 16), second->substr(0, 16));
    EXPECT_NE(*first, *second);
    const std::string compact = R"({"Interactions":["岛1解锁"],"n":1})";
    EXPECT_EQ(Engine::SaveCipher::Decrypt(*first, "PwQ"), compact);
    EXPECT_EQ(Engine::SaveCipher::Decrypt(*second, "PwQ"), compact);
    // Padding adds 1 to 16 bytes. The text has 37 bytes, so it fills 37 / 16 + 1 = 3 blocks, and
    // with the vector the file has 64 bytes.
    EXPECT_EQ(first->size(), 16 + (compact.size() / 16 + 1) * 16);

    OwnArchive::AccountSave(Json::object());
    EXPECT_EQ(Engine::FileUtil::ReadAll(PathOf(OwnArchive::AccountFileName))->size(), 32u);
    EXPECT_EQ(OwnArchive::AccountLoad(), "{}");
}

TEST_F(OwnArchiveTest, MissingFileIsEmptyAndDamagedFilesRaise) {
    EXPECT_EQ(OwnArchive::MailLoad(), "{}");
    // A fixed vector keeps the wrong-password case below the same on every run.
    const Engine::SaveCipher::Block iv{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    const std::string good = Engine::SaveCipher::Encrypt(R"({"Uid":42,"Token":"abcdefghijkl"})", "PwQ", iv);
    // 0 and 15 bytes are too short for the vector, and 16 leave no cipher block behind it. The
    // other sizes end inside a block: 40 leaves 24 bytes, one block and a half.
    for (size_t size : {size_t{0}, size_t{15}, size_t{16}, size_t{31}, size_t{40}, good.size() - 1}) {
        ASSERT_TRUE(Engine::FileUtil::WriteAtomic(PathOf(OwnArchive::MailFileName), good.substr(0, size)));
        EXPECT_THROW(OwnArchive::MailLoad(), Engine::SaveFileError) << size << " bytes";
    }
    // The password is a setting; a file of another password never reads as text.
    ASSERT_TRUE(Engine::FileUtil::WriteAtomic(PathOf(OwnArchive::MailFileName), good));
    // The file stays the same while the setting changes, so the password must be looked up at each
    // load and not remembered.
    Engine::Settings::Set("save.password", "Abc");
    EXPECT_THROW(OwnArchive::MailLoad(), Engine::SaveFileError);
    Engine::Settings::Set("save.password", "PwQ");
    EXPECT_EQ(OwnArchive::MailLoad(), R"({"Uid":42,"Token":"abcdefghijkl"})");
}

} // namespace
