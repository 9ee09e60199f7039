/*
 * Runs the engine's frame: Step advances the clocks, then calls starts, fixed steps, updates,
 * routines, timed calls and hooks in a fixed order, with destruction and scene switches near the
 * end. Components enter the callback lists once they are awake and enabled, and leave them when
 * disabled. Game code may add, disable or destroy objects in the middle of a walk, so list slots
 * are emptied instead of erased, and Ref handles are checked again after callbacks. Epoch counters
 * on a component show routines and timed calls that it has been switched off since they began.
 */
#include "Engine/Core/Loop.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {
// The one live loop: set by the constructor and cleared at the end of the destructor's body, so
// teardown callbacks can still reach it.
Loop* g_Loop = nullptr;
}

Loop::Loop(const EngineOptions& options) : m_Options(options) {
    assert(!g_Loop);
    g_Loop = this;
    m_ActiveScene = std::make_unique<Scene>(-1, "Untitled");
    m_Persistent = std::make_unique<Scene>(-2, "KeepAcrossLoads");
    Transform::SetWorldChangedHook(Transform::Watcher::Drawing, &Loop::OnDrawnMoved);
}

Loop::~Loop() {
    // Scene objects first: their OnDisable/OnDestroy may still use services.
    DestroyScene(m_ActiveScene);
    DestroyScene(m_Persistent);
    // An entry holds its coroutine by a bare handle, so the coroutine frame must be destroyed by
    // hand. The locals in it are released here, while the services still exist.
    for (auto& e : m_Routines)
        if (e->H) e->H.destroy();
    m_Routines.clear();
    m_Calls.clear();
    // Services are taken from the back one by one, so each is destroyed while those before it in
    // the list are still alive.
    while (!m_Services.empty()) {
        m_Services.pop_back();
    }
    m_ServiceIndex.clear();
    m_Hooks.clear();
    g_Loop = nullptr;
}

Loop& Loop::Get() {
    assert(g_Loop && "Engine::Init has not been called");
    return *g_Loop;
}

bool Loop::Exists() {
    return g_Loop != nullptr;
}

// ---------------------------------------------------------------- frame

void Loop::Step(float dt) {
    // The negated test also catches NaN, which fails every comparison; NaN and negative steps
    // become 0.
    if (!(dt >= 0)) dt = 0;
    ++m_FrameCount;
    m_UnscaledDelta = dt;
    m_UnscaledTime += dt;
    // Only game time is capped and scaled. With a cap of 0.1 and a scale of 0.5, for example, a
    // step of 0.3 adds 0.3 to unscaled time but 0.05 to game time.
    m_DeltaTime = std::min(dt, Time::MaxDeltaTime) * m_TimeScale;
    m_GameTime += m_DeltaTime;
    if (Clock::IsFake()) Clock::AdvanceSeconds(dt);

    RunHooks(FramePhase::FrameStart);
    FlushStarts();
    RunHooks(FramePhase::Input);

    m_FixedAccumulator += m_DeltaTime;
    // The remainder carries over to the next frame: with a fixed step of 0.02, a frame of 0.05
    // runs two steps and leaves 0.01. The small tolerance lets a sum that rounding left just under
    // a full step still count.
    while (m_FixedAccumulator >= Time_FixedDelta - 1e-7) {
        m_FixedAccumulator -= Time_FixedDelta;
        m_InFixed = true;
        // RunList passes over components that have not started, so one enabled by the previous
        // fixed step gets its Start here, before its first FixedUpdate.
        FlushStarts();
        RunList(2);
        RunHooks(FramePhase::FixedStep);
        m_InFixed = false;
    }

    RunHooks(FramePhase::Services);
    FlushStarts();
    RunList(0);
    RunRoutines(false);
    RunTimedCalls();
    RunHooks(FramePhase::Animate);
    RunList(1);
    RunHooks(FramePhase::LateUpdate);
    // This second pass resumes only the routines that wait for the end of the frame.
    RunRoutines(true);
    RunHooks(FramePhase::EndOfFrame);
    // Queued destruction waits until the frame's updates are over, and is finished before a scene
    // switch begins.
    ProcessDestroyQueue();
    ProcessSceneLoads();
    // After a scene switch these hooks already see the new scene: its Awake and OnEnable calls
    // have run, while its queued Start calls come in the next Step.
    RunHooks(FramePhase::Render);
}

// ---------------------------------------------------------------- callback lists

void Loop::Register(Component* c) {
    // Kind 0 is Update, 1 LateUpdate and 2 FixedUpdate. Bit k of m_Skip keeps the component out of
    // list k, and a slot of 0 or more means that it is already listed.
    for (int k = 0; k < 3; ++k) {
        if ((c->m_Skip & (1 << k)) || c->m_Slot[k] >= 0) continue;
        c->m_Slot[k] = static_cast<int>(m_Lists[k].Items.size());
        m_Lists[k].Items.push_back(c);
    }
    // Start is called once in a component's life; enabling it again later only puts it back on the
    // lists.
    if (!c->m_Started && !c->m_StartQueued) {
        c->m_StartQueued = true;
        m_StartQueue.push_back(c);
    }
}

