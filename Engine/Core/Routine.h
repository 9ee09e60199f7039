#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class AsyncOperation;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, Child };
    Kind WaitKind = Kind::None;
    double Until = 0;             // Seconds: game time; Realtime: unscaled time
    int64_t Frame = 0;            // the frame it suspended in (never resumed in that frame)
    std::function<bool()> Ready;  // Until
    uint64_t ChildId = 0;         // Child
};

// A C++20 coroutine started on a component (Behaviour::StartRoutine). It runs at once up to its first
// wait; it stops when it returns, when stopped, or when its owner is deactivated or destroyed.
class Routine {
public:
    struct promise_type {
        RoutineWait Wait;
        uint64_t Id = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = m_Handle;
        m_Handle = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(m_Handle); }

    // co_await on a routine inside another runs it as a child; the parent goes on when it ends.
    bool await_ready() const noexcept { return !m_Handle; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle m_Handle;
};

// Identifies a started routine, to stop it.
struct RoutineHandle {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

// ---- waits ----

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// N seconds of game time.
struct WaitSeconds {
    float Seconds;
    explicit WaitSeconds(float s) : Seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// N seconds of unscaled time.
struct WaitRealtime {
    float Seconds;
    explicit WaitRealtime(float s) : Seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the late update of this frame (or of the next one when already past it).
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition holds.
struct WaitUntil {
    std::function<bool()> Condition;
    explicit WaitUntil(std::function<bool()> c) : Condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes once the asynchronous operation is done.
struct WaitAsync {
    std::shared_ptr<AsyncOperation> Operation;
    explicit WaitAsync(std::shared_ptr<AsyncOperation> op) : Operation(std::move(op)) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

} // namespace Engine
