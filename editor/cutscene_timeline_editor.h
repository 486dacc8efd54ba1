#pragma once
// The key-frame timeline at the bottom of the cutscene editors: one row per
// keyed part of the effect (an animated widget, a particle group), each a
// set of named key tracks on integer frames. A row is picked by its label,
// frames are walked with the scrub slider and keys, keys are jumped to,
// dragged (with Ctrl a whole track), deleted with a right click, rows are
// reordered with Ctrl+Up/Down and the frame range zoomed with X. The owner
// embeds it, forwards its input and frame calls, and reads the order flag.
// Beside it, the key writers the editors' brushes use at the current frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "cutscene/cutscene_timeline.h"

namespace ui {
class UIWidget;
class UISlider;
}  // namespace ui

namespace cutscene {

class CutsceneTimelineEditor {
 public:
  static constexpr const char* kPanelName = "editor_timeline";
  static constexpr const char* kPanelFile = "framework/editor_timeline.ui";
  static constexpr int32_t kVisibleRows = 6;
  static constexpr int32_t kMinSpan = 10;
  static constexpr int32_t kMaxSpan = 300;
  static constexpr int32_t kMaxViewStart = 300;
  static constexpr int32_t kPageUp = 33, kPageDown = 34, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
  static constexpr int32_t kKeyO = 79, kKeyP = 80, kKeyX = 88;
  static constexpr uint32_t kPlayheadColour = 0x64FFFF00u;
  static constexpr uint32_t kGreyColour = 0xFF787878u;

  using FrameChanged = void (*)(int32_t frame, void* user);

  struct Row {
    CutsceneTimeline* timeline = nullptr;
    TimelineView layout;
    TimelineKeySelection drag;
    void* owner = nullptr;
    float labelMin[2] = {0.0f, 0.0f};
    float labelMax[2] = {0.0f, 0.0f};
    std::string name;
    bool greyed = false;

    Row();
  };

  CutsceneTimelineEditor();
  ~CutsceneTimelineEditor();
  CutsceneTimelineEditor(const CutsceneTimelineEditor&) = delete;
  CutsceneTimelineEditor& operator=(const CutsceneTimelineEditor&) = delete;

  virtual void Render();
  virtual void Tick();
  virtual void OnKeyRepeat() {}
  virtual void OnKeyDown(int32_t key);
  virtual void OnMouseDown(int32_t button, const math::Vec2& point);
  virtual void OnMouseUp(int32_t button, const math::Vec2& point);
  virtual void OnMouseRepeat(int32_t button, const math::Vec2& point);
  virtual void OnMouseMove() {}
  virtual void OnMouseWheel() {}

  void Clear();
  void AddRow(CutsceneTimeline* timeline, const std::string& name, void* owner);
  void RemoveRow(const CutsceneTimeline* timeline);
  void SelectRowByName(const std::string& name);
  Row* GetSelectedRow() const;
  Row* GetDraggingRow() const;
  Row* FindRowAt(const math::Vec2& point) const;
  void CancelDrags();
  void SetFrame(int32_t frame);
  void SetFrameChanged(FrameChanged callback, void* user) {
    frameChanged_ = callback;
    frameUser_ = user;
  }
  void OnScrub();
  // The arrow buttons: the selection a row up or down.
  void ScrollUp();
  void ScrollDown();

  int32_t GetRowCount() const { return static_cast<int32_t>(rows_.size()); }
  Row* GetRow(int32_t i) const { return i >= 0 && i < GetRowCount() ? rows_[static_cast<size_t>(i)].get() : nullptr; }
  ui::UIWidget* GetPanel() const { return root_; }
  ui::UISlider* GetSlider() const { return scrub_; }
  ui::UIWidget* GetScrubText() const { return scrubText_; }
  // The rows drawn by the last Render, first to last.
  const std::vector<int32_t>& GetDrawnRows() const { return drawn_; }

  bool inactive = false;
  bool expandSelected = true;
  int32_t viewStart = 0;
  int32_t viewSpan = 90;
  int32_t currentFrame = 1;
  int32_t firstVisibleRow = 0;
  int32_t selectedRow = 0;
  std::string filter;
  bool orderChanged = false;

 private:
  void JumpToKey(int32_t direction);
  void ParseFilter(std::vector<util::HashedName>& out) const;

  std::vector<std::unique_ptr<Row>> rows_;
  ui::UIWidget* arrowUp_ = nullptr;
  ui::UIWidget* arrowDown_ = nullptr;
  ui::UIWidget* root_ = nullptr;
  ui::UIWidget* scrubText_ = nullptr;
  ui::UISlider* scrub_ = nullptr;
  FrameChanged frameChanged_ = nullptr;
  void* frameUser_ = nullptr;
  float panel_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<int32_t> drawn_;
};

// The brushes' key writers: a key at the frame of the named track, nothing
// unless the track exists and holds that kind of value.
void SetVec2KeyByName(const std::string& name, const math::Vec2& value, CutsceneTimeline* timeline, int32_t frame);
void SetFloatKeyByName(const std::string& name, float value, CutsceneTimeline* timeline, int32_t frame);
TimelineAbstractBase* FindVec2Track(const std::string& name, CutsceneTimeline* timeline);
TimelineAbstractBase* FindKind4Track(const std::string& name, CutsceneTimeline* timeline);

}  // namespace cutscene
