#pragma once

namespace Engine {

// Something that finishes in a later frame: a scene load, a table load, a request.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return m_Done; }
    float Progress() const { return m_Progress; }

    void SetProgress(float p) { m_Progress = p; }
    void Complete() {
        m_Progress = 1;
        m_Done = true;
    }

private:
    bool m_Done = false;
    float m_Progress = 0;
};

} // namespace Engine
