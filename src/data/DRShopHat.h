#pragma once

#include "data/DRShopItem.h"

namespace Zandrel {

// A hat in the shop.
class DRShopHat final : public DRShopItem {};

}  // namespace Zandrel
