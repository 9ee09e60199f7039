#pragma once

namespace Tidewold {

// The outcome of a server request. Any other number is accepted and treated as a failure.
enum class RespCode : int {
    FAIL = 0,
    SUCCESS = 1,
    UidInvalid = 100,
    TokenUserLost = 101,
    TokenOAuthExpired = 102,
    RefreshTokenInValid = 111,
};

} // namespace Tidewold
