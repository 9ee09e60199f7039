/*
 * Runs one state of an animator controller at a time on a scene object. Advance moves the clock,
 * writes the sampled pose through the bindings that Enter looked up, sends the clip's events and
 * follows the state to its successor. Event handlers may call back into the animator while it is
 * stepping, so Enter, SetController and OnDisable raise m_Generation, and FireEvents compares it
 * after each message to learn whether its walk still holds. m_State, m_Clip, m_Bindings and
 * m_NextEvent belong together and must change together.
 */
#include "Engine/Anim/Animator.h"

#include "Engine/Anim/AnimatorSystem.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/NameHash.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/IColored.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// A chain of zero-length states that lead into each other must not stall the frame.
constexpr int kMaxStatesPerStep = 32;
// A long frame over a very short looping clip runs at most this many passes.
constexpr int kMaxPassesPerStep = 16;
// CurrentState returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoState;
} // namespace

Animator::~Animator() = default;

// The controller hashes its state and trigger names with this same function, so a value made here
// can be compared directly with StateInfo::Hash and TransitionInfo::Trigger.
int Animator::StringToHash(std::string_view name) {
    return static_cast<int>(NameHash(name));
}

// The default state may be -1, which Enter accepts and leaves the animator idle. Registration is
// repeated on each enable because AnimatorSystem drops animators that stopped running; one that is
// still listed is ignored there.
void Animator::OnEnable() {
    m_Triggers.clear();
    m_State = -1;
    if (m_Controller) Enter(m_Controller->DefaultState(), 0);
    Loop::Get().GetService<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
    ++m_Generation; // stops an event walk that is running
}

// The old state index and bindings only make sense for the old controller, so they are dropped
// even when no new state is entered. An animator that is not running waits for OnEnable to enter
// the default state.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    m_Triggers.clear();
    m_State = -1;
    m_Clip.reset();
    m_Bindings.clear();
    ++m_Generation;
    if (m_Controller && IsActiveAndEnabled()) Enter(m_Controller->DefaultState(), 0);
}

// A trigger is a flag, not a counter: setting it twice before a transition uses it causes one
// transition.
void Animator::SetTrigger(int hash) {
    if (!GetObject() || !GetObject()->ActiveInHierarchy()) return;
    if (!IsTriggerSet(hash)) m_Triggers.push_back(hash);
}

void Animator::ResetTrigger(int hash) {
    std::erase(m_Triggers, hash);
}

bool Animator::IsTriggerSet(int hash) const {
    return std::find(m_Triggers.begin(), m_Triggers.end(), hash) != m_Triggers.end();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!m_Controller || !GetObject() || !GetObject()->ActiveInHierarchy()) return;
    int idx = m_Controller->FindState(state);
    if (idx < 0) {
        Log::Error("Animator on {}: no state {} in {}", Name(), state, m_Controller->Name());
        return;
    }
    Play(m_Controller->States()[static_cast<size_t>(idx)].Hash, layer, normalizedTime);
}

// Playing the state that is already current restarts it, since Enter does not compare the two.
// Layers of 0 and below are accepted.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!m_Controller || !GetObject() || !GetObject()->ActiveInHierarchy()) return;
    if (layer > 0) {
        Log::Error("Animator on {}: there is no layer {}", Name(), layer);
        return;
    }
    int idx = m_Controller->FindState(stateHash);
    if (idx < 0) {
        Log::Error("Animator on {}: no state with hash {} in {}", Name(), stateHash, m_Controller->Name());
        return;
    }
    Enter(idx, normalizedTime);
}

const std::string& Animator::CurrentState() const {
    if (!m_Controller || m_State < 0) return kNoState;
    return m_Controller->States()[static_cast<size_t>(m_State)].Name;
}

