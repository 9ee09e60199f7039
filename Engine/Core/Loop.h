#pragma once
#include "Engine/Core/Engine.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Service.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Scene;

// The state of one running engine: time, scenes, component callback lists, routines, timed calls,
// destruction queue, frame hooks and services. One exists between Init and Shutdown.
class Loop {
public:
    explicit Loop(const EngineOptions& options);
    ~Loop();

    static Loop& Get();
    static bool Exists();

    const EngineOptions& Options() const { return m_Options; }
    void Step(float dt);

    // ---- time ----
    float DeltaTime() const { return m_InFixed ? Time_FixedDelta : m_DeltaTime; }
    float UnscaledDeltaTime() const { return m_UnscaledDelta; }
    double GameTime() const { return m_GameTime; }
    double UnscaledTime() const { return m_UnscaledTime; }
    int64_t FrameCount() const { return m_FrameCount; }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float s) { m_TimeScale = s < 0 ? 0 : s; }

    // ---- scenes ----
    Scene* ActiveScene() const { return m_ActiveScene.get(); }
    Scene* PersistentScene() const { return m_Persistent.get(); }
    void RegisterScene(int index, const std::string& name, SceneBuilder builder);
    bool IsSceneRegistered(int index) const { return m_SceneBuilders.count(index) > 0; }
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);

    // ---- lifecycle (called by SceneObject) ----
    void OnComponentAdded(Component* c);
    void Activate(SceneObject* o);
    void Deactivate(SceneObject* o);
    void SetComponentEnabled(Component* c, bool enabled);
    void RequestDestroy(SceneObject* o);
    void RequestDestroy(Component* c);
    void DestroyNow(SceneObject* o);
    void DestroyNow(Component* c);
    void ForgetComponent(Component* c); // from the component's destructor
    void BeginBuild() { ++m_BuildDepth; }
    void EndBuild();
    bool InBuild() const { return m_BuildDepth > 0; }

    // ---- what the scene renderer draws ----
    // A renderer, sorting group or canvas enabled on an active object, with the world rectangle a
    // renderer last reported for culling: kept until its transform or what it draws changes.
    struct Drawable {
        enum class Extent : uint8_t { Unknown, Known };
        Component* C = nullptr;
        Component::DrawRole Role = Component::DrawRole::None;
        Extent State = Extent::Unknown;
        Rect Bounds;
    };
    // In no set order.
    std::vector<Drawable>& Drawables() { return m_Drawables; }
    // Changes whenever the tree changes (objects made, moved, re-ordered or removed, components removed)
    // or a sorting group or canvas joins or leaves the drawables: what the renderer's kept draw order
    // and grouping are derived from.
    uint64_t DrawTreeVersion() const { return m_DrawTreeVersion; }
    void TreeChanged() { ++m_DrawTreeVersion; }
    // Lists or unlists a drawing component after its enabled flag or its object's activity changed.
    void RefreshDrawable(Component* c);
    // A listed renderer's world rectangle must be asked again (it draws something else now).
    void DrawBoundsChanged(Component* c);

    // ---- routines ----
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines(Component* owner);
    bool AwaitChild(Routine::Handle parent, Routine child);
    bool IsRoutineRunning(uint64_t id) const;

    // ---- timed calls ----
    struct TimedCallOptions {
        bool Unscaled = false;
        bool CancelOnDisable = false;
        std::string Name;
    };
    // Runs fn after `seconds` (never in this frame). With an owner the call is dropped once the owner
    // is deactivated or destroyed (or disabled, with CancelOnDisable).
    uint64_t After(Component* owner, float seconds, std::function<void()> fn, TimedCallOptions opt);
    uint64_t After(Component* owner, float seconds, std::function<void()> fn) {
        return After(owner, seconds, std::move(fn), TimedCallOptions{});
    }
    void CancelCall(uint64_t id);
    void CancelNamed(const Component* owner, const std::string& name);
    void CancelAllNamed(const Component* owner);
    bool HasNamed(const Component* owner, const std::string& name) const;

    // ---- hooks and services ----
    uint64_t AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(uint64_t id);

    template <typename T> T& GetService() {
        auto it = m_ServiceIndex.find(std::type_index(typeid(T)));
        if (it != m_ServiceIndex.end()) return *static_cast<T*>(it->second);
        auto s = std::make_unique<T>();
        T* raw = s.get();
        m_Services.push_back(std::move(s));
        m_ServiceIndex[std::type_index(typeid(T))] = raw;
        return *raw;
    }
    template <typename T> T* FindService() {
        auto it = m_ServiceIndex.find(std::type_index(typeid(T)));
        return it == m_ServiceIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Every active object of the loaded scenes (persistent first), depth first.
    void ForEachActiveComponent(const std::function<void(Component*)>& fn);
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Templates registry.
    std::map<std::string, std::shared_ptr<const ObjectBuilder>>& TemplateMap() { return m_Templates; }

    // Frame counters for benchmarks and tests.
    size_t UpdateListSize() const { return m_Lists[0].Items.size(); }

private:
    static constexpr float Time_FixedDelta = 0.02f;

    struct CallbackList {
        std::vector<Component*> Items;
        size_t Holes = 0;
    };
    struct RoutineEntry {
        uint64_t Id = 0;
        Routine::Handle H;
        Ref<Component> Owner;
        uint32_t Epoch = 0;
        bool Running = false;
        bool StopRequested = false;
        bool Finished = false;
    };
    struct TimedCall {
        uint64_t Id = 0;
        bool HasOwner = false;
        Ref<Component> Owner;
        uint32_t Epoch = 0;
        bool CancelOnDisable = false;
        bool Unscaled = false;
        double Due = 0;
        int64_t Frame = 0;
        std::function<void()> Fn;
        std::string Name;
        bool Cancelled = false;
    };
    struct Hook {
        uint64_t Id;
        FramePhase Phase;
        std::function<void()> Fn;
        bool Removed = false;
    };
    struct PendingLoad {
        std::shared_ptr<SceneLoadOperation> Op;
        int64_t RequestFrame = 0;
    };

    void Register(Component* c);
    void Unregister(Component* c);
    void RunList(int kind);
    void CompactList(int kind);
    void FlushStarts();
    void FlushAwakes();
    void AwakeAndEnable(Component* c);
    void DisableComponent(Component* c, bool deactivating);
    void ActivateRecursive(SceneObject* o);
    void DeactivateRecursive(SceneObject* o);
    void DestroyRecursiveCallbacks(SceneObject* o);
    void ProcessDestroyQueue();
    void ProcessSceneLoads();
    void SwitchScene(int index);
    void RunRoutines(bool endOfFrame);
    void ResumeEntry(RoutineEntry& e);
    void RunTimedCalls();
    void RunHooks(FramePhase phase);
    void DestroyScene(std::unique_ptr<Scene>& scene);
    RoutineEntry* FindEntry(uint64_t id);

    EngineOptions m_Options;

    float m_DeltaTime = 0, m_UnscaledDelta = 0, m_TimeScale = 1;
    double m_GameTime = 0, m_UnscaledTime = 0, m_FixedAccumulator = 0;
    int64_t m_FrameCount = 0;
    bool m_InFixed = false;

    std::unique_ptr<Scene> m_ActiveScene;
    std::unique_ptr<Scene> m_Persistent;
    std::map<int, std::pair<std::string, SceneBuilder>> m_SceneBuilders;
    std::vector<PendingLoad> m_PendingLoads;

    CallbackList m_Lists[3]; // update, late update, fixed update
    std::vector<Component*> m_StartQueue;
    std::vector<Component*> m_AwakeQueue;
    int m_BuildDepth = 0;

    std::vector<Ref<SceneObject>> m_DestroyObjects;
    std::vector<Ref<Component>> m_DestroyComponents;

    std::vector<std::unique_ptr<RoutineEntry>> m_Routines;
    uint64_t m_NextRoutineId = 1;
    uint64_t m_CurrentRoutine = 0;

    std::vector<TimedCall> m_Calls;
    uint64_t m_NextCallId = 1;

    std::vector<Hook> m_Hooks;
    uint64_t m_NextHookId = 1;
    int m_HookDepth = 0;

    std::vector<std::unique_ptr<Service>> m_Services;
    std::unordered_map<std::type_index, Service*> m_ServiceIndex;

    std::map<std::string, std::shared_ptr<const ObjectBuilder>> m_Templates;

    static void OnDrawnMoved(Transform* t);
    void Unlist(Component* c);

    std::vector<Drawable> m_Drawables;
    uint64_t m_DrawTreeVersion = 1;
};

// Shortcut to an engine service.
template <typename T> T& GetService() {
    return Loop::Get().GetService<T>();
}

} // namespace Engine
