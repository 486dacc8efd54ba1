/*
 * Tracks the current interface through object lifetime, without owning it.
 */
#include "hom/core/hom_game_ui.h"

namespace hom {

namespace {
HOMGameUI* gCurrent = nullptr;
}

HOMGameUI::HOMGameUI() { gCurrent = this; }

HOMGameUI::~HOMGameUI() { gCurrent = nullptr; }

HOMGameUI* HOMGameUI::Instance() { return gCurrent; }

}  // namespace hom
