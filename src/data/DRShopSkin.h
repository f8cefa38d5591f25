#pragma once

#include "data/DRShopItem.h"

namespace Zandrel {

// A character skin in the shop (not loaded by the game).
class DRShopSkin final : public DRShopItem {};

}  // namespace Zandrel
