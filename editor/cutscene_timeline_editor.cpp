/*
 * Shows keyed timelines as rows under a slider and turns keyboard, mouse and slider input into
 * frame changes, key edits and row moves. Render does the layout: it places a window of rows
 * around the selection, fills each drawn row's view and label box, and records the drawn indices.
 * The mouse handlers test against that stored layout, so they depend on the Render before them.
 * Slider moves go through OnScrub and the frame keys end in SetFrame; both call the owner's
 * callback and store currentFrame. The free functions at the end write or look up a key track by
 * hashed name.
 */
#include "editor/cutscene_timeline_editor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "editor/editor_brush.h"
#include "core/hashed_name.h"
#include "core/screen_metrics.h"
#include "gfx/dd_man.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_slider.h"

namespace cutscene {

namespace {

float PixelsX(float n) { return n * util::ScreenMetrics::Instance().inverseWidth; }
float PixelsY(float n) { return n * util::ScreenMetrics::Instance().inverseHeight; }

void UnbindHandler(ui::UIWidget* w, int32_t event) {
  if (w) w->SetEventHandler(event, ui::UIWidget::EventHandler());
}

// Strips spaces and tabs at both ends only: " pos x " becomes "pos x". A blank string must return
// early, since substr at npos would throw.
std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// The frame of a row's layout at which frame f is centred.
float FrameX(const TimelineView& view, int32_t f) {
  // One frame takes width / frameCount: 0.9 over 90 frames is 0.01, so frame 40 in a view starting
  // at 30 lies 0.1 right of the origin. Nothing is clamped to the view.
  const float cell = view.width / static_cast<float>(std::max(1, view.frameCount));
  return view.origin.x + static_cast<float>(f - view.firstFrame) * cell;
}

// An inverted box, min 1 and max 0, contains no point, so the label tests in FindRowAt and
// OnMouseDown fail without a separate flag.
void ClearLabel(CutsceneTimelineEditor::Row& row) {
  row.labelMin[0] = row.labelMin[1] = 1.0f;
  row.labelMax[0] = row.labelMax[1] = 0.0f;
}

}  // namespace

CutsceneTimelineEditor::Row::Row() {
  layout.origin = {0.0f, 0.0f};
  layout.width = 0.9f;
  layout.height = 0.02f;
  layout.firstFrame = 0;
  layout.frameCount = 100;
  layout.singleRow = true;
  layout.boundsMin = {1.0f, 1.0f};
  layout.boundsMax = {0.0f, 0.0f};
  drag.fromFrame = -1;
  drag.toFrame = -1;
  drag.active = false;
  drag.timeline = nullptr;
  ClearLabel(*this);
}

CutsceneTimelineEditor::CutsceneTimelineEditor() {
  ui::UIManager& manager = ui::UIManager::Instance();
  // A panel the manager already holds is reused before the file is loaded, so a later editor gets
  // the one an earlier editor left behind. With no panel the widget pointers stay null, which the
  // other methods test for.
  root_ = manager.FindPanel(kPanelName);
  if (!root_) root_ = manager.LoadPanel(kPanelFile);
  if (!root_) return;
  root_->SetVisible(true);
  const math::Vec2 pos = root_->GetPosition(), size = root_->GetSize();
  panel_[0] = pos.x;
  panel_[1] = pos.y;
  panel_[2] = pos.x + size.x;
  panel_[3] = pos.y + size.y;
  scrub_ = root_->FindSlider("scrub");
  if (scrub_) scrub_->SetEventHandler(ui::UIWidget::kEventSliderChange, [this] { OnScrub(); });
  arrowUp_ = root_->FindChild("ArrowUp");
  arrowDown_ = root_->FindChild("ArrowDown");
  if (arrowUp_) arrowUp_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { ScrollUp(); });
  if (arrowDown_) arrowDown_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { ScrollDown(); });
  scrubText_ = root_->FindChild("ScrubTxt");
  root_->SetVisible(true);
}

CutsceneTimelineEditor::~CutsceneTimelineEditor() {
  Clear();
  if (!ui::UIManagerAlive) return;
  // The panel stays with the UI manager: nothing in it may call back.
  UnbindHandler(scrub_, ui::UIWidget::kEventSliderChange);
  UnbindHandler(arrowUp_, ui::UIWidget::kEventLmbRelease);
  UnbindHandler(arrowDown_, ui::UIWidget::kEventLmbRelease);
}

