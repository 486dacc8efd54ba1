/*
 * Edits a cutscene made of UI elements by keeping three things in step: the effect's element list,
 * the timeline panel's rows and the current selection. Input goes to the shell first, then to the
 * timeline or to element picking, depending on whether a brush is open. Rows hold pointers into
 * elements, so rows are dropped before an element is deleted and rebuilt when the effect reloads.
 * The brushes take the selected element when they are made and edit its live values or write keys
 * at the timeline's current frame. A brush with nothing to work on, or whose job is done, sets
 * finished.
 */
#include "editor/ui_cutscene_editor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/utf.h"
#include "cutscene/ui_cutscene.h"
#include "editor/ui_selection.h"
#include "gameflow/ui_popup_manager.h"
#include "base/log.h"
#include "core/easing.h"
#include "core/screen_metrics.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"

namespace cutscene {

namespace {

// The alive flag is tested first so that the manager is not reached outside its lifetime.
bool EditorTextFocus() { return ui::UIManagerAlive && ui::UIManager::Instance().HasTextFocus(); }

// One process-wide frame the editors' ticks last saw.
struct FrameWatch {
  // False until the first tick, which adopts its own frame as the starting point instead of
  // reporting a change.
  bool started = false;
  int32_t frame = 0;
};
// Shared by all editor instances, so a newly opened editor is compared with the frame the previous
// one ticked last.
FrameWatch& Watch() {
  static FrameWatch watch;
  return watch;
}

}  // namespace

// Runs on for the whole process: the first new element is GROUP_1, the next GROUP_2, even if
// another editor makes it.
int32_t& UICutsceneEditor::GroupCounter() {
  static int32_t counter = 1;
  return counter;
}

UICutsceneEditor::UICutsceneEditor(UICutscene& effect) : SceneShell(nullptr, &effect), effect_(effect) {
  SetBrush(nullptr);
  SetHelpText(kHelp);
  EditorMain::RegisterBrush("UISetUIBrush", kSetUIKey, &UISetUIBrush::Create);
  EditorMain::RegisterBrush("UIEditWidgetBrush", kWidgetKey, &UIEditWidgetBrush::Create);
  EditorMain::RegisterBrush("UIColorBrush", kColourKey, &UIColorBrush::Create);
  EditorMain::RegisterBrush("UICutsceneCloneAnim", kCloneKey, &UICutsceneCloneAnim::Create);
  AttachRows();
  // Both hooks capture this editor and are stored in the effect, so the destructor has to take
  // them back.
  effect_.onCleared = [this] { OnEffectCleared(); };
  effect_.onReloaded = [this] { AttachRows(); };
  // A zero or negative frame time falls back to the default before the division. The start frame
  // is rounded up: a time of 0.05 at 0.02 per frame is 2.5, so frame 3.
  const float frameTime = effect_.frameTime > 0.0f ? effect_.frameTime : UICutscene::kFrameTime;
  timeline_.SetFrame(static_cast<int32_t>(std::ceil(effect_.time / frameTime)));
}

UICutsceneEditor::~UICutsceneEditor() {
  // The hooks go first, so nothing the effect does later can call into a dying editor. The brush
  // is dropped here, while the timeline and the other members it refers to still exist.
  effect_.onCleared = nullptr;
  effect_.onReloaded = nullptr;
  SetBrush(nullptr);
  if (ui::UIWidget* panel = timeline_.GetPanel()) panel->SetVisible(false);
}

void UICutsceneEditor::Install() { UICutscene::SetEditorMaker(&UICutsceneEditor::Open); }

std::unique_ptr<background::SceneEditor> UICutsceneEditor::Open(UICutscene& effect) {
  return std::make_unique<UICutsceneEditor>(effect);
}

// Rebuilds the rows from the effect's elements. Each row gets the address of the element's
// timelines, a copy or view of its name and the element itself as owner, which Tick later uses to
// restore the order. The first element becomes the selection, or none if the list is empty.
void UICutsceneEditor::AttachRows() {
  timeline_.Clear();
  timeline_.SetFrameChanged(&UICutsceneEditor::OnFrame, this);
  for (UICutsceneElement* e : effect_.elements) timeline_.AddRow(&e->timelines, e->name, e);
  selected_ = effect_.elements.empty() ? nullptr : effect_.elements.front();
  // The rows now match the list, so Tick has no order to write back.
  timeline_.orderChanged = false;
}

// Everything that may still point at the cleared elements is let go: rows, selection and the
// brush, which keeps its own element pointer.
void UICutsceneEditor::OnEffectCleared() {
  timeline_.Clear();
  timeline_.orderChanged = false;
  selected_ = nullptr;
  SetBrush(nullptr);
}

void UICutsceneEditor::OnFrame(int32_t frame, void* user) {
  // The user pointer is the editor that AttachRows registered along with this function.
  auto* self = static_cast<UICutsceneEditor*>(user);
  // Frames become seconds by multiplication: frame 30 at 0.02 per frame sets the time to 0.6.
  self->effect_.SetTime(static_cast<float>(frame) * self->effect_.frameTime);
  if (editor::EditorBrush* brush = self->GetBrush()) brush->OnFrameChanged(frame);
}

void UICutsceneEditor::Tick(float dt) {
  // Locking an element takes it out of the selection at the next tick.
  if (selected_ && selected_->locked) selected_ = nullptr;
  EditorMain::Tick(dt);
  timeline_.Tick();
  // The panel's arrow buttons move the row selection between ticks.
  SelectRowElement(lastRow_);
  // Stored on every tick, so that the next one can tell whether the row selection moved in
  // between.
  lastRow_ = timeline_.selectedRow;
  if (timeline_.orderChanged) {
    // By the rows' own elements, not their names: two elements may share a
    // name, and none may go while a row still shows its timeline.
    std::vector<UICutsceneElement*> ordered;
    // Only owners that are still in the effect are accepted, and no element is taken twice.
    for (int32_t i = 0; i < timeline_.GetRowCount(); ++i) {
      auto* e = static_cast<UICutsceneElement*>(timeline_.GetRow(i)->owner);
      if (std::find(effect_.elements.begin(), effect_.elements.end(), e) != effect_.elements.end() &&
          std::find(ordered.begin(), ordered.end(), e) == ordered.end())
        ordered.push_back(e);
    }
    // Elements without a row are added at the end rather than lost: with elements A, B, C and rows
    // C, A the new order is C, A, B.
    for (UICutsceneElement* e : effect_.elements)
      if (std::find(ordered.begin(), ordered.end(), e) == ordered.end()) ordered.push_back(e);
    effect_.elements = std::move(ordered);
    timeline_.orderChanged = false;
  }
  // Compares against the frame seen by the last tick, so an open brush hears of a frame change
  // whatever moved the timeline.
  FrameWatch& watch = Watch();
  if (!watch.started) {
    watch.started = true;
    watch.frame = timeline_.currentFrame;
  }
  if (GetBrush() && timeline_.currentFrame != watch.frame) GetBrush()->OnFrameChanged(timeline_.currentFrame);
  // Updated without a brush too, so a brush opened later is not told of an old change.
  watch.frame = timeline_.currentFrame;
}

void UICutsceneEditor::Render(const math::Vec2& view, float scale) {
  EditorMain::Render(view, scale);
  // Lock states are copied to the rows before the timeline draws them. Matching is by timeline
  // address, so equal names do not matter here.
  for (int32_t i = 0; i < timeline_.GetRowCount(); ++i) {
    CutsceneTimelineEditor::Row* row = timeline_.GetRow(i);
    const UICutsceneElement* e = effect_.FindElementByTimeline(row->timeline);
    row->greyed = e && e->locked;
  }
  timeline_.Render();
  if (selected_) selected_->RenderDebug(view, scale);
}

// Makes the element selection follow the row selection. Callers note the row before passing input
// on and hand it in here; if it did not move, the element selection is left alone. The lookup is
// by name, so a row and its element must be renamed together.
void UICutsceneEditor::SelectRowElement(int32_t previousRow) {
  if (timeline_.selectedRow == previousRow) return;
  lastRow_ = timeline_.selectedRow;
  CutsceneTimelineEditor::Row* row = timeline_.GetSelectedRow();
  if (row) selected_ = effect_.FindElementByName(row->name);
}

bool UICutsceneEditor::OnKeyDown(int32_t key) {
  // The shell goes first because this key may open a brush. The test for a brush below then sees
  // it, and the same key is not read again as a command.
  const bool taken = EditorMain::OnKeyDown(key);
  if (EditorTextFocus()) return taken;
  if (!GetBrush()) {
    switch (key) {
      case kKeyN: NewElement(); return true;
      case kKeyS: effect_.showPanelInEditor = !effect_.showPanelInEditor; return true;
      case kKeyZ: effect_.editorOverview = !effect_.editorOverview; return true;
      case kKeyX: {
        const float zoom = effect_.viewScale > 0.0f ? effect_.viewScale : 1.0f;
        // Takes the pointer back to the effect's own space: at 0.5 with zoom 2 and view position
        // 0.1 this looks at 0.5 / 2 + 0.1 = 0.35. A zoom that is not positive counts as 1, which
        // avoids dividing by zero.
        UICutsceneElement* e = effect_.FindElementAt(GetMousePosition() / zoom + effect_.viewPos);
        // Failing a hit in the scene, the timeline row under the pointer names the element, so a
        // locked element can also be toggled from its row.
        if (!e)
          if (CutsceneTimelineEditor::Row* row = timeline_.FindRowAt(GetMousePosition()))
            e = effect_.FindElementByTimeline(row->timeline);
        if (e) {
          e->locked = !e->locked;
          return true;
        }
        // With nothing to lock, the key goes on to the timeline.
        break;
      }
      default: break;
    }
  }
  const int32_t previous = timeline_.selectedRow;
  // Set before the key is passed on, so the timeline knows whether a brush is open.
  timeline_.inactive = GetBrush() != nullptr;
  timeline_.OnKeyDown(key);
  SelectRowElement(previous);
  return taken;
}

bool UICutsceneEditor::OnKeyRepeat(int32_t key) {
  const bool taken = EditorMain::OnKeyRepeat(key);
  // As in the handlers below, the result stays the shell's answer: what the timeline does with the
  // input does not count as taken.
  if (TimelineTakesMouse()) timeline_.OnKeyRepeat();
  return taken;
}

void UICutsceneEditor::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  EditorMain::OnMouseMove(from, to);
  if (TimelineTakesMouse()) timeline_.OnMouseMove();
}

