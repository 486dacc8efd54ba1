#pragma once
// The sticker-book minigame (kind "pz_stickerbook"): stickers dragged out
// of a strip of thumbnails onto a page. Only what its interface asks is
// declared here so far.

#include <string>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"

namespace pz2 {

class PZ2MinigameStickerbook : public hom::HOMMinigameBase {
 public:
  static constexpr const char* kKind = "pz_stickerbook";
  static constexpr const char* kUIKind = "ui_stickerbook";
  using HOMMinigameBase::HOMMinigameBase;
  // The book always shows its strip of stickers.
  std::string GetForcedUIType() override { return kUIKind; }
  // A sticker of the strip, dragged out at the pointer's position: the
  // minigame makes a copy of it for the player to drag on.
  virtual void DragFromBook(const std::string& name, const math::Vec2& at) {
    (void)name;
    (void)at;
  }
};

}  // namespace pz2
