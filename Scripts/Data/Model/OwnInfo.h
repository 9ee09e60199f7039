#pragma once
#include "Scripts/Net/LoginType.h"

#include <cstdint>
#include <string>

namespace Tidewold {

struct RespLogin;

// The player's account record, kept in "AccountV2.es3": the server's user id and session token, how
// the player signed in and a few numbers of the login answer. The two flags of the current run live
// in memory only and outlive scene loads.
class OwnInfo {
public:
    int32_t Uid = 0; // 0 or less: never signed in
    std::string Token;
    std::string Account;
    Tidewold::LoginType LoginType = Tidewold::LoginType::Guest;
    int32_t Mail = 0;
    int32_t Paid = 0; // sent back with the cloud-save check
    int32_t Ads = 0;
    int64_t Timestamp = 0; // Unix seconds of the last Save

    // Not saved.
    bool IsLoginOk = false;      // a sign-in succeeded in this process
    bool IsUpdateVerify = false; // the cloud-save check of this sign-in is done
    bool IsGuest() const { return LoginType == Tidewold::LoginType::Guest; }

    static OwnInfo& Ins();

    // Reads the file ("{}" when missing) into this record; a file that cannot be read is logged and
    // the record keeps its values.
    void Load();
    // Stamps the time and writes the record. Errors reach the caller.
    void Save();
    // Takes the login answer, marks the run as signed in, raises EvProfile::OnAccLoginOk, then saves.
    void OnLoginOk(const RespLogin& model);
    // Copies the account fields of another record (not Mail, not Timestamp).
    void ParseModel(const OwnInfo& model);
    // Logout or a revoked sign-in: forgets the account in memory too, so that a revoked token is not
    // written back by a later save, and writes "{}".
    void Clear();

    template <class S, class F> static void Members(S& s, F&& m) {
        m("Uid", s.Uid);
        m("Token", s.Token);
        m("Account", s.Account);
        m("LoginType", s.LoginType);
        m("Mail", s.Mail);
        m("Paid", s.Paid);
        m("Ads", s.Ads);
        m("Timestamp", s.Timestamp);
    }
};

} // namespace Tidewold
