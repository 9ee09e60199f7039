#pragma once

namespace Tidewold {

// An element of a weighted draw.
class IDWeight {
public:
    virtual ~IDWeight() = default;
    virtual int Weighting(bool replace) const = 0;
};

} // namespace Tidewold
