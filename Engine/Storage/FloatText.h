#pragma once

namespace Engine {

// Floats written to JSON as the shortest decimal that reads back to the same float, so a stored
// 0.6 shows as 0.6 in the file rather than as the double 0.6000000238418579.
class FloatText {
public:
    static double Shortest(float value);
};

} // namespace Engine