void Loop::Unregister(Component* c) {
    for (int k = 0; k < 3; ++k) {
        int s = c->m_Slot[k];
        if (s < 0) continue;
        // The slot is emptied, not erased: RunList may be walking this list, and erasing would
        // shift the positions stored in other components.
        m_Lists[k].Items[s] = nullptr;
        ++m_Lists[k].Holes;
        c->m_Slot[k] = -1;
    }
}

void Loop::RunList(int kind) {
    auto& list = m_Lists[kind];
    const uint8_t bit = static_cast<uint8_t>(1 << kind);
    // The count is taken first, so components registered during the pass wait for the next one.
    // Items is read by index because a registration may reallocate it.
    const size_t n = list.Items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.Items[i];
        if (!c || !c->m_Started) continue;
        try {
            if (kind == 0)
                c->Update();
            else if (kind == 1)
                c->LateUpdate();
            else
                c->FixedUpdate();
        } catch (const std::exception& e) {
            // The callback may have destroyed c before it threw. Its slot is empty then, so c's
            // name is read only if the slot still holds c.
            Log::Error("Exception in {} of {}: {}", kind == 0 ? "Update" : kind == 1 ? "LateUpdate" : "FixedUpdate",
                       list.Items[i] == c ? c->Name() : std::string("(destroyed)"), e.what());
        } catch (...) {
            Log::Error("Exception in update: unknown exception");
        }
        // The base implementation marks the component as not needing this callback.
        if (list.Items[i] == c && (c->m_Skip & bit)) {
            // Register tests the same bit, so the component does not return to this list when it
            // is enabled again.
            list.Items[i] = nullptr;
            c->m_Slot[kind] = -1;
            ++list.Holes;
        }
    }
    // Compacting waits until the walk is over and more than half of a long list is empty: 65 holes
    // among 129 items are enough, among 130 they are not.
    if (list.Holes > 64 && list.Holes * 2 > list.Items.size()) CompactList(kind);
}

void Loop::CompactList(int kind) {
    auto& list = m_Lists[kind];
    size_t w = 0;
    for (size_t r = 0; r < list.Items.size(); ++r) {
        Component* c = list.Items[r];
        if (!c) continue;
        // Each component that moves must learn its new position, or Unregister would later empty
        // someone else's slot. The write position never passes the read position, so the list can
        // be packed in place.
        c->m_Slot[kind] = static_cast<int>(w);
        list.Items[w++] = c;
    }
    list.Items.resize(w);
    list.Holes = 0;
}

void Loop::FlushStarts() {
    if (m_StartQueue.empty()) return;
    // The size is read on every turn, because a Start may enable more components; those are
    // appended and started in the same flush.
    for (size_t i = 0; i < m_StartQueue.size(); ++i) {
        Component* c = m_StartQueue[i];
        if (!c) continue;
        m_StartQueue[i] = nullptr;
        c->m_StartQueued = false;
        if (c->m_Started || !c->m_EnableCalled) continue; // re-queued when it is enabled again
        // Set before the call, so that a Start which disables and re-enables its own component
        // does not queue a second one.
        c->m_Started = true;
        Guard("Start", [&] { c->Start(); });
    }
    m_StartQueue.clear();
}

// ---------------------------------------------------------------- lifecycle

void Loop::OnComponentAdded(Component* c) {
    SceneObject* o = c->m_Object;
    if (!o->m_ActiveInHierarchy) return; // wakes at its first activation
    // During a build Awake is put off until the outermost EndBuild, so it can find siblings and
    // children that are built after its own component.
    if (InBuild()) {
        c->m_AwakeQueued = true;
        m_AwakeQueue.push_back(c);
        return;
    }
    AwakeAndEnable(c);
}

void Loop::AwakeAndEnable(Component* c) {
    if (!c->m_Awoken) {
        // Set before the call, so Awake cannot run twice if it triggers another activation of its
        // own object.
        c->m_Awoken = true;
        Ref<Component> ref(c);
        Guard("Awake", [&] { c->Awake(); });
        // Awake may have destroyed the component; c must not be touched then.
        if (!ref) return;
    }
    // Awake may also have deactivated the object, disabled the component, or caused OnEnable to
    // run already.
    if (!c->m_Object->m_ActiveInHierarchy || !c->m_Enabled || c->m_EnableCalled) return;
    c->m_EnableCalled = true;
    Ref<Component> ref(c);
    Guard("OnEnable", [&] { c->OnEnable(); });
    // OnEnable can disable its own component, which clears m_EnableCalled; listing it after that
    // would give it updates while it is off.
    if (ref && c->m_EnableCalled) Register(c);
}

