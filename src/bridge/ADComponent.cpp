/*
 * Creates the helper here, so the header needs only ADHelperBase.
 */
#include "bridge/ADComponent.h"

#include "bridge/PexaADHelper.h"

namespace Zandrel {

ADComponent::ADComponent() : helper(std::make_unique<PexaADHelper>()) {}

}  // namespace Zandrel
