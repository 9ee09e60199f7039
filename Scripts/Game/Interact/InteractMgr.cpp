/*
 * Runs pop-ups and deferred actions one at a time and carries their names across a restart. Update
 * drops a finished entry and starts the first one that is due; dialogs are tied to their entry
 * through GetDlg. ToData writes names into the save tree, and Restore feeds them to ParseOne,
 * which rebuilds an entry from its name alone. A gift that cannot be placed goes back into the
 * queue as a new delayed entry.
 */
#include "Scripts/Game/Interact/InteractMgr.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/Task/TaskCompleteDlg.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/GUI/LvlUpgradeDlg.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/NpcMade/GWoldNpcMade.h"
#include "Scripts/Moject/GsNpcRole.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <charconv>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Tidewold {

namespace {

constexpr std::string_view kRestorable = "AA";
constexpr std::string_view kLvlUpgrade = "AALvlUpgrade";
constexpr std::string_view kQuestComplete = "AAQuestComplete";
constexpr std::string_view kGoodsLv2 = "AAGoodsLv2";
constexpr const char* kGiftGoods = "EP_A1";

// Cuts at each underscore: "AAGoodsLv2_EP_A1" gives "AAGoodsLv2", "EP" and "A1". There is at least
// one part, even for an empty name, so callers may take front(). The parts are views into the
// name, which must outlive them.
std::vector<std::string_view> Split(std::string_view name) {
    std::vector<std::string_view> parts;
    for (size_t at = 0;;) {
        const size_t end = name.find('_', at);
        parts.push_back(name.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) return parts;
        at = end + 1;
    }
}

// The whole text as a decimal number; none for anything else.
std::optional<int> Decimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12" gives 12; "12a" stops before the end and gives none, as do an empty text and a number
    // too large for int. A minus sign is accepted, so callers check the range.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The gift could not be given now: it is queued again under its name, so a save keeps it.
void GiftLater() {
    InteractMgr* queue = InteractMgr::Ins.Get();
    if (!queue) {
        Engine::Log::Error("InteractMgr.GoodsLv2Gift: no queue to try the gift again");
        return;
    }
    // A new entry, not the running one: that one is auto-complete and is dropped at the next
    // Update.
    InteractPtr again = InteractMgr::GoodsLv2Entry();
    again->Delay(InteractMgr::GiftRetrySeconds);
    queue->Push(std::move(again));
}

} // namespace

void InteractMgr::Push(InteractPtr entry) {
    if (entry) actions.push_back(std::move(entry));
}

void InteractMgr::Update() {
    // An open entry blocks everything behind it. Once it is complete, its dialog link is cleared
    // with it and the next entry can start in this same call.
    if (m_Current) {
        if (!m_Current->isComplete) return;
        m_Current.reset();
        m_CurrentDlg = nullptr;
        m_CurrentHasDlg = false;
    }
    const int64_t now = Kelvo::DateSys::CurrentTimeMillis();
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        // Entries not yet due are stepped over rather than waited for: with a gift due in 10
        // seconds ahead of a dialog due now, the dialog starts first.
        if ((*it)->invokeTime > now) continue;
        // This copy keeps the entry alive once erase destroys its place in the queue.
        InteractPtr entry = *it;
        actions.erase(it);
        // Must be set before Invoke: GetDlg compares the entry with m_Current to decide whether to
        // remember the dialog.
        m_Current = entry;
        entry->Invoke(entry);
        // Leaves the loop at once, because the action may have pushed to the queue and made the
        // iterator invalid.
        return;
    }
}

void InteractMgr::Restore() {
    try {
        // A copy: the save tree is not walked while entries are made.
        const std::vector<std::string> saved = OwnMapMajor::Ins().Island.Interactions;
        for (const std::string& name : saved)
            if (name.starts_with(kRestorable)) ParseOne(name);
    } catch (const std::exception& e) {
        Engine::Log::Error("InteractMgr.Restore: {}", e.what());
    }
}

