// The desktop game: a window, or headless where no display is available.
#include "Content/ContentRegistry.h"
#include "Design/Utility/DesignValidator.h"
#include "Engine/Backend/HeadlessBackend.h"
#include "Engine/Backend/SdlBackend.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Settings.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/Screenshot.h"

#include <charconv>
#include <csignal>
#include <random>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The parsed command line. A zero size or an empty string means the option was not given, and a
// non-empty Error makes main print the usage and return 2.
struct Args {
    bool Headless = false;
    int Frames = 0;
    std::string DataDir;
    std::string AssetsDir;
    int Width = 0, Height = 0;
    // Kept in command-line order, so of two values for the same key the later one is set last.
    std::vector<std::pair<std::string, std::string>> Settings;
    std::string Screenshot;
    bool Help = false;
    bool ValidateDesign = false;
    int Scene = 0;
    std::string Error;
};

const char* kUsage = R"(Usage: tidewold [options]
  --headless            run without a window (also when no display is available)
  --frames N            stop after N frames
  --data-dir DIR        where saves and preferences are written (default: $XDG_DATA_HOME/tidewold)
  --assets DIR          the assets folder (default: the source tree's assets)
  --size WxH            screen size in pixels (headless) or window size
  --set KEY=VALUE       override a setting
  --validate-design     check the design tables, print every problem and exit (1 when there is one)
  --scene N             start in scene N (default 0); an unknown scene is an error (exit code 2)
  --screenshot FILE     write frame N of --frames (default 1) to FILE as a PNG, drawn by the
                        software renderer (no display needed), and stop
  --help                this text
)";

// Walks the arguments once and stops at the first error, leaving whatever follows unread. Whether
// the scene exists is not decided here, since the scenes are registered later in main.
Args Parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        // Takes the following argument as the option's value and advances the loop index, so the
        // value is not read as an option in its turn. At the end of the line it sets Error and
        // returns an empty string.
        auto next = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                a.Error = std::string(what) + " needs a value";
                return "";
            }
            return argv[++i];
        };
        if (s == "--headless") {
            a.Headless = true;
        } else if (s == "--frames") {
            a.Frames = std::atoi(next("--frames").c_str());
        } else if (s == "--data-dir") {
            a.DataDir = next("--data-dir");
        } else if (s == "--assets") {
            a.AssetsDir = next("--assets");
        } else if (s == "--size") {
            std::string v = next("--size");
            // Both numbers must be read and be positive: 1280x720 passes, while 1280 alone yields
            // one number and is refused. A missing value fails here too, and this message then
            // replaces the one set by next.
            if (std::sscanf(v.c_str(), "%dx%d", &a.Width, &a.Height) != 2 || a.Width <= 0 || a.Height <= 0)
                a.Error = "--size takes WIDTHxHEIGHT";
        } else if (s == "--set") {
            std::string v = next("--set");
            auto eq = v.find('=');
            // The split is at the first equals sign, so a=b=c gives key a and value b=c. An empty
            // key is refused, an empty value is allowed.
            if (eq == std::string::npos || eq == 0)
                a.Error = "--set takes KEY=VALUE";
            else
                a.Settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (s == "--validate-design") {
            a.ValidateDesign = true;
        } else if (s == "--scene") {
            std::string v = next("--scene");
            const char* end = v.data() + v.size();
            auto [ptr, ec] = std::from_chars(v.data(), end, a.Scene);
            // The parse must use up the whole text, so 2x is refused although it starts with a
            // number. The test of Error keeps the message about a missing value from being
            // overwritten.
            if (a.Error.empty() && (ec != std::errc() || ptr != end || a.Scene < 0))
                a.Error = "--scene takes a scene number";
        } else if (s == "--screenshot") {
            a.Screenshot = next("--screenshot");
        } else if (s == "--help" || s == "-h") {
            a.Help = true;
        } else {
            a.Error = "unknown option " + s;
        }
        if (!a.Error.empty()) break;
    }
    return a;
}

// Set by SIGINT/SIGTERM. Quitting runs every component's quit hook (the exit save among them), which
// must not happen inside a signal handler: the frame loop turns the flag into a quit.
volatile std::sig_atomic_t g_QuitSignal = 0;

void OnSignal(int) {
    g_QuitSignal = 1;
}

} // namespace