void Loop::DisableComponent(Component* c, bool deactivating) {
    // The two epochs part two cases. Deactivation advances the active epoch even for a component
    // that was already disabled, while the enable epoch moves whenever OnDisable is due. Routines
    // compare only the active epoch, so they survive a plain disable.
    if (deactivating) ++c->m_ActiveEpoch;
    if (!c->m_EnableCalled) return;
    c->m_EnableCalled = false;
    ++c->m_EnableEpoch;
    Unregister(c);
    Guard("OnDisable", [&] { c->OnDisable(); });
}

void Loop::SetComponentEnabled(Component* c, bool enabled) {
    if (c->m_Enabled == enabled) return;
    c->m_Enabled = enabled;
    RefreshDrawable(c);
    // While the object is inactive or the component not yet awake, only the flag is stored;
    // OnEnable follows when the object is activated.
    if (!c->m_Object->m_ActiveInHierarchy || !c->m_Awoken) return;
    if (enabled) {
        if (c->m_EnableCalled) return;
        c->m_EnableCalled = true;
        Ref<Component> ref(c);
        Guard("OnEnable", [&] { c->OnEnable(); });
        if (ref && c->m_EnableCalled) Register(c);
    } else {
        DisableComponent(c, false);
    }
}

void Loop::Activate(SceneObject* o) {
    ActivateRecursive(o);
}

void Loop::Deactivate(SceneObject* o) {
    DeactivateRecursive(o);
}

void Loop::ActivateRecursive(SceneObject* o) {
    // Marked active before any callback runs, so a component added by one of them wakes through
    // OnComponentAdded. It is missing from the copied list below and would otherwise be passed
    // over.
    o->m_ActiveInHierarchy = true;
    std::vector<Ref<Component>> comps;
    comps.reserve(o->m_Components.size());
    for (auto& c : o->m_Components) {
        comps.emplace_back(c.get());
        RefreshDrawable(c.get());
    }
    Ref<SceneObject> self(o);
    for (auto& r : comps) {
        Component* c = r.Get();
        // An earlier callback may have destroyed this component or the object, or switched the
        // object off again; what is left of the list is skipped then.
        if (!c || !self || !o->m_ActiveInHierarchy) continue;
        if (!c->m_Awoken) {
            if (InBuild()) {
                if (!c->m_AwakeQueued) {
                    c->m_AwakeQueued = true;
                    m_AwakeQueue.push_back(c);
                }
            } else {
                AwakeAndEnable(c);
            }
        } else if (c->m_Enabled && !c->m_EnableCalled) {
            c->m_EnableCalled = true;
            Guard("OnEnable", [&] { c->OnEnable(); });
            if (r && c->m_EnableCalled) Register(c);
        }
    }
    if (!self || !o->m_ActiveInHierarchy) return;
    std::vector<Ref<SceneObject>> kids;
    kids.reserve(o->m_Children.size());
    for (auto& ch : o->m_Children) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        SceneObject* ch = k.Get();
        // The parent's callbacks may have destroyed a child, moved it elsewhere or turned this
        // object off, so each child is checked again just before its turn.
        if (!ch || !self || !o->m_ActiveInHierarchy || ch->m_Parent != o) continue;
        // A child that is switched off itself stays off with everything below it, and one that a
        // callback has already activated is not done twice.
        if (ch->m_ActiveSelf && !ch->m_ActiveInHierarchy) ActivateRecursive(ch);
    }
}

void Loop::DeactivateRecursive(SceneObject* o) {
    o->m_ActiveInHierarchy = false;
    std::vector<Ref<Component>> comps;
    comps.reserve(o->m_Components.size());
    for (auto& c : o->m_Components) {
        comps.emplace_back(c.get());
        RefreshDrawable(c.get());
    }
    // The object's own components are disabled before its children's, the same order as in
    // activation.
    for (auto& r : comps)
        if (Component* c = r.Get()) DisableComponent(c, true);
    std::vector<Ref<SceneObject>> kids;
    kids.reserve(o->m_Children.size());
    for (auto& ch : o->m_Children) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        SceneObject* ch = k.Get();
        if (ch && ch->m_Parent == o && ch->m_ActiveInHierarchy) DeactivateRecursive(ch);
    }
}

void Loop::EndBuild() {
    // Builds can be nested; only the outermost end releases the waiting Awakes.
    if (--m_BuildDepth > 0) return;
    m_BuildDepth = 0;
    FlushAwakes();
}

