#pragma once
// The keyframed scene editor's timeline panel: a scrub slider over a time
// window, the current frame and four object rows that show each object's
// keyframes, beside an object panel of entry boxes and check boxes for the
// selected object and its keyframe at the current frame. It owns the
// timeline keys (frame steps, keyframe jumps, window scrolling, easing,
// sort order). The editor makes it, hands it every key first, and calls its
// update and drawing.

#include <array>
#include <cstdint>
#include <string>

#include "core/vec.h"
#include "ui/ui_widget.h"

namespace ui {
class UISlider;
class UICheckBox;
}  // namespace ui

namespace cutscene {

class Video;
class VideoEditor;
class VidObjBase;
struct VidKeyframe;
class VideoTimeline;

// One object row: its keyframes as boxes on the time window; Shift+left
// drags a keyframe, a left click keys the object, a right click deletes a
// keyframe (with Ctrl the object).
class TimelineObjectWidget : public ui::UIWidget {
 public:
  TimelineObjectWidget(ui::UIWidget* parent, std::string name, VideoTimeline& timeline, VideoEditor& editor);
  ~TimelineObjectWidget() override;

  bool Tick(float dt) override;
  bool Render(bool force) override;
  bool OnMouseDown(const math::Vec2& position, int32_t button) override;
  bool OnMouseUp(const math::Vec2& position, int32_t button) override;

  void SetObject(VidObjBase* object) { object_ = object; }
  VidObjBase* GetObject() const { return object_; }
  // The frame a point of the row stands for.
  int32_t FrameAt(const math::Vec2& point) const;
  VidKeyframe* KeyAt(const math::Vec2& point) const;
  // The frame of the keyframe being dragged, -1 when none.
  int32_t GetDraggedFrame() const { return draggedFrame_; }

 private:
  void MoveDragged(const math::Vec2& point);

  VideoTimeline& timeline_;
  VideoEditor& editor_;
  VidObjBase* object_ = nullptr;
  // Kept as a frame: the keyframe list is re-sorted whenever a key moves.
  int32_t draggedFrame_ = -1;
};

class VideoTimeline {
 public:
  static constexpr int32_t kRows = 4;
  static constexpr float kDefaultLength = 3.0f;
  static constexpr const char* kTimelinePanel = "editor_timeline";
  static constexpr const char* kTimelineFile = "framework/editor_timeline.ui";
  static constexpr const char* kObjectPanel = "editor_videobj";
  static constexpr const char* kObjectFile = "framework/editor_videobj.ui";
  static constexpr int32_t kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37, kRight = 39;
  static constexpr int32_t kKeyE = 69, kKeyF = 70, kKeyO = 79, kKeyP = 80, kKeyS = 83, kKeyX = 88;
  static constexpr int32_t kNumPlus = 107, kNumMinus = 109;
  static constexpr const char* kHelp =
      "Timeline tools\n1\t\t\t: Create a new object\n2\t\t\t: Setup UI elements\n3\t\t\t: Show / Hide UI\nLEFT/"
      "RIGHT\t: Advance one frame. \nPGUP/PGDN\t: advance to next/prev keyframe\nO/P\t\t\t: Scroll the timeline's "
      "starting point in time\nHOME/END\t: scroll the the objects up/down\n+/-\t\t\t: move selected widget up/down in "
      "sort priority\nS\t\t\t: set selected object as brush\nF\t\t\t: Create a KEYFRAME with the currently selected "
      "item\nX\t\t\t: Enable/Disable the timeline you are mouse-over\n\t\t\t\t  (so it's no longer selected)\nSHIFT+"
      "LMB\t: Drag/Drop frames around\nRMB\t\t\t: Delete frame (+CTRL : delete OBJECT)\nE\t\t\t: Change easing "
      "function\nT\t\t\t: Clone a timeline (+SHIFT: without copying positions)\nSHIFT+E\t\t: Change easing "
      "mode\nCTRL+E\t\t: Switch easing type\nF8\t\t\t: Import a room lua\n\t\t\t\t  Note: import doesn't delete "
      "existing video objects\n\t\t\t\t  Only 'sprite', 'video' and items without type will be imported";

  VideoTimeline(VideoEditor& editor, Video& scene);
  virtual ~VideoTimeline();
  VideoTimeline(const VideoTimeline&) = delete;
  VideoTimeline& operator=(const VideoTimeline&) = delete;

  virtual void Update();
  virtual void Render();
  // Nothing while a text box has focus.
  virtual void OnKey(int32_t key);

  // X: the rows under the pointer switch their objects on or off.
  void ToggleRowsUnderMouse(const math::Vec2& point);
  void BindRows();
  void RefreshTime();
  void RefreshPanel();
  void GoToFrame(int32_t frame);
  // The panel shows the selected object again at the next update.
  void Forget() { shown_ = nullptr; }

  Video& GetScene() const { return scene_; }
  float GetWindowStart() const { return windowStart_; }
  float GetWindowLength() const { return windowLength_; }
  int32_t GetFirstRow() const { return firstRow_; }
  int32_t GetTrack() const { return track_; }
  bool IsDragging() const { return dragging_; }
  void SetDragging(bool on) { dragging_ = on; }
  const std::string& GetHelp() const { return help_; }
  TimelineObjectWidget* GetRow(int32_t i) const { return i >= 0 && i < kRows ? rows_[i] : nullptr; }
  ui::UIWidget* GetTimelinePanel() const { return timelinePanel_; }
  ui::UIWidget* GetObjectPanel() const { return objectPanel_; }
  ui::UIWidget* GetObjectWidget(const std::string& name) const;
  ui::UISlider* GetScrub() const { return scrub_; }

 private:
  enum Entry {
    kName, kX, kY, kRot, kScaleX, kScaleY, kImage, kReset, kSfx, kEvent, kEasing, kEasingParam, kEntryCount
  };
  enum Check { kVisible, kFlipped, kAdditive, kClickable, kCanMask, kIsMask, kCheckCount };

  void OnEntry(int32_t entry);
  void OnCheck(int32_t check);
  void OnScrub();
  void ScrollRows(int32_t step);
  VidKeyframe* KeyAtCurrentFrame() const;

  VideoEditor& editor_;
  Video& scene_;
  math::Vec2 panelPos_;
  math::Vec2 panelSize_;
  float windowStart_ = 0.0f;
  float windowLength_ = kDefaultLength;
  int32_t firstRow_ = 0;
  int32_t track_ = 0;
  ui::UIWidget* timelinePanel_ = nullptr;
  ui::UIWidget* scrubText_ = nullptr;
  ui::UISlider* scrub_ = nullptr;
  ui::UIWidget* arrowUp_ = nullptr;
  ui::UIWidget* arrowDown_ = nullptr;
  std::array<TimelineObjectWidget*, kRows> rows_{};
  ui::UIWidget* objectPanel_ = nullptr;
  std::array<ui::UIWidget*, kEntryCount> entries_{};
  std::array<ui::UICheckBox*, kCheckCount> checks_{};
  std::string help_;
  const VidObjBase* shown_ = nullptr;
  bool dragging_ = false;
};

}  // namespace cutscene