bool UICutsceneEditor::OnMouseRepeat(int32_t button, const math::Vec2& point) {
  const bool taken = EditorMain::OnMouseRepeat(button, point);
  if (TimelineTakesMouse()) timeline_.OnMouseRepeat(button, point);
  return taken;
}

bool UICutsceneEditor::OnMouseUp(int32_t button, const math::Vec2& point) {
  const bool taken = EditorMain::OnMouseUp(button, point);
  if (TimelineTakesMouse()) timeline_.OnMouseUp(button, point);
  return taken;
}

bool UICutsceneEditor::OnMouseWheel(int32_t delta) {
  const bool taken = EditorMain::OnMouseWheel(delta);
  if (TimelineTakesMouse()) timeline_.OnMouseWheel();
  return taken;
}

bool UICutsceneEditor::OnMouseDown(int32_t button, const math::Vec2& point) {
  const bool taken = EditorMain::OnMouseDown(button, point);
  // An open brush owns the press, so neither rows nor elements are picked beneath it.
  if (GetBrush()) return taken;
  ui::UIWidget* panel = timeline_.GetPanel();
  // The edges count as inside.
  const bool inPanel = panel && point.x >= panel->GetPosition().x && point.y >= panel->GetPosition().y &&
                       point.x <= panel->GetPosition().x + panel->GetSize().x &&
                       point.y <= panel->GetPosition().y + panel->GetSize().y;
  if (inPanel) {
    CutsceneTimelineEditor::Row* row = timeline_.FindRowAt(point);
    UICutsceneElement* e = row ? effect_.FindElementByTimeline(row->timeline) : nullptr;
    // Button 1 on a row selects its element and asks about deletion; other presses in the panel go
    // to the timeline.
    if (button == 1 && e) {
      selected_ = e;
      AskDelete();
      return true;
    }
    const int32_t previous = timeline_.selectedRow;
    timeline_.OnMouseDown(button, point);
    SelectRowElement(previous);
    // Taken even if no row was hit, so a press on the panel never selects an element behind it.
    return true;
  }
  UICutsceneElement* e = effect_.FindElementAt(point);
  if (!e) return taken;
  selected_ = e;
  // Button 0 brings the row selection along with the element.
  if (button == 0) timeline_.SelectRowByName(e->name);
  else if (button == 1) AskDelete();
  return true;
}

