#pragma once
#include "Scripts/Net/RespCode.h"

namespace Tidewold {

// The part of every server answer that tells how the request went.
struct RespBase {
    RespCode Result = RespCode::FAIL;
};

} // namespace Tidewold
