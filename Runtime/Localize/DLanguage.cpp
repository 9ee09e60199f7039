/*
 * Builds the language list from a JSON asset, checking each item's lang so that an entry without
 * one is skipped and the rest still load. The returned pointer is set on the error path too, so
 * callers need not test it.
 */
#include "Runtime/Localize/DLanguage.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Locale/LocalizationService.h"

namespace Kelvo {

std::shared_ptr<DLanguage> DLanguage::Load(const std::string& asset) {
    auto out = std::make_shared<DLanguage>();
    auto doc = Engine::Resources::LoadJson(asset);
    if (!doc || !doc->is_array()) {
        Engine::Log::Error("DLanguage: {} is missing or not a list", asset);
        return out;
    }
    for (const auto& item : *doc) {
        if (!item.is_object() || !item.contains("lang") || !item["lang"].is_string()) {
            Engine::Log::Error("DLanguage: {} has an item without \"lang\"; left out", asset);
            continue;
        }
        DLangItem d;
        d.lang = item["lang"].get<std::string>();
        d.text = item.value("text", d.lang);
        if (item.contains("local") && item["local"].is_string()) {
            const std::string code = item["local"].get<std::string>();
            const Engine::Locale* l = Engine::GetService<Engine::LocalizationService>().FindLocale(code);
            // A code the service does not know still gives a locale built from the code itself.
            // The item then has its local set, which keeps it in the list when MonoLocalize::Init
            // drops the entries without one.
            d.local = l ? *l : Engine::Locale{code, std::nullopt, code};
        }
        out->list.push_back(std::move(d));
    }
    return out;
}

} // namespace Kelvo
