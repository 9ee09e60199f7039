#include "Engine/Render/TrailRenderer.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/Render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Notes the positions of every enabled trail once a frame, after all late updates, so that a trail
// sees where its object was put in any late update, whatever the order of the components.
class TrailRecorder : public Service {
public:
    TrailRecorder() {
        m_Hook = Loop::Get().AddHook(FramePhase::LateUpdate, [this] { Step(Loop::Get().GameTime()); });
    }
    ~TrailRecorder() override {
        if (Loop::Exists()) Loop::Get().RemoveHook(m_Hook);
    }

    void Add(TrailRenderer* trail) {
        if (trail->m_Listed) return;
        trail->m_Listed = true;
        m_Trails.emplace_back(trail);
    }

private:
    void Step(double now) {
        // Trails enabled during the walk wait for the next frame.
        const size_t n = m_Trails.size();
        for (size_t i = 0; i < n; ++i) {
            TrailRenderer* t = m_Trails[i].Get();
            if (t && t->IsActiveAndEnabled()) Guard("trail record", [&] { t->Record(now); });
        }
        std::erase_if(m_Trails, [](const Ref<TrailRenderer>& r) {
            TrailRenderer* t = r.Get();
            if (t && t->IsActiveAndEnabled()) return false;
            if (t) t->m_Listed = false;
            return true;
        });
    }

    std::vector<Ref<TrailRenderer>> m_Trails;
    uint64_t m_Hook = 0;
};

namespace {

Vector2 Flat(Vector3 p) {
    return {p.x, p.y};
}

} // namespace

void TrailRenderer::OnEnable() {
    Clear();
    GetService<TrailRecorder>().Add(this);
}

void TrailRenderer::Clear() {
    m_Points.clear();
    m_HasHead = false;
    DrawBoundsChanged();
}

void TrailRenderer::Record(double now) {
    const Vector3 at = GetTransform()->Position();
    const size_t before = m_Points.size();
    std::erase_if(m_Points, [&](const Point& p) { return !(now - p.Born <= Time); });
    bool changed = m_Points.size() != before;
    if (m_Points.empty() || Vector3::Distance(at, m_Points.back().Position) >= MinVertexDistance) {
        m_Points.push_back({at, now});
        m_HasHead = false;
        changed = true;
    } else if (!m_HasHead || !(m_Head == at)) {
        // Closer than the spacing: no point of its own, but the strip still reaches the object.
        m_Head = at;
        m_HasHead = true;
        changed = true;
    }
    if (changed) DrawBoundsChanged();
}

bool TrailRenderer::WorldBounds(Rect& out) {
    if (m_Points.empty()) {
        Vector3 p = GetTransform()->Position();
        out = Rect(p.x, p.y, 0, 0);
        return true;
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    auto add = [&](Vector3 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (const Point& p : m_Points)
        add(p.Position);
    if (m_HasHead) add(m_Head);
    const float pad = 0.5f * std::max(std::fabs(StartWidth), std::fabs(EndWidth));
    out = Rect(minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad);
    return true;
}

void TrailRenderer::Draw(RenderQueue& queue) {
    const size_t n = m_Points.size() + (m_HasHead ? 1 : 0);
    if (n < 2) return;
    const SpritePtr& white = SpriteLibrary::White();
    if (!white) return;
    const double now = Loop::Get().GameTime();
    auto positionAt = [&](size_t i) { return Flat(i < m_Points.size() ? m_Points[i].Position : m_Head); };
    auto ageAt = [&](size_t i) {
        if (i >= m_Points.size() || !(Time > 0)) return 0.f;
        return std::clamp(static_cast<float>((now - m_Points[i].Born) / Time), 0.f, 1.f);
    };
    m_Strip.clear();
    m_StripColors.clear();
    // Across the strip at each point: square to the line through its neighbours; a point on top of
    // its neighbours keeps the last direction found.
    Vector2 across{0, 1};
    for (size_t i = 0; i < n; ++i) {
        Vector2 along = positionAt(std::min(i + 1, n - 1)) - positionAt(i == 0 ? 0 : i - 1);
        float len = along.Magnitude();
        if (len > 1e-6f) across = Vector2{-along.y / len, along.x / len};
        // Age 1 is the oldest end: the end width and colour.
        float t = ageAt(i);
        float half = 0.5f * (EndWidth + (StartWidth - EndWidth) * (1.f - t));
        Color c = Color::Lerp(StartColor, EndColor, t);
        Vector2 p = positionAt(i);
        m_Strip.push_back(p + across * half);
        m_Strip.push_back(p - across * half);
        m_StripColors.push_back(c);
        m_StripColors.push_back(c);
    }
    queue.AddStrip(*white, m_Strip.data(), m_StripColors.data(), static_cast<int>(m_Strip.size()));
}

} // namespace Engine
