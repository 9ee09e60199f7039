/*
 * Trades a rewarded advert for one extra worker and books the hire when the advert's callback
 * arrives. The WorkerVideo counter in the player's map record is the shared state: it decides
 * whether the button or the sold-out line shows, and whether a reward still counts. A press passes
 * the guards and asks the host bridge for the advert; the callback then adds the worker time,
 * raises the counter, redraws and closes.
 */
#include "Scripts/Dialog/Market/MktWorkerDlg.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Bridge/KelvoBridge.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Moject/GWoldWorker.h"

namespace Tidewold {

bool MktWorkerDlg::IsVideoOpen() {
    return OwnMapMajor::Ins().Active.Worker.WorkerVideo <= 0;
}

void MktWorkerDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    if (Kelvo::UIButton* close = btnClose.Get()) close->OnClick.Add(this, &MktWorkerDlg::OnBtnClose);
    if (Kelvo::UIButton* video = btnVideo.Get()) video->OnClick.Add(this, &MktWorkerDlg::OnBtnVideo);
}

void MktWorkerDlg::OnShown() {
    DrawVideo();
}

void MktWorkerDlg::DrawVideo() {
    const bool open = IsVideoOpen();
    if (Kelvo::UIButton* video = btnVideo.Get()) {
        video->GetObject()->SetActive(open);
        video->SetInteractable(open);
    }
    if (Engine::SceneObject* line = soldOut.Get()) line->SetActive(!open);
}

void MktWorkerDlg::OnBtnVideo() {
    if (!IsShowing() || !IsVideoOpen()) return;
    GWoldWorker* workers = GWoldWorker::Ins.Get();
    // With 2 workers the advert still runs, with 3 the dialog just closes; without a worker pool
    // this check is passed over.
    if (workers && workers->WorkerTotal() > BaseWorkers) {
        Dismiss();
        return;
    }
    Kelvo::IKelvoBridge* plat = Kelvo::KelvoBridge::Plat();
    if (!plat) {
        Engine::Log::Error("MktWorkerDlg.OnBtnVideo: no host bridge");
        return;
    }
    plat->AdRewardShow(AdScene, "", {this, [this] {
                                         // One hire per advert, also when the host answers twice.
                                         if (!IsVideoOpen()) return;
                                         OwnProfile::Ins().WorkerAdd(VideoSeconds);
                                         // Going from 0 to 1 closes the offer, so a repeated
                                         // answer stops at the check above.
                                         OwnMapMajor::Ins().Active.Worker.WorkerVideo += 1;
                                         if (GWoldWorker* pool = GWoldWorker::Ins.Get()) pool->UIWorkerRefresh();
                                         DrawVideo();
                                         if (IsShowing()) Dismiss();
                                     }},
                       nullptr);
}

void MktWorkerDlg::OnBtnClose() {
    Dismiss();
}

} // namespace Tidewold
