#include "Runtime/RichText/TextLocalize.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/MonoLocalize.h"

namespace Kelvo {

void TextLocalize::SetKey(const std::string& value) {
    key = value;
    Apply();
}

void TextLocalize::Apply() {
    MonoLocalize* loc = MonoLocalize::Ins.Get();
    // While the tables are still arriving a key of a later one would read as missing; the last
    // arrival applies it.
    if (key.empty() || !loc || loc->_stringTables.Size() < loc->_localizedStringTable.size()) return;
    if (auto* text = GetObject()->GetComponent<Engine::Text>()) text->SetText(MonoLocalize::WordByKey(key));
}

void TextLocalize::OnEnable() {
    MonoLocalize::WordsChanged.Add(this, &TextLocalize::Apply);
    Apply();
}

void TextLocalize::OnDisable() {
    MonoLocalize::WordsChanged.Remove(this, &TextLocalize::Apply);
}

} // namespace Kelvo
