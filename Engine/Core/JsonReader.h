#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace Engine {

// Raised for JSON text that cannot be read: bad syntax, nesting past the limit, a NUL byte, or
// anything but whitespace after the document.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one reader of JSON text that comes from outside the program: save files, preferences and
// settings, design and string tables, host messages and server replies.
// - Nesting is bounded inside the parse itself, so a damaged or hostile file is an error instead of
//   a stack overflow; the game writes nothing nearly as deep.
// - A raw NUL can stand nowhere in valid JSON (control characters in strings are escaped), and the
//   library's lexer would take it for the end of the text, so it is refused.
// - Objects are built from their members in one go: an insertion-ordered object that grows one
//   member at a time copies the members it holds, deeply, at every reallocation.
// A key given twice keeps its first place and its last value, as the library's own parse does.
class JsonReader {
public:
    static constexpr size_t MaxDepth = 512;

    static nlohmann::ordered_json Parse(std::string_view text, size_t maxDepth = MaxDepth);
    // For readers whose object order does not matter.
    static nlohmann::json ParseUnordered(std::string_view text, size_t maxDepth = MaxDepth);
};

} // namespace Engine
