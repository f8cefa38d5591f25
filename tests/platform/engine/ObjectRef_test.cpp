/*
 * Checks that handles to objects and components turn null as soon as Destroy is called on their
 * target or on an object above it, before the later frames that free the memory, while a handle to
 * a surviving object goes on working.
 */
#include "platform/engine/ObjectRef.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

class Marker : public Behaviour {};

TEST(ObjectRefTest, GoesNullTheMomentItsTargetIsDestroyed) {
    Engine engine;
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* child = engine.CreateGameObject("child", parent->transform());
    Marker* marker = child->AddComponent<Marker>();
    GameObject* survivor = engine.CreateGameObject("survivor");
    Marker* lone = survivor->AddComponent<Marker>();

    ObjectRef<GameObject> parentRef = parent;
    ObjectRef<GameObject> childRef = child;
    ObjectRef<Marker> markerRef = marker;
    ObjectRef<GameObject> survivorRef = survivor;
    ObjectRef<Marker> loneRef = lone;
    // A handle typed to the base class must lose the same component as loneRef does.
    ObjectRef<Behaviour> loneAsBase = static_cast<Behaviour*>(lone);

    engine.Tick(0.02f);
    EXPECT_EQ(childRef.Get(), child);
    EXPECT_EQ(markerRef->gameObject(), child);

    // The first call takes the child and its marker along with the parent; the second removes one
    // component and leaves its object alive.
    engine.Destroy(parent);
    engine.Destroy(lone);
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(markerRef.Get(), nullptr);
    EXPECT_EQ(loneRef.Get(), nullptr);
    EXPECT_FALSE(loneAsBase);
    EXPECT_EQ(survivorRef.Get(), survivor);

    engine.RunFrames(2, 0.02f);  // the memory is gone now; the handles still answer
    EXPECT_EQ(markerRef.Get(), nullptr);
    EXPECT_TRUE(survivorRef);
}

TEST(ObjectRefTest, EmptyHandlesAreNull) {
    EXPECT_EQ(ObjectRef<GameObject>().Get(), nullptr);
    EXPECT_EQ(ObjectRef<Marker>(nullptr).Get(), nullptr);
}

}  // namespace
}  // namespace Zandrel