void UICutsceneEditor::ResetKeyRepeat() {
  EditorMain::ResetKeyRepeat();
  // Counterpart of OnClose, which hides the panel.
  if (ui::UIWidget* panel = timeline_.GetPanel()) panel->SetVisible(true);
}

void UICutsceneEditor::OnClose() {
  if (ui::UIWidget* panel = timeline_.GetPanel()) panel->SetVisible(false);
}

void UICutsceneEditor::NewElement() {
  auto* e = new UICutsceneElement(&effect_);
  // The raw pointer now lives in the effect's list; RemoveElement is the way it leaves again.
  effect_.elements.push_back(e);
  selected_ = e;
  timeline_.SelectRowByName(e->name);
  e->name = "GROUP_" + std::to_string(GroupCounter()++);
  timeline_.AddRow(&e->timelines, e->name, e);
  // The row just added is the last one. Setting the index directly bypasses SelectRowElement, so
  // the next Tick finds the row changed and looks the element up by its name.
  timeline_.selectedRow = timeline_.GetRowCount() - 1;
}

void UICutsceneEditor::AskDelete() {
  // The deletion runs from the popup's callback and acts on the selection at that moment. A tick
  // or a cleared effect may have emptied it by then, which is why DeleteSelected checks for null.
  gameflow::UIPopupManager::Instance().ShowYesNo(
      util::ToWide(kDeleteQuestion), [this](int32_t, ui::UIWidget*) { DeleteSelected(); }, {}, false, u"YES_TXT",
      u"NO_TXT");
}

void UICutsceneEditor::DeleteSelected() {
  if (!selected_) return;
  // The row goes before the element because it points at the element's timelines. Drags are
  // cancelled for the same reason: one could still refer to a key of that row.
  timeline_.RemoveRow(&selected_->timelines);
  timeline_.CancelDrags();
  effect_.RemoveElement(selected_);
  selected_ = nullptr;
  timeline_.SelectRowByName("");
}

// ---- brushes

math::Vec2 UIBrushPanel::GetItemSize() const {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // 180 by 20 pixels as fractions of the screen: at a width of 1920, 180 pixels are 0.09375.
  return {180.0f * m.inverseWidth, 20.0f * m.inverseHeight};
}

UICutsceneBrush::UICutsceneBrush(UICutsceneEditor& owner)
    : EditorBrush(&owner), owner_(owner), element_(owner.GetSelected()) {
  // Starts from the present pointer, so the first movement measured is not a jump from the origin.
  lastMouse_ = GetMouseWorldPos();
}

UICutsceneBrush::~UICutsceneBrush() = default;

void UICutsceneBrush::OnRelease() {
  ui::UIManager& ui = ui::UIManager::Instance();
  // Releasing the button over nothing visible ends text entry, which gives the keys back to the
  // brush.
  ui::UIWidget* hit = ui.HitTest(owner_.GetMousePosition(), false, nullptr);
  if (!hit || !hit->HasVisual()) ui.SetTextFocus(nullptr);
}

