/*
 * Turns panel clicks, text entries, slider moves and editor keys into changes of the scene's time,
 * its selected object and that object's keyframes, then writes the result back to the panels. Time
 * changes made here go through GoToFrame or OnScrub into RefreshTime, which poses the objects and
 * calls RefreshPanel. The rows and the timeline share the scene's selectedObject and the dragging
 * flag, which holds back posing while a keyframe is dragged. Update must run regularly: it binds
 * rows to the current object list and refills the object panel when the selection changed or
 * shown_ was cleared. The panels outlive the timeline, so its destructor takes its rows and
 * handlers out of them.
 */
#include "editor/video_timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/easing.h"
#include "core/screen_metrics.h"
#include "cutscene/video.h"
#include "cutscene/video_vis.h"
#include "cutscene/vidobj_base.h"
#include "editor/editor_brush.h"
#include "editor/video_editor.h"
#include "gfx/dd_man.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_slider.h"

namespace cutscene {

namespace {

constexpr float kFrame = VidKeyframeSequence::kFrameTime;
constexpr uint32_t kRowColour = 0xFFFF0000u;
constexpr uint32_t kSelectedColour = 0xFF96FF96u;
constexpr uint32_t kDisabledColour = 0xFF323232u;
constexpr float kNameX = 0.001f;

// The order must match the Entry enum, since the constructor looks up entries_[e] by
// kEntryNames[e]. A new entry needs its name at the same position in this list.
constexpr const char* kEntryNames[] = {"NameEntry",  "XEntry",   "YEntry",     "RotEntry",
                                       "ScaleXEntry", "ScaleYEntry", "ImageEntry", "ResetBtn",
                                       "SFXEntry",   "EventEntry", "EasingEntry", "EasingParamEntry"};
// The order must match the Check enum, and also the states array in RefreshPanel, which is indexed
// the same way.
constexpr const char* kCheckNames[] = {"VisibleEntry",   "FlippedEntry", "AdditiveEntry",
                                       "ClickableEntry", "CanMaskEntry", "IsMaskEntry"};
// Indexed by track_, which also picks the element of a keyframe's easings, so the two orders have
// to agree.
constexpr const char* kTrackNames[] = {"pos: ", "rot: ", "scl: ", "clr: "};

bool TimelineTextFocus() { return ui::UIManagerAlive && ui::UIManager::Instance().HasTextFocus(); }
void DropTextFocus() {
  if (ui::UIManagerAlive) ui::UIManager::Instance().SetTextFocus(nullptr);
}

// The panels stay in the UI manager after a timeline is destroyed, so a later timeline has to look
// for one by name before loading its file again.
ui::UIWidget* FindOrLoadPanel(const char* name, const char* file) {
  ui::UIManager& manager = ui::UIManager::Instance();
  if (ui::UIWidget* panel = manager.FindPanel(name)) return panel;
  return manager.LoadPanel(file);
}

// An empty handler replaces one that captured the timeline. A null widget is accepted because the
// layout file may lack it.
void UnbindPanelHandler(ui::UIWidget* w, int32_t event) {
  if (w) w->SetEventHandler(event, ui::UIWidget::EventHandler());
}

// Text that doesn't start with a number gives 0 and trailing text is ignored: "12px" gives 12,
// "abc" gives 0. Callers have to reject a 0 they can't use.
int32_t ToInt(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

// Keeps to one keyframe per frame during a drag. The dragged key is left out by its frame number,
// so asking about its own frame gives false.
bool HasOtherKeyAt(const VidObjBase& o, int32_t frame, int32_t except) {
  for (const VidKeyframe& k : o.sequence.keyframes)
    if (k.frame == frame && k.frame != except) return true;
  return false;
}

}  // namespace

// ---- TimelineObjectWidget

TimelineObjectWidget::TimelineObjectWidget(ui::UIWidget* parent, std::string name, VideoTimeline& timeline,
                                           VideoEditor& editor)
    : UIWidget(parent, std::move(name)), timeline_(timeline), editor_(editor) {}

// A row destroyed in the middle of a drag has to clear the shared flag. Otherwise RefreshTime
// would go on skipping the objects and no row could start a new drag.
TimelineObjectWidget::~TimelineObjectWidget() {
  if (draggedFrame_ >= 0) timeline_.SetDragging(false);
}

// Maps the point linearly from the row's width to the time window, then cuts down to a whole
// frame, so a point within a key's drawn cell finds that key's frame. With a window from 2 s to 5
// s, a point halfway along the row is 0.5 * 3 + 2 = 3.5 s, which is divided by the frame time. A
// row without width gives frame 0 and avoids the division.
int32_t TimelineObjectWidget::FrameAt(const math::Vec2& point) const {
  const float width = GetSize().x;
  if (width <= 0.0f) return 0;
  const float t = (point.x - GetPosition().x) / width * timeline_.GetWindowLength() + timeline_.GetWindowStart();
  return static_cast<int32_t>(t / kFrame);
}

VidKeyframe* TimelineObjectWidget::KeyAt(const math::Vec2& point) const {
  if (!object_) return nullptr;
  return object_->sequence.FindAtFrame(FrameAt(point));
}

// Moves the dragged key to the frame under the pointer, unless another key holds that frame. With
// keys at 10 (dragged) and 12, a pointer on 12 leaves the key where it was, and a pointer on 13
// moves it past to 13.
void TimelineObjectWidget::MoveDragged(const math::Vec2& point) {
  if (!object_ || draggedFrame_ < 0) return;
  // Clamping to the row's ends keeps a drag inside the visible window when the pointer leaves the
  // row.
  const math::Vec2 clamped{std::clamp(point.x, GetPosition().x, GetPosition().x + GetSize().x), point.y};
  const int32_t target = FrameAt(clamped);
  if (target == draggedFrame_ || HasOtherKeyAt(*object_, target, draggedFrame_)) return;
  VidKeyframe* key = object_->sequence.FindAtFrame(draggedFrame_);
  if (!key) return;
  key->frame = target;
  // draggedFrame_ must change together with the key's frame, since the next move finds the key by
  // this number. The key pointer isn't used after Rebuild, which may reorder the list.
  draggedFrame_ = target;
  object_->sequence.Rebuild();
}

bool TimelineObjectWidget::Tick(float dt) {
  const bool result = UIWidget::Tick(dt);
  // The drag follows the editor's pointer on each tick, so it needs no mouse events on the row
  // itself.
  if (draggedFrame_ >= 0) MoveDragged(editor_.GetMousePosition());
  return result;
}

bool TimelineObjectWidget::Render(bool force) {
  if (!force && !IsVisible()) return false;
  // Nothing is drawn while the picker is open, yet the row still reports true as a visible one
  // does.
  if (editor_.IsPickerVisible()) return true;
  const math::Vec2 pos = GetPosition(), size = GetSize();
  uint32_t colour = kRowColour;
  // Disabled is tested first, so a disabled object's row is dark even when it is selected.
  if (object_ && !object_->enabled) colour = kDisabledColour;
  else if (object_ && object_ == timeline_.GetScene().selectedObject) colour = kSelectedColour;
  dd::DdMan& dd = dd::DdMan::Instance();
  dd.AddBox2D(pos, pos + size, colour);
  if (!object_) return true;
  FontManager::Printf({kNameX, pos.y}, "%s", object_->name.c_str());
  const float start = timeline_.GetWindowStart(), length = timeline_.GetWindowLength();
  // The width of one frame: the row's width divided by the number of frames in the window.
  const float cell = size.x / (length / kFrame);
  for (const VidKeyframe& k : object_->sequence.keyframes) {
    const float t = static_cast<float>(k.frame) * kFrame;
    // Keys outside the window are skipped. With a window from 0 s to 3 s on a row 0.6 wide, a key
    // at 1.5 s starts 0.3 from the row's left edge.
    if (t < start || t > start + length) continue;
    const float x = pos.x + (t - start) / length * size.x;
    dd.AddBox2D({x, pos.y}, {x + cell, pos.y + size.y}, colour, true);
  }
  return true;
}

// Starts a drag on Shift and the left button, one at a time across the rows because the flag is
// shared. The object is selected even when no key lies under the pointer. The result is false on
// every path, including a started drag.
bool TimelineObjectWidget::OnMouseDown(const math::Vec2& point, int32_t button) {
  if (!ContainsPoint(point) || !editor::IsShiftDown() || button != 0 || timeline_.IsDragging()) return false;
  if (!object_ || !object_->enabled) return false;
  timeline_.GetScene().selectedObject = object_;
  if (VidKeyframe* key = KeyAt(point)) {
    const int32_t frame = key->frame;
    // The jump comes before SetDragging(true), because RefreshTime leaves the objects and the
    // object panel alone during a drag.
    timeline_.GoToFrame(frame);
    draggedFrame_ = frame;
    editor_.DropBrush();
    timeline_.SetDragging(true);
  }
  return false;
}

bool TimelineObjectWidget::OnMouseUp(const math::Vec2& point, int32_t button) {
  // The end of a drag is handled before any hit test, so releasing outside the row still finishes
  // it and isn't taken for a click.
  if (draggedFrame_ >= 0) {
    MoveDragged(point);
    draggedFrame_ = -1;
    timeline_.SetDragging(false);
    return false;
  }
  const math::Vec2 pos = GetPosition(), size = GetSize();
  const bool inHeight = point.y >= pos.y && point.y <= pos.y + size.y;
  if (!ContainsPoint(point)) {
    // The strip left of the row, from kNameX to the row's edge, is where Render prints the name,
    // and it acts as a button for the whole object. It works only without a brush, and comes
    // before the enabled test, so it also answers for a disabled object.
    if (inHeight && point.x >= kNameX && point.x <= pos.x && !editor_.GetBrush() && object_) {
      if (button == 0) editor_.StartKeyframeBrush(object_);
      else if (button == 1) object_->removeFlag = true;
    }
    return false;
  }
  if (!object_ || !object_->enabled) return false;
  Video& scene = timeline_.GetScene();
  if (button == 1) {
    if (editor_.GetBrush()) return false;
    if (editor::IsCtrlDown()) {
      // The object is only marked for removal here. The selection and this row drop their pointers
      // at once so that neither goes on using it.
      object_->removeFlag = true;
      if (scene.selectedObject == object_) scene.selectedObject = nullptr;
      object_ = nullptr;
      return true;
    }
    if (VidKeyframe* key = KeyAt(point)) object_->sequence.RemoveKeyframe(key);
    // The panel may still show the deleted key's sound, event and easing. Clearing shown_ makes
    // the next Update refill it for the selected object.
    timeline_.Forget();
    return true;
  }
  if (button != 0) return false;
  scene.selectedObject = object_;
  // The time moves only when the click hits a key. A click on an empty part of the row selects the
  // object and keeps the current frame.
  if (VidKeyframe* key = KeyAt(point)) timeline_.GoToFrame(key->frame);
  VidObjBase* selected = object_;
  editor_.StartKeyframeBrush(selected);
  editor_.Request(VideoEditor::kKeyframeBrush, selected);
  return false;
}

// ---- VideoTimeline

VideoTimeline::VideoTimeline(VideoEditor& editor, Video& scene) : editor_(editor), scene_(scene) {
  // Each panel and each widget in it may be missing. The pointers then stay null, and the code
  // that uses them tests for that.
  objectPanel_ = FindOrLoadPanel(kObjectPanel, kObjectFile);
  if (objectPanel_) {
    objectPanel_->SetVisible(true);
    for (int32_t e = 0; e < kEntryCount; ++e) {
      entries_[e] = objectPanel_->FindChild(kEntryNames[e]);
      // The easing box gets no handler because it only displays: the E key changes the curve, the
      // mode and the track shown.
      if (!entries_[e] || e == kEasing) continue;
      if (e == kReset)
        entries_[e]->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnEntry(kReset); });
      else
        entries_[e]->SetEventHandler(ui::UIWidget::kEventTextEnter, [this, e] { OnEntry(e); });
    }
    for (int32_t c = 0; c < kCheckCount; ++c) {
      checks_[c] = objectPanel_->FindCheckBox(kCheckNames[c]);
      if (checks_[c]) checks_[c]->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this, c] { OnCheck(c); });
    }
  }
  timelinePanel_ = FindOrLoadPanel(kTimelinePanel, kTimelineFile);
  if (timelinePanel_) {
    timelinePanel_->SetVisible(true);
    panelPos_ = timelinePanel_->GetPosition();
    panelSize_ = timelinePanel_->GetSize();
    scrub_ = timelinePanel_->FindSlider("scrub");
    if (scrub_) {
      scrub_->SetEventHandler(ui::UIWidget::kEventSliderChange, [this] { OnScrub(); });
      // The rows are made only when the scrub slider exists, since they take their left edge and
      // width from it. That lines up a key's box with the slider position for the same time.
      for (int32_t i = 0; i < kRows; ++i) {
        const std::string name = "TIMELINE_" + std::to_string(i + 1);
        ui::UIWidget* found = timelinePanel_->FindChild(name);
        rows_[i] = dynamic_cast<TimelineObjectWidget*>(found);
        // A row the file lays out is only a place holder: the row that
        // draws keys takes its name.
        if (!rows_[i] && found) timelinePanel_->RemoveChild(found, true);
        if (!rows_[i]) {
          auto row = std::make_unique<TimelineObjectWidget>(timelinePanel_, name, *this, editor_);
          rows_[i] = static_cast<TimelineObjectWidget*>(timelinePanel_->AddChild(std::move(row)));
        }
        if (!rows_[i]) continue;
        // Rows start at 0.04, 0.08, 0.12 and 0.16 and are 0.03 high, which leaves a gap of 0.01
        // between them.
        rows_[i]->SetPos({scrub_->GetRelativePos().x, 0.04f * static_cast<float>(i + 1)});
        rows_[i]->SetSize({scrub_->GetSize().x, 0.03f});
      }
    }
    arrowUp_ = timelinePanel_->FindChild("ArrowUp");
    arrowDown_ = timelinePanel_->FindChild("ArrowDown");
    if (arrowUp_) arrowUp_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { ScrollRows(-1); });
    if (arrowDown_) arrowDown_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { ScrollRows(1); });
    scrubText_ = timelinePanel_->FindChild("ScrubTxt");
    timelinePanel_->SetVisible(true);
  }
  // Rows are bound first, then RefreshTime fills the frame text, the objects' state, the object
  // panel and the slider, so nothing waits for the first Update.
  BindRows();
  RefreshTime();
  help_ = kHelp;
}

