#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zandrel {

// Unpacks zlib-wrapped deflate data, the compression inside PNG pictures.
class Inflate {
public:
    // Fills out, whose size is what the data must unpack to exactly; false, with the reason,
    // when the data is broken, ends early, holds more than that or fails its checksum.
    static bool Zlib(std::string_view compressed, std::vector<uint8_t>& out, std::string& error);
};

}  // namespace Zandrel
