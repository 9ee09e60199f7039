#pragma once
#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/Event.h"
#include "Engine/Locale/StringTable.h"

#include <memory>
#include <string>

namespace Engine {

enum class AsyncStatus { None, Succeeded, Failed };

// The load of one string table; completes in a later frame.
class StringTableOperation : public AsyncOperation {
public:
    AsyncStatus Status() const { return m_Status; }
    // Why the load failed; empty on success.
    const std::string& Error() const { return m_Error; }
    // The table; null unless the load succeeded.
    const std::shared_ptr<const StringTable>& Result() const { return m_Result; }
    const std::string& TableName() const { return m_TableName; }
    const std::string& LocaleCode() const { return m_LocaleCode; }

    Event<> Completed;

private:
    friend class LocalizationService;
    AsyncStatus m_Status = AsyncStatus::None;
    std::string m_Error;
    std::shared_ptr<const StringTable> m_Result;
    std::string m_TableName;
    std::string m_LocaleCode;
};

} // namespace Engine
