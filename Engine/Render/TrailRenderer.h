#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Renderer.h"

#include <vector>

namespace Engine {

// Leaves a fading strip behind its object: after every late update it notes the object's world
// position, a new point once the object is MinVertexDistance from the last one, and drops the points
// older than Time seconds of game time. The strip runs from the newest point (StartWidth, StartColor)
// to the oldest (EndWidth, EndColor), each point's look going with its age. The points stay in the
// world where they were left; they are cleared whenever the renderer is enabled or its object
// activated, so an object taken from a pool never streaks from where it last was.
class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 Position;
        double Born = 0; // game time
    };

    float Time = 5.f; // how long a point lives, s
    float StartWidth = 1.f;
    float EndWidth = 1.f;
    Color StartColor = Color::White();
    Color EndColor = Color::White();
    float MinVertexDistance = 0.1f;

    // Oldest first.
    const std::vector<Point>& Points() const { return m_Points; }
    int PositionCount() const { return static_cast<int>(m_Points.size()); }
    void Clear();

    void Draw(RenderQueue& queue) override;
    bool WorldBounds(Rect& out) override;

protected:
    void OnEnable() override;

private:
    friend class TrailRecorder;
    void Record(double now);
    Vector3 HeadOrLast() const { return m_HasHead ? m_Head : m_Points.back().Position; }

    std::vector<Point> m_Points;
    // Where the object was at the last record: the strip's head, between points.
    Vector3 m_Head;
    bool m_HasHead = false;
    bool m_Listed = false;
    // Per-draw scratch, kept so that a frame allocates nothing once it has grown.
    std::vector<Vector2> m_Strip;
    std::vector<Color> m_StripColors;
};

} // namespace Engine
