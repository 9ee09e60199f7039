#pragma once
#include "Scripts/Net/RespMsg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tidewold {

// The answer of "mail/list": the player's mails with their award lines.
struct RespMailList : RespMsg {
    enum class MailState : int { Unread = 0, Read = 1, Award = 2 };

    // What one award line gives; Goods is read as a goods id (Item, EatExp), a product id (Payment)
    // or a task id in decimal (QuestProgress).
    enum class AwardType : int {
        Exp = 0,
        Coin = 1,
        Gem = 2,
        Energy = 3,
        Magic = 4,
        Item = 100,
        Payment = 201,
        EatExp = 210,
        QuestProgress = 220,
        Island = 230,
    };

    // A mail's Type is read as a plain number.
    enum class MailType : int {};

    struct MailAward {
        AwardType Type = AwardType::Exp;
        std::string Goods;
        int32_t Count = 0;

        template <class S, class F> static void Members(S& s, F&& m) {
            m("Type", s.Type);
            m("Goods", s.Goods);
            m("Count", s.Count);
        }
    };

    struct MailItem {
        int64_t Id = 0;
        int32_t Type = 0;
        std::string Title;
        std::string Content;
        std::vector<MailAward> Award;
        int64_t Creation = 0; // Unix seconds
        MailState State = MailState::Unread;
        std::string MapId;

        template <class S, class F> static void Members(S& s, F&& m) {
            m("Id", s.Id);
            m("Type", s.Type);
            m("Title", s.Title);
            m("Content", s.Content);
            m("Award", s.Award);
            m("Creation", s.Creation);
            m("State", s.State);
            m("MapId", s.MapId);
        }
    };

    int32_t Uid = 0;
    // The server may send null entries; they stay empty here.
    std::vector<std::optional<MailItem>> Items;
};

constexpr bool IsDefined(RespMailList::MailState state) {
    return state >= RespMailList::MailState::Unread && state <= RespMailList::MailState::Award;
}

constexpr bool IsDefined(RespMailList::AwardType type) {
    using T = RespMailList::AwardType;
    switch (type) {
    case T::Exp:
    case T::Coin:
    case T::Gem:
    case T::Energy:
    case T::Magic:
    case T::Item:
    case T::Payment:
    case T::EatExp:
    case T::QuestProgress:
    case T::Island:
        return true;
    }
    return false;
}

// Any number is a mail type.
constexpr bool IsDefined(RespMailList::MailType) { return true; }

} // namespace Tidewold
