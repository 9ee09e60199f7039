#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Tidewold {

class GsEPGnome;

// A tip over a gnome item: its build-time budget as a filled bar and, where the tip has one, as
// minutes and seconds. The same component serves the bar tip and the time tip.
class GTipGnomeTime : public Engine::Behaviour {
public:
    // Filled by the share of the budget left.
    Engine::Ref<Engine::Image> progress;
    // The time left; optional.
    Engine::Ref<Engine::Text> timer;

    // Activates the tip, sorts it over the gnome's icon and shows the gnome's budget.
    void Show(GsEPGnome* gnome);
    // Deactivates and destroys the tip.
    void Hide();
};

} // namespace Tidewold
