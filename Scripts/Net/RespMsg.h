#pragma once
#include "Scripts/Net/RespBase.h"

#include <string>

namespace Tidewold {

// The envelope of every server answer: the outcome and a text for the player.
struct RespMsg : RespBase {
    std::string Msg;
};

} // namespace Tidewold
