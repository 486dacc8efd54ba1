#pragma once
// hom::HOMMinigameSwapBase: the base of the swap puzzles. Each piece is a
// room item that belongs in one slot (its home, its index in the piece
// list); the scramble hands the slots round, and the player exchanges
// pieces (by two clicks, or by dragging one onto another) and, with
// "EnableRotate", turns them in fixed steps until every piece is home and
// upright. The entry that made a piece, its slot angle and its place move
// with the slot. A kind supplies BuildPieces and PiecesMatch and may replace
// the other operations (the family's own virtual operations below).
//
// Right and wrong are signalled a frame later, when the piece's item is no
// longer busy; a solved board wins, hides its pieces and plays the end
// effect. Hints point at (or click) a wrong piece and the piece in its home;
// the holder's solve plays the exchanges one after the other. The kinds
// "pictureswap" and "partswap" keep their board in the minigame saves.
//
// hom::HOMMinigamePictureSwap ("pictureswap"): the plain kind, a picture cut
// into the pieces of the item list; any two pieces trade places, and a
// piece may show its own picture once right ("CustomCorrectSprite", with
// "CorrectAfterComplete" only once the puzzle is done).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {

struct WaypointInfo;
class HOMItemManipulator;

class HOMMinigameSwapBase : public HOMMinigameBase, public HOMSwapSaveTarget {
 public:
  // The seconds a dragged piece takes to ease onto its grab offset.
  static constexpr float kGrabEaseSeconds = 0.15f;
  static constexpr int32_t kPointerSlots = 11;
  // The room item of the rotate handle.
  static constexpr const char* kRotatorName = "__MINIGAME_ROTATOR_ITEM_";
  // Click answers.
  static constexpr int32_t kNotHandled = 0;
  static constexpr int32_t kHandled = 1;
  static constexpr int32_t kBlocked = 3;

  struct SWAP_PIECE {
    virtual ~SWAP_PIECE() = default;
    HOMItem* item = nullptr;
    const ItemListEntry* entry = nullptr;
    WaypointInfo* waypoint = nullptr;
    float slotAngle = 0.0f;
    int32_t rotation = 0;
    int32_t startRotation = 0;
    int32_t currentSlot = 0;
    int32_t startOccupant = 0;
    bool correctPending = false;
    bool wrongPending = false;
  };
  struct SWAP_TARGET {
    SWAP_PIECE* piece = nullptr;
    std::string name;
  };

  explicit HOMMinigameSwapBase(HOMRoom* owner);
  ~HOMMinigameSwapBase() override;