void CutsceneTimelineEditor::Clear() {
  rows_.clear();
  drawn_.clear();
  viewStart = 0;
  viewSpan = 90;
  currentFrame = 0;
  firstVisibleRow = 0;
  selectedRow = 0;
  filter.clear();
  expandSelected = true;
  orderChanged = true;
}

// Null timelines are refused here, which is why the other methods use row->timeline unchecked. The
// row keeps the raw pointer, so the timeline must outlive it or be taken out with RemoveRow first.
void CutsceneTimelineEditor::AddRow(CutsceneTimeline* timeline, const std::string& name, void* owner) {
  if (!timeline) return;
  auto row = std::make_unique<Row>();
  row->timeline = timeline;
  row->name = name;
  row->owner = owner;
  rows_.push_back(std::move(row));
}

void CutsceneTimelineEditor::RemoveRow(const CutsceneTimeline* timeline) {
  for (auto it = rows_.begin(); it != rows_.end(); ++it) {
    if ((*it)->timeline != timeline) continue;
    rows_.erase(it);
    // drawn_ holds indices, and those after the erased row have shifted; it stays empty until the
    // next Render.
    drawn_.clear();
    return;
  }
}

void CutsceneTimelineEditor::SelectRowByName(const std::string& name) {
  const util::HashedName wanted(name);
  selectedRow = -1;
  for (int32_t i = 0; i < GetRowCount(); ++i) {
    if (util::HashedName(rows_[static_cast<size_t>(i)]->name).GetHash() == wanted.GetHash()) {
      selectedRow = i;
      return;
    }
  }
}

CutsceneTimelineEditor::Row* CutsceneTimelineEditor::GetSelectedRow() const { return GetRow(selectedRow); }

// Looks at the selected row alone: OnMouseDown selects the row whose key it picks, and the arrows
// and Up/Down cancel drags before they move the selection.
CutsceneTimelineEditor::Row* CutsceneTimelineEditor::GetDraggingRow() const {
  Row* row = GetSelectedRow();
  return row && row->drag.active ? row : nullptr;
}

CutsceneTimelineEditor::Row* CutsceneTimelineEditor::FindRowAt(const math::Vec2& p) const {
  for (const auto& row : rows_)
    if (p.x >= row->labelMin[0] && p.x <= row->labelMax[0] && p.y >= row->labelMin[1] && p.y <= row->labelMax[1])
      return row.get();
  return nullptr;
}

void CutsceneTimelineEditor::CancelDrags() {
  for (auto& row : rows_) row->drag = TimelineKeySelection{-1, -1, false, nullptr};
}

void CutsceneTimelineEditor::SetFrame(int32_t frame) {
  // Both ends are included: start 30 and span 90 allow frames 30 to 120. The callback runs before
  // currentFrame is stored, so it must take the new frame from its argument.
  frame = std::clamp(frame, viewStart, viewStart + viewSpan);
  if (frameChanged_) frameChanged_(frame, frameUser_);
  currentFrame = frame;
  if (scrub_ && viewSpan > 0)
    scrub_->SetValue(static_cast<float>(currentFrame - viewStart) / static_cast<float>(viewSpan));
}

void CutsceneTimelineEditor::OnScrub() {
  if (!scrub_) return;
  // The inverse of SetFrame's slider value, rounded to the nearest frame: 0.5 over 90 gives
  // floor(45.5) = 45, plus start 30 is frame 75. Plain truncation could lose a frame when the
  // stored fraction falls just short.
  const int32_t frame =
      static_cast<int32_t>(std::floor(static_cast<float>(viewSpan) * scrub_->GetValue() + 0.5f)) + viewStart;
  if (frameChanged_) frameChanged_(frame, frameUser_);
  currentFrame = frame;
}

// The row window follows the selection (each Render places it), so the
// arrows move the selection itself by a row.
void CutsceneTimelineEditor::ScrollUp() {
  if (selectedRow > 0 && selectedRow < GetRowCount()) {
    CancelDrags();
    --selectedRow;
  }
}

void CutsceneTimelineEditor::ScrollDown() {
  if (selectedRow >= 0 && selectedRow < GetRowCount() - 1) {
    CancelDrags();
    ++selectedRow;
  }
}

void CutsceneTimelineEditor::Tick() {
  if (scrub_) scrub_->SetActive(GetDraggingRow() == nullptr);
  if (scrubText_) scrubText_->SetTextF("%i..%i : %i", viewStart, viewStart + viewSpan, currentFrame);
}