VideoTimeline::~VideoTimeline() {
  // Without the UI manager the stored widget pointers can't be relied on, so none of them is
  // touched.
  if (!ui::UIManagerAlive) return;
  // The panels stay with the UI manager; nothing in them may call back.
  if (timelinePanel_) {
    // The rows hold references to this timeline and their destructor may call SetDragging on it,
    // so they are removed here while its members still exist.
    for (TimelineObjectWidget*& row : rows_)
      if (row) timelinePanel_->RemoveChild(row, true);
    UnbindPanelHandler(scrub_, ui::UIWidget::kEventSliderChange);
    UnbindPanelHandler(arrowUp_, ui::UIWidget::kEventLmbRelease);
    UnbindPanelHandler(arrowDown_, ui::UIWidget::kEventLmbRelease);
    timelinePanel_->SetVisible(false);
  }
  if (objectPanel_) {
    for (int32_t e = 0; e < kEntryCount; ++e)
      UnbindPanelHandler(entries_[e], e == kReset ? ui::UIWidget::kEventLmbRelease : ui::UIWidget::kEventTextEnter);
    for (ui::UICheckBox* c : checks_) UnbindPanelHandler(c, ui::UIWidget::kEventLmbRelease);
    objectPanel_->SetVisible(false);
  }
}

