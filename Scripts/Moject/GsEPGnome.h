#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// The gnome: a budget of build time spent on home builds. Until its behaviour is written it keeps its saved state as loaded.
class GsEPGnome : public GsPlaceholder {};

} // namespace Tidewold
