#pragma once
#include "Scripts/Events/EvTypes.h"

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace Tidewold {

class Goods;
struct DGoodsItem;

// Which item class a goods row gets: the one table the item factory and the pooled spawner share.
class GoodsKinds {
public:
    // A live item of the row under parent (none: the top level): an NPC fragment whose finished NPC
    // the player owns becomes its conversion goods first; then the template, its kind, OnBuild. A
    // template that cannot be made is an error (std::runtime_error), with nothing left behind.
    static Goods* Build(Engine::Transform* parent, const DGoodsItem& d, GoodsGenBy genBy);

    // Adds the row's item class to the object unless it carries one of that class already, and
    // returns it. Never none for a live object: an EX template without an item component of its own
    // gets the placeholder.
    static Goods* AddKind(Engine::SceneObject* obj, const DGoodsItem& data);
};

} // namespace Tidewold
