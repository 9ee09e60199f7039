/*
 * Pins down the save format and the store's behaviour around interrupted work, using real files in
 * a data directory. The cipher is checked directly against fixed bytes; then the fixture drives
 * the store, reads or plants raw files behind it, and swaps in file operations that fail on
 * demand. A commit moves the old file to .tmp.bak and then the new one from .tmp into place, so
 * the later cases ask what a reader finds when a step is missing.
 */
#include "Engine/Core/FileUtil.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Settings.h"
#include "Engine/Storage/SaveCipher.h"
#include "Engine/Storage/SaveFileStore.h"
#include "Support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using Engine::SaveCipher;
using Engine::SaveFileError;
using Engine::SaveFileStore;

// Goes through unsigned char, since a negative char would shift to a negative index into the
// digits.
std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += d[c >> 4];
        out += d[c & 0xF];
    }
    return out;
}

SaveCipher::Block CountingVector() {
    SaveCipher::Block iv{};
    for (int i = 0; i < 16; ++i) iv[i] = static_cast<uint8_t>(i);
    return iv;
}

// Bytes and WriteRaw bypass the store, so a test can see or plant exactly what lies on disk.
class SaveFileStoreTest : public TestSupport::EngineTest {
protected:
    SaveFileStore& Store() { return Engine::GetService<SaveFileStore>(); }
    std::string PathOf(const std::string& name) const { return DataDir() + "/" + name; }
    std::string Bytes(const std::string& name) const { return Engine::FileUtil::ReadAll(PathOf(name)).value_or(""); }
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
};

// Fixes the file layout: 16 vector bytes in clear, then the ciphertext. Decrypt takes the vector
// from the file. The two bytes of "{}" fill one padded block, so the file has 32 bytes.
TEST(SaveCipher, KnownAnswerVector) {
    const auto iv = CountingVector();
    const auto key = SaveCipher::DeriveKey("PwQ", iv);
    EXPECT_EQ(Hex(std::string(key.begin(), key.end())), "bdbdde109f5a093e09d3877109cd5e44");
    const std::string file = SaveCipher::Encrypt("{}", "PwQ", iv);
    EXPECT_EQ(Hex(file), "000102030405060708090a0b0c0d0e0f1cc6fdd1bf6bd855450adf43ff18dba9");
    EXPECT_EQ(SaveCipher::Decrypt(file, "PwQ"), "{}");
}

TEST_F(SaveFileStoreTest, WritesUnderTheDefaultPasswordAndReadsBack) {
    const std::string text = R"({"Name":"工人","Coins":12})";
    Store().Write("MajorV2.es3", text);
    const std::string first = Bytes("MajorV2.es3");
    Store().Write("MajorV2.es3", text);
    const std::string second = Bytes("MajorV2.es3");

    EXPECT_NE(first, second) << "every write draws a fresh vector";
    // The text has 28 bytes in UTF-8, so 28 / 16 + 1 = 2 blocks and 48 bytes with the vector. A
    // text that fills its blocks exactly gets one more for padding.
    EXPECT_EQ(first.size(), 16u + (text.size() / 16 + 1) * 16);
    EXPECT_EQ(SaveCipher::Decrypt(first, "PwQ"), text);
    EXPECT_EQ(Store().Read("MajorV2.es3"), text);
    EXPECT_FALSE(Engine::FileUtil::Exists(PathOf("MajorV2.es3.tmp")));
    EXPECT_FALSE(Engine::FileUtil::Exists(PathOf("MajorV2.es3.tmp.bak")));
}

TEST_F(SaveFileStoreTest, MissingFileIsNotAnError) {
    EXPECT_FALSE(Store().Exists("AccountV2.es3"));
    EXPECT_EQ(Store().Read("AccountV2.es3"), std::nullopt);
}

TEST_F(SaveFileStoreTest, PasswordComesFromTheSettings) {
    Engine::Settings::Set("save.password", "Other");
    Store().Write("MailV2.es3", "{\"a\":1}");
    EXPECT_EQ(SaveCipher::Decrypt(Bytes("MailV2.es3"), "Other"), "{\"a\":1}");
    Engine::Settings::Set("save.password", "PwQ");
    EXPECT_THROW(Store().Read("MailV2.es3"), SaveFileError);
}