void Loop::FlushAwakes() {
    for (size_t i = 0; i < m_AwakeQueue.size(); ++i) {
        Component* c = m_AwakeQueue[i];
        if (!c) continue;
        // Emptied before Awake runs: if Awake makes a build of its own, that build's flush walks
        // the queue from the start and must not wake this component again. The inner flush also
        // clears the queue, which ends this loop.
        m_AwakeQueue[i] = nullptr;
        c->m_AwakeQueued = false;
        // If the object was switched off after queueing, its component wakes at the next
        // activation instead.
        if (c->m_Object->m_ActiveInHierarchy) AwakeAndEnable(c);
    }
    m_AwakeQueue.clear();
}

void Loop::RefreshDrawable(Component* c) {
    if (c->m_DrawRole == Component::DrawRole::None) return;
    // A component is listed for drawing exactly while it is enabled on an active object. Callers
    // change the flags first and then call this, which adds or removes the entry only when the two
    // disagree.
    bool want = c->m_Enabled && c->m_Object && c->m_Object->m_ActiveInHierarchy;
    bool listed = c->m_DrawSlot >= 0;
    if (want == listed) return;
    if (want) {
        c->m_DrawSlot = static_cast<int>(m_Drawables.size());
        Drawable& d = m_Drawables.emplace_back();
        d.C = c;
        d.Role = c->m_DrawRole;
        // Only a listed renderer needs to hear about movement; Unlist takes the watcher away
        // again.
        if (d.Role == Component::DrawRole::Renderer)
            c->m_Object->m_Transform->AddWorldWatcher(Transform::Watcher::Drawing);
    } else {
        Unlist(c);
    }
    // A renderer alone changes no grouping; a group or canvas changes what sits inside it.
    if (c->m_DrawRole != Component::DrawRole::Renderer) TreeChanged();
}

void Loop::Unlist(Component* c) {
    if (c->m_DrawRole == Component::DrawRole::Renderer && c->m_Object && c->m_Object->m_Transform)
        c->m_Object->m_Transform->RemoveWorldWatcher(Transform::Watcher::Drawing);
    Drawable& slot = m_Drawables[static_cast<size_t>(c->m_DrawSlot)];
    // The last entry fills the gap, so removal costs the same at any position: taking slot 1 out
    // of five moves slot 4 to 1. If c is itself the last, it is copied onto itself, and its slot
    // must therefore be set to -1 at the end.
    slot = m_Drawables.back();
    slot.C->m_DrawSlot = c->m_DrawSlot;
    m_Drawables.pop_back();
    c->m_DrawSlot = -1;
}

void Loop::DrawBoundsChanged(Component* c) {
    if (c->m_DrawSlot >= 0) m_Drawables[static_cast<size_t>(c->m_DrawSlot)].State = Drawable::Extent::Unknown;
}

void Loop::OnDrawnMoved(Transform* t) {
    // The transform hook is a static function that carries no loop, and a transform may still move
    // when no loop exists.
    if (!g_Loop) return;
    for (auto& c : t->GetObject()->m_Components)
        if (c->m_DrawSlot >= 0 && c->m_DrawRole == Component::DrawRole::Renderer)
            g_Loop->m_Drawables[static_cast<size_t>(c->m_DrawSlot)].State = Drawable::Extent::Unknown;
}

// Removes the raw pointers that the loop keeps to a component: its draw entry, its callback slots
// and its places in the two queues. Queue entries are set to null instead of erased, since a flush
// may be stepping through them by index.
void Loop::ForgetComponent(Component* c) {
    if (c->m_DrawSlot >= 0) Unlist(c);
    // The components after it on its object move up one place.
    TreeChanged();
    Unregister(c);
    if (c->m_StartQueued)
        for (auto& q : m_StartQueue)
            if (q == c) q = nullptr;
    if (c->m_AwakeQueued)
        for (auto& q : m_AwakeQueue)
            if (q == c) q = nullptr;
}

// ---------------------------------------------------------------- destruction

void Loop::RequestDestroy(SceneObject* o) {
    // The flag keeps an object from being queued twice.
    if (!o || o->m_DestroyRequested) return;
    o->m_DestroyRequested = true;
    m_DestroyObjects.emplace_back(o);
}

void Loop::RequestDestroy(Component* c) {
    if (!c || c->m_DestroyRequested) return;
    if (c == c->m_Object->m_Transform) {
        Log::Error("Destroy: a Transform cannot be removed from {}", c->Name());
        return;
    }
    c->m_DestroyRequested = true;
    m_DestroyComponents.emplace_back(c);
}

void Loop::DestroyRecursiveCallbacks(SceneObject* o) {
    // Set before the callbacks, so a DestroyNow on this object from within OnDestroy returns at
    // once.
    o->m_Destroying = true;
    o->m_DestroyRequested = true;
    std::vector<Ref<Component>> comps;
    for (auto& c : o->m_Components) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        // A component that never had its Awake gets no OnDestroy either.
        if (!c || !c->m_Awoken) continue;
        ++c->m_ActiveEpoch;
        Guard("OnDestroy", [&] { c->OnDestroy(); });
    }
    std::vector<Ref<SceneObject>> kids;
    for (auto& ch : o->m_Children) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (SceneObject* ch = k.Get(); ch && !ch->m_Destroying) DestroyRecursiveCallbacks(ch);
}

