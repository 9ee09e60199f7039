/*
 * Keeps a single log state shared by the methods: a line is stored while a capture is on, and
 * printed to standard error unless silenced. The queries search the stored lines, which stay after
 * EndCapture until the next BeginCapture or ClearCaptured.
 */
#include "Engine/Core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
struct LogState {
    bool Capturing = false;
    bool CaptureQuiet = true;
    bool Quiet = false;
    std::vector<LogLine> Lines;
};
LogState& State() {
    // Built at first use, so logging also works during static initialisation.
    static LogState s;
    return s;
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (s.Capturing) s.Lines.push_back({level, std::string(text)});
    if (s.Quiet || (s.Capturing && s.CaptureQuiet)) return;
    // The explicit length is needed because a string_view need not end in a NUL.
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]", static_cast<int>(text.size()),
                 text.data());
}

void Log::BeginCapture(bool quiet) {
    auto& s = State();
    s.Capturing = true;
    s.CaptureQuiet = quiet;
    s.Lines.clear();
}

void Log::EndCapture() {
    State().Capturing = false;
}

const std::vector<LogLine>& Log::Captured() {
    return State().Lines;
}

void Log::ClearCaptured() {
    State().Lines.clear();
}

bool Log::CapturedContains(std::string_view text) {
    return CapturedCount(text) > 0;
}

bool Log::CapturedError(std::string_view text) {
    for (auto& l : State().Lines)
        if (l.Level == LogLevel::Error && l.Text.find(text) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences; an empty text matches every stored line.
size_t Log::CapturedCount(std::string_view text) {
    size_t n = 0;
    for (auto& l : State().Lines)
        if (l.Text.find(text) != std::string::npos) ++n;
    return n;
}

void Log::SetQuiet(bool quiet) {
    State().Quiet = quiet;
}

} // namespace Engine
