#pragma once

#include <filesystem>

namespace Zandrel::TestSupport {

// The game's content as the source tree ships it.
inline const std::filesystem::path ShippedGameMain =
    std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets/GameMain";

}  // namespace Zandrel::TestSupport
