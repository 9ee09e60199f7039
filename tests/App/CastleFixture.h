#pragma once
// The castle of the sample design on a save the test writes: level 4, the islands up to the castle's
// open with their design items, 20 energy and 50 gems. On the castle's island the castle waits for its
// units with 70 generator exp, two built top units stand beside it, six built units of the level below
// stand in two lines of three, a gnome brings an hour and one home material lies ready to be fed.
#include "App/ProducerFixture.h"

#include "Engine/Core/SceneObject.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeUnit.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace PlayThrough {

class CastleFixture : public ProducerFixture {
protected:
    static constexpr int kCastleLevel = 4;
    static constexpr int kCastleExp = 160; // the first point of level 4
    static constexpr int kCastleEnergy = 20, kCastleGem = 50, kCastleCoin = 300;
    static constexpr int kGAExp = 70, kGnomeTime = 3600;
    static constexpr const char* kIsland = "Fog4_2";
    static constexpr const char* kCastle = "HOME_A5";
    static constexpr const char* kTopUnit = "HOME_A4";
    static constexpr const char* kUnit = "HOME_A3";
    static constexpr const char* kMaterial = "HOME_A2";
    static constexpr const char* kGnome = "EP_E2";
    // Statuses as the save writes them.
    static constexpr int kUnitComplete = static_cast<int>(GsHomeUnit::GsStatus::Complete);

    static std::vector<std::string> CastleIslands() { return {"Fog1_1", "Fog2_1", "Fog3_1", "Fog4_1", kIsland}; }

    // Where the fixture puts the castle island's items, found on the design's cells of that island.
    struct Layout {
        std::string castle, material, gnome;
        std::vector<std::string> topUnits;          // two
        std::array<std::vector<std::string>, 2> lines; // three cells each, in a row or a column
    };

    static Json DesignMap() {
        std::ifstream in(Engine::Application::AssetsPath() + "/design/map.json");
        return Json::parse(in, nullptr, false);
    }

