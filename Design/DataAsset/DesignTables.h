#pragma once
#include "Design/DataAsset/AssetAudio.h"
#include "Design/DataAsset/AssetMap.h"
#include "Design/DataAsset/AssetShare.h"
#include "Design/DataXls/XlsActive.h"
#include "Design/DataXls/XlsGenerate.h"
#include "Design/DataXls/XlsGoods.h"
#include "Design/DataXls/XlsMap.h"
#include "Design/DataXls/XlsMarket.h"
#include "Design/DataXls/XlsQuest.h"
#include "Design/DataXls/XlsShare.h"

namespace Tidewold {

// The design tables and the art and audio asset tables, as loaded from the data files.
struct DesignTables {
    Tidewold::XlsQuest XlsQuest;
    Tidewold::XlsGoods XlsGoods;
    Tidewold::XlsMap XlsMap;
    Tidewold::XlsGenerate XlsGen;
    Tidewold::XlsShare XlsShare;
    Tidewold::XlsMarket XlsMarket;
    Tidewold::XlsActive XlsActive;
    Tidewold::AssetMap AssetMap;
    Tidewold::AssetAudio AssetAudio;
    Tidewold::AssetShare AssetShare;

    // The indexes, in start-up order: goods, quest, generation, map, activity.
    void InitAll();
};

} // namespace Tidewold