void Loop::DestroyNow(SceneObject* o) {
    if (!o || o->m_Destroying) return;
    Ref<SceneObject> ref(o);
    o->m_Destroying = true;
    o->m_DestroyRequested = true;
    // The whole subtree gets OnDisable before any OnDestroy in it runs. Either round of callbacks
    // can free the object, for instance by destroying its parent, hence the check after each.
    if (o->m_ActiveInHierarchy) DeactivateRecursive(o);
    if (!ref) return;
    DestroyRecursiveCallbacks(o);
    if (!ref) return;
    // Ownership is taken out of the tree first, so the destructors run when the object is no
    // longer in it.
    std::unique_ptr<SceneObject> owned = o->DetachOwned();
    owned.reset();
}

void Loop::DestroyNow(Component* c) {
    if (!c) return;
    SceneObject* o = c->m_Object;
    if (c == o->m_Transform) return;
    Ref<Component> ref(c);
    c->m_DestroyRequested = true;
    // Passing true advances the active epoch as well, so the component's routines end even though
    // its object stays active.
    DisableComponent(c, true);
    if (ref && c->m_Awoken) {
        ++c->m_ActiveEpoch;
        Guard("OnDestroy", [&] { c->OnDestroy(); });
    }
    if (!ref) return;
    // The component is searched for only now, because the callbacks may have added or removed
    // others on the object.
    auto& v = o->m_Components;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->get() == c) {
            // Moved out before the erase, so that the destructor runs while the vector is in
            // order.
            std::unique_ptr<Component> owned = std::move(*it);
            v.erase(it);
            owned.reset();
            break;
        }
    }
}

void Loop::ProcessDestroyQueue() {
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        // The queues are moved to locals, because callbacks can ask for more destruction. New
        // requests fill the emptied queues and are handled by the next round, in the same frame.
        auto comps = std::move(m_DestroyComponents);
        m_DestroyComponents.clear();
        for (auto& r : comps)
            if (Component* c = r.Get()) DestroyNow(c);
        auto objs = std::move(m_DestroyObjects);
        m_DestroyObjects.clear();
        for (auto& r : objs)
            if (SceneObject* o = r.Get()) DestroyNow(o);
    }
}

void Loop::DestroyScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // An OnDestroy may make new roots in this scene (an effect left behind). They are awake and
    // listed (colliders, raycasters), so they go through disable and destroy as well; freeing them
    // silently would leave those lists pointing at freed components. A few passes, in case the new
    // ones leave something behind in turn.
    constexpr int MaxPasses = 8;
    for (int pass = 0; pass < MaxPasses && !scene->m_Roots.empty(); ++pass) {
        std::vector<Ref<SceneObject>> roots;
        for (auto& r : scene->m_Roots) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (SceneObject* o = r.Get()) DestroyNow(o);
    }
    if (!scene->m_Roots.empty())
        Log::Error("Scene {}: objects kept making new objects while it was destroyed", scene->Name());
    // Whatever is left after the last pass is freed without another round of OnDisable and
    // OnDestroy.
    scene->m_Roots.clear();
}

// ---------------------------------------------------------------- scenes

void Loop::RegisterScene(int index, const std::string& name, SceneBuilder builder) {
    m_SceneBuilders[index] = {name, std::move(builder)};
}

std::shared_ptr<SceneLoadOperation> Loop::LoadSceneAsync(int index) {
    auto op = std::make_shared<SceneLoadOperation>(index);
    if (!IsSceneRegistered(index)) {
        Log::Error("LoadScene: no scene is registered under index {}", index);
        return op; // never completes
    }
    m_PendingLoads.push_back({op, m_FrameCount});
    return op;
}

void Loop::ProcessSceneLoads() {
    for (size_t i = 0; i < m_PendingLoads.size(); ++i) {
        auto& p = m_PendingLoads[i];
        // A load takes at least two further frames: requested in frame 10, it reaches 0.9 in frame
        // 11 and can switch in frame 12. It stays at 0.9 for as long as AllowSceneActivation is
        // false.
        if (p.Op->Progress() < 0.9f) {
            if (m_FrameCount > p.RequestFrame) p.Op->SetProgress(0.9f);
            continue;
        }
        if (!p.Op->AllowSceneActivation) continue;
        // The shared pointer is copied because p refers into the vector, and the erase ends that
        // reference.
        auto op = p.Op;
        m_PendingLoads.erase(m_PendingLoads.begin() + static_cast<long>(i));
        SwitchScene(op->Index());
        op->Complete();
        return; // one scene switch per frame
    }
}

