/*
 * Keeps the process-wide mail record, filled either from its file or by appending a server reply.
 * Both ways end in Sort, which also derives LastMailId, a value the file does not hold.
 */
#include "Scripts/Data/Model/OwnMail.h"

#include "Engine/Core/Log.h"
#include "Scripts/Data/Extend/ExtJObject.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/SaveJson.h"

#include <algorithm>

namespace Tidewold {

namespace {
OwnMail& Slot() {
    static OwnMail ins;
    return ins;
}
} // namespace

OwnMail& OwnMail::Ins() {
    return Slot();
}

void OwnMail::Clear() {
    OwnArchive::MailSave(OwnArchive::Json::object());
}

void OwnMail::Load() {
    try {
        OwnMail mail;
        auto json = ExtJObject::Parse(OwnArchive::MailLoad());
        if (json && !json->is_null()) SaveJson::Read(*json, mail);
        // Reached only once the file has been parsed, so a failure leaves the current record
        // untouched. References obtained from Ins stay valid, since the object is assigned into
        // and not replaced.
        Slot() = std::move(mail);
        Slot().Sort();
    } catch (const std::exception& e) {
        Engine::Log::Error("OwnMail.Load: {} cannot be read, the mail stays as it was: {}",
                           OwnArchive::MailFileName, e.what());
        OwnArchive::KeepUnreadable(OwnArchive::MailFileName);
    }
}

void OwnMail::Save() {
    OwnArchive::MailSave(SaveJson::Write(*this));
}

void OwnMail::OnListGet(const RespMailList& reply) {
    Uid = reply.Uid;
    // Null entries are skipped; the rest are appended without a check for ids already present.
    for (const auto& item : reply.Items)
        if (item) Items.push_back(*item);
    Sort();
}

void OwnMail::Sort() {
    // front() needs an item; with none, LastMailId keeps its value.
    if (Items.empty()) return;
    // A strict order on the id; a stable sort keeps equal ids as they came.
    std::stable_sort(
        Items.begin(), Items.end(),
        [](const RespMailList::MailItem& a, const RespMailList::MailItem& b) { return a.Id < b.Id; });
    LastMailId = Items.front().Id;
}

} // namespace Tidewold
