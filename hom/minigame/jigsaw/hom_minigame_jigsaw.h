#pragma once
// hom::HOMMinigameJigsaw ("jigsaw"): pieces are items of the minigame's
// room, each belonging where the scene places it (its home) and, with
// "RotateAngles", at rotation 0. At the start the pieces are scattered over
// the layout's waypoints (of the "ShuffleWaypoints" type) and turned; the
// player drags them home, a press and release without a drag turns a piece
// a step back, and the minigame is solved when every piece but the decoys
// (CustomData "decoy") is home. Each frame every pointer slot asks the
// minigame's drag session what its pointer does; a drop is judged at once,
// its right or wrong report waits until the piece's item is idle. A wrong
// drop may return the piece to where it lay ("EnableDragReturn") or be
// caught by a snap waypoint ("SnapWaypoints").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {

struct WaypointInfo;

class HOMMinigameJigsaw : public HOMMinigameBase {
 public:
  static constexpr int32_t kPointerSlots = 11;
  // The seconds a picked piece takes to ease onto its grab offset.
  static constexpr float kGrabEaseSeconds = 0.15f;

  struct JIGSAW_PIECE {
    virtual ~JIGSAW_PIECE() = default;
    HOMItem* item = nullptr;
    const ItemListEntry* entry = nullptr;
    std::string tag;
    std::string tagValue;
    math::Vec2 startPos;
    math::Vec2 homePos;
    int32_t targetRotation = 0;
    int32_t rotation = 0;
    int32_t initialRotation = 0;
    int32_t layer = 0;
    bool placed = false;
    bool decoy = false;
    bool correctPending = false;
    bool wrongPending = false;
    bool labelDone = false;
    bool rotateReleased = false;
  };
  struct JIGSAW_POINTER {
    bool drawnOnTop = false;
    JIGSAW_PIECE* held = nullptr;
    JIGSAW_PIECE* hovered = nullptr;
    math::Vec2 reserved;
    math::Vec2 grabOffset;
    math::Vec2 returnPos;
    int32_t reservedValue = 0;
    bool dragging = false;
    float dragTime = 0.0f;
  };
  // The piece layers (SetPieceLayer).
  enum LayerKind : int32_t { kLoose = 0, kPlaced = 1, kHeld = 2 };

  explicit HOMMinigameJigsaw(HOMRoom* owner);
  ~HOMMinigameJigsaw() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameJigsaw(room); }

  bool HasStoredState() override;
  bool CanReset() override;
  bool IsResetEnabled() override { return enableReset; }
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
  void RenderTop(const math::Vec2& origin, float value) override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  void Win() override;
  int32_t GiveHint(int32_t kind) override;
  bool RequestLeave() override;
  void OnAutomatorDone() override;
  void SignalCorrect(HOMItem* item, bool sound) override;
  bool GetItemState(HOMItem* item, int32_t& flags) override;

  // ---- the family's own operations
  virtual void TickPointer(float dt, int32_t pointer);
  virtual bool IsNearTarget(HOMItem* item, const math::Vec2& target);
  virtual void GetSnapTolerance(float& x, float& y);
  virtual bool CanPickPiece(JIGSAW_PIECE* piece);
  virtual bool IsPieceHintable(JIGSAW_PIECE* piece);
  virtual bool IsPieceCorrect(JIGSAW_PIECE* piece);
  virtual void PlacePiece(JIGSAW_PIECE* piece, bool instant);
  virtual void SetPieceLayer(JIGSAW_PIECE* piece, int32_t kind);
  virtual math::Vec2 GetGrabOffset(int32_t pointer);
  virtual void ReadCustomData();
  virtual void Shuffle();
  virtual void RefreshPieces(bool withEffects);
  virtual JIGSAW_PIECE* NewPiece() { return new JIGSAW_PIECE(); }
  virtual void IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value);
  virtual void ApplyPieceVisual(JIGSAW_PIECE* piece);
  virtual void DropPiece(JIGSAW_PIECE* piece, int32_t pointer);
  virtual void RotatePiece(JIGSAW_PIECE* piece, const math::Vec2& pivot, int32_t direction);
  virtual bool SnapToWaypoint(JIGSAW_PIECE* piece);
  virtual bool IsOverWaypoint(JIGSAW_PIECE* piece, const WaypointInfo* waypoint, math::Vec2& offset);
  virtual bool IsItemSkipped(HOMItem* item, const ItemListEntry* entry) {
    (void)item;
    (void)entry;
    return false;
  }
  virtual void OnMissingItem(const ItemListEntry* entry) { (void)entry; }
  virtual void OnPieceAdded(JIGSAW_PIECE* piece) { (void)piece; }
  virtual bool UsesEndEffect() { return true; }
  virtual bool AnimatesSolve() { return true; }
  virtual bool SnapsToHome() { return true; }
  virtual bool LocksPlacedPieces() { return true; }
  // Whether Start hands every visible piece to the item animation as it
  // enters play; kinds that add or show their pieces themselves (a tray
  // dealt one by one, tabs that open) answer false.
  virtual bool AddsPiecesOnStart() { return true; }
  virtual void SortRoomItems();

  bool IsHoldingPiece() const;
  void SetHeldPiece(JIGSAW_PIECE* piece, int32_t pointer);
  int32_t SnapRotationIndex(JIGSAW_PIECE* piece);
  void RemovePiece(JIGSAW_PIECE* piece);
  JIGSAW_PIECE* FindPiece(const HOMItem* item) const;

  // What a pointer slot's drag session answers this frame (the drag
  // session registry's answer, where and which item); the tests replace it.
  using PointerPoll = int32_t (*)(HOMMinigameJigsaw* minigame, int32_t pointer, math::Vec2& position, HOMItem*& item);
  static PointerPoll& Poll();

  std::vector<std::unique_ptr<JIGSAW_PIECE>> pieces;
  std::vector<WaypointInfo*> snapWaypoints;
  JIGSAW_PIECE* hintPiece = nullptr;
  int32_t pointerCount = 1;
  JIGSAW_POINTER pointers[kPointerSlots];
  int32_t maxLayer = 0;
  int32_t minLayer = 0;
  int32_t dragSession = 0;
  int32_t rotateAngles = -1;
  int32_t shuffleWaypointType = -1;
  int32_t snapWaypointType = -1;
  float snapSensitivity = 1.0f;
  bool darkenIncorrect = false;
  bool customCorrectSprite = false;
  bool alwaysReshuffle = false;
  bool sortOnTop = false;
  bool enableDragReturn = false;
  bool constrainDragReturn = false;
  bool enableFX = false;
  bool dragTopmost = false;
  bool initialPlacementEnabled = false;
  bool enableReset = false;
  bool dragClick = false;

 private:
  void PickUp(JIGSAW_PIECE* piece, int32_t pointer);
  void ClearPointerPieces();
};

}  // namespace hom
