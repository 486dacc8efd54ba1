#pragma once
// hom::HOMMinigameTraceLine, "traceline": the player traces a path shown in
// the room (a spline path or a chain of links of the segment's layout) with
// the pointer. The path is sampled into trace points; drawing near one marks
// it reached. Enough reached points, window by window, without too much
// drawing off the path, complete the segment; the segments, each with its
// own layout and picture item, follow one another after a short pause, and
// the current segment is saved.

#include <cstdint>
#include <vector>

#include "core/counter.h"
#include "hom/minigame/links/hom_minigame_drawbase.h"

namespace hom {

class HOMMinigameTraceLine : public HOMMinigameDrawBase, public HOMRoundSaveTarget {
 public:
  struct TRACE_POINT {
    float x = 0.0f;
    float y = 0.0f;
    int32_t type = 0;
    bool reached = false;
  };

  explicit HOMMinigameTraceLine(HOMRoom* owner) : HOMMinigameDrawBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameTraceLine(room); }

  void ReadOptions() override;
  void BuildItems() override;
  bool CanDrawAt(const math::Vec2& position) override;
  bool CanStartStroke() override;
  void RemoveStroke(int32_t stroke) override;
  void OnPointAdded(DRAW_POINT& point) override;
  bool IsComplete() override;
  void OnComplete() override;
  void Tick(float dt) override;
  void Solve() override;
  void Reset(bool flag) override;
  bool IsResetEnabled() override { return true; }
  bool StartRound(int32_t index) override {
    (void)index;
    return segment < 0;
  }
  int32_t GetRound() override { return segment + 1; }
  bool IsLastRound() override { return segment < 0 || segment >= static_cast<int32_t>(drawItems.size()); }
  bool CanWin() override { return IsLastRound(); }
  int32_t GiveHint(int32_t kind) override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  float GetMinPointSpacing() override;
  float GetLineHalfWidth() override;
  std::string GetLoopSoundName() override;

  // ---- the kind's operations, in slot order
  virtual void SetSegment(int32_t index);
  virtual float GetCorrectThreshold() { return correctThreshold; }
  virtual float GetSegmentDelay() { return 1.0f; }
  virtual bool SelfIntersects(float ratio);
  virtual void WrongStroke();

  // ---- the saved record
  int32_t GetRoundIndex() const override { return segment; }
  void SetRoundIndex(int32_t index) override { segment = index; }
  int32_t GetRoundCount() const override;
  void SetupRound() override;

  // The window size of the completion test for the trace points.
  int32_t WindowSize() const;
  float ReachRadius();

  std::vector<TRACE_POINT> tracePoints;
  float correctRatio = 0.9f;
  float wrongRatio = 0.0f;
  float drawnWrongRatio = 0.0f;
  int32_t drawCount = -1;
  int32_t segment = -1;
  math::Counter segmentTimer{1.0f, -1.0f};
  bool useSpriteSize = false;
  bool mustClose = false;
  bool enableLoop = false;
  float correctThreshold = 15.0f;
  int32_t segmentC = 0;
  // The items were built once: a saved segment rebuilds them only then.
  bool built = false;
};

}  // namespace hom
