#include "Runtime/Extend/ExtSysList.h"

namespace Kelvo {

// Characters, not bytes: a UTF-8 continuation byte starts no character.
size_t ExtSysList::CharCount(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void ExtSysList::DropLastChar(std::string& utf8) {
    while (!utf8.empty()) {
        unsigned char c = static_cast<unsigned char>(utf8.back());
        utf8.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

} // namespace Kelvo