void UICutsceneBrush::PlaceBrushPanel(UIBrushPanel* panel) {
  if (!panel || !panel->GetPanel()) return;
  panel->GetPanel()->SetAbsPos({0.01f, 0.01f});
  // Call this after all controls are added, since the panel is sized to what it contains.
  panel->FitToContent();
  panel->GetPanel()->SetVisible(true);
}

// ---- UIEditWidgetBrush

namespace {

// Reads the number at the start and ignores the rest: "12px" gives 12, "3.7" gives 3, and text
// without a leading number gives 0.
int32_t LeadingInt(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

template <class T>
TimelineKeyAbstract<T>* TypedTrack(CutsceneTimeline& set, const char* name, int32_t type) {
  TimelineAbstractBase* t = set.FindTimeline(util::HashedName(name));
  // The cast is unchecked, so the track's type tag is compared first. A missing track and one of
  // another type both give null.
  return t && t->type == type ? static_cast<TimelineKeyAbstract<T>*>(t) : nullptr;
}

}  // namespace

UIEditWidgetBrush::UIEditWidgetBrush(UICutsceneEditor& owner) : UICutsceneBrush(owner) {
  helpText = kHelp;
  // Without a selected element there is nothing to edit: the brush ends itself and builds no
  // panel, so the other methods check for a missing element or panel.
  if (!element_) {
    finished = true;
    return;
  }
  panel_ = std::make_unique<UIBrushPanel>();
  UIBrushPanel& p = *panel_;
  if (!p.Create(kPanelName, {0.0f, 0.0f}, nullptr)) return;
  p.SetRemovePanel(true);
  const math::Vec2 one = p.SpanSize(1, 1), two = p.SpanSize(2, 1);
  auto label = [&](const char* name, const char* text, int32_t row) { p.AddText(name, text, p.CellPos(0, row), one); };
  label("Name", "Name", 0);
  // Element and selected row are renamed together because SelectRowElement finds the element by
  // the row's name. Dropping the text focus lets the number keys act as commands again.
  p.AddEntry("NameInput", p.CellPos(1, 0), two, [this](int32_t, ui::UIWidget* w) {
    element_->name = w->GetTextString();
    CutsceneTimelineEditor& timeline = owner_.GetTimeline();
    if (CutsceneTimelineEditor::Row* row = timeline.GetSelectedRow()) row->name = element_->name;
    timeline.SelectRowByName(element_->name);
    ui::UIManager::Instance().SetTextFocus(nullptr);
  });
  label("WidgetTxt", "Widget", 1);
  p.AddButton("ResetPos", "ResetPos", p.CellPos(1, 1), one, [this](int32_t, ui::UIWidget*) {
    element_->InitFromWidget();
  });
  p.AddButton("SetWidget", "SetWidget", p.CellPos(2, 1), two, [this](int32_t, ui::UIWidget*) { OpenWidgetPicker(); });
  label("PositionTxt", "Position", 2);
  // Typed in whole pixels, stored as a screen fraction: 960 on a screen 1920 wide becomes 0.5. The
  // other position and size fields work alike.
  p.AddEntry("PosX", p.CellPos(1, 2), one, [this](int32_t, ui::UIWidget* w) {
    element_->position.x = static_cast<float>(LeadingInt(w->GetTextString())) * util::ScreenMetrics::Instance().inverseWidth;
  });
  p.AddEntry("PosY", p.CellPos(2, 2), one, [this](int32_t, ui::UIWidget* w) {
    element_->position.y = static_cast<float>(LeadingInt(w->GetTextString())) * util::ScreenMetrics::Instance().inverseHeight;
  });
  p.AddText("pos_px", "px", p.CellPos(3, 2), one);
  label("SizeTxt", "Size", 3);
  p.AddEntry("SizeX", p.CellPos(1, 3), one, [this](int32_t, ui::UIWidget* w) {
    element_->size.x = static_cast<float>(LeadingInt(w->GetTextString())) * util::ScreenMetrics::Instance().inverseWidth;
  });
  p.AddEntry("SizeY", p.CellPos(2, 3), one, [this](int32_t, ui::UIWidget* w) {
    element_->size.y = static_cast<float>(LeadingInt(w->GetTextString())) * util::ScreenMetrics::Instance().inverseHeight;
  });
  p.AddText("size_px", "px", p.CellPos(3, 3), one);
  label("RotationTxt", "Rotation", 4);
  p.AddEntry("Rotation", p.CellPos(1, 4), one, [this](int32_t, ui::UIWidget* w) {
    element_->rotation = static_cast<float>(LeadingInt(w->GetTextString()));
  });
  label("SoundTxt", "Sound", 5);
  // Kept in the brush for now; key 4 writes it to the Sound track.
  p.AddEntry("SoundInput", p.CellPos(1, 5), two, [this](int32_t, ui::UIWidget* w) { soundName_ = w->GetTextString(); });
  AddEasingRow("Pos", "Pos Easing", "Pos", 6);
  AddEasingRow("Size", "Size Easing", "Size", 7);
  AddEasingRow("Rot", "Rotation Easing", "Rotation", 8);
  label("WithChildrenTxt", "Recursive", 9);
  p.AddCheckBox("WithChildren", p.CellPos(1, 9), [this](int32_t, ui::UIWidget* w) {
    if (auto* box = dynamic_cast<ui::UICheckBox*>(w)) element_->SetWithChildren(box->IsChecked());
  }, false);
  label("AdditiveTxt", "Additive", 10);
  p.AddCheckBox("Additive", p.CellPos(1, 10), [this](int32_t, ui::UIWidget* w) {
    if (auto* box = dynamic_cast<ui::UICheckBox*>(w)) element_->additive = box->IsChecked();
  }, false);
  label("MovableTxt", "Movable", 11);
  p.AddCheckBox("Movable", p.CellPos(1, 11), [this](int32_t, ui::UIWidget* w) {
    if (auto* box = dynamic_cast<ui::UICheckBox*>(w)) element_->movable = box->IsChecked();
  }, false);
  PlaceBrushPanel(panel_.get());
  // Fills the finished controls with the element's present values.
  Refresh();
}

// The callbacks keep the track pointer itself, not a copy of the text, so it must outlive the
// panel; string literals do. The stem is used right away to build the widget names.
void UIEditWidgetBrush::AddEasingRow(const char* stem, const char* label, const char* track, int32_t row) {
  UIBrushPanel& p = *panel_;
  const math::Vec2 one = p.SpanSize(1, 1);
  const std::string s(stem);
  p.AddText(s + "EasingTxt", label, p.CellPos(0, row), one);
  // Passing just the clicked control tells EasingRow which part to change: this one steps the
  // curve, the next one the mode, and the entry sets the parameter.
  ui::UIWidget* func = p.AddButton(s + "EasingFunc", "", p.CellPos(1, row), one, [this, track](int32_t, ui::UIWidget* w) {
    EasingRow(w, nullptr, nullptr, track, true);
  });
  ui::UIWidget* mode = p.AddButton(s + "EasingMode", "", p.CellPos(2, row), one, [this, track](int32_t, ui::UIWidget* w) {
    EasingRow(nullptr, w, nullptr, track, true);
  });
  p.AddEntry(s + "EasingParam1", p.CellPos(3, row), one, [this, track](int32_t, ui::UIWidget* w) {
    EasingRow(nullptr, nullptr, w, track, true);
  });
  // The captions are the easings' own names.
  for (ui::UIWidget* w : {func, mode})
    if (w) w->GetTextBlock().localize = false;
}

UIEditWidgetBrush::~UIEditWidgetBrush() {
  // A field of this panel may still hold the focus when the brush goes.
  if (ui::UIManagerAlive) ui::UIManager::Instance().SetTextFocus(nullptr);
}

editor::EditorBrush* UIEditWidgetBrush::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<UICutsceneEditor*>(&editor);
  // Null for any other kind of editor; otherwise a new brush for the caller to own.
  return owner ? new UIEditWidgetBrush(*owner) : nullptr;
}

