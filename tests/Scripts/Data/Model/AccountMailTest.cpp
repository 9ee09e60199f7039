/*
 * Checks the account record and the mail list, both in memory and in their encrypted files. A
 * login answer is copied into the record, stamped, announced to handlers and written; loading
 * brings the account fields back and leaves the flags of the running session alone. The failure
 * tests separate a file that cannot be read, which leaves the record as it was, from a single bad
 * value, which costs that member alone. The mail test follows a server reply through sorting,
 * saving, loading and clearing.
 */
#include "Scripts/Data/Model/SaveFixture.h"

#include "Engine/Core/Log.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnInfo.h"
#include "Scripts/Data/Model/OwnMail.h"
#include "Scripts/Net/RespLogin.h"

#include <string>
#include <vector>

using namespace Tidewold;

namespace {

class AccountMailTest : public SaveTest {
protected:
    // The record is shared by the process and Load leaves run flags as they are, so both flags are
    // lowered by hand.
    void SetUp() override {
        SaveTest::SetUp();
        OwnInfo::Ins().Load(); // no file: an empty record
        OwnInfo::Ins().IsLoginOk = false;
        OwnInfo::Ins().IsUpdateVerify = false;
    }

    // The quotes in the token and the non-ASCII account name test the escaping of the written
    // text. Nick has a value so that its absence from the file can be seen.
    static RespLogin Answer() {
        RespLogin a;
        a.Uid = 42;
        a.Token = "tok-\"42\"";
        a.Account = "玩家42";
        a.LoginType = LoginType::Google;
        a.Mail = 1;
        a.Paid = 2;
        a.Ads = 3;
        a.Nick = "not kept";
        return a;
    }

    static RespMailList::MailItem Mail(int64_t id, std::string title) {
        RespMailList::MailItem m;
        m.Id = id;
        m.Title = std::move(title);
        return m;
    }
};

TEST_F(AccountMailTest, LoginIsKeptRaisedAndWrittenInKeyOrder) {
    int raised = 0;
    EvProfile::Ins().OnAccLoginOk.Add([&] {
        ++raised;
        EXPECT_EQ(OwnInfo::Ins().Uid, 42); // copied before the handlers run
    });
    // The clock is set before the login because the written Timestamp is taken from it.
    SetNow(1700000555);
    OwnInfo::Ins().OnLoginOk(Answer());

    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(OwnInfo::Ins().IsLoginOk);
    EXPECT_FALSE(OwnInfo::Ins().IsGuest());
    // The whole text is compared, which fixes the key order as well. Google is written as the
    // number 3, and non-ASCII text is written as it is, not as escapes.
    EXPECT_EQ(Decrypted(OwnArchive::AccountFileName),
              R"({"Uid":42,"Token":"tok-\"42\"","Account":"玩家42","LoginType":3,"Mail":1,"Paid":2,"Ads":3,)"
              R"("Timestamp":1700000555})");
}

TEST_F(AccountMailTest, LoadTakesTheAccountFieldsAndLeavesTheRunFlags) {
    WriteEncrypted(
        OwnArchive::AccountFileName,
        R"({"Uid":7,"Token":"t","Account":"a","LoginType":6,"Mail":9,"Paid":1,"Ads":2,"Timestamp":5,"X":0})");
    OwnInfo& info = OwnInfo::Ins();
    // This flag and Mail get values that differ from a new record and from the file, so any
    // overwriting by Load would show. The unknown key X must be ignored.
    info.IsUpdateVerify = true;
    info.Mail = 4;
    info.Load();
    EXPECT_EQ(info.Uid, 7);
    EXPECT_EQ(info.Token, "t");
    EXPECT_EQ(info.Account, "a");
    EXPECT_EQ(info.LoginType, LoginType::Apple);
    EXPECT_EQ(info.Paid, 1);
    EXPECT_EQ(info.Ads, 2);
    EXPECT_EQ(info.Timestamp, 5);
    EXPECT_EQ(info.Mail, 4); // not an account field
    EXPECT_TRUE(info.IsUpdateVerify);
}