    // The design keeps its castle, its material, its gnome, the first two top units and its line of
    // three; every other item of the island goes, and the second line takes three cells of a row or
    // column that touch neither the first line nor the castle, so that the two lines merge apart.
    static Layout CastleLayout() {
        Layout out;
        std::set<std::string> island, taken;
        const Json map = DesignMap();
        if (!map.is_object()) {
            ADD_FAILURE() << "the sample design's map is missing";
            return out;
        }
        for (const Json& isl : map["Islands"]) {
            if (isl["id"] != kIsland) continue;
            for (const Json& tile : isl["tiles"]) {
                const Cell c{tile["coord"]["x"].get<int>(), tile["coord"]["y"].get<int>()};
                const std::string key = Key(c), id = tile["goods"].get<std::string>();
                island.insert(key);
                if (id == kCastle) out.castle = key;
                else if (id == kMaterial && out.material.empty()) out.material = key;
                else if (id == kGnome && out.gnome.empty()) out.gnome = key;
                else if (id == kTopUnit && out.topUnits.size() < 2) out.topUnits.push_back(key);
                else if (id == kUnit && out.lines[0].size() < 3) out.lines[0].push_back(key);
            }
        }
        if (out.castle.empty() || out.material.empty() || out.gnome.empty() || out.topUnits.size() != 2 ||
            out.lines[0].size() != 3) {
            ADD_FAILURE() << "the design's castle island lacks the castle, its material, its gnome, two "
                             "top units or its line of three";
            return out;
        }
        const Cell anchor = CellOf(out.castle);
        for (Cell c : GMapGrid::GridFourGet(anchor))
            taken.insert(Key(c));
        for (const std::string* key : {&out.material, &out.gnome})
            taken.insert(*key);
        for (const std::string& key : out.topUnits)
            taken.insert(key);
        std::set<std::string> near; // the first line's cells and their neighbours
        for (const std::string& key : out.lines[0]) {
            taken.insert(key);
            const Cell c = CellOf(key);
            for (Cell d : {Cell{0, 0}, Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}})
                near.insert(Key({c.x + d.x, c.y + d.y}));
        }
        auto usable = [&](Cell c) {
            const std::string key = Key(c);
            return island.count(key) && !taken.count(key) && !near.count(key);
        };
        for (const std::string& key : island) {
            const Cell c = CellOf(key);
            for (Cell step : {Cell{0, 1}, Cell{1, 0}}) {
                const Cell b{c.x + step.x, c.y + step.y}, e{c.x + 2 * step.x, c.y + 2 * step.y};
                if (out.lines[1].empty() && usable(c) && usable(b) && usable(e)) out.lines[1] = {key, Key(b), Key(e)};
            }
        }
        if (out.lines[1].empty()) ADD_FAILURE() << "the castle island has no room for a second line of three";
        return out;
    }

    static Cell CellOf(const std::string& key) {
        const size_t comma = key.find(',');
        return {std::stoi(key.substr(0, comma)), std::stoi(key.substr(comma + 1))};
    }

    static Json CastleGoods(const Layout& l) {
        Json goods = Json::object();
        for (const std::string& island : CastleIslands())
            if (island != kIsland) goods.update(DesignGoods(island));
        goods[l.castle] = {{"Id", kCastle}, {"Status", 0}, {"GAExp", kGAExp}, {"Unit", {0, 0, 0, 0}}};
        goods[l.material] = {{"Id", kMaterial}};
        goods[l.gnome] = {{"Id", kGnome}, {"Remain", kGnomeTime}};
        for (const std::string& key : l.topUnits)
            goods[key] = {{"Id", kTopUnit}, {"Status", kUnitComplete}};
        for (const auto& line : l.lines)
            for (const std::string& key : line)
                goods[key] = {{"Id", kUnit}, {"Status", kUnitComplete}};
        return goods;
    }

    // Writes the castle save, with `change` applied to its island items (cell key -> save object;
    // null removes one), and boots into it.
    template <typename Change>
    void StartOnCastle(Change change) {
        m_Layout = CastleLayout();
        Json goods = CastleGoods(m_Layout);
        change(goods);
        Json fogs = Json::object();
        for (const std::string& island : CastleIslands())
            fogs[island] = 2;
        OwnArchive::MapMajorSave({{"Profile",
                                   {{"Exp", kCastleExp},
                                    {"Level", kCastleLevel},
                                    {"Energy", kCastleEnergy},
                                    {"Gem", kCastleGem},
                                    {"Coin", kCastleCoin}}},
                                  {"Island", {{"MapFogs", fogs}, {"MapGoods", goods}}}});
        Start();
        ASSERT_EQ(Now().level, kCastleLevel) << Errors();
        ASSERT_NE(Castle(), nullptr) << Errors();
    }
    void StartOnCastle() {
        StartOnCastle([](Json&) {});
    }

    Layout m_Layout;

    static GsHomeCastle* Castle() { return dynamic_cast<GsHomeCastle*>(Find(kCastle)); }
    // The home units of that id on the board, by status (-1: any).
    static std::vector<GsHomeUnit*> Units(const std::string& id, int status = -1) {
        std::vector<GsHomeUnit*> out;
        for (const auto& [key, goods] : Map().items) {
            auto* unit = dynamic_cast<GsHomeUnit*>(goods.Get());
            if (unit && unit->Coord() == key && unit->Data().id == id && !unit->IsRemoved() &&
                (status < 0 || static_cast<int>(unit->Status) == status))
                out.push_back(unit);
        }
        return out;
    }
    static GsEPGnome* Gnome() { return dynamic_cast<GsEPGnome*>(Find(kGnome)); }
    static std::vector<Engine::SceneObject*> SlotIcons(GsHomeCastle* castle) {
        std::vector<Engine::SceneObject*> icons;
        if (!castle) return icons;
        for (Engine::SceneObject* child : castle->GetObject()->Children())
            if (child->Name().find(GsHomeCastle::SlotIconName) != std::string::npos && child->ActiveInHierarchy())
                icons.push_back(child);
        return icons;
    }
};

} // namespace PlayThrough
