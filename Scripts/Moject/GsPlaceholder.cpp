/*
 * Carries the saved object of an item through a load and the next save without interpreting its
 * fields.
 */
#include "Scripts/Moject/GsPlaceholder.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"

namespace Tidewold {

void GsPlaceholder::OnInit(const Json& json) {
    if (json.is_object()) {
        m_Saved = json;
        return;
    }
    Engine::Log::Error("GsPlaceholder.OnInit {}: the saved state is not an object", Data().id);
    m_Saved = Json::object();
}

bool GsPlaceholder::IsFour() {
    // Castles and mines keep their two-by-two block.
    return ResFunc::Ins().GoodsIsFour(Data());
}

// Saved values overwrite those the base wrote under the same key, except the id, which stays the
// base's.
Goods::Json GsPlaceholder::ToData() {
    Json o = Goods::ToData();
    for (auto it = m_Saved.begin(); it != m_Saved.end(); ++it)
        if (it.key() != KeyDataId) o[it.key()] = it.value();
    return o;
}

} // namespace Tidewold
