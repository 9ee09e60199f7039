#pragma once

namespace Engine {
class SceneObject;
}

namespace Content::Framework {

// A pooled effect that returns itself to its pool 3 s after each spawn.
inline constexpr const char* kSamplePooled = "SamplePooled";
// A dialog whose component is the plain UIDialog, entering and leaving through the standard clips.
inline constexpr const char* kSampleDialog = "SampleDialog";

// The framework's toast: a dark plate with a white label, starting transparent.
inline constexpr const char* kToast = "Toast";

// Lengths of the standard dialog clips, in seconds.
inline constexpr float kDialogEnterTime = 0.25f;
inline constexpr float kDialogExitTime = 0.2f;

// The parts every dialog template has: a full-screen dimmed background whose button is the dialog's
// background button, a "Panel" for the content, and on the root the animator whose controller enters
// "DlgNormalEnter" when the dialog is activated and goes to "DlgNormalExit" on the trigger "AnimExit"
// (the exit clip calls OnAnimExit(1) at its end, the enter clip OnAnimEnter(1)). Dialog templates add
// their dialog component after it.
void BuildDialogFrame(Engine::SceneObject& root);

// Registers the framework's templates.
void RegisterFrameworkTemplates();

} // namespace Content::Framework
