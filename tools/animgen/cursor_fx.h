#pragma once
// Writes the particle files of the cursor's trails, of the found item's
// edge sparkle and of the skip button's ready outline below the data folder
// (see cursor_fx.cpp).

#include <filesystem>

namespace animgen {

bool WriteCursorEffects(const std::filesystem::path& data);
// effects/fx_hint.p2d: sparks that only spawn when told to; a minigame's
// skip button, once its countdown has run out, spawns them along its edges.
bool WriteSkipHint(const std::filesystem::path& data);
// effects/sketch_trace_draw*.p2d: the sketchbook's pencil dust while drawing,
// and the bursts of a right and a wrong figure and of a hint.
bool WriteSketchTraceEffects(const std::filesystem::path& data);

}  // namespace animgen