ui::UIWidget* VideoTimeline::GetObjectWidget(const std::string& name) const {
  return objectPanel_ ? objectPanel_->FindChild(name) : nullptr;
}

// Clamps the first row so that the list can't be scrolled past its end: six objects allow 0 to 2,
// four or fewer allow only 0. Rows beyond the last object get null and draw as empty bars.
void VideoTimeline::BindRows() {
  const int32_t count = static_cast<int32_t>(scene_.objects.size());
  firstRow_ = std::clamp(firstRow_, 0, std::max(0, count - kRows));
  for (int32_t i = 0; i < kRows; ++i) {
    if (!rows_[i]) continue;
    const int32_t index = firstRow_ + i;
    rows_[i]->SetObject(index < count ? scene_.objects[static_cast<size_t>(index)] : nullptr);
  }
}

// The step may go out of range here, because BindRows clamps firstRow_ right after.
void VideoTimeline::ScrollRows(int32_t step) {
  firstRow_ += step;
  BindRows();
}

// Null when nothing is selected or the selected object has no key at the current frame. A result
// therefore also proves that there is a selection, which the E key relies on.
VidKeyframe* VideoTimeline::KeyAtCurrentFrame() const {
  VidObjBase* o = scene_.selectedObject;
  return o ? o->sequence.FindAtFrame(scene_.GetCurrentFrame()) : nullptr;
}

