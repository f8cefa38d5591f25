#include "flow/Constant.h"

#include "platform/engine/Layers.h"

namespace Zandrel::Constant {

// Looked up once, the first time each is asked for.
int Layer::DefaultLayerId() {
    static const int id = Layers::NameToLayer(DefaultLayerName);
    return id;
}

int Layer::UILayerId() {
    static const int id = Layers::NameToLayer(UILayerName);
    return id;
}

int Layer::TargetableObjectLayerId() {
    static const int id = Layers::NameToLayer(TargetableObjectLayerName);
    return id;
}

int Layer::BoundaryLayerId() {
    static const int id = Layers::NameToLayer(BoundaryLayerName);
    return id;
}

}  // namespace Zandrel::Constant