TEST_F(SaveFileStoreTest, DamagedFilesRaiseInsteadOfReturningGarbage) {
    // The fixed vector gives the same bytes on each run, so the outcome cannot vary. The 22 bytes
    // of text make a 48-byte file; cutting its last block leaves 32, a possible length, so that
    // case has to fail on its content.
    const std::string good = SaveCipher::Encrypt(R"({"Level":7,"Gems":300})", "PwQ", CountingVector());
    std::string flipped = good;
    flipped.back() = static_cast<char>(flipped.back() ^ 0x5A);
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"empty", ""},
        {"15 bytes", good.substr(0, 15)},
        {"vector only", good.substr(0, 16)},
        {"31 bytes", good.substr(0, 31)},
        {"last block cut", good.substr(0, good.size() - 16)},
        {"altered last byte", flipped},
        {"other password", SaveCipher::Encrypt(R"({"Level":7,"Gems":300})", "PwX", CountingVector())},
    };
    for (const auto& c : cases) {
        WriteRaw("MajorV2.es3", c.Bytes);
        EXPECT_THROW(Store().Read("MajorV2.es3"), SaveFileError) << c.What;
    }
}

TEST_F(SaveFileStoreTest, FailedRenameKeepsThePreviousFileReadable) {
    // Each case fails one rename of the commit; the last good save must stay where readers look.
    for (const char* failing : {".es3", ".es3.tmp"}) {
        SCOPED_TRACE(failing);
        Store().SetFileSystem(Engine::SaveFileSystem::Real());
        Store().Write("MajorV2.es3", "{\"v\":1}");

        auto fs = Engine::SaveFileSystem::Real();
        auto realRename = fs.Rename;
        const std::string suffix = failing;
        // ".es3" hits the move of the old file to the backup, ".es3.tmp" the move of the new file
        // into place. A source ending in .tmp.bak matches neither, so a rename back from the
        // backup goes through.
        fs.Rename = [=](const std::string& from, const std::string& to) {
            if (from.size() >= suffix.size() && from.compare(from.size() - suffix.size(), suffix.size(), suffix) == 0)
                return false;
            return realRename(from, to);
        };
        Store().SetFileSystem(fs);

        EXPECT_THROW(Store().Write("MajorV2.es3", "{\"v\":2}"), SaveFileError);
        EXPECT_EQ(Store().Read("MajorV2.es3"), "{\"v\":1}");
        EXPECT_FALSE(Engine::FileUtil::Exists(PathOf("MajorV2.es3.tmp.bak")));
    }
}

TEST_F(SaveFileStoreTest, CommitCutShortIsRecoveredFromTheBackup) {
    Store().Write("MajorV2.es3", "{\"v\":1}");
    // As after a crash between the two renames: the old file only in the backup, the new one in .tmp.
    std::filesystem::rename(PathOf("MajorV2.es3"), PathOf("MajorV2.es3.tmp.bak"));
    // This file is complete and readable, yet the backup wins: a new save counts only once it has
    // its final name.
    WriteRaw("MajorV2.es3.tmp", SaveCipher::Encrypt("{\"v\":2}", "PwQ"));

    EXPECT_TRUE(Store().Exists("MajorV2.es3"));
    EXPECT_EQ(Store().Read("MajorV2.es3"), "{\"v\":1}");
    Store().Write("MajorV2.es3", "{\"v\":3}");
    EXPECT_EQ(Store().Read("MajorV2.es3"), "{\"v\":3}");
}

TEST_F(SaveFileStoreTest, DeleteAlsoDropsTheBackup) {
    Store().Write("MailV2.es3", "{}");
    // Read falls back to the backup when the main file is gone, so a leftover would bring the
    // deleted save back.
    WriteRaw("MailV2.es3.tmp.bak", SaveCipher::Encrypt("{\"old\":1}", "PwQ"));
    Store().Delete("MailV2.es3");
    EXPECT_FALSE(Store().Exists("MailV2.es3"));
    EXPECT_EQ(Store().Read("MailV2.es3"), std::nullopt);
}

TEST_F(SaveFileStoreTest, DeleteCutShortNeverBringsBackAnOlderSave) {
    Store().Write("MailV2.es3", "{\"v\":2}");
    WriteRaw("MailV2.es3.tmp.bak", SaveCipher::Encrypt("{\"v\":1}", "PwQ")); // left by an earlier commit
    auto fs = Engine::SaveFileSystem::Real();
    auto realRemove = fs.Remove;
    auto removals = std::make_shared<int>(0);
    // The first removal happens, then the process is gone.
    fs.Remove = [=](const std::string& path) { return ++*removals == 1 && realRemove(path); };
    Store().SetFileSystem(fs);
    EXPECT_THROW(Store().Delete("MailV2.es3"), SaveFileError);

    Store().SetFileSystem(Engine::SaveFileSystem::Real());
    const auto left = Store().Read("MailV2.es3");
    // Gone or still version 2 are both fine, version 1 is not. Removing the main file first would
    // leave the old backup to be read as the current save.
    EXPECT_TRUE(!left || *left == "{\"v\":2}") << "read back " << left.value_or("");
}

} // namespace
