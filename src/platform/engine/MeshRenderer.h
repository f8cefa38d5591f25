#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialPropertyBlock.h"

namespace Zandrel {

// The built-in shapes a front end knows how to draw. Ribbon is the flat strip laid along a
// track's spline; Cone points up; Coil is a spring's wire wound upwards.
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Ribbon, Cone, Coil };

// Render data of one object: which shape, drawn with which material and which overrides of
// it. The headless front end never reads it.
class MeshRenderer : public Behaviour {
public:
    // The material float that makes a surface glow: 0 is lit by the scene, 1 shows its colour
    // whatever the light.
    static constexpr const char* EmissionProperty = "_Emission";

    MeshKind Kind = MeshKind::Box;
    Zandrel::Material Material;
    bool CastShadows = true;

    // The copy has its own material and property block, equal to these.
    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<MeshRenderer>(*this);
    }

    // Copies the block: later changes to the caller's block need another call.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_propertyBlock = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return m_propertyBlock; }

private:
    MaterialPropertyBlock m_propertyBlock;
};

}  // namespace Zandrel
