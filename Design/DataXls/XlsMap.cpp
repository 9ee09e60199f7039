/*
 * Finds story dialogues by number or through the tasks that name them. Init must run after
 * Dialogue is loaded, because the index points into that list.
 */
#include "Design/DataXls/XlsMap.h"

#include "Design/Utility/DesignAccess.h"

#include <charconv>
#include <stdexcept>

namespace Tidewold {

namespace {
int ParseDecimal(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) throw std::invalid_argument("XlsMap: dialogue id \"" + text + "\" is no number");
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    // std::from_chars accepts no leading plus, so it is skipped by hand.
    if (*first == '+') ++first;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Stopping before the end means trailing characters: "12a" parses 12 but is refused.
    if (ec != std::errc() || ptr != last)
        throw std::invalid_argument("XlsMap: dialogue id \"" + text + "\" is no number");
    return value;
}
} // namespace

void XlsMap::Init() {
    DicDialogue.Clear();
    for (const DDialogueItem& item : Dialogue) DicDialogue.Put(item.id, &item);
}

const DDialogueItem& XlsMap::DialogueById(int id) const {
    if (const DDialogueItem* const* item = DicDialogue.Find(id)) return **item;
    return DesignAt(Dialogue, 0, "XlsMap.Dialogue");
}

const DDialogueItem* XlsMap::DialogueTaskUnlock(const std::vector<const DTaskItem*>& tasks) const {
    // The search ends at the first task with a dialogue id, and an id without a row still gives
    // the first dialogue.
    for (const DTaskItem* task : tasks)
        if (task && !task->dialogue.empty()) return &DialogueById(ParseDecimal(task->dialogue));
    return nullptr;
}

} // namespace Tidewold