// "pos, size|turn" gives three names. Blank pieces are dropped, so a doubled or trailing separator
// adds nothing.
void CutsceneTimelineEditor::ParseFilter(std::vector<util::HashedName>& out) const {
  out.clear();
  size_t start = 0;
  // Bounded by the text: every pass moves past one separator.
  while (start <= filter.size()) {
    const size_t end = filter.find_first_of(",|", start);
    const std::string name = TrimBlanks(filter.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (!name.empty()) out.emplace_back(name);
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void CutsceneTimelineEditor::Render() {
  drawn_.clear();
  for (auto& row : rows_) ClearLabel(*row);
  if (!scrub_) return;
  Font* font = FontManager::Instance().GetDefault();
  if (!font) return;
  if (!filter.empty()) FontManager::Printf({0.0f, 0.0f}, "Editing property %s", filter.c_str());
  const float line = font->GetLineHeight() + PixelsY(1.0f);
  const math::Vec2 sliderPos = scrub_->GetPosition(), sliderSize = scrub_->GetSize();
  const float x = sliderPos.x;
  float y = sliderPos.y + sliderSize.y * 0.5f;
  // Keeps one row above the selection in sight: selected row 4 starts the window at 3, while 0 or
  // -1 starts it at 0.
  firstVisibleRow = std::clamp(selectedRow - 1, 0, GetRowCount());
  dd::DdMan& dd = dd::DdMan::Instance();
  for (int32_t i = firstVisibleRow; i < GetRowCount() && i < firstVisibleRow + kVisibleRows; ++i) {
    Row& row = *rows_[static_cast<size_t>(i)];
    TimelineView& view = row.layout;
    ParseFilter(view.nameFilter);
    view.origin = {x, y};
    view.firstFrame = viewStart;
    view.frameCount = viewSpan;
    view.boundsMin = {1.0f, 1.0f};
    view.boundsMax = {0.0f, 0.0f};
    view.emptyHeight = line;
    row.labelMin[0] = 0.0f;
    row.labelMin[1] = y;
    view.origin.y = y + line;
    view.width = sliderSize.x;
    // The selected row opens to one line per track, four tracks taking four lines, and its label
    // box then starts level with the tracks instead of a line above them.
    if (i == selectedRow && expandSelected) {
      view.singleRow = false;
      row.labelMin[1] = y + line;
      view.height = line * static_cast<float>(row.timeline->Timelines().Count());
    } else {
      view.singleRow = true;
      view.height = line;
    }
    view.label = {PixelsX(10.0f), view.origin.y + line * 0.5f};
    // A row that would start at or below the panel's bottom ends the loop before drawn_ gets it,
    // so OnMouseDown does not test it.
    if (view.origin.y >= panel_[3]) {
      ClearLabel(row);
      break;
    }
    row.timeline->Draw(view);
    const std::string label = (i == selectedRow ? ">" : "") + row.name;
    font->Draw(label, {row.labelMin[0], row.labelMin[1]}, 1.0f, row.greyed ? kGreyColour : 0xFFFFFFFFu, 0);
    y = view.boundsMax.y + PixelsY(2.0f);
    row.labelMax[0] = PixelsX(100.0f);
    row.labelMax[1] = y;
    dd.AddLine2D({0.0f, y}, {1.0f, y}, 0xFFFFFFFFu);
    // Done once, with the first row, since all rows share the same x, width and frame range. The
    // box is one frame wide and reaches from the slider's top to the bottom of the screen.
    if (drawn_.empty()) {
      const float half = view.width / static_cast<float>(std::max(1, view.frameCount)) * 0.5f;
      const float at = FrameX(view, currentFrame);
      dd.AddBox2D({at - half, sliderPos.y}, {at + half, 1.0f}, kPlayheadColour, true);
    }
    drawn_.push_back(i);
  }
}

// Rows are asked in list order and the first one with a key in that direction decides, even if a
// later row has a nearer key. A negative result means none.
void CutsceneTimelineEditor::JumpToKey(int32_t direction) {
  for (const auto& row : rows_) {
    const int32_t f = row->timeline->FindNearestKeyFrame(currentFrame, direction, {});
    if (f < 0) continue;
    SetFrame(f);
    return;
  }
}

void CutsceneTimelineEditor::OnKeyDown(int32_t key) {
  const bool ctrl = editor::IsCtrlDown();
  const int32_t count = GetRowCount();
  // inactive blocks only row moves and zoom; the frame keys below still work. The row and zoom
  // keys return from this block, so they do not reach SetFrame and its callback.
  if (!inactive) {
    switch (key) {
      case kUp:
        if (count >= 2 && selectedRow > 0 && selectedRow < count) {
          if (ctrl) {
            std::swap(rows_[static_cast<size_t>(selectedRow)], rows_[static_cast<size_t>(selectedRow) - 1]);
            orderChanged = true;
          }
          CancelDrags();
          --selectedRow;
        }
        return;
      case kDown:
        if (count >= 2 && selectedRow >= 0 && selectedRow < count - 1) {
          if (ctrl) {
            std::swap(rows_[static_cast<size_t>(selectedRow)], rows_[static_cast<size_t>(selectedRow) + 1]);
            orderChanged = true;
          }
          CancelDrags();
          ++selectedRow;
        }
        return;
      case kKeyX:
        viewSpan = std::clamp(viewSpan + (ctrl ? -5 : 5), kMinSpan, kMaxSpan);
        return;
      default: break;
    }
  }
  switch (key) {
    case kPageUp: JumpToKey(-1); break;
    case kPageDown: JumpToKey(1); break;
    case kLeft:
      if (currentFrame > 0) --currentFrame;
      break;
    case kRight: ++currentFrame; break;
    // Start 45 goes to 15 and then to 0. SetFrame at the end pulls currentFrame into the moved
    // view: frame 10 becomes 30 once P moves the start from 0 to 30.
    case kKeyO: viewStart = viewStart <= 30 ? 0 : viewStart - 30; break;
    case kKeyP:
      if (viewStart < kMaxViewStart) viewStart += 30;
      break;
    default: return;
  }
  viewSpan = std::clamp(viewSpan, kMinSpan, kMaxSpan);
  if (selectedRow >= 0) {
    if (selectedRow < firstVisibleRow) firstVisibleRow = selectedRow;
    else if (selectedRow > firstVisibleRow + (kVisibleRows - 1)) firstVisibleRow = selectedRow - (kVisibleRows - 1);
  }
  SetFrame(currentFrame);
}

void CutsceneTimelineEditor::OnMouseDown(int32_t button, const math::Vec2& point) {
  // Only the rows the last frame drew have a layout that matches the screen.
  for (int32_t i : drawn_) {
    Row* row = GetRow(i);
    if (!row) continue;
    // PickKey notes the key it hits in row->drag. The right button removes that key and clears the
    // drag; any other button selects the row so that GetDraggingRow finds it.
    if (row->timeline->PickKey(row->layout, row->drag, point)) {
      if (button == 1) {
        if (row->drag.timeline) row->drag.timeline->RemoveKey(row->drag.fromFrame);
        row->drag = TimelineKeySelection{-1, -1, false, nullptr};
      } else {
        selectedRow = i;
      }
      return;
    }
    row->drag = TimelineKeySelection{-1, -1, false, nullptr};
    if (point.x >= row->labelMin[0] && point.x <= row->labelMax[0] && point.y >= row->labelMin[1] &&
        point.y <= row->labelMax[1]) {
      if (button == 0) selectedRow = i;
      return;
    }
  }
}

void CutsceneTimelineEditor::OnMouseRepeat(int32_t /*button*/, const math::Vec2& point) {
  if (Row* row = GetDraggingRow()) row->timeline->DrawDrag(row->drag, row->layout, point);
}

void CutsceneTimelineEditor::OnMouseUp(int32_t /*button*/, const math::Vec2& point) {
  if (Row* row = GetDraggingRow()) row->timeline->DropKey(row->drag, point, row->layout);
}

// ---- key writers

void SetVec2KeyByName(const std::string& name, const math::Vec2& value, CutsceneTimeline* timeline, int32_t frame) {
  if (timeline) timeline->SetVec2(frame, util::HashedName(name), value);
}

void SetFloatKeyByName(const std::string& name, float value, CutsceneTimeline* timeline, int32_t frame) {
  if (timeline) timeline->SetFloat(frame, util::HashedName(name), value);
}

namespace {

// Null stands for a null timeline, an unknown name and a track of another type alike, so a caller
// needs a single test.
TimelineAbstractBase* FindTrackOfType(const std::string& name, CutsceneTimeline* timeline, int32_t type) {
  if (!timeline) return nullptr;
  TimelineAbstractBase* track = timeline->FindTimeline(util::HashedName(name));
  return track && track->type == type ? track : nullptr;
}

}  // namespace

TimelineAbstractBase* FindVec2Track(const std::string& name, CutsceneTimeline* timeline) {
  return FindTrackOfType(name, timeline, TimelineAbstractBase::kVec2);
}

TimelineAbstractBase* FindKind4Track(const std::string& name, CutsceneTimeline* timeline) {
  return FindTrackOfType(name, timeline, 4);
}

}  // namespace cutscene
