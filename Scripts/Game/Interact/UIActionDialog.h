#pragma once
#include "Runtime/View/UIDialog.h"
#include "Scripts/Game/Interact/Interact.h"

namespace Tidewold {

// The base of every dialog run from the pop-up queue: its dismissal completes the queue entry it was
// handed, and the back key cannot skip it.
class UIActionDialog : public Kelvo::UIDialog {
public:
    // The queue entry the dialog belongs to; none when it was opened outside the queue. Read at
    // dismissal, because the cached dialog is handed to one entry after another.
    InteractPtr emAction;
    // Click-once guard of the subclasses' buttons; cleared each time the dialog shows.
    bool CloseFlag = false;
    bool isRewarded = false;

    void OnCreate(Kelvo::Activity* context) override;
    void OnShown() override;
    // Taken, and the dialog stays.
    bool OnBackPressed() override { return true; }
};

} // namespace Tidewold
