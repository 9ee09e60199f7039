/*
 * Adds the signed-in player's fields to the common outcome and message; until an answer fills
 * them, numbers are zero, strings are empty and the sign-in kind is Guest.
 */
#pragma once
#include "Scripts/Net/LoginType.h"
#include "Scripts/Net/RespMsg.h"

#include <cstdint>
#include <string>

namespace Tidewold {

// The answer of "account/login" and "account/token-judge".
struct RespLogin : RespMsg {
    int32_t Uid = 0;
    std::string Token;
    std::string Nick;
    int32_t Sex = 0;
    std::string Account;
    Tidewold::LoginType LoginType = Tidewold::LoginType::Guest;
    int32_t Paid = 0;
    int32_t Ads = 0;
    int32_t Mail = 0;
    int32_t Age = 0;
    int32_t TimeRemain = 0;
    int32_t PayDayRemain = 0;
    int32_t PayMonRemain = 0;
};

} // namespace Tidewold
