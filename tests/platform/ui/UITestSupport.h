#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace Zandrel::TestSupport {

// A canvas of the reference size, so one canvas unit is one screen pixel.
inline UICanvas& MakeCanvas(Engine& engine, Vector2 screen = {720, 1280}) {
    GameObject* root = engine.CreateGameObject("Canvas");
    root->AddComponent<UIRect>();
    UICanvas* canvas = root->AddComponent<UICanvas>();
    canvas->ReferenceResolution = screen;
    canvas->Rebuild(screen);
    return *canvas;
}

// An element of that size with both anchors at the parent's centre, its centre moved by at.
inline GameObject& AddElement(Engine& engine, GameObject& parent, const std::string& name,
                              Vector2 size, Vector2 at = {}) {
    GameObject* object = engine.CreateGameObject(name, parent.transform());
    UIRect* rect = object->AddComponent<UIRect>();
    rect->SizeDelta = size;
    object->transform()->SetLocalPosition({at.x, at.y, 0});
    return *object;
}

inline UIImage& AddImage(GameObject& object, Color color = Color::White()) {
    UIImage* image = object.AddComponent<UIImage>();
    image->Color = color;
    return *image;
}

}  // namespace Zandrel::TestSupport
