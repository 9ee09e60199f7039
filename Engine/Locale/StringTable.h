#pragma once
#include "Engine/Core/OrderedMap.h"

#include <string>

namespace Engine {

// The texts of one table in one locale, by key.
class StringTable {
public:
    StringTable(std::string tableName, std::string localeCode, OrderedMap<std::string, std::string> entries);

    // "<table>_<locale code>", e.g. "Word_ar-SA".
    const std::string& Name() const { return m_Name; }
    const std::string& TableName() const { return m_TableName; }
    const std::string& LocaleCode() const { return m_LocaleCode; }

    // The entry's text, or null when the table has no such key.
    const std::string* Find(const std::string& key) const { return m_Entries.Find(key); }
    const OrderedMap<std::string, std::string>& Entries() const { return m_Entries; }

private:
    std::string m_TableName;
    std::string m_LocaleCode;
    std::string m_Name;
    OrderedMap<std::string, std::string> m_Entries;
};

} // namespace Engine
