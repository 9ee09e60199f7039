#pragma once

namespace Tidewold {

// Our JSON codec needs no registration of the types it handles, so there is nothing to ensure.
class AOTUtils {
public:
    static void EnsureAOT() {}
};

} // namespace Tidewold
