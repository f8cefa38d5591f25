#pragma once

#include "data/DRShopItem.h"

namespace Zandrel {

// A weapon in the shop.
class DRShopWeapon final : public DRShopItem {};

}  // namespace Zandrel