// Brings the objects and panels in line with the scene's time. Call it after changing the time or
// windowStart_, which is clamped here so that callers can add or subtract freely.
void VideoTimeline::RefreshTime() {
  const int32_t frame = scene_.GetCurrentFrame();
  if (scrubText_) scrubText_->SetTextF("Frame: %i", frame);
  windowStart_ = std::clamp(windowStart_, 0.0f, std::max(0.0f, Video::kMaxTime - windowLength_));
  if (!dragging_) {
    for (VidObjBase* o : scene_.objects) {
      o->SetTime(scene_.time, false, false);
      // Image, visibility, flip and additive are taken whole from the governing key and not
      // blended: with keys at 10 and 20, frame 15 shows those of key 10. They overwrite values set
      // through the object panel, so such an edit has to be captured in a keyframe to last. An
      // object with no key yet keeps its own values.
      if (const VidKeyframe* k = o->sequence.GetAtOrBefore(frame)) {
        o->SetImage(k->image);
        o->visible = k->isVisible;
        o->flipped = k->isFlipped;
        o->additive = k->isAdditive;
      }
    }
    RefreshPanel();
  }
  // The inverse of OnScrub: at 3.5 s in a window from 2 s to 5 s the slider stands at 0.5.
  if (scrub_ && windowLength_ > 0.0f) scrub_->SetValue((scene_.time - windowStart_) / windowLength_);
}