ui::UIWidget* UIEditWidgetBrush::Find(const std::string& name) const {
  return panel_ && panel_->GetPanel() ? panel_->GetPanel()->FindChild(name) : nullptr;
}

void UIEditWidgetBrush::Refresh() {
  if (!element_) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  auto set = [this](const char* name, const std::string& text) {
    if (ui::UIWidget* w = Find(name)) w->SetText(text);
  };
  // The fraction is cut, not rounded: 12.9 is shown as 12.
  auto num = [](float v) { return std::to_string(static_cast<int32_t>(v)); };
  set("SetWidget", element_->widgetName.empty() ? "Set Widget" : element_->widgetName);
  set("PosX", num(element_->position.x * static_cast<float>(m.width)));
  set("PosY", num(element_->position.y * static_cast<float>(m.height)));
  set("SizeX", num(element_->size.x * static_cast<float>(m.width)));
  set("SizeY", num(element_->size.y * static_cast<float>(m.height)));
  set("Rotation", num(element_->rotation));
  set("NameInput", element_->name);
  const std::pair<const char*, bool> flags[] = {
      {"WithChildren", element_->withChildren}, {"Additive", element_->additive}, {"Movable", element_->movable}};
  for (const auto& [name, on] : flags)
    if (auto* box = dynamic_cast<ui::UICheckBox*>(Find(name))) box->SetChecked(on);
  std::string sound;
  const int32_t frame = owner_.GetTimeline().currentFrame;
  // Shows what the track gives at the current frame, or an empty field if there is nothing. The
  // name waiting in soundName_ is not touched.
  if (!element_->timelines.GetString(util::HashedName("Sound"), frame, sound)) sound.clear();
  set("SoundInput", sound);
  // Without apply, these calls display the easing and change no key.
  EasingRow(Find("PosEasingFunc"), Find("PosEasingMode"), Find("PosEasingParam1"), "Pos", false);
  EasingRow(Find("SizeEasingFunc"), Find("SizeEasingMode"), Find("SizeEasingParam1"), "Size", false);
  EasingRow(Find("RotEasingFunc"), Find("RotEasingMode"), Find("RotEasingParam1"), "Rotation", false);
}

