#pragma once
// Writes the particle files of the cursor's trails and of the found item's
// edge sparkle below the data folder (see cursor_fx.cpp).

#include <filesystem>

namespace animgen {

bool WriteCursorEffects(const std::filesystem::path& data);

}  // namespace animgen
