#include "editor/ui_cutscene_editor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/utf.h"
#include "cutscene/ui_cutscene.h"
#include "editor/ui_selection.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace cutscene {

namespace {

bool EditorTextFocus() { return ui::UIManagerAlive && ui::UIManager::Instance().HasTextFocus(); }

// One process-wide frame the editors' ticks last saw.
struct FrameWatch {
  bool started = false;
  int32_t frame = 0;
};
FrameWatch& Watch() {
  static FrameWatch watch;
  return watch;
}

}  // namespace

int32_t& UICutsceneEditor::GroupCounter() {
  static int32_t counter = 1;
  return counter;
}

UICutsceneEditor::UICutsceneEditor(UICutscene& effect) : EditorPlugin(nullptr, &effect), effect_(effect) {
  SetBrush(nullptr);
  SetHelpText(kHelp);
  EditorMain::RegisterBrush("UISetUIBrush", kSetUIKey, &UISetUIBrush::Create);
  EditorMain::RegisterBrush("UIColorBrush", kColourKey, &UIColorBrush::Create);
  AttachRows();
  effect_.onCleared = [this] { OnEffectCleared(); };
  effect_.onReloaded = [this] { AttachRows(); };
  const float frameTime = effect_.frameTime > 0.0f ? effect_.frameTime : UICutscene::kFrameTime;
  timeline_.SetFrame(static_cast<int32_t>(std::ceil(effect_.time / frameTime)));
}

UICutsceneEditor::~UICutsceneEditor() {
  effect_.onCleared = nullptr;
  effect_.onReloaded = nullptr;
  SetBrush(nullptr);
  if (ui::UIWidget* panel = timeline_.GetPanel()) panel->SetVisible(false);
}

void UICutsceneEditor::Install() { UICutscene::SetEditorMaker(&UICutsceneEditor::Open); }

std::unique_ptr<background::SceneEditor> UICutsceneEditor::Open(UICutscene& effect) {
  return std::make_unique<UICutsceneEditor>(effect);
}

void UICutsceneEditor::AttachRows() {
  timeline_.Clear();
  timeline_.SetFrameChanged(&UICutsceneEditor::OnFrame, this);
  for (UICutsceneElement* e : effect_.elements) timeline_.AddRow(&e->timelines, e->name, e);
  selected_ = effect_.elements.empty() ? nullptr : effect_.elements.front();
  timeline_.orderChanged = false;
}

void UICutsceneEditor::OnEffectCleared() {
  timeline_.Clear();
  timeline_.orderChanged = false;
  selected_ = nullptr;
  SetBrush(nullptr);
}

void UICutsceneEditor::OnFrame(int32_t frame, void* user) {
  auto* self = static_cast<UICutsceneEditor*>(user);
  self->effect_.SetTime(static_cast<float>(frame) * self->effect_.frameTime);
  if (editor::EditorBrush* brush = self->GetBrush()) brush->OnFrameChanged(frame);
}

void UICutsceneEditor::Tick(float dt) {
  if (selected_ && selected_->locked) selected_ = nullptr;
  EditorMain::Tick(dt);
  timeline_.Tick();
  if (timeline_.orderChanged) {
    // By the rows' own elements, not their names: two elements may share a
    // name, and none may go while a row still shows its timeline.
    std::vector<UICutsceneElement*> ordered;
    for (int32_t i = 0; i < timeline_.GetRowCount(); ++i) {
      auto* e = static_cast<UICutsceneElement*>(timeline_.GetRow(i)->owner);
      if (std::find(effect_.elements.begin(), effect_.elements.end(), e) != effect_.elements.end() &&
          std::find(ordered.begin(), ordered.end(), e) == ordered.end())
        ordered.push_back(e);
    }
    for (UICutsceneElement* e : effect_.elements)
      if (std::find(ordered.begin(), ordered.end(), e) == ordered.end()) ordered.push_back(e);
    effect_.elements = std::move(ordered);
    timeline_.orderChanged = false;
  }
  FrameWatch& watch = Watch();
  if (!watch.started) {
    watch.started = true;
    watch.frame = timeline_.currentFrame;
  }
  if (GetBrush() && timeline_.currentFrame != watch.frame) GetBrush()->OnFrameChanged(timeline_.currentFrame);
  watch.frame = timeline_.currentFrame;
}

void UICutsceneEditor::Render(const math::Vec2& view, float scale) {
  EditorMain::Render(view, scale);
  for (int32_t i = 0; i < timeline_.GetRowCount(); ++i) {
    CutsceneTimelineEditor::Row* row = timeline_.GetRow(i);
    const UICutsceneElement* e = effect_.FindElementByTimeline(row->timeline);
    row->greyed = e && e->locked;
  }
  timeline_.Render();
  if (selected_) selected_->RenderDebug(view, scale);
}