TEST_F(AccountMailTest, ClearForgetsTheAccountOnDiskAndInMemory) {
    OwnInfo& info = OwnInfo::Ins();
    info.OnLoginOk(Answer());
    info.IsUpdateVerify = true;
    info.Clear();

    EXPECT_EQ(Decrypted(OwnArchive::AccountFileName), "{}");
    EXPECT_FALSE(info.IsLoginOk);
    EXPECT_FALSE(info.IsUpdateVerify);
    EXPECT_EQ(info.Uid, 0);
    EXPECT_EQ(info.Token, "");
    EXPECT_TRUE(info.IsGuest());
    // A later save cannot bring the revoked token back.
    info.Save();
    // Clear has emptied the record in memory too, so saving again writes an account without a
    // token.
    EXPECT_EQ(Decrypted(OwnArchive::AccountFileName).find("tok"), std::string::npos);
    info.Load();
    EXPECT_EQ(info.Uid, 0);
}

TEST_F(AccountMailTest, UnreadableAccountKeepsTheRecordAndTheFile) {
    OwnInfo& info = OwnInfo::Ins();
    info.OnLoginOk(Answer());
    // The password is right and the JSON is cut off, so decryption succeeds and the failure comes
    // from parsing.
    const std::string bytes = Engine::SaveCipher::Encrypt(R"({"Uid":)", "PwQ");
    ASSERT_TRUE(Engine::FileUtil::WriteAtomic(PathOf(OwnArchive::AccountFileName), bytes));

    info.Load();
    EXPECT_TRUE(Engine::Log::CapturedError("AccountV2.es3 cannot be read"));
    EXPECT_EQ(info.Uid, 42);
    EXPECT_EQ(info.Token, "tok-\"42\"");

    // The first save after a failed load moves the unreadable file aside with its bytes unchanged,
    // then writes the record still held in memory.
    info.Save();
    const auto aside = FilesStartingWith("AccountV2.es3.bad");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Engine::FileUtil::ReadAll(PathOf(aside[0])), bytes);
    EXPECT_NE(Decrypted(OwnArchive::AccountFileName).find(R"("Uid":42)"), std::string::npos);
}

TEST_F(AccountMailTest, UnknownLoginTypeKeepsTheDefaultAndTheRestOfTheAccount) {
    // The bad value stands between two good ones, so reading must go on after it.
    WriteEncrypted(OwnArchive::AccountFileName, R"({"Uid":7,"LoginType":99,"Token":"t"})");
    OwnInfo& info = OwnInfo::Ins();
    info.Load();
    EXPECT_EQ(info.Uid, 7);
    EXPECT_EQ(info.Token, "t");
    EXPECT_EQ(info.LoginType, LoginType::Guest);
    EXPECT_TRUE(Engine::Log::CapturedError("LoginType: 99 is none of its values"));
    EXPECT_FALSE(Engine::Log::CapturedError("cannot be read"));
}

TEST_F(AccountMailTest, MailSortsByIdAndKeepsEqualIdsInArrivalOrder) {
    OwnMail mail;
    RespMailList reply;
    reply.Uid = 42;
    // The empty slot is dropped. Three mails share id 5, so an unstable sort could change the
    // order a, c, e.
    reply.Items = {Mail(5, "a"), std::nullopt, Mail(2, "b"), Mail(5, "c"), Mail(1, "d"), Mail(5, "e")};
    mail.OnListGet(reply);

    std::vector<std::string> order;
    for (const auto& m : mail.Items)
        order.push_back(std::to_string(m.Id) + m.Title);
    EXPECT_EQ(order, (std::vector<std::string>{"1d", "2b", "5a", "5c", "5e"}));
    // The value is the smallest id of the reply, 1, and not the greatest, 5.
    EXPECT_EQ(mail.LastMailId, 1);
    EXPECT_EQ(mail.Uid, 42);

    // Round trip through the file; Clear empties the file only.
    mail.Save();
    OwnMail::Load();
    EXPECT_EQ(OwnMail::Ins().Items.size(), 5u);
    EXPECT_EQ(OwnMail::Ins().LastMailId, 1);
    OwnMail::Ins().Clear();
    EXPECT_EQ(Decrypted(OwnArchive::MailFileName), "{}");
    EXPECT_EQ(OwnMail::Ins().Items.size(), 5u);
    // Memory still holds the five mails after Clear, so it takes a load of the emptied file to
    // drop them.
    OwnMail::Load();
    EXPECT_TRUE(OwnMail::Ins().Items.empty());
}

} // namespace