int main(int argc, char** argv) {
    Args args = Parse(argc, argv);
    // Help is answered before errors, so --help followed by a bad option still returns 0. In the
    // other order parsing stops at the bad option and the result is 2.
    if (args.Help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.Error.empty()) {
        std::fprintf(stderr, "tidewold: %s\n%s", args.Error.c_str(), kUsage);
        return 2;
    }

    // With --headless the display is not probed at all; without it, a missing display falls back
    // to the same mode.
    bool headless = args.Headless || !Engine::SdlBackend::DisplayAvailable();
    if (!args.Headless && headless) Engine::Log::Info("No display is available; running headless");

    Engine::EngineOptions o;
    o.Headless = headless;
    o.FakeClock = false;
    o.TimeZone = "";
    o.Seed = static_cast<uint32_t>(std::random_device{}());
    o.DataDir = args.DataDir;
    o.AssetsDir = args.AssetsDir;
    // Parse lets a size through only when both numbers are positive, so testing the width covers
    // the height.
    if (args.Width > 0) {
        o.ScreenWidth = args.Width;
        o.ScreenHeight = args.Height;
    }
    Engine::Init(o);
    // The file is loaded first and the --set values go over it, so the command line wins over a
    // stored setting.
    Engine::Settings::LoadFile(Engine::Application::PersistentDataPath() + "/settings.json");
    for (auto& [k, v] : args.Settings) Engine::Settings::Set(k, v);

    // A broken design is reported here, table by table, rather than failing somewhere in play.
    auto issues = Tidewold::DesignValidator::ValidateAssets();
    for (const auto& issue : issues) std::fprintf(stderr, "design: %s\n", issue.ToString().c_str());
    // A problem in the tables ends the run with 1 even without --validate-design; with the option
    // the run ends here in either case.
    if (args.ValidateDesign || !issues.empty()) {
        if (issues.empty()) std::printf("The design tables are valid.\n");
        else std::fprintf(stderr, "tidewold: %zu problem(s) in the design tables\n", issues.size());
        Engine::Shutdown();
        return issues.empty() ? 0 : 1;
    }

    // The hook is added before the handlers are installed, so a flag they raise already has a
    // reader in the frame loop.
    Engine::AddFrameHook(Engine::FramePhase::FrameStart, [] {
        if (g_QuitSignal) Engine::Application::Quit();
    });
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Content::RegisterAll();
    // This check has to follow RegisterAll. The engine is already running, so the early return
    // shuts it down first.
    if (!Engine::SceneManager::IsRegistered(args.Scene)) {
        std::fprintf(stderr, "tidewold: there is no scene %d\n", args.Scene);
        Engine::Shutdown();
        return 2;
    }
    Engine::SceneManager::LoadScene(args.Scene);

    // Without --frames a screenshot means frame 1. The same number limits the run, so it also
    // stops there.
    if (!args.Screenshot.empty() && args.Frames <= 0) args.Frames = 1;
    bool shotFailed = false;
    // Acts on the one frame that equals the limit. A failed capture is only remembered here and
    // becomes the exit code once the run is over.
    auto shoot = [&](int frame) {
        if (args.Screenshot.empty() || frame != args.Frames) return;
        if (Engine::Screenshot::Capture(args.Screenshot))
            Engine::Log::Info("Wrote frame {} to {}", frame, args.Screenshot);
        else
            shotFailed = true;
    };

    int rc = 0;
    if (headless) {
        rc = Engine::HeadlessBackend::Run(args.Frames, 1.f / 60.f, [&](int frame) {
            shoot(frame);
            return true;
        });
    } else {
        // The draw callback gets no frame number, so it counts its own calls, the first being 1.
        // The shot comes after Draw so that it follows the frame's own drawing.
        int drawn = 0;
        Engine::SdlBackend::SetDraw([&](SDL_Renderer* r) {
            Engine::SceneRenderer::Draw(r);
            shoot(++drawn);
        });
        Engine::SdlOptions so;
        so.Frames = args.Frames;
        if (args.Width > 0) {
            so.WindowWidth = args.Width;
            so.WindowHeight = args.Height;
        }
        rc = Engine::SdlBackend::Run(so);
    }
    // The draw callback refers to local variables of this function, so it is removed once the loop
    // has ended.
    Engine::SdlBackend::SetDraw({});
    Engine::Shutdown();
    // The backend's own code comes first: 3 with a failed screenshot returns 3, while 0 with a
    // failed screenshot returns 1.
    return rc != 0 ? rc : shotFailed ? 1 : 0;
}
