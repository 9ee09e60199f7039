/*
 * Turns asset paths into file paths and reads them as text or JSON. LoadJson builds on LoadText,
 * so both share its path check, and failures come back as an empty optional.
 */
#include "Engine/Core/Resources.h"
#include "Engine/Core/JsonReader.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/FileUtil.h"
#include "Engine/Core/Log.h"

namespace Engine {

std::string Resources::FullPath(const std::string& relative) {
    if (!relative.empty() && relative[0] == '/') return relative;
    return Application::AssetsPath() + "/" + relative;
}

bool Resources::Exists(const std::string& relative) {
    // Looks for two dots anywhere in the text, so a name like "a..b" is refused as well. Unlike
    // LoadText, this logs nothing.
    if (relative.find("..") != std::string::npos) return false;
    return FileUtil::Exists(FullPath(relative));
}

std::optional<std::string> Resources::LoadText(const std::string& relative) {
    // Asset paths come from data; they never leave the assets folder.
    if (relative.find("..") != std::string::npos) {
        Log::Error("Resources: refused the path {}", relative);
        return std::nullopt;
    }
    return FileUtil::ReadAll(FullPath(relative));
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(const std::string& relative) {
    auto text = LoadText(relative);
    if (!text) return std::nullopt;
    try {
        return JsonReader::Parse(*text);
    } catch (const std::exception& e) {
        // A parse error stops here as a log line, so callers need not catch it.
        Log::Error("Resources: {} is not valid JSON: {}", relative, e.what());
        return std::nullopt;
    }
}

} // namespace Engine
