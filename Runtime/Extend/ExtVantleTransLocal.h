/*
 * Declares static helpers that write a scene object's local position, scale and z rotation. Each
 * takes an ObjArg, so a caller may pass the object itself, one of its components or a Ref to one.
 * The position and rotation forms hand back a SceneObject pointer, while the scale forms return
 * nothing.
 */
#pragma once
#include "Engine/Core/Vector3.h"
#include "Runtime/Extend/ObjArg.h"

namespace Kelvo {

// Local placement setters; the position forms return the scene object.
class ExtVantleTransLocal {
public:
    static Engine::SceneObject* SetLocalPos(ObjArg obj, Engine::Vector3 pos);
    static Engine::SceneObject* SetLocalPos(ObjArg obj, float x, float y);
    static Engine::SceneObject* SetLocalPos(ObjArg obj, float x, float y, float z);
    static Engine::SceneObject* SetLocalPosX(ObjArg obj, float x);
    static Engine::SceneObject* SetLocalPosY(ObjArg obj, float y);
    static Engine::SceneObject* SetLocalPosZ(ObjArg obj, float z);
    static Engine::SceneObject* AddLocalPos(ObjArg obj, Engine::Vector3 delta);
    static Engine::SceneObject* AddLocalPos(ObjArg obj, float x, float y, float z);
    static void SetScale(ObjArg ui, float sxy);
    static void SetScale(ObjArg ui, float sx, float sy);
    static void SetScaleX(ObjArg ui, float sx);
    static void SetScaleY(ObjArg ui, float sy);
    // Rotation about z in degrees.
    static Engine::SceneObject* SetLocalRot(ObjArg ui, float rotate);
};

} // namespace Kelvo
