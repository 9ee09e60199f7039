#pragma once

namespace Engine {
class SceneObject;
}

namespace Tidewold {

class Goods;
struct DGoodsItem;

// Which item class a goods row gets: the one table the item factory and the pooled spawner share.
class GoodsKinds {
public:
    // Adds the row's item class to the object unless it carries one of that class already, and
    // returns it. Never none for a live object: rows whose kind is not there yet get the placeholder.
    static Goods* AddKind(Engine::SceneObject* obj, const DGoodsItem& data);
};

} // namespace Tidewold
