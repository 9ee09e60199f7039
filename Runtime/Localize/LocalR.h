/*
 * Gives compile-time names to the string tables and to the keys looked up in them, so that a
 * mistyped name fails to compile instead of missing at run time. A lookup pairs a Table constant
 * with a key from the matching struct, for example Table::UI with UIT::ExitTipTitle, in
 * MonoLocalize::WordByTableKey. Nothing in the types ties a key to its table, so the caller must
 * keep the pair together. Each struct ends with an All array that lists its constants for code
 * that needs to walk them.
 */
#pragma once
#include <array>

namespace Kelvo {

// The string tables the app reads and the keys the code looks up in them (each key is its own name).
struct LocalR {
    // Table names, without their locale part.
    struct Table {
        // A lookup finds a table under the same name it was loaded by, so these texts must equal
        // the names MonoLocalize loads; a name that was not loaded gives an empty word and an
        // error line. Word, Dynamic, UI and Invoker have a key struct below, the other five are
        // just named.
        static constexpr const char* Achieve = "Achieve";
        static constexpr const char* Dialogue = "Dialogue";
        static constexpr const char* Dynamic = "Dynamic";
        static constexpr const char* Guide = "Guide";
        static constexpr const char* Invoker = "Invoker";
        static constexpr const char* Moject = "Moject";
        static constexpr const char* Quest = "Quest";
        static constexpr const char* UI = "UI";
        static constexpr const char* Word = "Word";
        // The element type and the length are deduced from the list, here 9 const char pointers,
        // so every entry must have the same type. The array has to come after the constants,
        // because a static member's initializer sees just the names declared before it. A new
        // constant is not picked up by itself: add it here as well. Entries are pointers, so
        // compare them as std::string; == on two of them compares addresses.
        static constexpr std::array All = {Achieve, Dialogue, Dynamic, Guide, Invoker,
                                           Moject,  Quest,    UI,      Word};
    };
    // Keys of the table "Word".
    struct WordT {
        // These are the keys to pass to ExtLocalized::WordT, which fixes the table to "Word". The
        // constant is the key and not the word to show, so it has to go through a lookup before it
        // reaches the screen.
        static constexpr const char* Start = "Start";
        static constexpr const char* Open = "Open";
        static constexpr const char* TapToContinue = "TapToContinue";
        static constexpr const char* Confirm = "Confirm";
        // Receive, Claim and Collect are three separate keys, so their texts may differ within one
        // language; do not swap one for another.
        static constexpr const char* Receive = "Receive";
        static constexpr const char* Locked = "Locked";
        static constexpr const char* LookFor = "LookFor";
        static constexpr const char* Unlock = "Unlock";
        static constexpr const char* Progress = "Progress";
        static constexpr const char* Make = "Make";
        static constexpr const char* Free = "Free";
        static constexpr const char* Loading = "Loading";
        static constexpr const char* Gather = "Gather";
        static constexpr const char* Build = "Build";
        static constexpr const char* Collect = "Collect";
        static constexpr const char* Mine = "Mine";
        static constexpr const char* Remove = "Remove";
        static constexpr const char* ReapNow = "ReapNow";
        // Claim and Claimed differ by two letters but are looked up separately, so a slip between
        // them still compiles.
        static constexpr const char* Claim = "Claim";
        static constexpr const char* Claimed = "Claimed";
        static constexpr const char* Complete = "Complete";
        static constexpr const char* SoldOut = "SoldOut";
        static constexpr const char* Find = "Find";
        static constexpr const char* MojMark = "MojMark";
        static constexpr const char* MojProduct = "MojProduct";
        static constexpr const char* MojNpc = "MojNpc";
        static constexpr const char* MojEx = "MojEx";
        static constexpr const char* Next = "Next";
        static constexpr const char* Cancel = "Cancel";
        // Confirm, Ok and Finish are separate keys as well, and TaskCompleteOk lives in the table
        // "UI", where ExtLocalized::WordT does not look.
        static constexpr const char* Ok = "Ok";
        static constexpr const char* Finish = "Finish";
        static constexpr const char* Stop = "Stop";
        static constexpr const char* Workers = "Workers";
        static constexpr const char* ComeBackTomorrow = "ComeBackTomorrow";
        static constexpr const char* Dig = "Dig";
        static constexpr const char* RipeIn = "RipeIn";
        // Holds the 36 keys above in the order of their declaration. Keep that order when adding
        // one, as it makes a left-out key easy to spot.
        static constexpr std::array All = {Start,      Open,    TapToContinue, Confirm, Receive, Locked,
                                           LookFor,    Unlock,  Progress,      Make,    Free,    Loading,
                                           Gather,     Build,   Collect,       Mine,    Remove,  ReapNow,
                                           Claim,      Claimed, Complete,      SoldOut, Find,    MojMark,
                                           MojProduct, MojNpc,  MojEx,         Next,    Cancel,  Ok,
                                           Finish,     Stop,    Workers,       ComeBackTomorrow, Dig,
                                           RipeIn};
    };
    // Keys of the table "Dynamic".
    struct DynamicT {
        // These are the keys to pass to ExtLocalized::DynamicT. Given to ExtLocalized::WordT they
        // would be searched in the table "Word", since the function and not the key decides the
        // table.
        static constexpr const char* AccUpdateTip = "AccUpdateTip";
        static constexpr const char* AccArchivedTip = "AccArchivedTip";
        // The constant is just the key of the message, so it must be looked up first; passed on
        // directly, the text "ToastLackCoin" itself would be used.
        static constexpr const char* ToastLackCoin = "ToastLackCoin";
        static constexpr const char* ToastLackGem = "ToastLackGem";
        static constexpr const char* ToastLackEnergy = "ToastLackEnergy";
        static constexpr const char* ToastLackGrid = "ToastLackGrid";
        static constexpr const char* ToastLackWorker = "ToastLackWorker";
        static constexpr const char* ToastLackLevel = "ToastLackLevel";
        static constexpr const char* ToastBuyFail = "ToastBuyFail";
        static constexpr const char* MarketRemain = "MarketRemain";
        static constexpr const char* MarketSlotReset = "MarketSlotReset";
        static constexpr const char* MarketResetTip = "MarketResetTip";
        // Holds 12 keys, the same number as the constants above; the two counts must stay equal.
        static constexpr std::array All = {AccUpdateTip,    AccArchivedTip, ToastLackCoin,   ToastLackGem,
                                           ToastLackEnergy, ToastLackGrid,  ToastLackWorker, ToastLackLevel,
                                           ToastBuyFail,    MarketRemain,   MarketSlotReset, MarketResetTip};
    };
    // Keys of the table "UI".
    struct UIT {
        // ExtLocalized has no shortcut for this table, so these keys go to
        // MonoLocalize::WordByTableKey together with Table::UI. WordByKey finds them too, but it
        // searches through the loaded tables and stops at the first that has the key.
        static constexpr const char* MktMagnetTitle = "MktMagnetTitle";
        static constexpr const char* MktMagnetTime = "MktMagnetTime";
        // The prefix groups keys by use, here four for one group, and has no meaning to the
        // lookup, which takes the full key.
        static constexpr const char* ExitTipTitle = "ExitTipTitle";
        static constexpr const char* ExitTipText = "ExitTipText";
        static constexpr const char* ExitTipExit = "ExitTipExit";
        static constexpr const char* ExitTipStay = "ExitTipStay";
        static constexpr const char* LvlUpTitle = "LvlUpTitle";
        static constexpr const char* LvlUpClaim = "LvlUpClaim";
        static constexpr const char* TaskCompleteTitle = "TaskCompleteTitle";
        static constexpr const char* TaskCompleteOk = "TaskCompleteOk";
        static constexpr const char* ShovelSureText = "ShovelSureText";
        static constexpr const char* ShovelKeep = "ShovelKeep";
        static constexpr const char* ShovelHowText = "ShovelHowText";
        static constexpr const char* BoxOpenTitle = "BoxOpenTitle";
        static constexpr const char* ShovelTool = "ShovelTool";
        static constexpr const char* NpcNoOrder = "NpcNoOrder";
        static constexpr const char* CastleProduce = "CastleProduce";
        static constexpr const char* CastleTipText = "CastleTipText";
        static constexpr const char* CastleFoods = "CastleFoods";
        static constexpr const char* CastleSkip = "CastleSkip";
        static constexpr const char* CastleSure = "CastleSure";
        // Holds 21 keys. Removing a constant without removing it here fails to compile, while
        // forgetting to add one does not.
        static constexpr std::array All = {MktMagnetTitle,    MktMagnetTime,  ExitTipTitle,   ExitTipText,
                                           ExitTipExit,       ExitTipStay,    LvlUpTitle,     LvlUpClaim,
                                           TaskCompleteTitle, TaskCompleteOk, ShovelSureText, ShovelKeep,
                                           ShovelHowText,     BoxOpenTitle,   ShovelTool,     NpcNoOrder,
                                           CastleProduce,     CastleTipText,  CastleFoods,    CastleSkip,
                                           CastleSure};
    };
    // Keys of the table "Invoker".
    struct InvokerT {
        // These keys go with Table::Invoker. The constants repeat the key letter for letter,
        // underscores and capitals included, so a change to one side needs the same change on the
        // other. This key differs from gift_duibai5 in its prefix alone, and both exist.
        static constexpr const char* shop_duibai5 = "shop_duibai5";
        // Numbering starts at 0 in this group but at 1 in the other numbered gift groups, so an
        // index cannot be carried over from one to another unchanged.
        static constexpr const char* gift_xinshou0 = "gift_xinshou0";
        static constexpr const char* gift_xinshou1 = "gift_xinshou1";
        static constexpr const char* gift_xinshou2 = "gift_xinshou2";
        static constexpr const char* gift_NPC_D6 = "gift_NPC_D6";
        // A key in its own right and not a prefix search: it does not stand for gift_NPC_D6.
        static constexpr const char* gift_NPC = "gift_NPC";
        static constexpr const char* gift_buff_coin = "gift_buff_coin";
        static constexpr const char* gift_buff_energy = "gift_buff_energy";
        static constexpr const char* gift_buff_make = "gift_buff_make";
        static constexpr const char* gift_target_build = "gift_target_build";
        static constexpr const char* gift_target_box = "gift_target_box";
        static constexpr const char* gift_target_merge = "gift_target_merge";
        static constexpr const char* gift_energy1 = "gift_energy1";
        static constexpr const char* gift_energy2 = "gift_energy2";
        static constexpr const char* gift_EP_E5 = "gift_EP_E5";
        // The numbers run from 1 to 13 without leading zeros, so a sort by text would put
        // gift_duibai10 before gift_duibai2; All keeps the numeric order.
        static constexpr const char* gift_duibai1 = "gift_duibai1";
        static constexpr const char* gift_duibai2 = "gift_duibai2";
        static constexpr const char* gift_duibai3 = "gift_duibai3";
        static constexpr const char* gift_duibai4 = "gift_duibai4";
        static constexpr const char* gift_duibai5 = "gift_duibai5";
        static constexpr const char* gift_duibai6 = "gift_duibai6";
        static constexpr const char* gift_duibai7 = "gift_duibai7";
        static constexpr const char* gift_duibai8 = "gift_duibai8";
        static constexpr const char* gift_duibai9 = "gift_duibai9";
        static constexpr const char* gift_duibai10 = "gift_duibai10";
        static constexpr const char* gift_duibai11 = "gift_duibai11";
        static constexpr const char* gift_duibai12 = "gift_duibai12";
        static constexpr const char* gift_duibai13 = "gift_duibai13";
        static constexpr const char* gift_qita1 = "gift_qita1";
        static constexpr const char* gift_qita2 = "gift_qita2";
        static constexpr const char* gift_qita3 = "gift_qita3";
        static constexpr const char* gift_qita4 = "gift_qita4";
        static constexpr const char* gift_qita5 = "gift_qita5";
        static constexpr const char* gift_qita6 = "gift_qita6";
        static constexpr const char* shop_coin1 = "shop_coin1";
        static constexpr const char* shop_coin2 = "shop_coin2";
        static constexpr const char* shop_coin3 = "shop_coin3";
        // Holds 37 keys in the order of their declaration, with shop_duibai5 first and the three
        // shop_coin keys last.
        static constexpr std::array All = {
            shop_duibai5,    gift_xinshou0,     gift_xinshou1,    gift_xinshou2,  gift_NPC_D6,
            gift_NPC,        gift_buff_coin,    gift_buff_energy, gift_buff_make, gift_target_build,
            gift_target_box, gift_target_merge, gift_energy1,     gift_energy2,   gift_EP_E5,
            gift_duibai1,    gift_duibai2,      gift_duibai3,     gift_duibai4,   gift_duibai5,
            gift_duibai6,    gift_duibai7,      gift_duibai8,     gift_duibai9,   gift_duibai10,
            gift_duibai11,   gift_duibai12,     gift_duibai13,    gift_qita1,     gift_qita2,
            gift_qita3,      gift_qita4,        gift_qita5,       gift_qita6,     shop_coin1,
            shop_coin2,      shop_coin3};
    };
};

} // namespace Kelvo
