#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// How one sprite name is drawn as a colour emoji.
struct IconSpec {
    std::string emoji; // UTF-8; a ZWJ sequence shapes into one glyph
    float scale = 1;   // of the icon box
    // Fragments: the level `top` draws at `scale`, each level below it `step` smaller.
    int top = 0;
    float step = 0;
    // A name ending in a number shows it as a level badge, unless this is false.
    bool badge = true;

    // The scale for a level (0: no level).
    float ScaleAt(int level) const;
};

// The icon table (assets/sprites/icons.json; the format is in SpriteLibrary.h). A name finds its own
// entry, else the entry of its chain ("HOME_A5", then "HOME_A").
class IconTable {
public:
    // Replaces the table with the text's entries. A text that is not a table gives an empty table;
    // an entry that cannot be read is left out. Every problem is added to `problems`.
    void Read(std::string_view text, std::vector<std::string>& problems);
    const IconSpec* Find(const std::string& name) const;
    bool Empty() const { return m_Icons.empty(); }

    // The trailing number of a name ("BOX_HHH3" is 3), 0 without one.
    static int LevelOf(const std::string& name);

private:
    std::unordered_map<std::string, IconSpec> m_Icons;
};

} // namespace Engine
