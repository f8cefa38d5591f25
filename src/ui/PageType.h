#pragma once

namespace Zandrel {

// The kind of item a shop cell shows.
enum class PageType {
    Player = 1,
    Bag = 2,
    Hat = 3,
    Weapon = 4,
};

}  // namespace Zandrel
