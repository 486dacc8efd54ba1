#pragma once
// The sample game's showcase panel ("ui/showcase.ui") beside the main
// menu: the intro clip in a movie widget and the achievement badges in a
// cover-flow row. It is one of the main menu's panels, shown and hidden with
// the menu and on no other screen.

namespace ui {
class UIWidget;
}

namespace pz2 {

// The badges the cover-flow row shows, the last one in front.
constexpr const char* kShowcaseCovers[] = {"ui_img/ach_first.png", "ui_img/ach_collector.png",
                                           "ui_img/ach_night_owl.png", "ui_img/ach_collector_2.png",
                                           "ui_img/ach_secret.png"};

// Loads the panel (once) and fills its cover-flow row; null when the file
// is missing.
ui::UIWidget* LoadShowcasePanel();

}  // namespace pz2
