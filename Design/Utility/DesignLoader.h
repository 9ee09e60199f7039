#pragma once
#include "Design/DataAsset/DesignTables.h"
#include "Design/Utility/DesignIssue.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Tidewold {

// Reads the design tables from their JSON files (one per table, keys = the records' field names).
// A missing key keeps the field's default; a value of the wrong kind and an unknown key are issues.
class DesignLoader {
public:
    using Json = nlohmann::ordered_json;

    // The file of each table under the design folder.
    static constexpr const char* GoodsFile = "goods.json";
    static constexpr const char* QuestFile = "quest.json";
    static constexpr const char* GenerateFile = "generate.json";
    static constexpr const char* MapFile = "map.json";
    static constexpr const char* ShareFile = "share.json";
    static constexpr const char* MarketFile = "market.json";
    static constexpr const char* ActiveFile = "active.json";
    static constexpr const char* AssetMapFile = "assetmap.json";
    static constexpr const char* AssetAudioFile = "assetaudio.json";
    static constexpr const char* AssetShareFile = "assetshare.json";

    // Reads every table of assets/<folder>; false when a file is missing or is no JSON.
    static bool LoadAll(DesignTables& out, std::vector<DesignIssue>& issues, const std::string& folder = "design");

    static void Read(const Json& j, XlsGoods& out, std::vector<DesignIssue>& issues);
    static void Read(const Json& j, XlsQuest& out, std::vector<DesignIssue>& issues);
    static void Read(const Json& j, XlsGenerate& out, std::vector<DesignIssue>& issues);
    static void Read(const Json& j, XlsMap& out, std::vector<DesignIssue>& issues);
    static void Read(const Json& j, XlsShare& out, std::vector<DesignIssue>& issues);
    static void Read(const Json& j, XlsMarket& out, std::vector<DesignIssue>& issues);
    static void Read(const Json& j, XlsActive& out, std::vector<DesignIssue>& issues);
    static void Read(const Json& j, AssetMap& out, std::vector<DesignIssue>& issues);
    static void Read(const Json& j, AssetAudio& out, std::vector<DesignIssue>& issues);
    static void Read(const Json& j, AssetShare& out, std::vector<DesignIssue>& issues);
};

} // namespace Tidewold