  // ---- the family's own operations
  virtual bool IsBoardSolved();
  virtual void AutoSolve();
  virtual void BuildPieces() = 0;
  virtual bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) = 0;
  virtual bool CanSwap(SWAP_PIECE* a, SWAP_PIECE* b) { return PiecesMatch(a, b); }
  virtual bool MovesItemsOnSwap() { return true; }
  virtual bool SwapsWaypoints() { return false; }
  virtual bool CanRotate() { return true; }
  virtual bool IsPieceMovable(SWAP_PIECE* piece);
  virtual void AddPiece(const std::string& name, const ItemListEntry* entry);
  // AddPiece for an item already found.
  void AddPieceForItem(HOMItem* item, const ItemListEntry* entry);
  virtual void OnPieceAdded(SWAP_PIECE* piece) { (void)piece; }
  virtual void ApplyPieceVisual(SWAP_PIECE* piece);
  virtual void Scramble();
  virtual void ScrambleBySwapSets();
  virtual void ScrambleRandom();
  virtual void SwapPieces(const std::vector<SWAP_PIECE*>& list);
  virtual void SwapTwo(SWAP_PIECE* a, SWAP_PIECE* b) { SwapPieces({a, b}); }
  virtual void RotatePiece(SWAP_PIECE* piece);
  // slot -1: the piece's own index.
  virtual bool IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex);
  // index -1: looked up.
  virtual bool IsPieceCorrect(SWAP_PIECE* piece, int32_t index = -1);
  virtual void RefreshAll() {}
  virtual void OnPieceMove(SWAP_PIECE* piece, math::Vec2& target, bool byExchange) {
    (void)piece;
    (void)target;
    (void)byExchange;
  }
  virtual math::Vec2 GetDragOffset();
  virtual bool CanPick(SWAP_PIECE* piece) { return IsPieceMovable(piece); }
  virtual bool HintsByClicks() { return !dragItems; }
  virtual SWAP_PIECE* NewPiece() { return new SWAP_PIECE(); }
  virtual void OnDropPiece(SWAP_PIECE* piece);
  virtual void UpdateHover();

  // ---- the base's operations
  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  void TickPaused(float dt) override;
  bool CheckFinished() override;
  void UpdateUI() override;
  void Solve() override;
  void Reset(bool flag) override;
  void RenderBack(const math::Vec2& origin, float value) override;
  void RenderMain(const math::Vec2& origin, float value) override;
  void RenderTop(const math::Vec2& origin, float value) override;
  void StartEndEffect(bool flag) override;
  int32_t OnItemClick(HOMGameItem* item) override;
  int32_t OnItemAltClick(int32_t pointer, HOMGameItem* item) override;
  int32_t OnItemRelease(HOMGameItem* item) override;
  int32_t GiveHint(int32_t kind) override;
  bool RequestLeave() override;
  void SignalCorrect(HOMItem* item, bool sound) override;
  void OnItemWrong(HOMItem* item) override;
  void ClampAllItems() override;
  bool IsBusy() override;
  bool IsItemBusy(HOMItem* item, int32_t option) override;
  bool CanReset() override;
  bool IsResetEnabled() override { return enableReset; }
  bool AllowsLeave() override { return !autoSolving; }
  bool GetItemState(HOMItem* item, int32_t& flags) override;
  bool LoadState(const MinigameInfo* record) override;

  // ---- HOMSwapSaveTarget
  int32_t NodeCount() const override;
  std::vector<HOMSwapSaveTarget::Piece>& Pieces() override;
  void ClearPieces() override;
  bool HasWaypoint(int32_t uid) const override;
  void ApplyPieceVisual(HOMSwapSaveTarget::Piece& piece) override;

  // ---- helpers
  int32_t IndexOfPiece(const SWAP_PIECE* piece) const;
  SWAP_PIECE* FindPieceByName(const std::string& name) const;
  SWAP_PIECE* FindPiece(const HOMItem* item) const;
  void SwapAndNotify(SWAP_PIECE* a, SWAP_PIECE* b);
  void NotifySwapStart(const std::vector<SWAP_PIECE*>& list);
  bool RotationOn() const { return rotateSteps >= 2; }
  float StepAngle() const { return rotateSteps >= 2 ? 360.0f / static_cast<float>(rotateSteps) : 0.0f; }
  // May be touched: not right under "LockCorrect", and movable.
  bool IsTouchable(SWAP_PIECE* piece);
  // The drag-session filter: a movable piece whose item is not busy.
  static bool CanDragItem(HOMItem* item, HOMMinigameBase* minigame);
  // The rotate handle's callback: a click on it turns the piece it sits on.
  static void OnRotatorUsed(HOMItemManipulator* handle, int32_t flag, intptr_t self);
  // The pointer is on the handle over the item.
  bool OverRotator(const HOMItem* item);
  // A pointer that may hover: the mouse, or a finger while it is down.
  static bool PointerPresent(int32_t pointer);
  // What the minigame's drag session answers this frame; the tests may
  // replace it.
  using SessionPoll = int32_t (*)(HOMMinigameSwapBase* minigame, math::Vec2& position, HOMItem*& item);
  static SessionPoll& Poll();
  // A random index below count from the C library's generator.
  static int32_t RandomIndex(size_t count);
  void ForgetSelection();
  // A parameter of the entry's "Params", read as text.
  static std::string EntryParam(const ItemListEntry* entry, const std::string& key);

  std::vector<std::unique_ptr<SWAP_PIECE>> pieces;
  std::vector<SWAP_TARGET> swapSets;
  SWAP_PIECE* selected = nullptr;
  SWAP_PIECE* hover = nullptr;
  SWAP_PIECE* lastDeselected = nullptr;
  SWAP_PIECE* pointerHover[kPointerSlots] = {};
  bool scrambling = false;
  bool resetting = false;
  bool autoSolving = false;
  // Drag state.
  int32_t dragSession = 0;
  bool dragging = false;
  float dragTimer = 0.0f;
  math::Vec2 pressPosition;
  math::Vec2 grabOffset;
  math::Vec2 startPosition;
  int32_t savedLayer = 0;
  int32_t dragLayer = 0;
  bool dropByClick = false;
  bool drawnOnTop = false;
  // The rotate handle shown on the selected piece; null unless asked for.
  HOMItemManipulator* rotator = nullptr;
  // Options.
  int32_t rotateSteps = 0;
  bool darkenIncorrect = false;
  bool lockCorrect = false;
  int32_t alignment = -1;
  bool useLayoutRotate = false;
  bool disableToggle = false;
  bool enableFX = false;
  bool dragItems = false;
  bool dragTopmost = false;
  bool enableOnWrong = false;
  bool enableReset = false;
  bool sticky = false;
  float fadeSticky = -1.0f;
  // "UseRotator": turns go through a handle on the selected piece instead
  // of a second click (the policy object's default).
  bool useRotator = false;

 private:
  void SignalPass();
  void TickDrag(float dt);
  void DrawStickyAtCursor(const math::Vec2& origin, float value);
  void SetFreshPieces();
  void CreateRotator();
  void RemoveRotator();
  void TickRotator();

  std::vector<HOMSwapSaveTarget::Piece> savedPieces_;
  bool restoring_ = false;
};

class HOMMinigamePictureSwap : public HOMMinigameSwapBase {
 public:
  explicit HOMMinigamePictureSwap(HOMRoom* owner) : HOMMinigameSwapBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigamePictureSwap(room); }

  void SetInfo(const MinigameInfo* record) override;
  void BuildPieces() override;
  bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) override {
    (void)a;
    (void)b;
    return true;
  }
  void ApplyPieceVisual(SWAP_PIECE* piece) override;
  using HOMMinigameSwapBase::ApplyPieceVisual;
  void RefreshAll() override;
  // True when the kind took the entry itself and no piece is made for it.
  virtual bool HandleEntry(const ItemListEntry* entry) {
    (void)entry;
    return false;
  }

  bool customCorrectSprite = false;
  bool correctAfterComplete = false;
};

}  // namespace hom