void UICutsceneEditor::SelectRowElement(int32_t previousRow) {
  if (timeline_.selectedRow == previousRow) return;
  CutsceneTimelineEditor::Row* row = timeline_.GetSelectedRow();
  if (row) selected_ = effect_.FindElementByName(row->name);
}

bool UICutsceneEditor::OnKeyDown(int32_t key) {
  const bool taken = EditorMain::OnKeyDown(key);
  if (EditorTextFocus()) return taken;
  if (!GetBrush()) {
    switch (key) {
      case kKeyN: NewElement(); return true;
      case kKeyS: effect_.showPanelInEditor = !effect_.showPanelInEditor; return true;
      case kKeyZ: effect_.editorOverview = !effect_.editorOverview; return true;
      case kKeyX: {
        const float zoom = effect_.viewScale > 0.0f ? effect_.viewScale : 1.0f;
        UICutsceneElement* e = effect_.FindElementAt(GetMousePosition() / zoom + effect_.viewPos);
        if (!e)
          if (CutsceneTimelineEditor::Row* row = timeline_.FindRowAt(GetMousePosition()))
            e = effect_.FindElementByTimeline(row->timeline);
        if (e) {
          e->locked = !e->locked;
          return true;
        }
        break;
      }
      default: break;
    }
  }
  const int32_t previous = timeline_.selectedRow;
  timeline_.inactive = GetBrush() != nullptr;
  timeline_.OnKeyDown(key);
  SelectRowElement(previous);
  return taken;
}

bool UICutsceneEditor::OnKeyRepeat(int32_t key) {
  const bool taken = EditorMain::OnKeyRepeat(key);
  if (TimelineTakesMouse()) timeline_.OnKeyRepeat();
  return taken;
}

bool UICutsceneEditor::OnMouseMove(const math::Vec2& point) {
  const bool taken = EditorMain::OnMouseMove(point);
  if (TimelineTakesMouse()) timeline_.OnMouseMove();
  return taken;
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
  if (GetBrush()) return taken;
  ui::UIWidget* panel = timeline_.GetPanel();
  const bool inPanel = panel && point.x >= panel->GetPosition().x && point.y >= panel->GetPosition().y &&
                       point.x <= panel->GetPosition().x + panel->GetSize().x &&
                       point.y <= panel->GetPosition().y + panel->GetSize().y;
  if (inPanel) {
    CutsceneTimelineEditor::Row* row = timeline_.FindRowAt(point);
    UICutsceneElement* e = row ? effect_.FindElementByTimeline(row->timeline) : nullptr;
    if (button == 1 && e) {
      selected_ = e;
      AskDelete();
      return true;
    }
    const int32_t previous = timeline_.selectedRow;
    timeline_.OnMouseDown(button, point);
    SelectRowElement(previous);
    return true;
  }
  UICutsceneElement* e = effect_.FindElementAt(point);
  if (!e) return taken;
  selected_ = e;
  if (button == 0) timeline_.SelectRowByName(e->name);
  else if (button == 1) AskDelete();
  return true;
}

void UICutsceneEditor::ResetKeyRepeat() {
  EditorMain::ResetKeyRepeat();
  if (ui::UIWidget* panel = timeline_.GetPanel()) panel->SetVisible(true);
}

void UICutsceneEditor::OnClose() {
  if (ui::UIWidget* panel = timeline_.GetPanel()) panel->SetVisible(false);
}

void UICutsceneEditor::NewElement() {
  auto* e = new UICutsceneElement(&effect_);
  effect_.elements.push_back(e);
  selected_ = e;
  timeline_.SelectRowByName(e->name);
  e->name = "GROUP_" + std::to_string(GroupCounter()++);
  timeline_.AddRow(&e->timelines, e->name, e);
  timeline_.selectedRow = timeline_.GetRowCount() - 1;
}

void UICutsceneEditor::AskDelete() {
  gameflow::UIPopupManager::Instance().ShowYesNo(
      util::ToWide(kDeleteQuestion), [this](int32_t, ui::UIWidget*) { DeleteSelected(); }, {}, false, u"YES_TXT",
      u"NO_TXT");
}

void UICutsceneEditor::DeleteSelected() {
  if (!selected_) return;
  timeline_.RemoveRow(&selected_->timelines);
  timeline_.CancelDrags();
  effect_.RemoveElement(selected_);
  selected_ = nullptr;
  timeline_.SelectRowByName("");
}

// ---- brushes

UICutsceneBrush::UICutsceneBrush(UICutsceneEditor& owner)
    : EditorBrush(&owner), owner_(owner), element_(owner.GetSelected()) {}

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
    const std::string file = panel && !panel->GetSourceFile().empty() ? panel->GetSourceFile() : name;
    owner_.GetEffect().SetUIFile(file);
  }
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
  if (key != UICutsceneEditor::kWidgetKey) return false;
  element_->timelines.SetVec4(owner_.GetTimeline().currentFrame, util::HashedName("Color"),
                              {colour[0], colour[1], colour[2], colour[3]});
  return true;
}

}  // namespace cutscene
