#pragma once
#include "Engine/Render/ProceduralPicture.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// The picture table (assets/sprites/pictures.json; the format is in SpriteLibrary.h): the board's
// shapes by exact sprite name.
class PictureTable {
public:
    // Replaces the table with the text's entries. A text that is not a table gives an empty table;
    // an entry that cannot be read is left out. Every problem is added to `problems`.
    void Read(std::string_view text, std::vector<std::string>& problems);
    const PictureSpec* Find(const std::string& name) const;

    // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool ParseColor(std::string_view text, Color& out);

private:
    std::unordered_map<std::string, PictureSpec> m_Pictures;
};

} // namespace Engine