// Shows the easing of the track's key at the current frame and, with apply, first changes the part
// whose control was passed in. Controls passed as null are left out, so one function serves both
// Refresh and the three callbacks.
void UIEditWidgetBrush::EasingRow(ui::UIWidget* function, ui::UIWidget* mode, ui::UIWidget* param, const char* track,
                                  bool apply) {
  if (!function && !mode && !param) return;
  // Captions are blanked up front, so they stay empty when the early returns below find no element
  // or no key.
  if (function) function->SetText("");
  if (mode) mode->SetText("");
  // A typed parameter is read before anything clears it.
  const std::string typed = param ? param->GetTextString() : std::string();
  if (param && !apply) param->SetText("");
  if (!element_) return;
  const util::HashedName name(track);
  const int32_t frame = owner_.GetTimeline().currentFrame;
  int32_t code = 0;
  float p1 = 0.0f, p2 = 0.0f;
  if (!element_->timelines.GetKeyEasing(name, frame, code, p1, p2)) return;
  if (apply) {
    // One code holds curve and mode together, and stepping replaces it with the next one. The
    // callbacks pass a single control, so one click changes one part.
    if (function) code = math::Easing::NextCurve(code);
    if (mode) code = math::Easing::NextMode(code);
    if (param) p1 = std::strtof(typed.c_str(), nullptr);
    element_->timelines.SetKeyEasing(name, frame, code, p1, p2);
  }
  const std::string full = math::Easing::GetName(code, "[", "]");
  // Splits a name of the form Curve[Mode] at the brackets into Curve and Mode. Without a bracket
  // the whole name is the curve and the mode stays empty.
  const size_t open = full.find('['), close = full.find(']');
  const std::string curveName = full.substr(0, open);
  const std::string modeName =
      open == std::string::npos ? std::string() : full.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  ui::UIWidget* f = function ? function : nullptr;
  ui::UIWidget* md = mode ? mode : nullptr;
  if (f) f->SetText(curveName);
  if (md) md->SetText(modeName);
  if (param) {
    char text[32];
    // Always three decimals: 1.5 is written back as "1.500".
    snprintf(text, sizeof text, "%.3f", static_cast<double>(p1));
    param->SetText(text);
  }
}

void UIEditWidgetBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  if (!element_) return;
  const math::Vec2 mouse = GetMouseWorldPos();
  // Holding Ctrl carries the element with the pointer, and holding Shift grows it by the pointer's
  // movement since the last frame: from 0.40 to 0.45 adds 0.05 to the width. This changes the live
  // values; keys 1 and 2 record them.
  if (editor::IsCtrlDown()) element_->position = mouse;
  if (editor::IsShiftDown()) element_->size = element_->size + (mouse - lastMouse_);
  element_->RenderDebug(viewOffset, viewScale);
  // Updated with no key held as well, so pressing Shift starts from the current pointer and does
  // not add an old distance.
  lastMouse_ = mouse;
}

void UIEditWidgetBrush::OnUpDown(int32_t step) {
  if (!element_) return;
  element_->rotation += static_cast<float>(step);
  // The panel shows the rotation as text, so it has to be written again.
  Refresh();
}

bool UIEditWidgetBrush::OnKey(int32_t key) {
  // Digits typed into a field must not also write keys.
  if (!element_ || EditorTextFocus()) return false;
  CutsceneTimeline* t = &element_->timelines;
  const int32_t frame = owner_.GetTimeline().currentFrame;
  switch (key) {
    // Keys 1 to 4 record the element's current values, or the typed sound name, at the timeline's
    // current frame.
    case '1': SetVec2KeyByName("Pos", element_->position, t, frame); return true;
    case '2': SetVec2KeyByName("Size", element_->size, t, frame); return true;
    case '3': SetFloatKeyByName("Rotation", element_->rotation, t, frame); return true;
    case '4': t->SetString(frame, util::HashedName("Sound"), soundName_); return true;
    case kKeyT: OpenWidgetPicker(); return true;
    default: return false;
  }
}

void UIEditWidgetBrush::OpenWidgetPicker() {
  UICutsceneHolder* holder = owner_.GetEffect().GetHolder();
  ui::UIWidget* root = holder ? holder->GetPanel() : nullptr;
  // The names come from the holder's panel, so without one the picker is not opened.
  if (!root) return;
  std::vector<std::string> names;
  // Tree order, bounded by the tree itself.
  std::vector<ui::UIWidget*> stack;
  // Children are pushed last to first so that the first is popped first: A with child A1, then B,
  // is listed as A, A1, B. The root itself is left out.
  for (int32_t i = root->GetChildCount(); i-- > 0;) stack.push_back(root->GetChild(i));
  while (!stack.empty()) {
    ui::UIWidget* w = stack.back();
    stack.pop_back();
    if (!w) continue;
    names.push_back(w->GetName());
    for (int32_t i = w->GetChildCount(); i-- > 0;) stack.push_back(w->GetChild(i));
  }
  if (editor::TextSelect* picker = owner_.OpenTextSelect(this, "Widgets")) picker->SetEntries(names, false);
}

