#pragma once
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// Stands in for an item kind whose behaviour is not there yet: it keeps its saved object as it was
// loaded and writes it back unchanged, so such items survive every save.
class GsPlaceholder : public Goods {
public:
    void OnInit(const Json& json) override;
    bool IsFour() override;
    Json ToData() override;

private:
    Json m_Saved = Json::object();
};

} // namespace Tidewold
