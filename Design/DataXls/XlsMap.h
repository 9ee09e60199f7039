#pragma once
#include "Design/DataXls/DTaskItem.h"
#include "Design/Utility/Built.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Vector2.h"

#include <string>
#include <vector>

namespace Tidewold {

// One tile of an island or of the islet.
struct DMapTile {
    int layer = 0;
    std::string island;
    Engine::Vector2Int mark;   // design coordinate
    Engine::Vector2Int coord;  // grid cell: mark - Delta (recomputed by the board)
    Engine::Vector2 position;  // world position
    std::string goods;         // placed when the island unlocks; "" none
    int gather = 0;            // islet: pieces to deliver; gathering point: its uses
};

struct DMapIsland {
    std::string id;
    Engine::Vector2Int center; // a design mark of one of the island's tiles
    std::vector<DMapTile> tiles;
    int amount = 0; // magic price
    int exp = 0;    // exp on unlock
    int level = 0;  // player level from which it shows as a preview
    std::string role; // NPC goods id to own for the preview
    int cash = 0;
    int gems = 0; // purchase island: gem price; 0 or less = sold as the store product of its id
};

struct DMapIslet {
    std::string id;
    std::vector<DMapTile> tiles; // in opening order
};

struct DDialogueWord {
    std::string npc;
    std::string word; // "Dialogue" word key
};

struct DDialoguePlace {
    std::string npc;
    int place = 0;
};

struct DDialogueItem {
    int id = 0;
    std::vector<DDialogueWord> words;
    std::vector<DDialoguePlace> place;
};

// The map: grid, offset, background, islands with their tiles, the islet and the story dialogues.
class XlsMap {
public:
    std::string BG; // sprite name; its bounds are the map's size
    Engine::Vector2Int Grid;
    Engine::Vector2Int Delta;
    std::vector<DMapIsland> Islands;
    DMapIslet Islet;
    std::vector<DDialogueItem> Dialogue;

    // Built by Init.
    Built<Engine::OrderedMap<int, const DDialogueItem*>> DicDialogue;

    void Init();
    // The dialogue of that id, else the first dialogue.
    const DDialogueItem& DialogueById(int id) const;
    // The dialogue of the first task with a dialogue id; null when none has one. A dialogue id that
    // is not a decimal number is an error.
    const DDialogueItem* DialogueTaskUnlock(const std::vector<const DTaskItem*>& tasks) const;
};

} // namespace Tidewold