void Loop::SwitchScene(int index) {
    DestroyScene(m_ActiveScene);
    // Routines and timed calls of the old scene's components go with them.
    for (auto& e : m_Routines)
        if (!e->Finished && !e->Running && !e->Owner) {
            // The owner has been destroyed, so the coroutine could never resume. Routines owned by
            // objects in the persistent scene still have their owner and go on.
            if (e->H) e->H.destroy();
            e->H = {};
            e->Finished = true;
        }
    std::erase_if(m_Routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->Finished && !e->Running; });
    // HasOwner tells a call that never had an owner, which survives the switch, from one whose
    // owner is gone.
    std::erase_if(m_Calls, [](const TimedCall& c) { return c.HasOwner && !c.Owner; });

    auto& [name, builder] = m_SceneBuilders[index];
    m_ActiveScene = std::make_unique<Scene>(index, name);
    TreeChanged();
    // The builder runs inside a build, so no Awake is called until the scene is complete.
    BeginBuild();
    Guard("scene builder", [&, &builder = builder] { builder(*m_ActiveScene); });
    EndBuild();
    Log::Info("Scene {} \"{}\" loaded", index, name);
}

// ---------------------------------------------------------------- routines

Loop::RoutineEntry* Loop::FindEntry(uint64_t id) {
    for (auto& e : m_Routines)
        if (e->Id == id) return e.get();
    return nullptr;
}

bool Loop::IsRoutineRunning(uint64_t id) const {
    for (auto& e : m_Routines)
        if (e->Id == id) return !e->Finished;
    // An id that is no longer listed counts as ended, so a parent waiting for a child can go on
    // after the child's entry has been erased.
    return false;
}

RoutineHandle Loop::StartRoutine(Component* owner, Routine routine) {
    // Release hands the coroutine frame over to the loop, so a refused routine has to be destroyed
    // here.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || !owner->m_Object->m_ActiveInHierarchy) {
        Log::Error("StartRoutine: {} is not active; the routine is not started", owner ? owner->Name() : "(none)");
        h.destroy();
        return {};
    }
    auto e = std::make_unique<RoutineEntry>();
    e->Id = m_NextRoutineId++;
    e->H = h;
    e->Owner = Ref<Component>(owner);
    // Remembered to notice a later deactivation, even if the object is active again by the time
    // the routine is looked at.
    e->Epoch = owner->m_ActiveEpoch;
    h.promise().Id = e->Id;
    RoutineEntry* raw = e.get();
    m_Routines.push_back(std::move(e));
    // The routine runs up to its first wait before this call returns. It may start others and make
    // m_Routines grow, but raw stays valid because the entries themselves live on the heap.
    ResumeEntry(*raw);
    return RoutineHandle{raw->Id};
}

void Loop::ResumeEntry(RoutineEntry& e) {
    if (!e.H || e.Finished) return;
    e.Running = true;
    // Routines can start one another, so the outer routine's id is put back afterwards.
    uint64_t prev = m_CurrentRoutine;
    m_CurrentRoutine = e.Id;
    e.H.promise().Wait = RoutineWait{};
    e.H.resume();
    m_CurrentRoutine = prev;
    e.Running = false;
    // A stop requested while the routine ran is carried out here, once it is suspended; a
    // coroutine must not be destroyed while it is executing.
    if (e.H.done() || e.StopRequested) {
        e.H.destroy();
        e.H = {};
        e.Finished = true;
    }
}

void Loop::StopRoutine(RoutineHandle h) {
    RoutineEntry* e = FindEntry(h.Id);
    if (!e || e->Finished) return;
    if (e->Running) {
        e->StopRequested = true;
        return;
    }
    if (e->H) e->H.destroy();
    e->H = {};
    e->Finished = true;
}

void Loop::StopAllRoutines(Component* owner) {
    for (size_t i = 0; i < m_Routines.size(); ++i) {
        auto* e = m_Routines[i].get();
        if (!e->Finished && e->Owner.RawPtr() == owner) StopRoutine(RoutineHandle{e->Id});
    }
}

// Starts the child as a routine of its own under the parent's owner. Returning true makes the
// parent wait for it; false lets it go on, also when the child could not be started.
bool Loop::AwaitChild(Routine::Handle parent, Routine child) {
    RoutineEntry* pe = FindEntry(parent.promise().Id);
    Component* owner = pe ? pe->Owner.Get() : nullptr;
    RoutineHandle ch = StartRoutine(owner, std::move(child));
    if (!ch || !IsRoutineRunning(ch.Id)) return false; // finished at once: go on without suspending
    auto& w = parent.promise().Wait;
    w.WaitKind = RoutineWait::Kind::Child;
    w.ChildId = ch.Id;
    w.Frame = m_FrameCount;
    return true;
}

