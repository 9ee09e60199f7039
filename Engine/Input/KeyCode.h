#pragma once

namespace Engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27, // the back key
    Space = 32,
    A = 'a',
    D = 'd',
    S = 's',
    W = 'w',
    F12 = 293,
};

} // namespace Engine
