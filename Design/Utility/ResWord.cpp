/*
 * Turns ids into display text by pairing each kind of id with its localization table and passing
 * both to MonoLocalize. The icon lookup is the exception: it reads the goods row through ResFunc
 * and involves no word table.
 */
#include "Design/Utility/ResWord.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Runtime/Localize/MonoLocalize.h"

namespace Tidewold {

namespace {
std::string Word(const char* table, const std::string& key) {
    return Kelvo::MonoLocalize::WordByTableKey(table, key);
}
} // namespace

std::string ResWord::WordsGoodsName(const std::string& goods) {
    return Word("Moject", goods);
}
std::string ResWord::WordsAchieveByID(const std::string& goods) {
    return Word("Achieve", goods);
}
std::string ResWord::WordsInvokeById(const std::string& id) {
    return Word("Invoker", id);
}
std::string ResWord::WordsGuideById(const std::string& id) {
    return Word("Guide", id);
}
std::string ResWord::WordsNpcSpeak(const std::string& id) {
    return Word("Dialogue", id);
}
std::string ResWord::WordTaskName(const std::string& id) {
    return Word("Quest", id);
}
// Titles and descriptions share one table, so a task needs different keys for the two texts.
std::string ResWord::WordTaskDesc(const std::string& id) {
    return Word("Quest", id);
}

std::string ResWord::WordsTextIcon(const std::string& goods) {
    const DGoodsItem* row = ResFunc::Ins().GoodsById(goods);
    // A known goods with an empty icon also gives "", but without the log line.
    if (!row) {
        Engine::Log::Error("WordsTextIcon {}", goods);
        return std::string();
    }
    return row->icon;
}

} // namespace Tidewold