void Loop::RunRoutines(bool endOfFrame) {
    using K = RoutineWait::Kind;
    // Routines started during this pass have already run up to their first wait, so they are left
    // for the next pass.
    const size_t n = m_Routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = m_Routines[i].get();
        if (e->Finished || e->Running) continue;
        Component* owner = e->Owner.Get();
        // The epoch test ends a routine whose object was switched off and on again between two
        // passes, which the active flag alone would not show.
        if (!owner || owner->m_ActiveEpoch != e->Epoch || !owner->m_Object->m_ActiveInHierarchy) {
            if (e->H) e->H.destroy();
            e->H = {};
            e->Finished = true;
            continue;
        }
        const RoutineWait& w = e->H.promise().Wait;
        bool ready = false;
        if (endOfFrame) {
            // An end-of-frame wait may be over in the very frame it recorded, while the timed
            // waits below need a later one; a wait of 0 seconds still lasts until the next frame.
            ready = w.WaitKind == K::EndOfFrame && m_FrameCount >= w.Frame;
        } else {
            switch (w.WaitKind) {
            case K::None:
            case K::NextFrame: ready = m_FrameCount > w.Frame; break;
            case K::Seconds: ready = m_FrameCount > w.Frame && m_GameTime >= w.Until; break;
            case K::Realtime: ready = m_FrameCount > w.Frame && m_UnscaledTime >= w.Until; break;
            case K::Until:
                if (m_FrameCount > w.Frame) {
                    // The condition lives in the routine's frame: while it runs, a stop (also by the
                    // owner going away) is only requested, and carried out after it.
                    e->Running = true;
                    // A condition with no function is never ready.
                    bool ok = Guard("WaitUntil", [&] { ready = w.Ready && w.Ready(); });
                    e->Running = false;
                    Component* still = e->Owner.Get();
                    if (!ok || e->StopRequested || !still || still->m_ActiveEpoch != e->Epoch ||
                        !still->m_Object->m_ActiveInHierarchy) {
                        e->H.destroy();
                        e->H = {};
                        e->Finished = true;
                        continue;
                    }
                }
                break;
            // A child is listed after its parent, so one that ends in this pass during frame 20 is
            // noticed by the parent in frame 21.
            case K::Child: ready = !IsRoutineRunning(w.ChildId); break;
            case K::EndOfFrame: break;
            }
        }
        if (ready) ResumeEntry(*e);
    }
    // A pass nested inside a running routine must not erase, since the outer pass relies on its n
    // entries staying in place.
    if (m_CurrentRoutine == 0)
        std::erase_if(m_Routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->Finished && !e->Running; });
}

// ---------------------------------------------------------------- timed calls

uint64_t Loop::After(Component* owner, float seconds, std::function<void()> fn, TimedCallOptions opt) {
    TimedCall c;
    c.Id = m_NextCallId++;
    c.HasOwner = owner != nullptr;
    c.Owner = Ref<Component>(owner);
    // The chosen epoch decides what ends the call: with CancelOnDisable a plain disable is enough,
    // otherwise the owner must be deactivated or destroyed.
    c.Epoch = owner ? (opt.CancelOnDisable ? owner->m_EnableEpoch : owner->m_ActiveEpoch) : 0;
    c.CancelOnDisable = opt.CancelOnDisable;
    c.Unscaled = opt.Unscaled;
    c.Due = (opt.Unscaled ? m_UnscaledTime : m_GameTime) + seconds;
    // The call waits for a later frame than this one, even with a delay of 0.
    c.Frame = m_FrameCount;
    c.Fn = std::move(fn);
    c.Name = std::move(opt.Name);
    // With an inactive owner the call still gets an id but never runs; the next RunTimedCalls
    // drops it.
    if (owner && !owner->m_Object->m_ActiveInHierarchy) c.Cancelled = true;
    m_Calls.push_back(std::move(c));
    return m_Calls.back().Id;
}

// Only marks the call, because RunTimedCalls may be in the middle of its work; the entry is erased
// there. An unknown id does nothing.
void Loop::CancelCall(uint64_t id) {
    for (auto& c : m_Calls)
        if (c.Id == id) c.Cancelled = true;
}

void Loop::CancelNamed(const Component* owner, const std::string& name) {
    for (auto& c : m_Calls)
        if (c.Owner.RawPtr() == owner && c.Name == name) c.Cancelled = true;
}

void Loop::CancelAllNamed(const Component* owner) {
    for (auto& c : m_Calls)
        if (c.Owner.RawPtr() == owner && !c.Name.empty()) c.Cancelled = true;
}

bool Loop::HasNamed(const Component* owner, const std::string& name) const {
    for (auto& c : m_Calls) {
        if (c.Cancelled || c.Owner.Get() != owner || c.Name != name) continue;
        // A call whose owner was switched off stays unmarked until the next RunTimedCalls, so its
        // epoch is compared here too.
        uint32_t epoch = c.CancelOnDisable ? owner->m_EnableEpoch : owner->m_ActiveEpoch;
        if (epoch == c.Epoch) return true;
    }
    return false;
}

