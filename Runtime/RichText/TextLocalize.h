#pragma once
#include "Engine/Core/Behaviour.h"

#include <string>

namespace Kelvo {

// The key of a localized text: the text on the same object shows the key's word in the selected
// language, and shows it again whenever the words change.
class TextLocalize : public Engine::Behaviour {
public:
    std::string key;

    void SetKey(const std::string& value);
    // Shows the key's word now (nothing for an empty key, or before any table has arrived).
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Kelvo
