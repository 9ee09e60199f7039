/*
 * Takes a gnome's time off a running building job, hides the gnome for a pause, then brings it
 * back beside the building, or despawns it when its time is used up. Spend lists the gnome and
 * posts PauseOver, which clears its paused mark and calls Land; while a gnome finds no open cell,
 * Land posts itself again through ScheduleLand. The same list feeds Save, which is hooked to run
 * before a save. Posted calls hold a handle to the building and test it before touching this
 * object, which lives inside it.
 */
#include "Scripts/Moject/GnomeBuild.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvData.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Moject/GsEleTimer.h"
#include <algorithm>
#include <exception>
#include <string>

namespace Tidewold {

void GnomeBuild::CloseBuildTip(const Goods* building) {
    if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get())
        if (GTipHomeBuild* tip = tips->gTipBuild.Get(); tip && tip->IsShown() && tip->m_Home.Get() == building)
            tip->Hide();
}

void GnomeBuild::Spend(GsEleTimer& timer, GsEPGnome& gnome) {
    const int from = timer.Last();
    const int budget = gnome.lastTimeSec;
    // The smaller of the job's remaining time and the gnome's, never below zero, so a negative
    // value cannot push the end later. With 50 left on the job and 30 in the gnome, d is 30 and
    // the tip is told 50 and 20.
    const int d = std::max(0, std::min(from, budget));
    timer.EndTime(timer.EndTime() - d);
    Engine::Log::Info("Gnome {}  {}  {}", d, from, budget);
    gnome.UseTime(d);
    if (GTipTimerWorker* tip = timer.TipTimer()) tip->OnGnome(from, from - d);
    gnome.GetObject()->SetActive(false);
    m_NowGnome = true;
    // Written into the board's part of the save, after the map has rewritten it (its save runs first).
    EvData::Ins().SaveBefore.Remove(this, &GnomeBuild::Save);
    // Removed just above and added again, so a second gnome spent while the first is away does not
    // leave Save registered twice.
    EvData::Ins().SaveBefore.Add(this, &GnomeBuild::Save);
    m_Gnomes.push_back({Engine::Ref<GsEPGnome>(&gnome), true, false});
    // The building's handle says whether this object (a member of it) is still there.
    Engine::Ref<Goods> owner(&m_Owner);
    Engine::Ref<GsEPGnome> held(&gnome);
    if (Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get()) {
        // The lambda holds a bare this, so the owner handle is tested first; the gnome may be gone
        // by then, and PauseOver copes with a null.
        app->PostDelayed(Pause, [this, owner, held] {
            if (owner.Get()) PauseOver(held.Get());
        });
    } else {
        Engine::Log::Error("{}.OnBuildByGnome {}: no app to end the pause", m_Kind, m_Owner.Data().id);
        PauseOver(&gnome);
    }
}

GnomeBuild::~GnomeBuild() {
    EvData::Ins().SaveBefore.Remove(this, &GnomeBuild::Save);
}

void GnomeBuild::Reset() {
    EvData::Ins().SaveBefore.Remove(this, &GnomeBuild::Save);
    m_NowGnome = false;
    m_Gnomes.clear();
    m_LandScheduled = false;
}

void GnomeBuild::PauseOver(GsEPGnome* gnome) {
    for (Back& back : m_Gnomes)
        if (back.paused && back.gnome.Get() == gnome) {
            back.paused = false;
            break;
        }
    // A gnome gone meanwhile ends its pause all the same.
    std::erase_if(m_Gnomes, [](const Back& b) { return !b.gnome; });
    // Recomputed from the list because pauses overlap: with one gnome spent at 0 s and another at
    // 0.4 s, the flag stays set when the first pause ends at 1 s and clears at 1.4 s.
    m_NowGnome = std::any_of(m_Gnomes.begin(), m_Gnomes.end(), [](const Back& b) { return b.paused; });
    Land();
}

void GnomeBuild::Land() {
    // Cleared first, so the end of this pass can post the next try.
    m_LandScheduled = false;
    bool waiting = false;
    for (auto it = m_Gnomes.begin(); it != m_Gnomes.end();) {
        GsEPGnome* gnome = it->gnome.Get();
        if (!gnome) {
            it = m_Gnomes.erase(it);
            continue;
        }
        if (it->paused) {
            ++it;
            continue;
        }
        if (gnome->lastTimeSec <= 0) {
            // The entry leaves the list before the gnome is handed on, so Pending and Save no
            // longer count it.
            it = m_Gnomes.erase(it);
            gnome->GetObject()->SetActive(true);
            gnome->DeSpawn();
            continue;
        }
        const bool placed = !m_Owner.IsRemoved() && !m_Owner.Coord().empty();
        const std::string cell = placed ? GMapGrid::GridMakeGet(m_Owner.Coord()) : std::string();
        if (cell.empty() || !GWoldGameAR::IsCellOpen(cell)) {
            if (!it->logged)
                Engine::Log::Info("{} {}: no open cell beside it; {} waits to come back", m_Kind, m_Owner.Data().id,
                                  gnome->Data().id);
            it->logged = true;
            waiting = true;
            ++it;
            continue;
        }
        it = m_Gnomes.erase(it);
        gnome->GetObject()->SetActive(true);
        GWoldGameAR::BuildItemByGnome(&m_Owner, gnome);
    }
    if (waiting) ScheduleLand();
}

void GnomeBuild::ScheduleLand() {
    if (m_LandScheduled) return;
    Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get();
    if (!app) return;
    m_LandScheduled = true;
    Engine::Ref<Goods> owner(&m_Owner);
    app->PostDelayed(1.f, [this, owner] {
        if (owner.Get()) Land();
    });
}

void GnomeBuild::Save() {
    if (m_Gnomes.empty() || m_Owner.IsRemoved() || m_Owner.Coord().empty()) return;
    auto& saved = OwnMapMajor::Ins().Island.MapGoods;
    // The first lands where the return puts it; the others on the next free cells around.
    std::vector<std::string> cells{GMapGrid::GridMakeGet(m_Owner.Coord())};
    if (m_Gnomes.size() > 1) {
        const std::vector<std::string>& around = GMapGrid::GridReapGet(m_Owner.Coord(), Pending());
        cells.insert(cells.end(), around.begin(), around.end());
    }
    for (const Back& back : m_Gnomes) {
        GsEPGnome* gnome = back.gnome.Get();
        if (!gnome || gnome->lastTimeSec <= 0) continue;
        // A successful Put fills its key in saved, so the next gnome's search passes over that
        // cell and the two do not share one.
        auto cell = std::find_if(cells.begin(), cells.end(), [&saved](const std::string& key) {
            return !key.empty() && GWoldGameAR::IsCellOpen(key) && !saved.Contains(key);
        });
        if (cell == cells.end()) {
            Engine::Log::Info("{} {}: no free cell to save {} under", m_Kind, m_Owner.Data().id, gnome->Data().id);
            continue;
        }
        // A failure costs this gnome's entry alone; the loop goes on to the others.
        try {
            saved.Put(*cell, gnome->ToData());
        } catch (const std::exception& e) {
            Engine::Log::Error("{} {}: {} could not be saved: {}", m_Kind, m_Owner.Data().id, gnome->Data().id,
                               e.what());
        }
    }
}

} // namespace Tidewold
