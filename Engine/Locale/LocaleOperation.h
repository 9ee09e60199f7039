#pragma once
#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/Event.h"
#include "Engine/Locale/Locale.h"

namespace Engine {

// The answer to "which locale is selected": done in a later frame at start-up, at once afterwards.
class LocaleOperation : public AsyncOperation {
public:
    // The selected locale; null when no locale is available at all.
    const Locale* Result() const { return m_Result; }
    // Raised once when the operation completes (not for one returned already done).
    Event<> Completed;

private:
    friend class LocalizationService;
    const Locale* m_Result = nullptr;
};

} // namespace Engine
