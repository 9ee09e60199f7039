#pragma once

namespace Tidewold {

// Something whose running job can be shortened: by gems, coins, an advert or a gnome item.
class ISpeedUp {
public:
    virtual ~ISpeedUp() = default;
    // Takes `seconds` off the job; 0 or less finishes it now.
    virtual void SpeedUp(int seconds) = 0;
};

} // namespace Tidewold