// Copies the selected object, and its key at the current frame, into the boxes. Positions are
// shown in pixels and scales in percent, cut to whole numbers: 0.5 on a screen 800 wide reads 400,
// and a scale of 1.5 reads 150. Without a selection or a visual the old contents stay.
void VideoTimeline::RefreshPanel() {
  VidObjBase* o = scene_.selectedObject;
  if (o && o->visual && objectPanel_) {
    const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
    const math::Vec2 at = o->GetScreenPos(), scale = o->GetScreenScale();
    auto set = [this](int32_t e, const std::string& text) {
      if (entries_[e]) entries_[e]->SetText(text);
    };
    set(kName, o->name);
    set(kRot, std::to_string(static_cast<int32_t>(o->rotation)));
    set(kScaleX, std::to_string(static_cast<int32_t>(scale.x * 100.0f)));
    set(kScaleY, std::to_string(static_cast<int32_t>(scale.y * 100.0f)));
    set(kImage, o->visual->imageName);
    set(kX, std::to_string(static_cast<int32_t>(at.x * static_cast<float>(screen.width))));
    set(kY, std::to_string(static_cast<int32_t>(at.y * static_cast<float>(screen.height))));
    const bool states[kCheckCount] = {o->visible, o->flipped, o->additive, o->canClick, o->canMask, o->visual->isMask};
    for (int32_t c = 0; c < kCheckCount; ++c)
      if (checks_[c]) checks_[c]->SetChecked(states[c]);
    const VidKeyframe* key = KeyAtCurrentFrame();
    if (key) {
      set(kSfx, key->triggerSound);
      set(kEvent, key->triggerEvent);
      const math::Easing& easing = key->easings[track_];
      set(kEasing, std::string(kTrackNames[track_]) + math::Easing::GetName(easing.code, " (", ")"));
      char param[32];
      snprintf(param, sizeof param, "%.3f", static_cast<double>(easing.param1));
      set(kEasingParam, param);
    }
    // Sound, event, easing and the check boxes are shown only when a key exists at this frame,
    // which hides texts left from an earlier key.
    for (int32_t e : {kSfx, kEvent, kEasing, kEasingParam})
      if (entries_[e]) entries_[e]->SetVisible(key != nullptr);
    for (ui::UICheckBox* c : checks_)
      if (c) c->SetVisible(key != nullptr);
  }
  // Runs on every call, even with nothing selected, so that OnKey doesn't go on ignoring keys
  // because a box kept the focus.
  DropTextFocus();
}

