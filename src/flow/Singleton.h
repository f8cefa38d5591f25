#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

// A behaviour that exists once, on an object named after its class (T::TypeName), found in
// the loaded scenes or created to survive scene unloads.
template <typename T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        if (T* cached = Cached().Get()) {
            return cached;
        }
        Engine& engine = *Engine::Current();
        GameObject* object = engine.FindActiveObject(T::TypeName);
        if (!object) {
            object = engine.CreateGameObject(T::TypeName);
            engine.DontDestroyOnLoad(object);
        }
        T* instance = object->GetComponent<T>();
        Cached() = instance ? instance : object->AddComponent<T>();
        return Cached().Get();
    }

private:
    static ObjectRef<T>& Cached() {
        static ObjectRef<T> cached;
        return cached;
    }
};

}  // namespace Zandrel