void UIEditWidgetBrush::OnPicked(const std::string& name) {
  if (!element_) return;
  // Read before SetWidgetName, since the same fields are read again afterwards as the new widget's
  // values.
  const math::Vec2 base0 = element_->capturedExtent, pos0 = element_->capturedPosition;
  element_->SetWidgetName(name);
  // An old extent of zero would be divided by below, and without a bound widget there is nothing
  // to adapt to, so the keys then stay as they are.
  if (base0.x > 0.0f && base0.y > 0.0f && element_->widget) {
    const math::Vec2 pos1 = element_->capturedPosition, base1 = element_->size;
    // Moves the keys by the change of centre, not of corner: a corner going from 0.2 to 0.5 and an
    // extent from 0.1 to 0.3 give 0.3 + 0.1 = 0.4.
    const math::Vec2 shift = pos1 - pos0 + (base1 - base0) / 2.0f;
    if (auto* p = TypedTrack<math::Vec2>(element_->timelines, "Pos", TimelineAbstractBase::kVec2)) {
      for (auto& k : p->keys) k.value = k.value + shift;
      // The keys were edited directly, so the track has to be marked as changed.
      p->dirty = true;
    }
    if (auto* sz = TypedTrack<math::Vec2>(element_->timelines, "Size", TimelineAbstractBase::kVec2)) {
      // Scales in proportion: a key of 0.05 with the extent going from 0.1 to 0.3 becomes 0.15.
      for (auto& k : sz->keys) k.value = {k.value.x * base1.x / base0.x, k.value.y * base1.y / base0.y};
      sz->dirty = true;
    }
  }
  Refresh();
}

// Opens the list of panels at once; the brush has no other work than to wait for the pick.
UISetUIBrush::UISetUIBrush(UICutsceneEditor& owner) : UICutsceneBrush(owner) {
  std::vector<std::string> names;
  ui::UIManager& ui = ui::UIManager::Instance();
  for (size_t i = 0; i < ui.GetPanelCount(); ++i)
    if (ui::UIWidget* panel = ui.GetPanel(i)) names.push_back(panel->GetName());
  if (editor::TextSelect* picker = owner.OpenTextSelect(this, "UIs")) picker->SetEntries(names, false);
}

editor::EditorBrush* UISetUIBrush::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<UICutsceneEditor*>(&editor);
  return owner ? new UISetUIBrush(*owner) : nullptr;
}

void UISetUIBrush::OnPicked(const std::string& name) {
  if (!name.empty()) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(name);
    // The panel's source file is preferred; if the panel is not found or has none, the picked name
    // itself serves as the file.
    const std::string file = panel && !panel->GetSourceFile().empty() ? panel->GetSourceFile() : name;
    owner_.GetEffect().SetUIFile(file);
  }
  // An empty pick ends the brush as well, with the effect unchanged.
  finished = true;
}

UIColorBrush::UIColorBrush(UICutsceneEditor& owner)
    : ColorPickerBrush(owner), owner_(owner), element_(owner.GetSelected()) {
  helpText = kHelp;
}

editor::EditorBrush* UIColorBrush::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<UICutsceneEditor*>(&editor);
  return owner ? new UIColorBrush(*owner) : nullptr;
}

// Remembers the colour for a later key without touching the element; OnColorPicked also paints the
// element with it.
void UIColorBrush::OnColorChanged(float red, float green, float blue, float alpha) {
  colour[0] = red;
  colour[1] = green;
  colour[2] = blue;
  colour[3] = alpha;
}

void UIColorBrush::OnColorPicked(float red, float green, float blue, float alpha) {
  OnColorChanged(red, green, blue, alpha);
  if (element_) element_->colour = math::PackColor(red, green, blue, alpha);
}

bool UIColorBrush::OnKey(int32_t key) {
  if (!element_) return false;
  // Inside this brush the key that otherwise opens the widget brush records the remembered colour
  // at the current frame.
  if (key != UICutsceneEditor::kWidgetKey) return false;
  element_->timelines.SetVec4(owner_.GetTimeline().currentFrame, util::HashedName("Color"),
                              {colour[0], colour[1], colour[2], colour[3]});
  return true;
}

// ---- UICutsceneCloneAnim

UICutsceneCloneAnim::UICutsceneCloneAnim(UICutsceneEditor& owner) : UICutsceneBrush(owner) {
  helpText = kHelp;
  if (!element_) {
    finished = true;
    return;
  }
  panel_ = std::make_unique<UIBrushPanel>();
  UIBrushPanel& p = *panel_;
  if (!p.Create(kPanelName, {0.0f, 0.0f}, nullptr)) return;
  p.SetRemovePanel(true);
  const math::Vec2 one = p.SpanSize(1, 1), two = p.SpanSize(2, 1);
  p.AddText("FromElementTxt", "SELECT AN ELEMENT!", p.CellPos(0, 0), two);
  p.AddButton("FromElement", "FromElement", p.CellPos(2, 0), one, [this](int32_t, ui::UIWidget*) { PickSource(); });
  p.AddText("OffsetFramesTxt", "Offset frames", p.CellPos(0, 1), two);
  // No callback here or on the boxes below: Clone reads their state when it runs.
  p.AddEntry("OffsetFrames", p.CellPos(2, 1), one, {});
  const struct {
    const char* label;
    const char* text;
    const char* box;
    int32_t row;
    bool on;
  } boxes[] = {{"AdjustPosTxt", "Relative Position", "RelativePos", 2, false},
               {"AdjustSizeTxt", "Relative size", "RelativeSize", 3, false},
               {"ClonePosTxt", "Clone Position", "ClonePos", 5, true},
               {"CloneSizeTxt", "Clone Size", "CloneSize", 6, true},
               {"CloneRotationTxt", "Clone Rotation", "CloneRotation", 7, true},
               {"CloneColorTxt", "Clone Color", "CloneColor", 8, true}};
  for (const auto& b : boxes) {
    p.AddText(b.label, b.text, p.CellPos(0, b.row), two);
    p.AddCheckBox(b.box, p.CellPos(2, b.row), {}, b.on);
  }
  p.AddButton("CloneAnim", "CloneAnim", p.CellPos(0, 9), p.SpanSize(4, 2), [this](int32_t, ui::UIWidget*) { Clone(); });
  PlaceBrushPanel(panel_.get());
}

