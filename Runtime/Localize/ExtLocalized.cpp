/*
 * Forwards each lookup to MonoLocalize::WordByTableKey with the table name fixed, so missing keys
 * and line breaks are handled there.
 */
#include "Runtime/Localize/ExtLocalized.h"

#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"

namespace Kelvo {

std::string ExtLocalized::WordT(const std::string& key) {
    return MonoLocalize::WordByTableKey(LocalR::Table::Word, key);
}

std::string ExtLocalized::DynamicT(const std::string& key) {
    return MonoLocalize::WordByTableKey(LocalR::Table::Dynamic, key);
}

} // namespace Kelvo
