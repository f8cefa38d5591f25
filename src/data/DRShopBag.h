#pragma once

#include "data/DRShopItem.h"

namespace Zandrel {

// A bag in the shop (not loaded by the game).
class DRShopBag final : public DRShopItem {};

}  // namespace Zandrel
