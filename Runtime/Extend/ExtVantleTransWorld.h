/*
 * Declares static setters and offsets for the world position, taking an ObjArg so that an object,
 * a component or a Ref will do. The result allows chaining, and is nullptr when the argument holds
 * no object.
 */
#pragma once
#include "Engine/Core/Vector3.h"
#include "Runtime/Extend/ObjArg.h"

namespace Kelvo {

// World position setters; all return the scene object.
class ExtVantleTransWorld {
public:
    static Engine::SceneObject* SetWorldPos(ObjArg obj, float x, float y);
    static Engine::SceneObject* SetWorldPos(ObjArg obj, float x, float y, float z);
    static Engine::SceneObject* SetWorldPosX(ObjArg obj, float x);
    static Engine::SceneObject* SetWorldPosY(ObjArg obj, float y);
    static Engine::SceneObject* SetWorldPosZ(ObjArg obj, float z);
    static Engine::SceneObject* AddWorldPos(ObjArg obj, Engine::Vector3 delta);
    static Engine::SceneObject* AddWorldPos(ObjArg obj, float x, float y, float z);
};

} // namespace Kelvo
