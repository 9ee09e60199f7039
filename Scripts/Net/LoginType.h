#pragma once

namespace Tidewold {

// How the player signed in; sent, read and saved as its number.
enum class LoginType : int {
    Guest = 0,
    Account = 1,
    Wechat = 2,
    Google = 3,
    HuaWei = 4,
    Facebook = 5,
    Apple = 6,
    GooSam = 7,
};

constexpr bool IsDefined(LoginType type) {
    return type >= LoginType::Guest && type <= LoginType::GooSam;
}

} // namespace Tidewold
