/*
 * Takes over a table's names and entries; the joined name reads the two moved-in members, so they
 * must stay declared before it.
 */
#include "Engine/Locale/StringTable.h"

namespace Engine {

StringTable::StringTable(std::string tableName, std::string localeCode, OrderedMap<std::string, std::string> entries)
    : m_TableName(std::move(tableName)), m_LocaleCode(std::move(localeCode)), m_Name(m_TableName + "_" + m_LocaleCode),
      m_Entries(std::move(entries)) {}

} // namespace Engine