void InteractMgr::ToData() {
    std::vector<std::string>* saved = nullptr;
    try {
        saved = &OwnMapMajor::Ins().Island.Interactions;
        // Cleared before the level check, so a player who passes SaveLevelMax also loses the names
        // written earlier.
        saved->clear();
        if (OwnProfile::Ins().Level > SaveLevelMax) return;
        for (const InteractPtr& entry : actions)
            if (entry) saved->push_back(entry->name);
        // The running entry is written after the waiting ones, so it comes back behind them. An
        // auto-complete entry is already complete while its action runs and is left out.
        if (m_Current && !m_Current->isComplete) {
            // A dialog already closing may have paid and saved: restoring it would pay again.
            const UIActionDialog* dlg = m_CurrentDlg.Get();
            // An entry without a dialog is kept while it is open; one with a dialog only while
            // that dialog still shows.
            if (!m_CurrentHasDlg || (dlg && dlg->IsShowing())) saved->push_back(m_Current->name);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error("InteractMgr.ToData: {}; {} name(s) written", e.what(), saved ? saved->size() : 0);
    }
}

void InteractMgr::ParseOne(const std::string& name) {
    // Caught per name, so one bad entry is dropped and Restore goes on with the rest.
    try {
        const std::vector<std::string_view> parts = Split(name);
        const std::string_view kind = parts.front();
        if (kind == kGoodsLv2) {
            Push(GoodsLv2Entry());
            return;
        }
        if (kind != kLvlUpgrade && kind != kQuestComplete) return;

        const std::optional<int> number = parts.size() > 1 ? Decimal(parts[1]) : std::nullopt;
        if (!number) {
            Engine::Log::Error("InteractMgr.ParseOne {}: no number after \"_\"; dropped", name);
            return;
        }
        if (kind == kLvlUpgrade) {
            const int level = *number;
            const size_t rows = ResDesign::Design().XlsShare.Levels.size();
            // Levels count from 1: with 30 rows, 1 to 30 pass. The test for less than 1 comes
            // first, so a negative number never reaches the unsigned cast.
            if (level < 1 || static_cast<size_t>(level) > rows) {
                Engine::Log::Error("InteractMgr.ParseOne {}: the design has no level {}; dropped", name,
                                   level);
                return;
            }
            // Not auto-complete, so the queue waits for the dialog. Without a dialog, GetDlg has
            // already ended the entry and the action does nothing more.
            Push(std::make_shared<Interact>(
                name,
                [level](const InteractPtr& e) {
                    if (LvlUpgradeDlg* dlg = InteractMgr::Ins->GetDlg<LvlUpgradeDlg>(e))
                        dlg->SetData(level)->Show();
                },
                false));
            return;
        }
        const DTaskItem* task = GWoldQuest::GetTaskById(*number);
        if (!task) {
            Engine::Log::Error("InteractMgr.ParseOne {}: no such task; dropped", name);
            return;
        }
        // The entry keeps a bare pointer to the task row, which has to stay valid until the dialog
        // has used it.
        Push(std::make_shared<Interact>(
            name,
            [task](const InteractPtr& e) {
                if (TaskCompleteDlg* dlg = InteractMgr::Ins->GetDlg<TaskCompleteDlg>(e))
                    dlg->SetData(task)->Show();
            },
            false));
    } catch (const std::exception& e) {
        Engine::Log::Error("InteractMgr.ParseOne {}: {}; dropped", name, e.what());
    }
}

InteractPtr InteractMgr::GoodsLv2Entry() {
    // ParseOne recognises the part before the first underscore; the rest of the name is not read
    // back.
    return std::make_shared<Interact>("AAGoodsLv2_EP_A1", &InteractMgr::GoodsLv2Gift, true);
}

void InteractMgr::GoodsLv2Gift(const InteractPtr&) {
    GWoldNpcMade* made = GWoldNpcMade::Ins.Get();
    // No maker, no role and a role without a cell are all treated alike: the gift waits.
    GsNpcRole* npc = made ? made->FirstRole() : nullptr;
    // No order maker yet is an ordinary state (the first one comes from a merge), so the wait is no error.
    if (!npc || npc->Coord().empty()) {
        Engine::Log::Info("InteractMgr.GoodsLv2Gift: no NPC on the board; the gift comes later");
        GiftLater();
        return;
    }
    GMapMap* map = GMapMap::Ins.Get();
    if (!map) {
        Engine::Log::Error("InteractMgr.GoodsLv2Gift: no board; the gift comes later");
        GiftLater();
        return;
    }
    // Never onto an occupied cell: the gift waits for a free one beside the NPC instead.
    const std::string cell = GMapGrid::GridMakeGet(npc->Coord());
    if (cell.empty() || !map->empties.Contains(cell)) {
        // Raised only when the whole board has no open cell, not when merely the place beside the
        // NPC is taken.
        if (GWoldGameAR::OpenCellCount() == 0) EvIsland::Ins().OnLackOfTile.Raise();
        Engine::Log::Info("InteractMgr.GoodsLv2Gift: no free cell beside {} at {}; the gift comes later",
                           npc->Data().id, npc->Coord());
        GiftLater();
        return;
    }
    const DGoodsItem* row = ResFunc::Ins().GoodsById(kGiftGoods);
    // The one failure that is not queued again: waiting would not add a missing design row.
    if (!row) {
        Engine::Log::Error("InteractMgr.GoodsLv2Gift: the design has no {}; no gift", kGiftGoods);
        return;
    }
    if (!GWoldGameAR::BuildMojectArc(GoodsGenBy::NpcMade, *row, cell, npc, "{}")) {
        Engine::Log::Error("InteractMgr.GoodsLv2Gift: {} was refused at {}; the gift comes later", kGiftGoods,
                           cell);
        GiftLater();
        return;
    }
    // Saved only after the gift is on the board. This entry already counts as complete, so its
    // name is not written and the gift is not given twice.
    if (MonoArchive* archive = MonoArchive::Ins.Get()) archive->SaveData(true);
}

} // namespace Tidewold
