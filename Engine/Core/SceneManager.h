#pragma once
#include "Engine/Core/AsyncOperation.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// A scene load in the background: progress stops at 0.9 until activation is allowed.
class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(int index) : m_Index(index) {}
    int Index() const { return m_Index; }
    bool AllowSceneActivation = true;

private:
    int m_Index;
};

// Scenes registered by build index with a builder. A load replaces the current scene at the end of a
// frame: every object not kept across loads is destroyed (with its routines and timed calls).
class SceneManager {
public:
    static void Register(int index, const std::string& name, SceneBuilder builder);
    static bool IsRegistered(int index);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
    // Loads at the end of this frame.
    static void LoadScene(int index);
    static Scene* ActiveScene();
    static int ActiveSceneIndex();
};

} // namespace Engine
