/*
 * Runs a chest from set-up to opening. OnInit clears the last roll and looks up the contents row;
 * a tap only brings up the dialog with the possible goods. OnBtnAward does the opening: it rolls
 * through InitGenAward if nothing is rolled yet, throws the drops onto the map, schedules the
 * quest report and finishes the target. An empty m_GenAwards is the sign that a roll is due.
 */
#include "Scripts/Moject/GsBox.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Dialog/Moject/BoxOpenDlg.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Component/GsEleMaxVFX.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace Tidewold {

void GsBox::OnInit(const Json& json) {
    Goods::OnInit(json);
    // A pooled object may come back as another box: nothing rolled for the last one stays.
    m_GenAwards.Clear();
    m_GenTotal = 0;
    try {
        m_Data = ResDesign::Design().XlsGen.BoxData(Data());
    } catch (const std::exception& e) {
        Engine::Log::Error("GsBox.OnInit {}: no contents row: {}", Data().id, e.what());
        // Overwrites the row a pooled object may still hold, so a failed lookup cannot leave the
        // previous box's contents in place.
        m_Data = DGenItem();
    }
    // Only a box with no next item glows. An existing glow is looked for first, so another OnInit
    // on the same object adds no second one.
    if (!Data().HasNext() && !GetObject()->GetComponentInChildren<GsEleMaxVFX>(true)) {
        try {
            MonoPool::SpawnGoodsMaxVFX(this);
        } catch (const std::exception& e) {
            Engine::Log::Error("GsBox {}: no glow: {}", Data().id, e.what());
        }
    }
}

void GsBox::StatusCheck() {
    OnAtvTargetBegin();
}

void GsBox::OnTapClick() {
    HoverArrowHide();
    if (IsRemoved()) return;
    // Stays empty if the listing fails, and the dialog opens all the same.
    std::vector<std::string> maybe;
    try {
        maybe = GenUtil::Ins().Maybe(Data(), m_Data);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsBox.OnTapClick {}: the possible goods cannot be listed: {}", Data().id, e.what());
    }
    BoxOpenDlg::SetData(this, std::move(maybe));
}

void GsBox::OnMoveEnd() {
    Goods::OnMoveEnd();
    // Tested after the base call, so a box that is removed by then is left alone.
    if (IsRemoved()) return;
    if (auto* glow = GetObject()->GetComponentInChildren<GsEleMaxVFX>(true)) glow->SortCheck();
}

bool GsBox::GTipArrowVerify() {
    return OwnProfile::Ins().Level < ArrowLevel;
}

void GsBox::InitGenAward(const DGenItem& data) {
    m_GenAwards = GenUtil::Ins().BuildBoxItems(Data(), data);
    m_GenTotal = GenUtil::GenTotal(m_GenAwards);
}

void GsBox::OnBtnAward() {
    if (IsRemoved()) return;
    if (m_GenAwards.Empty()) {
        try {
            InitGenAward(m_Data);
        } catch (const std::exception& e) {
            Engine::Log::Error("GsBox.OnBtnAward {}: the drops cannot be rolled: {}", Data().id, e.what());
            // Left empty on purpose: the next attempt then rolls again.
            m_GenAwards.Clear();
            m_GenTotal = 0;
            return;
        }
    }
    // The delayed report carries values: the box is gone by then.
    const GenUtil::GenList drops = m_GenAwards;
    const std::string id = Data().id;
    // Too few cells: the lack is reported and the roll waits for the next attempt.
    if (!GenUtil::Ins().GenToMap(this, drops, true)) return;
    if (Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get()) {
        app->PostDelayed(QuestDelay, [id, drops] {
            // Quest and row are looked up when the delay ends, not captured, since either may be
            // gone by then; the report is dropped in that case.
            GWoldQuest* quest = GWoldQuest::Ins.Get();
            const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
            if (quest && row) quest->OnBoxOpen(*row, drops);
        });
    } else {
        Engine::Log::Error("GsBox {}: no app to report the opening later", id);
    }
    if (ResDesign::Ins) {
        const std::string& sound = ResDesign::Audio().auBoxOpen;
        if (!sound.empty()) Kelvo::SoundMgr::SoundPlay2D(Kelvo::SoundMgr::GetAudioClip(sound), 1, 1);
    }
    OnAtvTargetFinish(false);
}

} // namespace Tidewold
