#pragma once
// Swap puzzles that cut their own pieces from pictures:
//
// hom::HOMMinigameAutoPicSwap ("autopicswap"): each round picks a picture of
// the item list (its "Item" names the image) and cuts it into "Width" x
// "Height" pieces, new room items showing their part of the image, framed
// by four border strips when "Border" is above 0. An entry whose CustomData
// is "base" marks with its room item where the pictures go. "Rounds" rounds,
// one picture each; a round's pieces leave the room before the next is cut.
//
// hom::HOMMinigameMultiPicSwap ("multipicswap"): a different picture at each
// base marker; pieces trade places inside one picture, or across pictures
// of one size with "AllowXSwap".
//
// hom::HOMMinigameMultiPicGroupSwap ("multipicgroupswap"): pictures of one
// size, any piece trading with any other; a picture is whole when its pieces
// stand in order, upright, in any one picture's region.
//
// hom::HOMItemSwapPiece: the piece item, a UV sprite drawing its own
// rectangle of the image.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/swap/hom_minigame_swap.h"
#include "hom/play/item/hom_item_sprite.h"

namespace hom {

class HOMItemSwapPiece : public HOMItemUVSprite {
 public:
  explicit HOMItemSwapPiece(HOMRoom* owner) : HOMItemUVSprite(owner) {}
  // Answers as a sprite, so the room lists it among its sprites.
  std::string GetTypeName() const override { return "sprite"; }
  bool MatchesSpriteSet(const std::string& name) const override;
  void* FindSubImage(const std::string& name) override;
  // The rectangle of the image it shows (left, top, right, bottom in texture
  // units), kept whatever the image.
  void SetPieceRect(const math::Vec2& topLeft, const math::Vec2& bottomRight);

  math::Vec4 pieceRect{0.0f, 0.0f, 1.0f, 1.0f};
};

class HOMMinigameAutoPicSwap : public HOMMinigameSwapBase {
 public:
  // What a picture shows: its size on screen at scale 1 and its texture
  // rectangle; no image when it cannot be loaded.
  struct Picture {
    bool valid = false;
    math::Vec2 size{0.0f, 0.0f};
    math::Vec2 uv1{0.0f, 0.0f};
    math::Vec2 uv2{1.0f, 1.0f};
  };
  using PictureReader = Picture (*)(const std::string& name);
  // How pictures are measured; the tests may replace it.
  static PictureReader& ReadPicture();

  explicit HOMMinigameAutoPicSwap(HOMRoom* owner) : HOMMinigameSwapBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameAutoPicSwap(room); }

  // ---- the kind's own operations
  virtual bool HandleEntry(const ItemListEntry* entry, const std::string& head, const std::string& bracket);
  virtual void BuildPicture(const ItemListEntry* entry);
  virtual void SetupRound(int32_t r);
  virtual bool SelectPictures(std::vector<const ItemListEntry*>& candidates) {
    (void)candidates;
    return false;
  }

  void ReadOptions() override;
  void BuildPieces() override;
  bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) override {
    (void)a;
    (void)b;
    return true;
  }
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void Win() override;
  bool StartRound(int32_t next) override {
    (void)next;
    return false;
  }
  int32_t GetRound() override { return round + 1; }
  bool IsLastRound() override { return forced || round >= rounds - 1; }
  bool IsRoundInRange(int32_t min, int32_t max) override;
  // Takes this minigame's piece items (and every swap piece item of the room)
  // out of the room, then forgets the pieces.
  void ClearPieces() override;

  // Made by the cut of a picture: pieces and strips, in order.
  std::vector<HOMItem*> madeItems;
  int32_t width = 4;
  int32_t height = 4;
  float border = 0.0f;
  math::Vec2 basePosition{0.1f, 0.1f};
  int32_t baseLayer = 0;
  int32_t round = 0;
  int32_t rounds = 0;
  bool nextRoundPending = false;

 protected:
  // A swap piece item of the room; the piece rectangle set.
  HOMItemSwapPiece* MakePieceItem(const std::string& name, const std::string& image, const math::Vec2& position,
                                  const math::Vec2& size, int32_t layer, const math::Vec2& uv1, const math::Vec2& uv2);
};

class HOMMinigameMultiPicSwap : public HOMMinigameAutoPicSwap {
 public:
  struct PICTURE_BASE {
    math::Vec2 position{0.0f, 0.0f};
    int32_t layer = 0;
    int32_t firstPiece = -1;
    int32_t lastPiece = -1;
  };

  explicit HOMMinigameMultiPicSwap(HOMRoom* owner) : HOMMinigameAutoPicSwap(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameMultiPicSwap(room); }

  void ReadOptions() override;
  bool HandleEntry(const ItemListEntry* entry, const std::string& head, const std::string& bracket) override;
  void SetupRound(int32_t r) override;
  bool SelectPictures(std::vector<const ItemListEntry*>& candidates) override;
  bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) override;

  // The base whose region holds the slot, or -1.
  int32_t BaseOfSlot(int32_t slot) const;
  bool PicturesOfOneSize() const;

  std::vector<PICTURE_BASE> bases;
  bool allowXSwap = false;
};

class HOMMinigameMultiPicGroupSwap : public HOMMinigameMultiPicSwap {
 public:
  explicit HOMMinigameMultiPicGroupSwap(HOMRoom* owner) : HOMMinigameMultiPicSwap(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameMultiPicGroupSwap(room); }

  void ReadOptions() override;
  void SetupRound(int32_t r) override;
  bool IsBoardSolved() override;
  bool IsPieceCorrect(SWAP_PIECE* piece, int32_t index = -1) override;
  bool IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) override;
  void SwapPieces(const std::vector<SWAP_PIECE*>& list) override;
  void SwapTwo(SWAP_PIECE* a, SWAP_PIECE* b) override;
  void AutoSolve() override;

  bool IsPictureComplete(int32_t base) const;

  int32_t groupSize = -1;
  int32_t completeCount = -1;
};

}  // namespace hom
