/*
 * Turns JSON text into an nlohmann document by listening to the library's event parser. Both entry
 * points share one template: it refuses a NUL byte, lets the parser drive a Builder, then takes
 * the root value from it. The Builder keeps one frame for each open container. A scalar goes into
 * the top frame, and a container that closes becomes a value in the frame below, or the root when
 * none is left. A refused text ends the parse early and comes out as a JsonError.
 */
#include "Engine/Core/JsonReader.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// Chooses at compile time how end_object fills an object, since only the ordered type stores its
// members in a vector.
template <class J> constexpr bool IsOrdered = std::is_same_v<J, nlohmann::ordered_json>;

// Builds the document from the parser's events on a stack of open containers; nothing recurses,
// and every value is moved, never copied, into its parent.
template <class J> class Builder {
public:
    using Int = typename J::number_integer_t;
    using UInt = typename J::number_unsigned_t;
    using Float = typename J::number_float_t;
    using String = typename J::string_t;
    using Binary = typename J::binary_t;

    explicit Builder(size_t maxDepth) : m_MaxDepth(maxDepth) {}

    bool null() { return Add(J(nullptr)); }
    bool boolean(bool v) { return Add(J(v)); }
    bool number_integer(Int v) { return Add(J(v)); }
    bool number_unsigned(UInt v) { return Add(J(v)); }
    bool number_float(Float v, const String&) { return Add(J(v)); }
    bool string(String& v) { return Add(J(std::move(v))); }
    bool binary(Binary& v) { return Add(J::binary(std::move(v))); }

    bool start_object(size_t) { return Open(true); }
    // The key waits in its own object's frame until the value is complete. For a nested container
    // that is at its closing bracket, and the keys read in between go to deeper frames.
    bool key(String& k) {
        m_Frames[m_Depth - 1].Key = std::move(k);
        return true;
    }
    bool end_object() {
        Frame& f = m_Frames[m_Depth - 1];
        J value(J::value_t::object);
        auto& object = value.template get_ref<typename J::object_t&>();
        if constexpr (IsOrdered<J>) {
            // Straight into the ordered map's vector: the map's own emplace would search for the
            // key again, and the members are known to be distinct.
            auto& members = static_cast<typename J::object_t::Container&>(object);
            members.reserve(f.Members.size());
            for (auto& [k, v] : f.Members)
                members.emplace_back(std::move(k), std::move(v));
        } else {
            // Members come in text order. The end hint saves the search when the keys are already
            // sorted; otherwise the map falls back to a normal insert.
            for (auto& [k, v] : f.Members)
                object.emplace_hint(object.end(), std::move(k), std::move(v));
        }
        // Clearing keeps the vector's capacity for the next object at this depth. The index must
        // be emptied as well, because Find takes a filled index as the sign to use it.
        f.Members.clear();
        f.Index.clear();
        // The depth drops before Add, so that the object lands in its parent's frame and not in
        // its own.
        --m_Depth;
        return Add(std::move(value));
    }

    bool start_array(size_t) { return Open(false); }
    bool end_array() {
        Frame& f = m_Frames[m_Depth - 1];
        J value(J::value_t::array);
        value.template get_ref<typename J::array_t&>() = std::move(f.Items);
        // A moved-from vector has no guaranteed content, so it is set to empty before the frame is
        // used again.
        f.Items = {};
        --m_Depth;
        return Add(std::move(value));
    }

    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
        // Returning false stops the parser; ParseAs then throws with this message.
        m_Error = e.what();
        return false;
    }

    J Take() { return std::move(m_Root); }
    const std::string& Error() const { return m_Error; }

private:
    // Objects with more members than this find a repeated key through a hash index.
    static constexpr size_t IndexFrom = 16;

    // One open container. An object uses Key, Members and Index, an array only Items.
    struct Frame {
        bool IsObject = false;
        String Key;
        std::vector<std::pair<String, J>> Members;
        std::unordered_multimap<size_t, size_t> Index; // key hash -> member position
        std::vector<J> Items;
    };

    bool Open(bool isObject) {
        // With a limit of 2, "[[1]]" is read, but the third bracket of "[[[1]]]" finds the depth
        // at 2 and fails. A limit of 0 leaves room for a lone scalar only.
        if (m_Depth >= m_MaxDepth) {
            m_Error = fmt::format("the text is nested deeper than {} levels", m_MaxDepth);
            return false;
        }
        // A new frame is needed only the first time this depth is reached; later containers reuse
        // the one left empty there.
        if (m_Frames.size() == m_Depth) m_Frames.emplace_back();
        m_Frames[m_Depth++].IsObject = isObject;
        return true;
    }

    bool Add(J&& value) {
        // With no container open, the value is the whole document.
        if (m_Depth == 0) {
            m_Root = std::move(value);
            return true;
        }
        Frame& f = m_Frames[m_Depth - 1];
        if (!f.IsObject) {
            f.Items.push_back(std::move(value));
            return true;
        }
        // A repeated key overwrites in place: {"a":1,"b":2,"a":3} keeps two members, with "a" now
        // 3.
        if (J* same = Find(f)) {
            *same = std::move(value);
            return true;
        }
        // The 17th member finds 16 present, so positions 0 to 15 are indexed first and the new one
        // then goes in as 16. The index stores positions, not pointers, because Members may move
        // its items as it grows.
        if (f.Members.size() >= IndexFrom) {
            if (f.Index.empty())
                for (size_t i = 0; i < f.Members.size(); ++i)
                    f.Index.emplace(std::hash<String>{}(f.Members[i].first), i);
            f.Index.emplace(std::hash<String>{}(f.Key), f.Members.size());
        }
        // This moves the key away, so its hash has to be taken before.
        f.Members.emplace_back(std::move(f.Key), std::move(value));
        return true;
    }

    J* Find(Frame& f) {
        if (f.Index.empty()) {
            for (auto& [k, v] : f.Members)
                if (k == f.Key) return &v;
            return nullptr;
        }
        // Different keys can share a hash, so each candidate's key is still compared.
        auto [b, e] = f.Index.equal_range(std::hash<String>{}(f.Key));
        for (auto it = b; it != e; ++it)
            if (f.Members[it->second].first == f.Key) return &f.Members[it->second].second;
        return nullptr;
    }

    size_t m_MaxDepth;
    size_t m_Depth = 0;
    // Kept for reuse as the depth goes up and down; only the first m_Depth are open.
    std::vector<Frame> m_Frames;
    J m_Root;
    std::string m_Error;
};

template <class J> J ParseAs(std::string_view text, size_t maxDepth) {
    if (size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonError(fmt::format("a NUL byte at offset {}", nul));
    Builder<J> builder(maxDepth);
    // Strict: only whitespace may follow the document.
    if (!J::sax_parse(text.begin(), text.end(), &builder, J::input_format_t::json, true, false))
        throw JsonError(builder.Error().empty() ? std::string("unreadable JSON") : builder.Error());
    return builder.Take();
}

} // namespace

nlohmann::ordered_json JsonReader::Parse(std::string_view text, size_t maxDepth) {
    return ParseAs<nlohmann::ordered_json>(text, maxDepth);
}

nlohmann::json JsonReader::ParseUnordered(std::string_view text, size_t maxDepth) {
    return ParseAs<nlohmann::json>(text, maxDepth);
}

} // namespace Engine
