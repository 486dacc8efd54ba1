// The UI manager: the panel list and its z order, the frame (tick, tips,
// cursor requests, drawing), the layout against the screen and the questions
// the rest of the program asks.

#include "ui/ui_manager.h"

#include <algorithm>
#include <strings.h>

#include "app/console.h"
#include "app/game_application.h"
#include "app/window_cursor.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/profiler.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "res/resman.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_localization.h"
#include "ui/ui_panel_layer.h"

namespace ui {

// True from the end of the constructor to the start of the destructor. Code that may run outside
// that span can test it without calling Instance, which would build the manager.
bool UIManagerAlive = false;

namespace {

bool g_eastAsianText = false;

// The lengths are compared first because a string_view need not end in a null: "Menu" equals
// "MENU" but not "Menu2".
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

void SetEastAsianText(bool on) { g_eastAsianText = on; }
bool IsEastAsianText() { return g_eastAsianText; }

UIManager& UIManager::Instance() {
  static UIManager manager;
  return manager;
}

UIManager::UIManager() {
  cursorSprite.Load("Cursor", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  cursorSprite.pos = {0.0f, 0.0f};
  UIManagerAlive = true;
}

UIManager::~UIManager() {
  UIManagerAlive = false;
  // The panels go without telling the manager that is going too.
  std::vector<UIWidget*> panels;
  // The member list is already empty when the first panel is deleted, so a destructor that takes
  // its panel out of the list can't disturb this loop.
  panels.swap(panels_);
  for (UIWidget* p : panels) delete p;
  // The tips panel is not in the panel list and needs its own delete.
  delete tipsPanel_;
  tipsPanel_ = nullptr;
  curTip_ = nullptr;
  textFocus_ = nullptr;
  focusWidget_ = nullptr;
}

void UIManager::Reset() {
  // Objects of others go first: the drop-down and the filters may be gone.
  openDropDown_ = nullptr;
  clickFilters_.clear();
  DeleteAllPanels();
  invalidPanels_.DeleteAll();
  for (auto& list : pressLists_) list.clear();
  // Cleared again, as are the pointers below, to drop whatever was set while the panels were being
  // deleted.
  clickFilters_.clear();
  texts_.clear();
  focusWidget_ = nullptr;
  openDropDown_ = nullptr;
  capture_ = nullptr;
  textFocus_ = nullptr;
  navWidget = nullptr;
  dragWidget = nullptr;
  curTip_ = nullptr;
  curTipID.clear();
  tipTimer_ = math::Counter(0.0f, 0.0f);
  hoverRefresh_ = relayoutPending_ = false;
  releaseMode = true;
  uiEnabled = true;
  uiReady = false;
  showCursorSprite = false;
  pointerInput = false;
  cursorRequests = false;
  pointerPos = {0.0f, 0.0f};
  cursorSize = {0.02f, 0.02f};
  cursorOffset = {0.0f, 0.0f};
  dragStart_ = {0.0f, 0.0f};
  defaultFont = "SmallFont";
  SetLanguage("English");
  camera = nullptr;
  panelsDrawn = widgetsDrawn = 0;
  platformSuffixes.clear();
  // The listeners go only now, so they are still attached while the panels are deleted above.
  layoutEvent.Clear();
  for (auto& e : widgetEvents_) e.Clear();
  input::KeyboardListener::SetEnabled(true);
  input::MouseListener::SetEnabled(true);
}

// ------------------------------------------------------------ the panel list

int32_t UIManager::IndexOf(const UIWidget* panel) const {
  // The index is also the z position: 0 is drawn first, at the back, and the last panel is in
  // front. -1 means null or not listed.
  if (!panel) return -1;
  for (size_t i = 0; i < panels_.size(); ++i)
    if (panels_[i] == panel) return static_cast<int32_t>(i);
  return -1;
}

void UIManager::TakeOut(UIWidget* panel) {
  const int32_t i = IndexOf(panel);
  if (i >= 0) panels_.erase(panels_.begin() + i);
}

void UIManager::AddPanel(UIWidget* panel) {
  // A panel already listed keeps its place. A new one goes to the very front without regard to
  // panel layers, which only BringToFront applies.
  if (!panel || IndexOf(panel) >= 0) return;
  panel->SetOwnedByManager(true);
  panels_.push_back(panel);
}

bool UIManager::HasPanel(const UIWidget* panel) const { return IndexOf(panel) >= 0; }

UIWidget* UIManager::CreatePanel(const std::string& name) {
  auto* panel = new UIWidget(nullptr, name);
  AddPanel(panel);
  return panel;
}

bool UIManager::RemovePanel(UIWidget* panel, bool deletePanel) {
  if (IndexOf(panel) < 0) return false;
  if (deletePanel) delete panel;  // the destructor takes it out of the list
  else panel->SetOwnedByManager(false);
  TakeOut(panel);
  return true;
}

bool UIManager::DeleteAllPanels() {
  while (!panels_.empty()) {
    // Each panel leaves the list before it is deleted and the list is read afresh on every pass,
    // so the loop copes with a destructor that removes further panels.
    UIWidget* p = panels_.front();
    panels_.erase(panels_.begin());
    delete p;
  }
  // The member is cleared before the delete, so code that runs during it finds no tips panel.
  UIWidget* tips = tipsPanel_;
  tipsPanel_ = nullptr;
  curTip_ = nullptr;
  delete tips;
  return true;
}

// Searches from the back, so of two panels with the same name the rearmost is found. Case is
// ignored.
UIWidget* UIManager::FindPanel(std::string_view name) const {
  for (UIWidget* p : panels_)
    if (SameName(p->GetName(), name)) return p;
  return nullptr;
}

UIWidget* UIManager::FindWidget(std::string_view name) const {
  for (UIWidget* p : panels_)
    if (UIWidget* w = p->FindChild(name)) return w;
  return nullptr;
}

// 0 can mean the rearmost panel or one that isn't listed; HasPanel tells them apart.
// MovePanelBelow relies on this: with an unlisted other panel, the moved one goes to the back.
int32_t UIManager::GetPanelIndex(const UIWidget* panel) const {
  const int32_t i = IndexOf(panel);
  return i < 0 ? 0 : i;
}

// The index is written only when a panel is found, so the caller's value stays as it was on null.
UIWidget* UIManager::GetTopPanel(bool visibleOnly, int32_t* index) const {
  for (size_t i = panels_.size(); i-- > 0;) {
    if (visibleOnly && !panels_[i]->IsVisible()) continue;
    if (index) *index = static_cast<int32_t>(i);
    return panels_[i];
  }
  return nullptr;
}

void UIManager::BringToFront(UIWidget* panel) {
  if (IndexOf(panel) < 0) return;
  UIPanelLayer& layers = UIPanelLayer::Instance();
  const int32_t layer = layers.IsInUse() ? layers.GetLayer(panel->GetName()) : UIPanelLayer::kUnlisted;
  // Taken out first, so the positions searched below are those of the list without it.
  TakeOut(panel);
  if (layer != UIPanelLayer::kUnlisted) {
    // Never above a shown panel of a higher listed layer.
    for (size_t i = 0; i < panels_.size(); ++i) {
      const UIWidget* p = panels_[i];
      if (!p->IsVisible()) continue;
      const int32_t other = layers.GetLayer(p->GetName());
      // For a panel of layer 1 and shown panels A (unlisted), B (layer 2), C (unlisted), the
      // result is A, panel, B, C. It ends up under C as well, because the first higher layer from
      // the back decides. Equal layers don't stop it.
      if (other != UIPanelLayer::kUnlisted && other > layer) {
        panels_.insert(panels_.begin() + static_cast<std::ptrdiff_t>(i), panel);
        return;
      }
    }
  }
  panels_.push_back(panel);
}

void UIManager::MovePanelBelow(UIWidget* panel, UIWidget* other) {
  const int32_t i = IndexOf(panel);
  if (i < 0) return;
  const int32_t j = GetPanelIndex(other);
  if (i + 1 == j) return;
  panels_.erase(panels_.begin() + i);
  // Erasing shifts the later panels down by one. In A B C D, moving A (0) below D (3) erases it,
  // then inserts at 2: B C A D. Moving D below A inserts at 0 with no correction.
  const int32_t at = j > i ? j - 1 : j;
  panels_.insert(panels_.begin() + at, panel);
}

void UIManager::SendPanelToBack(UIWidget* panel) {
  if (IndexOf(panel) < 0) return;
  TakeOut(panel);
  panels_.insert(panels_.begin(), panel);
}

UIWidget* UIManager::HitTest(const math::Vec2& point, bool interactiveOnly, UIWidget* excluded) const {
  if (!uiEnabled) return nullptr;
  // While a widget holds the capture, the panels are not asked at all: the answer is one of its
  // children or the widget itself, even for a point outside it. Excluding the capturing widget
  // turns this off for the call.
  if (capture_ && capture_ != excluded) {
    UIWidget* hit = capture_->HitTestChildren(point, interactiveOnly);
    return hit ? hit : capture_;
  }
  // From the front to the back, so the panel drawn on top gets the hit. A panel itself counts only
  // when non-interactive hits are wanted.
  for (size_t i = panels_.size(); i-- > 0;) {
    UIWidget* p = panels_[i];
    if (p == excluded || !p->IsShownInTree()) continue;
    if (UIWidget* hit = p->HitTestChildren(point, interactiveOnly)) return hit;
    if (!interactiveOnly && p->ContainsPoint(point)) return p;
  }
  return nullptr;
}

// ------------------------------------------------------------ the frame

void UIManager::Tick(float dt) {
  util::ProfilingScope scope("UI");
  // A deferred layout waits here until the graphics can render; until then the request stays
  // pending.
  if (relayoutPending_) {
    Graphics* g = Graphics::Instance();
    if (g && g->CanRender()) LayoutPanels(false, nullptr, true);
  }
  // Navigation never stays on a hidden widget. The replacement comes from the frontmost panel that
  // offers a focusable one.
  if (navWidget && !navWidget->IsShownInTree()) navWidget = nullptr;
  if (!navWidget)
    for (size_t i = panels_.size(); i-- > 0 && !navWidget;) navWidget = panels_[i]->FindFocusable();
  WindowCursorManager* cursors = WindowCursorManager::Instance();
  const bool requests = cursorRequests && input::MouseListener::IsEnabled() && cursors;
  UIWidget* cursorWidget = nullptr;
  bool found = false;
  for (size_t i = panels_.size(); i-- > 0;) {
    // A panel's tick may remove panels. If five shrink to two while index 4 ticks, indices 3 and 2
    // are skipped and the loop goes on at 1.
    if (i >= panels_.size()) continue;
    UIWidget* p = panels_[i];
    p->Tick(dt);
    // The panel may have been deleted by its own tick, so its slot is compared before the pointer
    // is used. The frontmost visible panel with a cursor widget decides the cursor.
    if (requests && !found && i < panels_.size() && panels_[i] == p && p->IsVisible()) {
      cursorWidget = p->GetCursorWidget();
      found = cursorWidget != nullptr;
    }
  }
  if (requests) {
    const std::string name = cursorWidget ? cursorWidget->GetCursorName() : std::string();
    cursors->RequestCursorByName(name, false, false);
  }
  TickTips(dt);
  if (dragWidget) FontManager::Printf({0.2f, 0.2f}, "%.2f, %.2f", dragStart_.x, dragStart_.y);
  if (hoverRefresh_) {
    bool over = false;
    // Once a panel reports a hover, the panels visited after it are called with over already true.
    TopDown([&](UIWidget* p) {
      if (p->RefreshHoverState(over)) over = true;
      return false;
    });
    hoverRefresh_ = false;
  }
}

void UIManager::TickTips(float dt) {
  if (curTip_) {
    tipTimer_.Tick(dt);
    if (tipTimer_.IsExpired()) {
      // Runs on each tick for as long as the timer is expired, so the tip keeps following the
      // pointer.
      curTip_->SetVisible(true);
      const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
      // Positions are fractions of the screen, so the 32 pixel gap is converted: 0.025 at a width
      // of 1280.
      const float gx = 32.0f / static_cast<float>(m.width);
      const float gy = 32.0f / static_cast<float>(m.height);
      math::Vec2 pos = pointerPos + math::Vec2(gx, gy);
      curTip_->FitTextToBox(true, 0.0f, false);
      const math::Vec2 size = curTip_->GetSize();
      // A tip that would cross the right edge flips to the other side of the pointer. With the
      // pointer at 0.9, a width of 0.2 and a gap of 0.025, 0.925 + 0.2 exceeds 1, so it goes to
      // 0.675.
      if (pos.x + size.x > 1.0f) pos.x = pointerPos.x - size.x - gx;
      if (pos.y + size.y > 1.0f) pos.y = pointerPos.y - size.y - gy;
      // After a flip a large tip could start off the screen; keeping its left and top edges in
      // view takes priority.
      pos.x = std::max(pos.x, 0.0f);
      pos.y = std::max(pos.y, 0.0f);
      curTip_->SetPos(pos);
    }
  }
  if (tipsPanel_) tipsPanel_->Tick(dt);
}

void UIManager::HideOtherTips() {
  if (!tipsPanel_) return;
  for (int32_t i = 0; i < tipsPanel_->GetChildCount(); ++i) {
    UIWidget* c = tipsPanel_->GetChild(i);
    if (c != curTip_) c->SetVisible(false);
  }
}

// First half of a pair: it clears the choice and hands the old tip to the caller. A new curTipID
// is to be set before ChooseTipEnd gets that old tip back.
void UIManager::ChooseTipBegin(UIWidget*& old) {
  if (curTip_) HideOtherTips();
  old = curTip_;
  curTipID.clear();
  curTip_ = nullptr;
}

void UIManager::ChooseTipEnd(UIWidget* old) {
  // An empty or unknown ID leaves no current tip, and the old one is hidden at the end.
  if (tipsPanel_ && !curTipID.empty()) curTip_ = tipsPanel_->FindChild(curTipID);
  if (curTip_) {
    tipTimer_ = math::Counter(0.0f, 0.0f);
    // The same tip stays up without a gap. A new one is left to TickTips, which shows it once the
    // timer has expired.
    if (curTip_ == old) {
      HideOtherTips();
      curTip_->SetVisible(true);
    } else {
      // The current tip was cleared in ChooseTipBegin, so a tip at this point was found under the
      // tips panel, and that panel can't be null here.
      LOG(MSG_COMMENT) << "TIP: new tip set. Name = " << curTip_->GetName();
      LOG(MSG_COMMENT) << "TIP: m_CurTipID = " << curTipID;
      LOG(MSG_COMMENT) << "TIP: tips panel children count = " << tipsPanel_->GetChildCount();
      LOG(MSG_COMMENT) << "TIP: tips panel name = " << tipsPanel_->GetName();
    }
  }
  if (old && old != curTip_) old->SetVisible(false);
}

void UIManager::Render(const math::Vec2& offset, float scale) {
  if (!uiEnabled) return;
  panelsDrawn = widgetsDrawn = 0;
  util::ProfilingScope scope("UI_Render");
  // Drawn back to front; the tips, the dragged widget and the cursor sprite follow in that order,
  // each over the one before.
  for (size_t i = 0; i < panels_.size(); ++i) {
    UIWidget* p = panels_[i];
    if (!p->IsVisible()) continue;
    p->RenderAt(offset, scale, false);
    // Drawing may change the list, so the highlight is drawn only if the panel is still in its
    // slot.
    if (i < panels_.size() && panels_[i] == p) p->RenderHighlight();
    ++panelsDrawn;
  }
  if (tipsPanel_) {
    tipsPanel_->Render(false);
    tipsPanel_->RenderHighlight();
  }
  if (dragWidget) dragWidget->Render(true);
  if (showCursorSprite) {
    cursorSprite.SetRect(pointerPos + cursorOffset, cursorSize, 0.0f, 0xFFFFFFFFu);
    cursorSprite.Draw();
  }
}

void UIManager::LayoutPanels(bool shownOnly, UIWidget* panel, bool now) {
  // Only a request for the whole interface can be deferred. One for a single panel, or for the
  // shown panels only, is carried out at once.
  if (!shownOnly && !panel) {
    if (!now) {
      relayoutPending_ = true;
      return;
    }
    // Cleared before the work, so a new request made by a layout listener survives until the next
    // tick.
    relayoutPending_ = false;
  }
  GameApp* app = GameApp::Instance();
  if (!app || !app->GetHandler()) return;
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  app->GetHandler()->GetViewportRect(left, top, right, bottom);
  if (panel) {
    if (UIWidget* parent = panel->GetParent(); parent && !panel->IsFloating()) {
      const math::Vec2 pp = parent->GetPosition(), ps = parent->GetSize();
      // The area is the overlap of viewport and parent: a viewport from 0 to 1 and a parent at x
      // 0.2 with width 0.5 leave 0.2 to 0.7. A floating panel is laid out against the whole
      // viewport.
      left = std::max(left, pp.x);
      top = std::max(top, pp.y);
      right = std::min(right, pp.x + ps.x);
      bottom = std::min(bottom, pp.y + ps.y);
    }
    panel->ApplySnap({left, top}, {right, bottom});
  } else {
    for (size_t i = 0; i < panels_.size(); ++i) {
      UIWidget* p = panels_[i];
      if (shownOnly && !p->IsVisible()) continue;
      p->ApplySnap({left, top}, {right, bottom});
    }
  }
  // Also fires after a single panel's layout, but not when the request was deferred or there is no
  // window handler.
  layoutEvent.Fire(this);
}

// ------------------------------------------------------------ refreshes

void UIManager::RefreshAllText() {
  for (size_t i = 0; i < panels_.size(); ++i) panels_[i]->RefreshText();
  for (UIText* t : texts_) t->Refresh();
  if (tipsPanel_) tipsPanel_->RefreshText();
}

void UIManager::ReloadFonts() {
  for (size_t i = 0; i < panels_.size(); ++i) panels_[i]->RefreshFont();
  for (UIText* t : texts_) t->SetFont(t->GetFontName());
  if (tipsPanel_) tipsPanel_->RefreshFont();
}

// Stores the language and tells the font manager. Registered widgets get their new fonts, and
// panels reload their images, only in OnLanguageChanged.
void UIManager::SetLanguage(const std::string& language) {
  language_ = language;
  FontManager::Instance().SetInterfaceLanguage(language);
}

void UIManager::OnLanguageChanged() {
  if (!language_.empty()) UILocalization::Instance().ApplyLanguage(language_);
  for (size_t i = panels_.size(); i-- > 0;) panels_[i]->ReloadImages();
  if (tipsPanel_) tipsPanel_->ReloadImages();
  SpriteSet::Instance().ReleaseLocalized();
}

void UIManager::OnDeviceReset() {
  for (size_t i = 0; i < panels_.size(); ++i) panels_[i]->OnDeviceReset();
}

void UIManager::CollectAssets() {
  UIWidget::AssetCatalog catalog(true, true, false);
  for (size_t i = 0; i < panels_.size(); ++i) panels_[i]->CollectAssets(catalog, !panels_[i]->IsVisible());
  // A resource goes only if hidden panels use it and no shown one does: with 2 hidden uses and 1
  // shown use it is kept.
  for (const UIWidget::UIWidgetAssetCatalog* record : catalog)
    if (record->hiddenUses > 0 && record->shownUses == 0) res::ResMan::Instance().ReleaseResource(record->name);
}

// The list holds plain pointers that RefreshAllText and ReloadFonts follow, so a text must be
// unregistered before it is destroyed. Registering twice has no effect.
void UIManager::RegisterText(UIText* text) {
  if (!text || std::find(texts_.begin(), texts_.end(), text) != texts_.end()) return;
  texts_.push_back(text);
}

void UIManager::UnregisterText(UIText* text) {
  auto it = std::find(texts_.begin(), texts_.end(), text);
  if (it != texts_.end()) texts_.erase(it);
}

void UIManager::RunScript(const std::string& script) { console::Console::Instance().Execute(script); }

// ------------------------------------------------------------ widget events

void UIManager::FireWidgetEvent(int32_t id, UIWidget* widget) {
  if (id < 0 || id >= UIWidget::kEventCount) return;
  // Slot 0 belongs to ForgetWidget, so event id 0 fires slot 1.
  widgetEvents_[1 + id].Fire(widget);
}

// Drops the manager's references to a widget that is going away. The widget must still be intact,
// because its text block is read to recognise the text focus.
void UIManager::ForgetWidget(UIWidget* widget) {
  if (!widget) return;
  if (navWidget == widget) navWidget = nullptr;
  if (capture_ == widget) capture_ = nullptr;
  if (dragWidget == widget) dragWidget = nullptr;
  if (focusWidget_ == widget) focusWidget_ = nullptr;
  if (textFocus_ && textFocus_ == &widget->GetTextBlock()) {
    textFocus_ = nullptr;
    focusWidget_ = nullptr;
  }
  if (openDropDown_ && openDropDown_->GetDropDownWidget() == widget) openDropDown_ = nullptr;
  if (curTip_ == widget) curTip_ = nullptr;
  if (tipsPanel_ == widget) {
    tipsPanel_ = nullptr;
    curTip_ = nullptr;
  }
  for (auto& list : pressLists_) list.erase(std::remove(list.begin(), list.end(), widget), list.end());
  // A panel deleted by others leaves the list.
  TakeOut(widget);
  // Fired last, when the manager's own pointers and lists no longer mention the widget.
  widgetEvents_[0].Fire(widget);
}

}  // namespace ui
