#pragma once
// The sticker-book minigame (kind "pz_stickerbook"): a page the player
// decorates. The book's strip (ui/stickerbook.ui) lists the stickers of the
// item list; dragging one out of the strip makes a copy of it in the room,
// dropped anywhere on the page. A placed sticker can be picked up and moved
// again; one dropped with its centre off the page, or back onto the strip,
// is thrown away. The page is never solved: the player leaves it with the
// minigame's usual buttons.
//
// The stickers are the jigsaw family's pieces, so dragging, dropping and
// drawing are the family's. Each copy is a room item of its own, named after
// its sticker with "_sp_unique_id_" and a number, and keeps its place, layer
// and state in the item save data like any other room item; when the page
// opens again (also after a restart) the copies the save data still holds
// are made once more, and new numbers continue above the highest one found
// so that no two copies ever share a name.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"

namespace pz2 {

class PZ2MinigameStickerBookUI;

class PZ2MinigameStickerbook : public hom::HOMMinigameJigsaw {
 public:
  static constexpr const char* kKind = "pz_stickerbook";
  static constexpr const char* kUIKind = "ui_stickerbook";
  static constexpr const char* kCloneTag = "_sp_unique_id_";
  // The four sounds of the book.
  static constexpr const char* kSoundDragFrom = "sticker_drag_from";
  static constexpr const char* kSoundPickUp = "sticker_pick_up";
  static constexpr const char* kSoundRelease = "sticker_release";
  static constexpr const char* kSoundDelete = "sticker_delete_item";

  explicit PZ2MinigameStickerbook(hom::HOMRoom* owner);
  ~PZ2MinigameStickerbook() override;
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameStickerbook(room); }

  // The book always shows its strip of stickers.
  std::string GetForcedUIType() override { return kUIKind; }
  void SetInfo(const hom::MinigameInfo* record) override;
  void Start() override;
  // The jigsaw's stop frees the pieces the book and the hand point at.
  void Stop() override;
  void Tick(float dt) override;
  // Play never finishes the page; the developer's skip does, where the
  // jigsaw's solve would fly the book's hidden stickers to no place and
  // leave the page open for ever.
  bool CheckFinished() override { return over && HOMMinigameJigsaw::CheckFinished(); }
  void Solve() override;
  // Stickers go where they are dropped: the page never pushes them in.
  bool ClampItemToArea(hom::HOMItem* item) override {
    (void)item;
    return false;
  }
  bool CanPickPiece(JIGSAW_PIECE* piece) override;
  bool IsPieceCorrect(JIGSAW_PIECE* piece) override {
    (void)piece;
    return false;
  }
  // A held sticker stays under the pointer where it was taken.
  math::Vec2 GetGrabOffset(int32_t pointer) override {
    (void)pointer;
    return math::Vec2(0.0f, 0.0f);
  }
  // Stickers keep the places they were given.
  void Shuffle() override {}
  void DropPiece(JIGSAW_PIECE* piece, int32_t pointer) override;

  // A sticker of the strip, dragged out at the pointer's position (screen
  // fractions): the minigame makes a copy of it there for the player to
  // drag on.
  virtual void DragFromBook(const std::string& name, const math::Vec2& at);

  // A sticker of the book made from the sprite or picture of that name;
  // null (with a warning) when there is none.
  JIGSAW_PIECE* AddStickerByImage(const std::string& name);
  // A new piece with a new room item; position and size in fractions of
  // the screen.
  JIGSAW_PIECE* AddSticker(const std::string& name, const math::Vec2& position, const math::Vec2& size,
                           const std::string& image);
  JIGSAW_PIECE* CloneSticker(JIGSAW_PIECE* piece);
  // The copy borrows its sticker's items-table record.
  static void TakeRecordOf(JIGSAW_PIECE* copy, const hom::HOMItem* sticker);
  // The sticker's next copy name; the number is process-wide.
  static std::string NextCloneName(const std::string& sticker);
  static int32_t& CloneCounter();
  // The number after the copy tag of a copy's name, or -1.
  static int64_t CloneNumber(const std::string& name);
  // The copies the save data holds for this room, made again; new numbers
  // continue above the highest of them.
  void RestoreClones();
  // The item's centre as the book measures it.
  static math::Vec2 StickerCentre(hom::HOMItem* item);

  // The sounds go through here; the tests replace it.
  using SoundSink = void (*)(const std::string& name);
  static SoundSink& Sounds();

  PZ2MinigameStickerBookUI* BookUI() const;
  // The book's strip contains the pointer (the panel's answer; false
  // without a panel).
  virtual bool IsPointerOverBook(int32_t pointer);

  JIGSAW_PIECE* dragged = nullptr;
  std::vector<JIGSAW_PIECE*> catalogue;
  int32_t nextLayer = 0;
};

}  // namespace pz2
