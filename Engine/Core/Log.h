#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;
};

// The engine's log: info and error lines to standard error. Tests capture lines to assert them.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <typename... A> static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A> static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
    static void InfoText(std::string_view text) { Write(LogLevel::Info, text); }
    static void ErrorText(std::string_view text) { Write(LogLevel::Error, text); }

    // While capturing, lines are kept (and still echoed unless quiet).
    static void BeginCapture(bool quiet = true);
    static void EndCapture();
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    // True when a captured line contains the text (at the given level, or any level).
    static bool CapturedContains(std::string_view text);
    static bool CapturedError(std::string_view text);
    static size_t CapturedCount(std::string_view text);

    // Silences standard error output altogether (benchmarks).
    static void SetQuiet(bool quiet);
};

} // namespace Engine
