#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
void DontDestroyOnLoad(SceneObject* obj);

// A loaded scene: it owns its root objects.
class Scene {
public:
    Scene(int buildIndex, std::string name) : m_BuildIndex(buildIndex), m_Name(std::move(name)) {}
    ~Scene();

    int BuildIndex() const { return m_BuildIndex; }
    const std::string& Name() const { return m_Name; }
    std::vector<SceneObject*> GetRootObjects() const;
    // First root with that name, or nullptr.
    SceneObject* FindRoot(const std::string& name) const;

private:
    friend class SceneObject;
    friend class Loop;
    friend void DontDestroyOnLoad(SceneObject* obj);

    int m_BuildIndex;
    std::string m_Name;
    std::vector<std::unique_ptr<SceneObject>> m_Roots;
};

} // namespace Engine
