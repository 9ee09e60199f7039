#include "Content/ContentRegistry.h"
#include "Engine/Core/SceneManager.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Support/EngineTest.h"

#include <cxxabi.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Dialog classes fetched in code: GetDlg<X>, ShowDlg<X> and InstDlg<X> (the registry's own template
// parameter T aside).
std::set<std::string> FetchedDialogs(const std::string& source) {
    static const std::regex fetch(R"((?:GetDlg|ShowDlg|InstDlg)\s*<\s*([A-Za-z_][\w:]*)\s*>)");
    std::set<std::string> out;
    for (std::sregex_iterator it(source.begin(), source.end(), fetch), end; it != end; ++it)
        if ((*it)[1] != "T") out.insert((*it)[1]);
    return out;
}

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(name);
}

// "Shop::InfoDlg" is found as "Tidewold::Shop::InfoDlg" too: code names classes relative to its
// namespace.
bool Covers(const std::set<std::string>& registered, const std::string& fetched) {
    for (const auto& r : registered) {
        if (r == fetched) return true;
        if (r.size() > fetched.size() && r.ends_with(fetched) &&
            r.substr(0, r.size() - fetched.size()).ends_with("::"))
            return true;
    }
    return false;
}

class DialogTemplatesTest : public TestSupport::EngineTest {};

TEST_F(DialogTemplatesTest, TheScannerFindsEveryFetchedClass) {
    const std::string code = R"(
        UIDlgMgr::ShowDlg<ExitDlg>();
        auto* d = UIDlgMgr::GetDlg< Shop::InfoDlg >();
        template <typename T> static T* ShowDlg() { T* dlg = GetDlg<T>(); }
        if (UIDlgMgr::Contains<MailDlg>()) UIDlgMgr::InstDlg<NetLoading>()->Show();
    )";
    EXPECT_EQ(FetchedDialogs(code), (std::set<std::string>{"ExitDlg", "Shop::InfoDlg", "NetLoading"}));
    std::set<std::string> registered{"Tidewold::Shop::InfoDlg", "Tidewold::ExitDlg"};
    EXPECT_TRUE(Covers(registered, "Shop::InfoDlg"));
    EXPECT_TRUE(Covers(registered, "ExitDlg"));
    EXPECT_FALSE(Covers(registered, "InfoDlg::X"));
    EXPECT_FALSE(Covers(registered, "tDlg"));
}

// A dialog fetched without a template is only an error line at run time, so every class the code
// fetches must have a template in one of the scenes.
TEST_F(DialogTemplatesTest, EveryDialogClassTheCodeFetchesHasATemplate) {
    namespace fs = std::filesystem;
    std::set<std::string> fetched;
    for (const char* dir : {"Runtime", "Scripts", "Content"}) {
        fs::path root = fs::path(TIDEWOLD_SOURCE_DIR) / dir;
        ASSERT_TRUE(fs::is_directory(root)) << root;
        for (const auto& f : fs::recursive_directory_iterator(root)) {
            if (f.path().extension() != ".h" && f.path().extension() != ".cpp") continue;
            std::ifstream in(f.path());
            std::stringstream text;
            text << in.rdbuf();
            fetched.merge(FetchedDialogs(text.str()));
        }
    }

    Content::RegisterAll();
    std::set<std::string> registered;
    // The game's three scenes; one not built yet leaves a gap in the indexes.
    for (int index = 0; index < 3; ++index) {
        if (!Engine::SceneManager::IsRegistered(index)) continue;
        Engine::SceneManager::LoadScene(index);
        StepFrames(2);
        if (Kelvo::UIDlgMgr* mgr = Kelvo::UIDlgMgr::Ins.Get())
            for (const auto& key : mgr->dicByType.Keys())
                registered.insert(Demangle(key.name()));
    }
    for (const auto& name : fetched)
        EXPECT_TRUE(Covers(registered, name)) << name << " has no dialog template";
}

} // namespace
