#pragma once

#include <filesystem>
#include <string>

#include "app/render/Framebuffer.h"

namespace Zandrel {

// Writes the picture as an 8-bit RGBA PNG. False, with a message naming the file, when it
// cannot be written.
bool WritePng(const Framebuffer& frame, const std::filesystem::path& file, std::string& error);

}  // namespace Zandrel
