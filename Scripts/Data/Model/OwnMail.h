#pragma once
#include "Scripts/Net/RespMailList.h"

#include <cstdint>
#include <vector>

namespace Tidewold {

// The mail record of "MailV2.es3". The mail feature keeps its own list, so the game only ever
// empties this file.
class OwnMail {
public:
    std::vector<RespMailList::MailItem> Items;
    int32_t Uid = 0;
    int64_t LastMailId = 0; // Id of the first item after sorting (not saved)

    static OwnMail& Ins();

    // Writes "{}"; memory stays.
    void Clear();
    // Ins = the record of the file, sorted. A file that cannot be read is logged and Ins stays.
    static void Load();
    void Save();
    void OnListGet(const RespMailList& reply);
    // By Id ascending; items with equal ids keep their order.
    void Sort();

    template <class S, class F> static void Members(S& s, F&& m) {
        m("Items", s.Items);
        m("Uid", s.Uid);
    }
};

} // namespace Tidewold
