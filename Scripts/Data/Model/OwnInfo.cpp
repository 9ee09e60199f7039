/*
 * Holds the process-wide account record and moves it between the login answer, memory and the
 * account file. Load and Clear share ParseModel to overwrite the account fields, while OnLoginOk
 * copies the answer itself and then saves.
 */
#include "Scripts/Data/Model/OwnInfo.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Scripts/Data/Extend/ExtJObject.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/SaveJson.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Net/RespLogin.h"

namespace Tidewold {

OwnInfo& OwnInfo::Ins() {
    static OwnInfo ins;
    return ins;
}

void OwnInfo::Load() {
    try {
        // Parsing fills a scratch record, so an exception halfway through cannot leave this one
        // with a mix of old and new fields.
        OwnInfo model;
        auto json = ExtJObject::Parse(OwnArchive::AccountLoad());
        if (json && !json->is_null()) SaveJson::Read(*json, model);
        ParseModel(model);
        Timestamp = model.Timestamp;
    } catch (const std::exception& e) {
        Engine::Log::Error("OwnInfo.Load: {} cannot be read, the account stays as it was: {}",
                           OwnArchive::AccountFileName, e.what());
        OwnArchive::KeepUnreadable(OwnArchive::AccountFileName);
    }
}

void OwnInfo::Save() {
    Timestamp = Engine::Clock::UnixSeconds();
    OwnArchive::AccountSave(SaveJson::Write(*this));
}

void OwnInfo::OnLoginOk(const RespLogin& model) {
    Uid = model.Uid;
    Token = model.Token;
    LoginType = model.LoginType;
    Account = model.Account;
    Mail = model.Mail;
    Paid = model.Paid;
    Ads = model.Ads;
    IsLoginOk = true;
    auto& ev = EvProfile::Ins().OnAccLoginOk;
    // Listeners already see the new account and IsLoginOk, and whatever they change in this record
    // is still included in the Save below.
    if (ev) ev.Raise();
    Save();
}

void OwnInfo::ParseModel(const OwnInfo& model) {
    Uid = model.Uid;
    Token = model.Token;
    LoginType = model.LoginType;
    Account = model.Account;
    Paid = model.Paid;
    Ads = model.Ads;
}

void OwnInfo::Clear() {
    IsLoginOk = false;
    IsUpdateVerify = false;
    // Memory first: even when the write fails, the revoked account is gone from this run.
    const OwnInfo empty;
    ParseModel(empty);
    Mail = empty.Mail;
    Timestamp = empty.Timestamp;
    // Writes the bare object instead of calling Save, which would store the default fields and a
    // fresh Timestamp.
    OwnArchive::AccountSave(OwnArchive::Json::object());
}

} // namespace Tidewold