void Loop::RunTimedCalls() {
    if (m_Calls.empty()) return;
    std::vector<size_t> ready;
    for (size_t i = 0; i < m_Calls.size(); ++i) {
        TimedCall& c = m_Calls[i];
        if (c.Cancelled) continue;
        if (c.HasOwner) {
            Component* o = c.Owner.Get();
            uint32_t epoch = o ? (c.CancelOnDisable ? o->m_EnableEpoch : o->m_ActiveEpoch) : 0;
            if (!o || epoch != c.Epoch || !o->m_Object->m_ActiveInHierarchy) {
                c.Cancelled = true;
                continue;
            }
        }
        if (m_FrameCount <= c.Frame) continue;
        if ((c.Unscaled ? m_UnscaledTime : m_GameTime) < c.Due) continue;
        ready.push_back(i);
    }
    // Calls run in order of due time, and the stable sort keeps equal ones in the order they were
    // made: due times 3, 2, 3 run as second, first, third.
    std::stable_sort(ready.begin(), ready.end(), [&](size_t a, size_t b) { return m_Calls[a].Due < m_Calls[b].Due; });
    std::vector<uint64_t> ids;
    ids.reserve(ready.size());
    for (size_t i : ready) ids.push_back(m_Calls[i].Id);
    for (uint64_t id : ids) {
        // The vector may grow while callbacks run, so look the call up again by id.
        auto it = std::find_if(m_Calls.begin(), m_Calls.end(), [&](const TimedCall& c) { return c.Id == id; });
        if (it == m_Calls.end() || it->Cancelled) continue;
        // A call that ran earlier in this loop may have disabled or destroyed this one's owner, so
        // the owner is checked again.
        if (it->HasOwner) {
            Component* o = it->Owner.Get();
            uint32_t epoch = o ? (it->CancelOnDisable ? o->m_EnableEpoch : o->m_ActiveEpoch) : 0;
            if (!o || epoch != it->Epoch) {
                it->Cancelled = true;
                continue;
            }
        }
        // Marked as used before it runs, and the function is moved out, because the callback may
        // add calls and so reallocate the vector that holds this entry.
        it->Cancelled = true;
        auto fn = std::move(it->Fn);
        Guard("timed call", [&] { fn(); });
    }
    std::erase_if(m_Calls, [](const TimedCall& c) { return c.Cancelled; });
}

// ---------------------------------------------------------------- hooks

uint64_t Loop::AddHook(FramePhase phase, std::function<void()> hook) {
    m_Hooks.push_back({m_NextHookId, phase, std::move(hook)});
    return m_NextHookId++;
}

// Only marks the hook: it does not run again, even later in the same pass, and is erased when no
// pass is running.
void Loop::RemoveHook(uint64_t id) {
    for (auto& h : m_Hooks)
        if (h.Id == id) h.Removed = true;
}

void Loop::RunHooks(FramePhase phase) {
    ++m_HookDepth;
    // Hooks added during the pass are left for the next one.
    const size_t n = m_Hooks.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_Hooks[i].Removed || m_Hooks[i].Phase != phase) continue;
        auto fn = m_Hooks[i].Fn; // the list may grow while it runs
        Guard("frame hook", [&] { fn(); });
    }
    // Hooks can cause further passes, so erasing waits for the outermost one; otherwise the
    // positions in an outer loop would shift.
    if (--m_HookDepth == 0) std::erase_if(m_Hooks, [](const Hook& h) { return h.Removed; });
}

// ---------------------------------------------------------------- broadcasts

void Loop::ForEachActiveComponent(const std::function<void(Component*)>& fn) {
    // The components are collected before any is called, since a callback may change the tree that
    // walk goes through.
    std::vector<Ref<Component>> all;
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        // Nothing below an inactive object can be active, so its whole subtree is skipped.
        if (!o->m_ActiveInHierarchy) return;
        for (auto& c : o->m_Components) all.emplace_back(c.get());
        for (auto& ch : o->m_Children) walk(ch.get());
    };
    for (auto& r : m_Persistent->m_Roots) walk(r.get());
    for (auto& r : m_ActiveScene->m_Roots) walk(r.get());
    // Each component is tested again just before its call, as an earlier callback may have
    // destroyed or disabled it.
    for (auto& r : all)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) fn(c);
}

void Loop::BroadcastPause(bool paused) {
    ForEachActiveComponent([&](Component* c) { Guard("OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
}

void Loop::BroadcastFocus(bool focused) {
    ForEachActiveComponent([&](Component* c) { Guard("OnApplicationFocus", [&] { c->OnApplicationFocus(focused); }); });
}

void Loop::BroadcastQuit() {
    ForEachActiveComponent([&](Component* c) { Guard("OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
}

} // namespace Engine