// Applies one box to the selected object. Most values go to the object itself, while sound, event
// and easing parameter go to the key at the current frame and are dropped when there is none.
void VideoTimeline::OnEntry(int32_t entry) {
  VidObjBase* o = scene_.selectedObject;
  // Makes the next Update refill the panel, so the boxes show what was really taken, such as the
  // old scale after a rejected one.
  shown_ = nullptr;
  if (!o || !entries_[entry]) return;
  const std::string text = entries_[entry]->GetTextString();
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const int32_t number = ToInt(text);
  switch (entry) {
    case kName: o->name = text; break;
    // The position is replaced as a pair, so the axis that wasn't typed is read back from the
    // object. 400 on a screen 800 wide becomes 0.5.
    case kX: o->pos = {static_cast<float>(number) / static_cast<float>(screen.width), o->GetScreenPos().y}; break;
    case kY: o->pos = {o->GetScreenPos().x, static_cast<float>(number) / static_cast<float>(screen.height)}; break;
    case kRot: o->rotation = static_cast<float>(number); break;
    case kScaleX:
      // Percent, with anything below 2 ignored. This keeps an empty or non-numeric text, which
      // reads as 0, from shrinking the object to nothing.
      if (number >= 2) o->scale = {static_cast<float>(number) / 100.0f, o->GetScreenScale().y};
      break;
    case kScaleY:
      if (number >= 2) o->scale = {o->GetScreenScale().x, static_cast<float>(number) / 100.0f};
      break;
    case kImage: o->SetImage(text); break;
    case kReset:
      if (o->visual) o->visual->Restart();
      break;
    case kSfx:
    case kEvent: {
      DropTextFocus();
      if (VidKeyframe* key = KeyAtCurrentFrame()) (entry == kSfx ? key->triggerSound : key->triggerEvent) = text;
      break;
    }
    case kEasingParam:
      if (VidKeyframe* key = KeyAtCurrentFrame()) {
        key->easings[track_].param1 = std::strtof(text.c_str(), nullptr);
        // The parameter belongs to the stored key, so the sequence is rebuilt after the change, as
        // it is after an easing change with E.
        o->sequence.Rebuild();
      }
      break;
    default: break;
  }
}

// Sets the object's own state, not a key's. The new state is read back from the box, which has
// already switched when its release handler runs.
void VideoTimeline::OnCheck(int32_t check) {
  VidObjBase* o = scene_.selectedObject;
  shown_ = nullptr;
  if (!o || !checks_[check]) return;
  const bool on = checks_[check]->IsChecked();
  switch (check) {
    case kVisible: o->visible = on; break;
    case kFlipped: o->flipped = on; break;
    case kAdditive: o->additive = on; break;
    case kClickable: o->canClick = on; break;
    case kCanMask: o->canMask = on; break;
    case kIsMask:
      if (o->visual) o->visual->isMask = on;
      break;
    default: break;
  }
}

void VideoTimeline::OnScrub() {
  if (!scrub_) return;
  // The slider's value is a fraction of the window: 0.5 in a window from 2 s to 5 s sets 3.5 s.
  scene_.SetTime(windowStart_ + scrub_->GetValue() * windowLength_);
  RefreshTime();
}

void VideoTimeline::GoToFrame(int32_t frame) {
  scene_.SetTime(static_cast<float>(frame) * kFrame);
  RefreshTime();
}

void VideoTimeline::Update() {
  // Binding on each update lets the rows follow objects that were added, removed or reordered
  // since the last one.
  BindRows();
  // True after a change of selection and also after Forget, an entry or a check cleared shown_.
  // With nothing selected both are null and no refill happens.
  if (scene_.selectedObject != shown_) {
    shown_ = scene_.selectedObject;
    RefreshPanel();
  }
}

