#pragma once
// hom::HOMMinigameDrawBase: the base of the minigames in which the player
// draws with the pointer (ink blots, the colour blot, the trace line). A
// press on the board begins a stroke; while the button is held, points a
// little apart join it; the strokes are drawn as textured ribbons with the
// brush's particles. When a stroke ends (or every 2 seconds with
// "ContinuousCheck") the kind is asked whether the picture is complete, and
// a complete picture wins through the usual end sequence. The kinds decide
// what a point does and what complete means.

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "gfx/screen_vertex.h"
#include "hom/minigame/hom_minigame_base.h"
#include "ui/ui_sprite.h"

namespace part2d {
class Part2DSystem;
}
namespace gameflow {
class UIPopup;
}

namespace hom {

struct ItemListEntry;

class HOMMinigameDrawBase : public HOMMinigameBase {
 public:
  // A batch of ribbon vertices is drawn before it would reach this size.
  static constexpr int32_t kRibbonFlush = 20000;

  struct DRAW_POINT {
    float x = 0.0f;
    float y = 0.0f;
    int32_t stroke = 0;
    int32_t mark = 0;
  };
  struct DRAW_ITEM {
    HOMItem* item = nullptr;
    const ItemListEntry* entry = nullptr;
    void* extra = nullptr;
  };

  explicit HOMMinigameDrawBase(HOMRoom* owner);
  ~HOMMinigameDrawBase() override;

  // ---- the base's operations
  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void Solve() override;
  void Reset(bool flag) override;
  void RenderMain(const math::Vec2& origin, float value) override;
  bool CanForceWin() override;
  bool RequestLeave() override;
  void OnAutomatorDone() override;
  void SignalCorrect(HOMItem* item, bool sound) override;
  void OnItemWrong(HOMItem* item) override;
  void UpdateUI() override {
    if (ui) ui->Refresh();
  }

  // ---- the family's operations, in slot order
  virtual void BuildItems() = 0;
  virtual void LoadLineTexture();
  virtual void AddDrawItem(HOMItem* item, const ItemListEntry* entry, void* extra);
  virtual void EmitCorrectBurst();
  virtual void EmitWrongBurst();
  virtual int32_t GetMaxPoints() { return 1000; }
  virtual float GetMinPointSpacing() { return 12.0f; }
  virtual float GetLineHalfWidth() { return 4.0f; }
  virtual float GetPointInterval() { return -1.0f; }
  virtual uint32_t GetStrokeColor(int32_t stroke) {
    (void)stroke;
    return 0xFFFFFFFFu;
  }
  virtual std::string GetLoopSoundName() { return std::string(); }
  virtual bool JoinsStrokes() { return false; }
  virtual bool DrawsStrokes() { return true; }
  virtual bool KeepsSinglePoints() { return false; }
  virtual bool CanDrawAt(const math::Vec2& position) {
    (void)position;
    return true;
  }
  virtual bool EmitsBrushAlways() { return false; }
  virtual bool CanStartStroke();
  virtual bool IsPointAllowed(const math::Vec2& position);
  virtual bool IsStrokeEnding();
  virtual void BeginStroke(const math::Vec2& position);
  virtual void AddStrokePoint(const math::Vec2& position, float dt);
  virtual void EndStroke(const math::Vec2& position);
  virtual void RemoveStroke(int32_t stroke);
  virtual void OnPopupEvent();
  virtual bool IsComplete() = 0;
  virtual void OnComplete() {}
  virtual bool CanWin() { return true; }
  virtual void OnPointAdded(DRAW_POINT& point) { (void)point; }
  virtual math::Vec2 ClampPoint(const math::Vec2& position);
  virtual math::Vec2 GetPointerPos();
  // Hands a batch of ribbon vertices to the renderer (the tests count them).
  virtual void DrawRibbonBatch(ScreenVertex* vertices, int32_t count);

  // ---- helpers
  bool IsDrawing() const { return current >= 0 && current < static_cast<int32_t>(points.size()); }
  void TrimPoints(int32_t stroke);
  // Builds the ribbon of the strokes and draws it in batches.
  void RenderStrokes(const math::Vec2& offset, float scale);
  // The ribbon's triangles handed to DrawRibbonBatch, batch by batch.
  void BuildRibbon(const math::Vec2& offset, float scale);
  void LockCursor();
  void UnlockCursor();
  // One pixel across, in screen fractions.
  static float PixelX();
  // The room moves a deleted item to its removed list on its next tick,
  // where it is neither ticked nor drawn: a picture or palette item of the
  // minigame shown again is brought back to the room's items first.
  void BringBack(HOMItem* item);

  // ---- the fields
  std::vector<DRAW_ITEM*> drawItems;
  std::vector<DRAW_POINT> points;
  int32_t constrainVolumeType = -1;
  part2d::Part2DSystem* brushFX = nullptr;
  part2d::Part2DSystem* correctFX = nullptr;
  part2d::Part2DSystem* wrongFX = nullptr;
  part2d::Part2DSystem* hintFX = nullptr;
  ui::UISprite lineSprite;
  math::Counter pointTimer{1.0f, 1.0f};
  int32_t strokeId = -1;
  int32_t current = -1;
  bool complete = false;
  bool continuousCheck = false;
  math::Counter checkTimer{2.0f, 2.0f};
  bool applyOffset = false;
  bool cursorLocked = false;
  bool loopPlaying = false;
  bool drawFX = false;

 private:
  static void OnPopupShown(gameflow::UIPopup* popup, void* self, intptr_t value);
  void ReleaseParticles();
  std::vector<ScreenVertex> ribbon_;
};

}  // namespace hom