// A state of -1 leaves the animator without clip or bindings, but still raises m_Generation so a
// running event walk ends. Nothing is sampled here: the first pose appears when Advance next runs.
// Triggers are kept.
void Animator::Enter(int state, float normalizedTime) {
    ++m_Generation;
    m_State = state;
    m_Time = 0;
    m_NextEvent = 0;
    m_Bindings.clear();
    m_Clip.reset();
    if (!m_Controller || state < 0) return;
    m_Clip = m_Controller->States()[static_cast<size_t>(state)].Clip;
    if (!m_Clip) return;
    // The start is a fraction of the clip: 0.5 on a clip of 2 seconds starts at 1 second, and
    // values outside 0 to 1 are clamped.
    m_Time = std::clamp(normalizedTime, 0.f, 1.f) * m_Clip->Length();
    // Events before a later starting point are passed over; one exactly there still fires.
    const auto& ev = m_Clip->Events();
    // Relies on events in ascending time order: with events at 0.2, 0.5 and 0.9 and a start at
    // 0.5, this stops at index 1.
    while (m_NextEvent < ev.size() && ev[m_NextEvent].Time < m_Time)
        ++m_NextEvent;

    SceneObject* self = GetObject();
    for (const auto& track : m_Clip->Tracks()) {
        // Paths are resolved once per entry, so a child added or renamed later is not picked up
        // until a state is entered again.
        SceneObject* o = track.Path.empty() ? self : self->FindPath(track.Path);
        Binding b;
        if (o) {
            b.Place = Ref<Engine::Transform>(o->GetTransform());
            b.Colored = Ref<IColored>(o->GetComponent<IColored>());
            b.Group = Ref<IAlphaGroup>(o->GetComponent<IAlphaGroup>());
        }
        // An empty binding is stored for a missing object too, because SampleAt pairs tracks and
        // bindings by index.
        m_Bindings.push_back(std::move(b));
    }
}

// The reference is tested first because the other checks read members of an animator that a
// handler may have destroyed.
bool Animator::StillPlaying(const Ref<Animator>& self, uint64_t generation) const {
    return self && m_Generation == generation && IsActiveAndEnabled();
}

bool Animator::FireEvents(float time, const Ref<Animator>& self, uint64_t generation) {
    if (!m_Clip) return true;
    const auto& events = m_Clip->Events();
    while (m_NextEvent < events.size() && events[m_NextEvent].Time <= time) {
        // Copied, because the handler may change state and release the clip that owns the event.
        // The index moves on before the call, so a reset made by Enter inside the handler is not
        // disturbed.
        const AnimEvent e = events[m_NextEvent++];
        bool handled = false;
        Ref<SceneObject> obj(GetObject());
        Guard("animation event", [&] { handled = obj->SendMessage(e.Method, e.Arg); });
        if (!handled && self &&
            std::find(m_Unanswered.begin(), m_Unanswered.end(), e.Method) == m_Unanswered.end()) {
            // Each method name is reported once per animator; otherwise a looping clip would log
            // it on every pass.
            m_Unanswered.push_back(e.Method);
            Log::Error("Animation event {} of clip {} on {} has no receiver", e.Method,
                       m_Clip ? m_Clip->Name() : "", obj ? obj->Name() : "(destroyed)");
        }
        // Must come before the loop condition is evaluated again: after a state change, `events`
        // may refer to a released clip.
        if (!StillPlaying(self, generation)) return false;
    }
    return true;
}

void Animator::SampleAt(float time) {
    if (!m_Clip) return;
    const auto& tracks = m_Clip->Tracks();
    for (size_t i = 0; i < tracks.size() && i < m_Bindings.size(); ++i) {
        const AnimTrack& tr = tracks[i];
        const Binding& b = m_Bindings[i];
        auto v = tr.Sample(time);
        switch (tr.Kind) {
        case AnimTrackKind::LocalPosition:
            if (auto* t = b.Place.Get()) t->SetLocalPosition({v[0], v[1], v[2]});
            break;
        case AnimTrackKind::LocalScale:
            if (auto* t = b.Place.Get()) t->SetLocalScale({v[0], v[1], v[2]});
            break;
        case AnimTrackKind::RotationZ:
            if (auto* t = b.Place.Get()) t->SetLocalRotationZ(v[0]);
            break;
        case AnimTrackKind::Color:
            if (auto* c = b.Colored.Get()) c->SetColor({v[0], v[1], v[2], v[3]});
            break;
        case AnimTrackKind::Alpha:
            // Keeps the current red, green and blue. Tracks are applied in order, so an Alpha
            // track listed after a Color track on the same object decides the alpha.
            if (auto* c = b.Colored.Get()) c->SetColor(c->GetColor().WithAlpha(v[0]));
            break;
        case AnimTrackKind::GroupAlpha:
            if (auto* g = b.Group.Get()) g->SetAlpha(v[0]);
            break;
        }
    }
}

