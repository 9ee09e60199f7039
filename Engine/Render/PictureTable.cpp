/*
 * Reads the JSON picture table into PictureSpec entries and finds them by exact name.
 * ReadNamedTable calls ReadEntry for each named value under "pictures"; that checks one field
 * after another through small readers and stops at the first problem, so a refused entry reports a
 * single message. The field readers treat an absent key as success and keep the default already in
 * the spec.
 */
#include "Engine/Render/PictureTable.h"

#include "Engine/Render/NamedTable.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Maps a JSON string to an enum value by exact, case-sensitive match. A value that is not a string
// falls through to the same error as an unknown word.
template <typename E, size_t N>
bool ReadName(const Json& j, const char* key, const std::array<std::pair<const char*, E>, N>& names, E& out,
              std::string& problem) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (it->is_string())
        for (const auto& [name, value] : names)
            if (it->get<std::string>() == name) {
                out = value;
                return true;
            }
    // The message lists the accepted words from the table itself, such as "none, lowerLeft,
    // lowerRight, lower", so it follows the table when rows are added.
    std::string known;
    for (const auto& n : names)
        known += std::string(known.empty() ? "" : ", ") + n.first;
    problem = fmt::format("\"{}\" is not one of {}", key, known);
    return false;
}

// A pair of numbers [x, y], each within lo..hi.
bool ReadPair(const Json& j, const char* key, float lo, float hi, Vector2& out, std::string& problem) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    auto ok = [&](const Json& v) { return v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi; };
    if (!it->is_array() || it->size() != 2 || !ok((*it)[0]) || !ok((*it)[1])) {
        problem = fmt::format("\"{}\" is not [x, y] with numbers from {} to {}", key, lo, hi);
        return false;
    }
    // Written only after both numbers pass, so a bad pair never leaves `out` half changed.
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

bool ReadColor(const Json& j, const char* key, Color& out, std::string& problem) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string() || !PictureTable::ParseColor(it->get<std::string>(), out)) {
        problem = fmt::format("\"{}\" is not #RRGGBB or #RRGGBBAA", key);
        return false;
    }
    return true;
}

// The words the JSON may use for each kind. Keep the array size equal to the number of rows: a
// spare slot would hold a null name, which ReadName would compare and print.
constexpr std::array<std::pair<const char*, PictureSpec::Kind>, 8> kKinds{{
    {"tile", PictureSpec::Kind::Tile},
    {"hint", PictureSpec::Kind::Hint},
    {"cloud", PictureSpec::Kind::Cloud},
    {"sea", PictureSpec::Kind::Sea},
    {"ring", PictureSpec::Kind::Ring},
    {"glow", PictureSpec::Kind::Glow},
    {"panel", PictureSpec::Kind::Panel},
    {"plot", PictureSpec::Kind::Plot},
}};
constexpr std::array<std::pair<const char*, PictureSpec::Soft>, 4> kSoft{{
    {"none", PictureSpec::Soft::None},
    {"lowerLeft", PictureSpec::Soft::LowerLeft},
    {"lowerRight", PictureSpec::Soft::LowerRight},
    {"lower", PictureSpec::Soft::Lower},
}};

bool ReadEntry(const Json& j, PictureSpec& spec, std::string& problem) {
    if (!j.is_object()) {
        problem = "not an object";
        return false;
    }
    // These two must be checked for presence here, because ReadName and ReadPair accept a missing
    // key.
    if (!j.contains("kind") || !j.contains("size")) {
        problem = "needs \"kind\" and \"size\"";
        return false;
    }
    if (!ReadName(j, "kind", kKinds, spec.kind, problem) ||
        !ReadPair(j, "size", 0.01f, 1000.f, spec.size, problem) ||
        !ReadPair(j, "pivot", 0.f, 1.f, spec.pivot, problem) || !ReadColor(j, "color", spec.color, problem) ||
        !ReadColor(j, "color2", spec.color2, problem) || !ReadName(j, "soft", kSoft, spec.soft, problem))
        return false;
    if (auto p = j.find("ppu"); p != j.end()) {
        if (!p->is_number() || !(p->get<double>() >= 1 && p->get<double>() <= 1000)) {
            problem = "\"ppu\" is not a number from 1 to 1000";
            return false;
        }
        spec.pixelsPerUnit = p->get<float>();
    }
    // Checked last because it needs both the size and the final ppu: size [2, 1] at 100 pixels per
    // unit gives 200x100. Values that are each in range can still multiply to a picture too small
    // or too large to draw.
    int w = spec.PixelWidth(), h = spec.PixelHeight();
    if (w < 1 || h < 1 || w > ProceduralPicture::MaxSide || h > ProceduralPicture::MaxSide) {
        problem =
            fmt::format("size times ppu is {}x{} pixels; 1 to {} a side", w, h, ProceduralPicture::MaxSide);
        return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// The two allowed lengths guarantee whole digit pairs after the '#', so `i + 1` stays within the
// text. "#FF8000" gives 255, 128, 0 and keeps the preset alpha of 255. `out` is untouched on
// failure.
bool PictureTable::ParseColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

void PictureTable::Read(std::string_view text, std::vector<std::string>& problems) {
    ReadNamedTable(text, "pictures", m_Pictures, problems, ReadEntry);
}

// Unlike the icon table there is no fallback to a chain name. The pointer is good until the next
// Read, which clears the map.
const PictureSpec* PictureTable::Find(const std::string& name) const {
    auto it = m_Pictures.find(name);
    return it == m_Pictures.end() ? nullptr : &it->second;
}

} // namespace Engine
