/*
 * Stamps new quest progress with its creation time and restores the unsaved routine mark after
 * loading.
 */
#include "Scripts/Data/Model/MMQuest.h"

#include "Engine/Core/Clock.h"

namespace Tidewold {

MMQuest::Progress::Progress(bool isRoutine) : Produce(Engine::Clock::UnixSeconds()), m_IsRoutine(isRoutine) {}

void MMQuest::OnRestored() {
    for (auto& [id, progress] : Owned)
        progress.m_IsRoutine = true;
}

} // namespace Tidewold
