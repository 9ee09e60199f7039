#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>

namespace Kelvo {

// An event key of the event table: a text, an integer or an enumeration value, compared by type and
// value (an enumeration value never equals the same number as an int).
class EventKey {
public:
    EventKey(const char* text) : EventKey(std::string(text ? text : "")) {}
    EventKey(std::string text) : m_Type(typeid(std::string)), m_Text(std::move(text)) {}
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>>
    EventKey(T value)
        : m_Type(typeid(T)), m_Number(static_cast<int64_t>(value)), m_Text(std::to_string(m_Number)) {}

    // The key's text form, used in the error messages.
    const std::string& Text() const { return m_Text; }

    bool operator==(const EventKey& o) const {
        return m_Type == o.m_Type && m_Number == o.m_Number && m_Text == o.m_Text;
    }

    struct Hash {
        size_t operator()(const EventKey& k) const {
            return std::hash<std::string>()(k.m_Text) ^ (k.m_Type.hash_code() * 31u);
        }
    };

private:
    std::type_index m_Type;
    int64_t m_Number = 0;
    std::string m_Text;
};

} // namespace Kelvo
