/*
 * Upper-cases the engine's MD5 hex text letter by letter; decimal digits pass through toupper
 * unchanged, so "3fa9" becomes "3FA9".
 */
#include "Scripts/Data/Extend/iOSAttribution/ExtString.h"

#include "Engine/Storage/Md5.h"

#include <cctype>

namespace Tidewold::iOSAttribution {

std::string ExtString::ToMD5(const std::string& source) {
    std::string hex = Engine::Md5::Hex(source);
    for (char& c : hex)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

} // namespace Tidewold::iOSAttribution
