/*
 * Lets tests check the order of lifecycle callbacks: recorders on different objects append to one
 * journal, and JournalOf picks out the entries of interest.
 */
#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/SceneObject.h"

#include <string>
#include <vector>

namespace TestSupport {

// Writes every lifecycle callback into a shared journal as "<tag>:<callback>".
class Recorder : public Engine::Behaviour {
public:
    // One list for the whole process. Nothing here empties it, so entries stay until a caller
    // clears them through the reference.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> j;
        return j;
    }
    explicit Recorder(std::string tag = "?") : Tag(std::move(tag)) {}
    std::string Tag;
    bool ThrowInUpdate = false;

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        // Thrown after logging, so the journal still shows the call that failed.
        if (ThrowInUpdate) throw std::runtime_error("boom in " + Tag);
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) { Journal().push_back(Tag + ":" + what); }
};

inline Recorder* AddRecorder(Engine::SceneObject* o, std::string tag) {
    return o->AddComponent<Recorder>(std::move(tag));
}

// The journal entries that contain `filter`, in order.
inline std::vector<std::string> JournalOf(const std::string& filter) {
    std::vector<std::string> out;
    // Plain substring match: "Update" also finds "a:LateUpdate", while ":Update" does not.
    for (auto& e : Recorder::Journal())
        if (e.find(filter) != std::string::npos) out.push_back(e);
    return out;
}

} // namespace TestSupport
