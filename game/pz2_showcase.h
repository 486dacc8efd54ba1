#pragma once
// The sample game's showcase panel ("ui/showcase.ui") beside the loading
// frame: a scroll list filled with the names of the game's items, and the
// intro clip in a movie widget.

namespace ui {
class UIWidget;
}

namespace pz2 {

// The item names the list shows.
constexpr const char* kShowcaseItems[] = {"Lantern", "Compass", "Old key", "Feather", "Pocket watch",
                                          "Map",     "Candle",  "Coin",    "Shell",   "Spyglass"};

// Loads the panel (once) and fills its list; null when the file is missing.
ui::UIWidget* LoadShowcasePanel();

}  // namespace pz2
