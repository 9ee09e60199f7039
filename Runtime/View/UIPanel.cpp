/*
 * Keeps the activity given to OnCreate for later use.
 */
#include "Runtime/View/UIPanel.h"

#include "Runtime/View/Activity.h"

namespace Kelvo {

void UIPanel::OnCreate(Activity* ctx) {
    context = ctx;
}

} // namespace Kelvo
