#pragma once
// hom::HOMMinigameTangram: the "tangram" kind. Pieces lie scattered and
// turned over the waypoints of the minigame's layout; the player drags them
// onto the target figure and clicks them to turn them one step. A dropped
// piece snaps onto the figure when all its elements fit; the game is won
// when every figure element is covered by exactly one piece element. The
// definitions come from "infos/tangram.lua" and the figures from
// "tangram/<File>.lua" ("<File>_002.lua" and on for later rounds), read as
// data. Every start scrambles the pieces anew: the kind keeps no state.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/data/design_table.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_item_anim.h"

namespace background {
class BGScene;
}

namespace hom {

class TngGrid;
class TngPiece;
class TngLayout;
class TngElementSet;
class TngElementBase;
struct TNG_ELEMENT;

struct TangramInfo {
  std::string Name;
  std::string File;
  std::string BGScene;
  int32_t Layer = -1;
  std::string OverlayImageSet;
  std::string ColorImageSet;
};

class TangramData : public DesignTable<TangramInfo> {
 public:
  static TangramData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  TangramData();
};

class HOMMinigameTangram : public HOMMinigameBase {
 public:
  explicit HOMMinigameTangram(HOMRoom* owner);
  ~HOMMinigameTangram() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameTangram(room); }

  // ---- the kind's operations
  virtual void ClearPieces(bool deleteLayout);
  virtual bool IsFigureFilled();
  virtual void OnPieceMoveDone(TngPiece* piece);
  virtual void OnPieceTurnDone(TngPiece* piece);
  // The item animation's events: a move ended, a turn ended.
  static constexpr const char* kMoveDoneEvent = "0";
  static constexpr const char* kTurnDoneEvent = "1";

  // ---- the base's
  bool Save(const std::string& path) override;
  bool Load(const std::string& path) override;
  bool Clear() override;
  void SetInfo(const MinigameInfo* record) override;
  void Start() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void UpdateUI() override;
  void Solve() override;
  void RenderBack(const math::Vec2& origin, float value) override;
  void RenderMain(const math::Vec2& origin, float value) override;
  int32_t OnItemClick(HOMGameItem* item) override;
  int32_t GiveHint(int32_t kind) override;
  void NotifyWon() override;
  void ClampAllItems() override;
  bool HasEditor() override { return true; }
  // The piece editor, made by the developer tools: the level's file read
  // again for it, the figure shown over the grid's lattice.
  void OpenEditor(bool open) override;
  // Leaving editor mode closes the minigame: play never resumes on an
  // edited board.
  void OnEditorClosed() override;

  // ---- the tangram editors' operations
  // The developer picks a grid file ("tangram"); the board is cleared and
  // the grid loaded from it. False for a cancelled pick or a grid that does
  // not load.
  bool SelectGridFile();
  void CollectSelectedCells(std::vector<TNG_ELEMENT*>& out) const;
  void DeselectAllCells();
  void ClearGrid();
  void SelectCellsAt(const math::Vec2& point, bool exclusive);
  // The set becomes the selection; null steps layout, first piece, ...,
  // last piece, layout.
  void CycleEditorSelection(TngElementSet* set);
  void RemoveElements(const std::vector<TNG_ELEMENT*>& templates);
  // A piece of the elements, taken from the pieces that had them.
  void CreatePieceFromElements(const std::vector<TNG_ELEMENT*>& templates);
  // Whether an element of the layout or a piece is of the base.
  bool UsesBase(const TngElementBase* base) const;

  void PlacePiece(TngPiece* piece);
  void ScramblePieces();
  void LoadRoundData();
  std::string BuildFileName(int32_t round) const;
  // The grid, made when there is none.
  TngGrid& EnsureGrid();
  void LoadElementImages();
  void SetLayers();
  void RefreshPieces();
  // The figure made again from the pieces (a new one when there is none).
  void RebuildLayoutElements();
  void LoadBackgroundScene(const std::string& name);
  void SetHover(TngPiece* piece, bool on);
  // A piece put in its solved place (the solve and the hint).
  void PutHome(TngPiece* piece);
  // The item animation's event of the key, or null.
  HOMMinigameItemAnim::ItemEvent* AnimEvent(const char* key) const;
  static void PieceMoved(HOMMinigameItemAnim* anim, HOMItem* item, void* owner, intptr_t value);
  static void PieceTurned(HOMMinigameItemAnim* anim, HOMItem* item, void* owner, intptr_t value);
  // The pointer's press, position and release as the tick reads them;
  // the mouse hub's by default.
  virtual bool PointerDown();
  virtual math::Vec2 PointerPosition();
  // The piece under the pointer (the topmost room item, when a piece).
  virtual TngPiece* PieceUnder(const math::Vec2& point);
  // The hint's candidates in piece order.
  std::vector<TngPiece*> HintCandidates() const;

  const TangramInfo* tangram = nullptr;
  std::unique_ptr<TngGrid> grid;
  std::vector<TngPiece*> pieces;
  TngLayout* layoutSet = nullptr;
  TngPiece* dragged = nullptr;
  TngPiece* hovered = nullptr;
  bool dragMoved = false;
  math::Vec2 dragStart{0.0f, 0.0f};
  math::Vec2 dragOffset{0.0f, 0.0f};
  bool enableFx = false;
  std::unique_ptr<background::BGScene> bgScene;
  TngElementSet* editorSelection = nullptr;
  float dragThreshold = 0.0f;
  // The tangram file last loaded, for the tests and the editors.
  std::string loadedFile;
  // Why the last Load failed, as the end of a sentence on the file; empty
  // after a good one.
  std::string loadFault;
};

}  // namespace hom
