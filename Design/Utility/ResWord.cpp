#include "Design/Utility/ResWord.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"

namespace Tidewold {

std::string ResWord::WordsTextIcon(const std::string& goods) {
    const DGoodsItem* row = ResFunc::Ins().GoodsById(goods);
    if (!row) {
        Engine::Log::Error("WordsTextIcon {}", goods);
        return std::string();
    }
    return row->icon;
}

} // namespace Tidewold
