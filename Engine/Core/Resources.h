#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Engine {

// Assets by path under the assets folder ("design/goods.json"). Missing or unreadable assets give
// nothing (and an error line for a damaged JSON file); the caller decides what a missing asset means.
class Resources {
public:
    static std::string FullPath(const std::string& relative);
    static bool Exists(const std::string& relative);
    static std::optional<std::string> LoadText(const std::string& relative);
    static std::optional<nlohmann::ordered_json> LoadJson(const std::string& relative);
};

} // namespace Engine