editor::EditorBrush* UICutsceneCloneAnim::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<UICutsceneEditor*>(&editor);
  return owner ? new UICutsceneCloneAnim(*owner) : nullptr;
}

ui::UIWidget* UICutsceneCloneAnim::Find(const std::string& name) const {
  return panel_ && panel_->GetPanel() ? panel_->GetPanel()->FindChild(name) : nullptr;
}

bool UICutsceneCloneAnim::Checked(const char* name, bool otherwise) const {
  auto* box = dynamic_cast<ui::UICheckBox*>(Find(name));
  // The fallback answers for a box that does not exist.
  return box ? box->IsChecked() : otherwise;
}

void UICutsceneCloneAnim::PickSource() {
  const std::vector<UICutsceneElement*>& elements = owner_.GetEffect().elements;
  // With fewer than two elements there is no other one to copy from.
  if (!element_ || elements.size() < 2) return;
  std::vector<std::string> names;
  for (const UICutsceneElement* e : elements)
    if (e != element_) names.push_back(e->name);
  if (editor::TextSelect* picker = owner_.OpenTextSelect(this, "Widgets")) picker->SetEntries(names, false);
}

void UICutsceneCloneAnim::OnPicked(const std::string& name) {
  if (!panel_) return;
  // The name is kept, not the element, so Clone looks it up again and finds null if the element
  // has gone in the meantime.
  sourceName_ = name;
  if (ui::UIWidget* button = Find("FromElement")) button->SetText(name);
}

bool UICutsceneCloneAnim::Clone() {
  if (!element_ || !panel_ || !panel_->GetPanel()) return false;
  UICutsceneElement* source = owner_.GetEffect().FindElementByName(sourceName_);
  if (!source) {
    gameflow::UIPopupManager::Instance().ShowPrompt(u"SOURCE NEEDED", u"You need a valid element to copy FROM",
                                                    u"OK_TXT", {});
    LOG(MSG_ERROR) << "You need to clone FROM something";
    return false;
  }
  const bool relativePos = Checked("RelativePos", false), relativeSize = Checked("RelativeSize", false);
  ui::UIWidget* offsetEntry = Find("OffsetFrames");
  // An empty field means no shift; a negative number moves the keys to earlier frames.
  const int32_t offset = offsetEntry ? LeadingInt(offsetEntry->GetTextString()) : 0;
  CutsceneTimeline& target = element_->timelines;
  auto copy = [&](const char* track) {
    // A track the source does not have is skipped, and the target's own stays.
    if (TimelineAbstractBase* from = source->timelines.FindTimeline(util::HashedName(track))) target.CopyTimeline(from);
  };
  // Relative adjustment compares two widgets, so it needs both elements bound to one.
  const bool bound = element_->widget && source->widget;
  const math::Vec2 targetExtent = element_->GetWidgetExtent(), sourceExtent = source->GetWidgetExtent();
  if (Checked("ClonePos", true)) {
    copy("Pos");
    if (relativePos && bound) {
      // The distance between the widgets' centres: target corner 0.5 and extent 0.2 against source
      // 0.1 and 0.1 give 0.4 + 0.05 = 0.45. A key on the source's centre, 0.15, lands on the
      // target's, 0.6.
      const math::Vec2 shift = (element_->widget->GetPosition() - source->widget->GetPosition()) +
                               (targetExtent - sourceExtent) / 2.0f;
      if (auto* p = TypedTrack<math::Vec2>(target, "Pos", TimelineAbstractBase::kVec2)) {
        for (auto& k : p->keys) k.value = k.value + shift;
        p->dirty = true;
      }
    }
  }
  if (Checked("CloneSize", true)) {
    copy("Size");
    // The source extent is a divisor below, so zero in either axis leaves the copied sizes as they
    // are. Otherwise a key of 0.1 with extents 0.4 and 0.2 becomes 0.2.
    if (relativeSize && bound && sourceExtent.x != 0.0f && sourceExtent.y != 0.0f) {
      if (auto* sz = TypedTrack<math::Vec2>(target, "Size", TimelineAbstractBase::kVec2)) {
        for (auto& k : sz->keys)
          k.value = {k.value.x * targetExtent.x / sourceExtent.x, k.value.y * targetExtent.y / sourceExtent.y};
        sz->dirty = true;
      }
    }
  }
  if (Checked("CloneRotation", true)) copy("Rotation");
  if (Checked("CloneColor", true)) copy("Color");
  // Runs last, after the copied tracks are in place, and shifts all of the target's tracks,
  // including those not cloned.
  if (offset != 0)
    for (TimelineAbstractBase* t : target.Timelines()) t->ShiftKeys(offset);
  finished = true;
  return true;
}

}  // namespace cutscene
