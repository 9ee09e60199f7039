/*
 * Turns the icon table's JSON into IconSpec entries and looks them up by sprite name.
 * ReadNamedTable walks the "icons" object and passes each named value to ReadEntry, storing only
 * the specs it accepts. A sprite name's trailing number is the level that ScaleAt turns into a
 * drawing size.
 */
#include "Engine/Render/IconTable.h"

#include "Engine/Render/NamedTable.h"
#include "Engine/Render/ProceduralSprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// A missing key counts as success and leaves `out` alone, so the caller's default stands.
bool ReadNumber(const Json& j, const char* key, float lo, float hi, float& out, std::string& problem) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number() || !(it->get<double>() >= lo && it->get<double>() <= hi)) {
        problem = fmt::format("\"{}\" is not a number from {} to {}", key, lo, hi);
        return false;
    }
    out = it->get<float>();
    return true;
}

// A bare string sets the emoji alone and leaves the other fields at their defaults. On failure
// `spec` may be half filled, so the caller must drop it.
bool ReadEntry(const Json& j, IconSpec& spec, std::string& problem) {
    if (j.is_string()) {
        spec.emoji = j.get<std::string>();
    } else if (j.is_object()) {
        auto e = j.find("emoji");
        if (e == j.end() || !e->is_string()) {
            problem = "no \"emoji\" text";
            return false;
        }
        spec.emoji = e->get<std::string>();
        float top = 0;
        if (!ReadNumber(j, "scale", 0.1f, 1.f, spec.scale, problem) ||
            !ReadNumber(j, "step", 0.f, 0.5f, spec.step, problem) ||
            !ReadNumber(j, "top", 0.f, 99.f, top, problem))
            return false;
        // The fraction is cut off: 5.9 becomes 5.
        spec.top = static_cast<int>(top);
        if (auto b = j.find("badge"); b != j.end()) {
            if (!b->is_boolean()) {
                problem = "\"badge\" is not true or false";
                return false;
            }
            spec.badge = b->get<bool>();
        }
    } else {
        problem = "neither an emoji nor an object";
        return false;
    }
    // Longer than any emoji sequence: someone pasted text.
    if (spec.emoji.empty() || spec.emoji.size() > 64) {
        problem = "the emoji is empty or longer than 64 bytes";
        return false;
    }
    return true;
}

} // namespace

// With scale 1, step 0.1 and top 5, level 3 gives 1 - 0.1 * 2 = 0.8. The 0.2 floor keeps a large
// step from reaching zero or below.
float IconSpec::ScaleAt(int level) const {
    if (top <= 0 || level <= 0 || level >= top) return scale;
    return std::max(0.2f, scale - step * static_cast<float>(top - level));
}

void IconTable::Read(std::string_view text, std::vector<std::string>& problems) {
    ReadNamedTable(text, "icons", m_Icons, problems, ReadEntry);
}

// The pointer leads into the map, so it is good only until the next Read.
const IconSpec* IconTable::Find(const std::string& name) const {
    auto it = m_Icons.find(name);
    if (it == m_Icons.end()) it = m_Icons.find(ProceduralSprite::ChainOf(name));
    return it == m_Icons.end() ? nullptr : &it->second;
}

int IconTable::LevelOf(const std::string& name) {
    size_t end = name.size(), start = end;
    // isdigit is undefined for negative values, hence the cast for UTF-8 bytes.
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1])))
        --start;
    if (start == end) return 0;
    // Badges have room for a few digits; longer runs are ids, not levels.
    if (end - start > 4) return 0;
    // One to four digits are left here, so stoi can neither throw nor overflow.
    return std::stoi(name.substr(start));
}

} // namespace Engine