// The first matching transition in the controller's order wins and uses up its trigger. A trigger
// that matches nothing stays set and can fire later from another state.
bool Animator::TakeTransition() {
    if (m_Triggers.empty() || !m_Controller) return false;
    const auto& current = CurrentState();
    for (const auto& t : m_Controller->Transitions()) {
        if (!IsTriggerSet(t.Trigger)) continue;
        // With an empty From, only a transition into the current state is skipped; otherwise From
        // must be the current state.
        if (t.From.empty() ? t.To == current : t.From != current) continue;
        int to = m_Controller->FindState(t.To);
        if (to < 0) {
            Log::Error("Animator on {}: transition {} leads to a missing state {}", Name(), t.TriggerName,
                       t.To);
            continue;
        }
        ResetTrigger(t.Trigger);
        Enter(to, 0);
        return true;
    }
    return false;
}

// Spends dt across as many passes and states as it covers. At 0.9 in a one-second clip, a step of
// 0.5 gives t = 1.4: the clip ends and the next state receives the remaining 0.4.
void Animator::Advance(float dt) {
    if (!m_Controller || m_State < 0 || !IsActiveAndEnabled()) return;
    Ref<Animator> self(this);
    // Checked once per step, so a trigger set by an event handler waits for the next step.
    TakeTransition();
    float remaining = std::max(0.f, dt);
    int states = 0, passes = 0;
    while (m_State >= 0) {
        const auto& info = m_Controller->States()[static_cast<size_t>(m_State)];
        const float len = m_Clip ? m_Clip->Length() : 0.f;
        // Read again on each turn, because entering a state raises it.
        const uint64_t gen = m_Generation;
        const float t = m_Time + remaining;
        if (t < len) {
            m_Time = t;
            // The pose is written before the events go out, so handlers see the object as it is at
            // that time and this step does not overwrite their changes.
            SampleAt(t);
            FireEvents(t, self, gen);
            return;
        }
        if (info.Loop && len > 0) {
            // Finish this pass, then start the next one with the time left over.
            SampleAt(len);
            // After an interruption `info` may belong to a replaced controller, so nothing here
            // may touch it again.
            if (!FireEvents(len, self, gen)) return;
            remaining = t - len;
            // At the pass limit the remaining whole passes are dropped along with their events,
            // while the position within the clip is kept.
            if (++passes >= kMaxPassesPerStep) remaining = std::fmod(remaining, len);
            m_Time = 0;
            m_NextEvent = 0;
            continue;
        }
        // The clip has ended: hold its last pose, or go on to the next state.
        m_Time = len;
        // A state that holds its last pose comes through here on every later step. The pose is
        // written again, but m_NextEvent is already past the fired events, so they do not repeat.
        SampleAt(len);
        if (!FireEvents(len, self, gen)) return;
        // At the limit m_Time stays at the clip's end, so the next step resumes the chain from
        // this state.
        if (info.Next.empty() || ++states > kMaxStatesPerStep) return;
        int next = m_Controller->FindState(info.Next);
        if (next < 0) {
            Log::Error("Animator on {}: state {} leads to a missing state {}", Name(), info.Name, info.Next);
            return;
        }
        remaining = t - len;
        Enter(next, 0);
    }
}

} // namespace Engine