void VideoTimeline::Render() {
  if (timelinePanel_) timelinePanel_->SetVisible(true);
  if (objectPanel_) objectPanel_->SetVisible(scene_.selectedObject != nullptr);
  const bool uiInput = ui::UIManagerAlive && ui::UIManager::Instance().input::KeyboardListener::IsEnabled();
  if (uiInput && !editor_.IsPickerVisible() && scrub_) {
    const math::Vec2 pos = scrub_->GetPosition(), size = scrub_->GetSize();
    const float above = pos.y - 5.0f / 600.0f;
    FontManager::Printf({pos.x, above}, "%i", static_cast<int32_t>(windowStart_ / kFrame));
    FontManager::Printf({pos.x + size.x, above}, "%i", static_cast<int32_t>((windowStart_ + windowLength_) / kFrame));
    // The current time as a vertical line, placed by the same mapping the rows use for their keys,
    // so it meets the left edge of a key at that time.
    const float x = pos.x + (scene_.time - windowStart_) / windowLength_ * size.x;
    dd::DdMan::Instance().AddLine2D({x, pos.y}, {x, pos.y + panelSize_.y}, 0xFFFFFFFFu);
  }
  if (editor_.IsHelpShown()) FontManager::Printf({0.61f, 0.45f}, "%s", help_.c_str());
}

// Switching an object either way also deselects it, so a disabled object doesn't stay the target
// of the keys and the panel.
void VideoTimeline::ToggleRowsUnderMouse(const math::Vec2& point) {
  for (TimelineObjectWidget* row : rows_) {
    if (!row || !row->GetObject() || !row->ContainsPoint(point)) continue;
    VidObjBase* o = row->GetObject();
    o->enabled = !o->enabled;
    if (scene_.selectedObject == o) scene_.selectedObject = nullptr;
  }
}

void VideoTimeline::OnKey(int32_t key) {
  // Letters and arrows typed into a box must not also step frames or change keyframes.
  if (TimelineTextFocus()) return;
  VidObjBase* selected = scene_.selectedObject;
  const int32_t frame = scene_.GetCurrentFrame();
  switch (key) {
    case kPageUp:
    case kPageDown: {
      if (!selected) return;
      const VidKeyframe* found = nullptr;
      // Relies on the keys being sorted by frame. With keys at 5, 10 and 20 and frame 15, Page Up
      // walks on and keeps the last earlier key, 10, while Page Down stops at the first later one,
      // 20.
      for (const VidKeyframe& k : selected->sequence.keyframes) {
        if (key == kPageUp && k.frame < frame) found = &k;
        if (key == kPageDown && k.frame > frame) {
          found = &k;
          break;
        }
      }
      if (found) GoToFrame(found->frame);
      else RefreshTime();
      return;
    }
    case kEnd: ScrollRows(-1); return;
    case kHome: ScrollRows(1); return;
    case kLeft: GoToFrame(frame - 1); return;
    case kRight: GoToFrame(frame + 1); return;
    case kKeyE: {
      VidKeyframe* k = KeyAtCurrentFrame();
      if (!k) return;
      // Ctrl only changes which track the panel shows and the E key edits, wrapping to the first
      // after the last. Shift steps the easing mode of that track, and E alone steps its curve.
      if (editor::IsCtrlDown()) {
        track_ = (track_ + 1) % VidKeyframe::kChannelCount;
      } else {
        int32_t& code = k->easings[track_].code;
        code = editor::IsShiftDown() ? math::Easing::NextMode(code) : math::Easing::NextCurve(code);
      }
      selected->sequence.Rebuild();
      RefreshPanel();
      return;
    }
    case kKeyF:
      // Only without an active brush, since the keyframe brush offers its own F for creating a
      // keyframe.
      if (selected && !editor_.GetBrush()) {
        selected->CaptureKeyframe(frame);
        RefreshPanel();
      }
      return;
    case kKeyO:
      // Scrolls the window by one second and leaves the scene's time alone. RefreshTime stops it
      // at 0 and at the last full window.
      windowStart_ -= 1.0f;
      RefreshTime();
      return;
    case kKeyP:
      windowStart_ += 1.0f;
      RefreshTime();
      return;
    case kKeyS:
      if (selected) editor_.StartKeyframeBrush(selected);
      return;
    case kKeyX: ToggleRowsUnderMouse(editor_.GetMousePosition()); return;
    case kNumPlus:
      if (selected) scene_.MoveObjectForward(selected);
      return;
    case kNumMinus:
      if (selected) scene_.MoveObjectBack(selected);
      return;
    default: return;
  }
}

}  // namespace cutscene
