/*
 * Runs the strategy guide: the manager builds three panels over UI widgets, opens them by name
 * with a text argument, and ticks and closes those on its open list. An opening goes from
 * GuideManager::Open to the panel's Open, which fills it through Show and reports back through
 * OnPanelShown, where the widget becomes visible and joins the list. Contents and page buttons
 * usually just set a close flag that the next Tick acts on, while the popup closes at once. Page
 * and popup talk through "set[index]" strings, and chapter and entry records come from shared data
 * singletons. Init must run before panels can be opened, and Shutdown closes them before deleting
 * them.
 */
#include "dialog/guide_manager.h"

#include <algorithm>

#include "app/game_application.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "core/string_util.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace guide {

namespace {

// Numbered buttons ("chapter_1", "thumbnail_1", ...) are looked for up to
// this count: a panel holds far fewer.
constexpr int kMostNumberedButtons = 256;

// The name part of "name[argument]": the text before the first "[" when a
// "]" follows it, else the whole text; the bracketed part into inner.
std::string GuideArgumentName(const std::string& text, std::string* inner = nullptr) {
  const size_t open = text.find('[');
  const size_t close = text.rfind(']');
  // Without a well-ordered bracket pair the whole text is the name: "a]b[" comes back unchanged
  // and inner is emptied.
  if (open == std::string::npos || close == std::string::npos || close < open) {
    if (inner) inner->clear();
    return text;
  }
  // Takes the first "[" and the last "]": "maps[2]" gives the name "maps" and inner "2". Text
  // after the last "]" is dropped.
  if (inner) *inner = text.substr(open + 1, close - open - 1);
  return text.substr(0, open);
}

// Factory functions with the signature PanelFactory expects; the caller owns the returned object,
// which CreatePanel puts into a GuideSet.
GuideUI* MakeTOC(ui::UIWidget* panel, GuideManager* manager) { return new GuideUITOC(panel, manager); }
GuideUI* MakePage(ui::UIWidget* panel, GuideManager* manager) { return new GuideUIPage(panel, manager); }
GuideUI* MakePopup(ui::UIWidget* panel, GuideManager* manager) { return new GuideUIPopup(panel, manager); }

bool ApplicationStarted() {
  GameApp* app = GameApp::Instance();
  return app && app->IsRunning();
}

}  // namespace

std::string MakeSetLink(const GuideImageSet* set, int index) {
  // GuideUIPopup::Show takes this text apart again. For a set "maps" of 5 images, index 2 gives
  // "maps[2]" and opens the third image; index -1 or 5 gives "maps", which opens the first.
  if (!set) return std::string();
  if (index >= 0 && index < set->Size()) return set->name + "[" + std::to_string(index) + "]";
  return set->name;
}

// ------------------------------------------------------------------ panel base

ui::UIWidget* GuideUI::BindButton(const char* name, ui::UIWidget::EventHandler handler) {
  // A panel file may leave the button out: the result is then null and no handler is set, so users
  // of the stored pointers have to allow for null.
  ui::UIWidget* button = panel_ ? panel_->FindChild(name) : nullptr;
  if (button) button->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::move(handler));
  return button;
}

void GuideUI::Init() {
  exitButton_ = BindButton("exit_btn", [this](int32_t e, ui::UIWidget* w) { RequestClose(e, w); });
}

// The old close request is cleared before Show, because otherwise the next tick would close the
// reopened panel. The widget is made visible only after Show succeeded.
bool GuideUI::Open(const std::string& argument) {
  ClearCloseRequest();
  if (!Show(argument)) return false;
  manager_->OnPanelShown(this, true);
  return true;
}

void GuideUI::Close() { manager_->OnPanelShown(this, false); }

// Only raises the flag. The panel stays on screen until GuideManager::Tick sees it and calls
// Close.
void GuideUI::RequestClose(int32_t, ui::UIWidget*) { closeRequested_ = true; }

// ------------------------------------------------------------------ thumbnails

void GuideThumbnailSet::Init() {
  slots_.clear();
  ui::UIWidget* panel = page_->GetPanel();
  if (!panel) return;
  for (int n = 1; n <= kMostNumberedButtons; ++n) {
    ui::UIWidget* button = panel->FindChildF("thumbnail_%d", n);
    // Numbering has to be unbroken from 1: with thumbnail_1, thumbnail_2 and thumbnail_4 in the
    // panel, only two slots are made.
    if (!button) break;
    Slot slot;
    slot.button = button;
    slot.image = button->FindChildF("thumbnail_%d_image", n);
    slot.caption = button->FindChildF("thumbnail_%d_caption", n);
    button->SetEventHandler(ui::UIWidget::kEventLmbRelease,
                            ui::UIWidget::EventHandler([this](int32_t e, ui::UIWidget* w) { OnWidgetEvent(e, w); }));
    slots_.push_back(slot);
  }
}

void GuideThumbnailSet::SetImageSet(GuideImageSet* set) {
  set_ = set;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    // Slot i belongs to button i + 1 and shows image i. Buttons without an image are hidden, and a
    // null set hides them all.
    GuideImageInfo* image = set ? set->At(static_cast<int>(i)) : nullptr;
    slot.shown = image;
    if (!image) {
      slot.button->SetVisible(false);
      continue;
    }
    slot.button->SetVisible(true);
    if (slot.image) slot.image->SetStateImage(0, image->Image);
    if (slot.caption) slot.caption->SetText(image->Caption);
  }
}

void GuideThumbnailSet::OnWidgetEvent(int32_t event, ui::UIWidget* widget) {
  for (Slot& slot : slots_) {
    // A slot with nothing shown is skipped, so its button cannot lead to an image.
    if (slot.shown && slot.button == widget) {
      OnThumbnail(slot, event);
      return;
    }
  }
}

void GuideThumbnailSet::OnThumbnail(Slot& slot, int32_t event) {
  GuideManager* manager = page_->GetManager();
  if (event != ui::UIWidget::kEventLmbRelease || !set_ || !manager) return;
  // The image's place in the set, not the button's number, goes into the link. With image 2 shown,
  // the popup is opened with "name[2]".
  manager->Open(manager->GetPopupPanelName(), MakeSetLink(set_, set_->IndexOf(slot.shown)));
}

// ------------------------------------------------------------------ page

GuideUIPage::~GuideUIPage() = default;

void GuideUIPage::Init() {
  GuideUI::Init();
  scrollUp_ = BindButton("scroll_up", [this](int32_t e, ui::UIWidget* w) { OnScrollUpButton(e, w); });
  scrollDown_ = BindButton("scroll_down", [this](int32_t e, ui::UIWidget* w) { OnScrollDownButton(e, w); });
  nextButton_ = BindButton("next_btn", [this](int32_t e, ui::UIWidget* w) { NextEntry(e, w); });
  prevButton_ = BindButton("prev_btn", [this](int32_t e, ui::UIWidget* w) { PrevEntry(e, w); });
  shutdownButton_ = BindButton("shutdown_btn", [this](int32_t e, ui::UIWidget* w) { OnShutdownButton(e, w); });
  GuideLayoutRegistry& layouts = GuideLayoutRegistry::Instance();
  // AddLayout loads into the registry's current panel, so this page's panel must be set before the
  // loop.
  layouts.SetCurrentPanel(panel_);
  for (const std::string& name : GuideEntryData::Instance().GetLayoutNames()) layouts.AddLayout(name);
  // Asked once, here: a manager that changes its answer later does not add or remove the row.
  if (manager_->UsesThumbnails()) {
    thumbnails_ = std::make_unique<GuideThumbnailSet>(this);
    thumbnails_->Init();
  }
}

bool GuideUIPage::Show(const std::string& argument) {
  // Any bracketed part is ignored. When no entry is found entry_ stays null, and Refresh,
  // NextEntry and PrevEntry then do nothing.
  entry_ = GuideEntryData::Instance().Find(GuideArgumentName(argument));
  if (!entry_) return false;
  Refresh();
  return true;
}

void GuideUIPage::ForgetLayout() {
  // These pointers are borrowed from the registry, which drops a layout when its widget is
  // destroyed. The entry is kept, and a later Refresh selects the layout again.
  layout_ = nullptr;
  bodyList_ = nullptr;
  bodyScrollList_ = nullptr;
}

void GuideUIPage::Refresh() {
  // Cleared before any early return, so that Tick cannot use a list from the layout shown before.
  bodyList_ = nullptr;
  bodyScrollList_ = nullptr;
  if (!entry_) return;
  GuideLayoutRegistry& layouts = GuideLayoutRegistry::Instance();
  // The registry is shared and its current panel may have changed since Init, so it is set again
  // before a layout is selected by name.
  layouts.SetCurrentPanel(panel_);
  layout_ = layouts.SelectLayout(entry_->Layout);
  if (layout_) {
    layouts.ApplyElement(layout_, entry_->Title, "title");
    layouts.ApplyElement(layout_, entry_->Image, "image");
    layouts.ApplyElement(layout_, entry_->Caption, "caption");
    // The parsed lines fill the body only if the manager wants them and there are some; otherwise
    // the raw text does.
    if (manager_->UsesBodyLines() && !entry_->bodyLines.empty())
      layouts.ApplyBodyLines(layout_, "body", entry_->bodyLines);
    else layouts.ApplyElement(layout_, entry_->Text, "body");
    const GuideEntryData& entries = GuideEntryData::Instance();
    // The shade follows the chapter data alone. A click goes through the manager's GetPrevEntry or
    // GetNextEntry, which also ask whether the chapter is available.
    manager_->SetButtonEnabled(this, "prev_btn", entries.PrevInChapter(entry_) != nullptr);
    manager_->SetButtonEnabled(this, "next_btn", entries.NextInChapter(entry_) != nullptr);
    if (GuideWidget* body = layout_->Find("body"); body && body->widget) {
      // The widget's own kind decides the cast. A body of another kind leaves both pointers null,
      // and Tick then has no list to watch.
      if (body->widget->GetKind() == ui::UIWidget::kKindList) bodyList_ = static_cast<ui::UIListWidget*>(body->widget);
      else if (body->widget->GetKind() == ui::UIWidget::kKindScrollList)
        bodyScrollList_ = static_cast<ui::UIScrollList*>(body->widget);
    }
  } else {
    LOG(MSG_ERROR) << "Error setting guide layout to " << entry_->Layout << " !!";
    // The page shows nothing of the entry before.
    layouts.SelectLayout(std::string());
  }
  // Done for a missing layout too, so the thumbnails follow the entry in either case.
  if (thumbnails_) thumbnails_->SetImageSet(GuideImageData::Instance().FindSet(entry_->Thumbnails));
}

// Jumps to the first row whatever the step count. A body that is not a plain list, such as a
// scroll list, is left alone.
void GuideUIPage::StepBack(int32_t) {
  GuideWidget* body = layout_ ? layout_->Find("body") : nullptr;
  if (body && body->widget && body->widget->GetKind() == ui::UIWidget::kKindList)
    static_cast<ui::UIListWidget*>(body->widget)->SetFirstRow(0);
}

// The counterpart of StepBack: goes straight to the bottom of a plain list.
void GuideUIPage::StepForward(int32_t) {
  GuideWidget* body = layout_ ? layout_->Find("body") : nullptr;
  if (body && body->widget && body->widget->GetKind() == ui::UIWidget::kKindList)
    static_cast<ui::UIListWidget*>(body->widget)->ScrollToBottom();
}

void GuideUIPage::OnScrollUpButton(int32_t, ui::UIWidget*) { StepBack(1); }

void GuideUIPage::OnScrollDownButton(int32_t, ui::UIWidget*) { StepForward(1); }

void GuideUIPage::NextEntry(int32_t, ui::UIWidget*) {
  if (!entry_) return;
  // Looked up before anything changes, so the two hooks run only for a real move.
  // OnBeforeEntryChange still sees the old entry; OnEntryChanged sees the new one, already drawn.
  GuideEntryInfo* next = manager_->GetNextEntry(entry_);
  if (!next) return;
  manager_->OnBeforeEntryChange(this);
  entry_ = next;
  Refresh();
  manager_->OnEntryChanged(this);
}

void GuideUIPage::PrevEntry(int32_t, ui::UIWidget*) {
  if (!entry_) return;
  GuideEntryInfo* previous = manager_->GetPrevEntry(entry_);
  if (!previous) return;
  manager_->OnBeforeEntryChange(this);
  entry_ = previous;
  Refresh();
  manager_->OnEntryChanged(this);
}

void GuideUIPage::RequestClose(int32_t, ui::UIWidget*) {
  closeRequested_ = true;
  // The layout is let go now, though the panel stays visible until the next tick. Scrolling and
  // hover find nothing to act on in between.
  ForgetLayout();
}

void GuideUIPage::ClearCloseRequest() {
  closeRequested_ = false;
  ForgetLayout();
}

void GuideUIPage::OnShutdownButton(int32_t event, ui::UIWidget* widget) {
  // Makes the coming Close skip the contents. The exit button calls RequestClose directly, so with
  // the flag still false from Open it leads back to the contents.
  keepClosed_ = true;
  RequestClose(event, widget);
}

void GuideUIPage::CloseToContents(int32_t event, ui::UIWidget* widget) {
  keepClosed_ = false;
  RequestClose(event, widget);
}

bool GuideUIPage::Open(const std::string& argument) {
  // A page reopened before its pending close was carried out must not keep the choice of an
  // earlier shutdown button.
  keepClosed_ = false;
  return GuideUI::Open(argument);
}

void GuideUIPage::Close() {
  // The contents open before the page is hidden. CloseAll and Shutdown turn the active flag off
  // first, which stops a closing page from opening them.
  if (!keepClosed_ && manager_->IsActive()) manager_->Open(manager_->GetTOCPanelName(), std::string());
  keepClosed_ = false;
  GuideUI::Close();
}

ui::UIWidget* GuideUIPage::GetExitButton() const { return shutdownButton_ ? shutdownButton_ : exitButton_; }

void GuideUIPage::Tick(float) {
  if (closeRequested_ || !bodyList_ || !TracksBodyHover()) return;
  const math::Vec2 at = input::Mouse::Instance().GetPosition(0);
  // While the mouse is outside the list OnBodyLeave runs on every tick, not just when the mouse
  // leaves. None of this happens unless a derived page turns TracksBodyHover on.
  if (bodyList_->ContainsPoint(at)) OnBodyHover(bodyList_, at);
  else OnBodyLeave(bodyList_, at);
}

// ------------------------------------------------------------------ popup

void GuideUIPopup::Init() {
  GuideUI::Init();
  if (panel_) {
    title_ = panel_->FindChild("title");
    image_ = panel_->FindChild("image");
    caption_ = panel_->FindChild("caption");
  }
  nextButton_ = BindButton("next_btn", [this](int32_t e, ui::UIWidget* w) { OnNextButton(e, w); });
  prevButton_ = BindButton("prev_btn", [this](int32_t e, ui::UIWidget* w) { OnPrevButton(e, w); });
}

bool GuideUIPopup::Show(const std::string& argument) {
  std::string inner;
  // "maps[2]" selects the set "maps" at index 2, and a bare "maps" starts at 0. The index is not
  // checked here; Refresh brings it into range.
  set_ = GuideImageData::Instance().FindSet(GuideArgumentName(argument, &inner));
  index_ = inner.empty() ? 0 : util::StringToInt(inner, 0);
  if (!set_) return false;
  Refresh();
  return true;
}

void GuideUIPopup::Refresh() {
  // An empty set returns before the clamp, whose upper bound would otherwise be -1, below the
  // lower one.
  if (!set_ || set_->Size() == 0) return;
  // In a set of 4 an index of 9 becomes 3, the last image: "next_btn" is then dimmed and
  // "prev_btn" is not.
  index_ = std::clamp(index_, 0, set_->Size() - 1);
  const GuideImageInfo* image = set_->At(index_);
  if (title_) title_->SetText(image->Image);
  if (image_) image_->SetStateImage(0, image->Image);
  if (caption_) caption_->SetText(image->Caption);
  manager_->SetButtonEnabled(this, "next_btn", index_ < set_->Size() - 1);
  manager_->SetButtonEnabled(this, "prev_btn", index_ > 0);
}

void GuideUIPopup::StepBack(int32_t) {
  if (!set_ || index_ <= 0) return;
  --index_;
  Refresh();
}

void GuideUIPopup::StepForward(int32_t) {
  // Moves one image whatever the step count and stops at the last one without wrapping round.
  if (!set_ || index_ >= set_->Size() - 1) return;
  ++index_;
  Refresh();
}

void GuideUIPopup::OnNextButton(int32_t, ui::UIWidget*) { StepForward(1); }

void GuideUIPopup::OnPrevButton(int32_t, ui::UIWidget*) { StepBack(1); }

void GuideUIPopup::RequestClose(int32_t, ui::UIWidget*) {
  closeRequested_ = true;
  // Unlike the other panels, the popup does not wait for the tick. The flag stays set until the
  // next Open clears it.
  Close();
}

void GuideUIPopup::ClearCloseRequest() {
  closeRequested_ = false;
  // Open calls this before Show, so the popup never starts from the set or index it showed last.
  set_ = nullptr;
  index_ = 0;
}

// ------------------------------------------------------------------ contents

void GuideUITOC::Init() {
  GuideUI::Init();
  slots_.clear();
  if (!panel_) return;
  for (int n = 1; n <= kMostNumberedButtons; ++n) {
    ui::UIWidget* button = panel_->FindChildF("chapter_%d", n);
    // As with the thumbnails, the first missing number ends the search.
    if (!button) break;
    Slot slot;
    slot.button = button;
    slot.image = button->FindChildF("chapter_%d_image", n);
    slot.text = button->FindChildF("chapter_%d_text", n);
    button->SetEventHandler(ui::UIWidget::kEventLmbRelease,
                            ui::UIWidget::EventHandler([this](int32_t e, ui::UIWidget* w) { OnChapterButton(e, w); }));
    slots_.push_back(slot);
  }
}

bool GuideUITOC::Show(const std::string&) {
  const std::vector<GuideChapterInfo*> chapters = GuideChapterData::Instance().GetChapters();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    // Chapters take the buttons in order: with 3 chapters and 5 buttons, chapter_4 and chapter_5
    // are hidden. Chapters beyond the last button are not shown.
    if (i >= chapters.size()) {
      slot.button->SetVisible(false);
      slot.chapter = nullptr;
      continue;
    }
    slot.chapter = chapters[i];
    slot.button->SetVisible(true);
    if (slot.text) slot.text->SetText(slot.chapter->Name);
    if (slot.image) slot.image->SetStateImage(0, slot.chapter->Image);
  }
  return true;
}

void GuideUITOC::OnChapterButton(int32_t, ui::UIWidget* widget) {
  for (Slot& slot : slots_) {
    if (slot.button != widget) continue;
    if (!slot.chapter) return;
    if (manager_->IsChapterInfoAvailable(slot.chapter)) OpenChapter(slot.chapter->Name);
    else manager_->ShowChapterUnavailable(slot.chapter);
    return;
  }
}

void GuideUITOC::OpenChapter(const std::string& name) {
  GuideEntryInfo* entry = GuideEntryData::Instance().FirstEntryOfChapter(name);
  if (!entry) return;
  // The page is opened first and comes to the front; the contents only ask to close and go on the
  // next tick. A chapter without entries returns above and leaves the contents open.
  manager_->Open(manager_->GetPagePanelName(), entry->Name);
  RequestClose(ui::UIWidget::kEventLmbRelease, nullptr);
}

// ------------------------------------------------------------------ manager

GuideManager::PanelFactory& GuideManager::GetPanelFactory() {
  static PanelFactory factory;
  // The static initialiser registers the kinds once, on the first call. Later calls do not repeat
  // it, so a kind the game has since replaced stays replaced.
  static const bool registered = [] {
    factory.Register(GuideUITOC::kKind, &MakeTOC);
    factory.Register(GuideUIPage::kKind, &MakePage);
    factory.Register(GuideUIPopup::kKind, &MakePopup);
    return true;
  }();
  (void)registered;
  return factory;
}

GuideManager::~GuideManager() {
  // The event holds a raw pointer to this manager, so it must be removed before the object goes.
  // After Shutdown the flag is off and the registry is not touched again.
  if (subscribed_) GuideLayoutRegistry::Instance().BodyTextEvent().Unsubscribe(this);
  panels_.DeleteAll();
}

void GuideManager::Init() {
  // Results are not checked: a panel that could not be made is simply absent, and Open returns
  // false for its name.
  CreatePanel(GetTOCPanelName(), GuideUITOC::kKind);
  CreatePanel(GetPagePanelName(), GuideUIPage::kKind);
  CreatePanel(GetPopupPanelName(), GuideUIPopup::kKind);
  GuideLayoutRegistry::Instance().BodyTextEvent().Subscribe(this, &GuideManager::OnBodyText);
  subscribed_ = true;
  active_ = true;
}

void GuideManager::Shutdown() {
  active_ = false;
  if (subscribed_) GuideLayoutRegistry::Instance().BodyTextEvent().Unsubscribe(this);
  subscribed_ = false;
  // The open list points to objects that panels_ owns, so it is closed and emptied before they are
  // deleted.
  CloseAll();
  panels_.DeleteAll();
}

GuideUI* GuideManager::CreatePanel(const std::string& panelName, const std::string& kind) {
  if (panels_.Find(panelName)) return nullptr;
  ui::UIManager& manager = ui::UIManager::Instance();
  // A panel already loaded is used as it is; only otherwise is its file loaded.
  ui::UIWidget* panel = manager.FindPanel(panelName);
  if (!panel) panel = manager.LoadPanel("ui/" + panelName + ".ui");
  if (!panel) return nullptr;
  panel->SetVisible(false);
  GuideUI* made = GetPanelFactory().Create(kind, panel, this);
  if (!made) return nullptr;
  // Runs before the insertion, so FindPanel does not yet find the panel during its own Init.
  made->Init();
  panels_.Insert(panelName, new GuideSet{std::unique_ptr<GuideUI>(made)});
  return made;
}

GuideUI* GuideManager::FindPanel(std::string_view panelName) const {
  GuideSet* set = panels_.Find(panelName);
  return set ? set->ui.get() : nullptr;
}

bool GuideManager::Open(const std::string& panelName, const std::string& argument) {
  GuideUI* panel = FindPanel(panelName);
  return panel && panel->Open(argument);
}

bool GuideManager::IsOpen(const GuideUI* panel) const {
  return std::find(open_.begin(), open_.end(), panel) != open_.end();
}

void GuideManager::AddOpen(GuideUI* panel) {
  // Removing first keeps each panel in the list once: adding toc to [toc, page] gives [page, toc].
  RemoveOpen(panel);
  open_.push_back(panel);
}

void GuideManager::RemoveOpen(GuideUI* panel) {
  open_.erase(std::remove(open_.begin(), open_.end(), panel), open_.end());
}

void GuideManager::OnPanelShown(GuideUI* panel, bool shown) {
  ui::UIWidget* widget = panel ? panel->GetPanel() : nullptr;
  if (!widget) return;
  if (shown) {
    // Bringing the widget to the front goes with moving the panel to the end of the list, so the
    // last entry is the one shown most recently.
    ui::UIManager::Instance().BringToFront(widget);
    widget->SetVisible(true);
    AddOpen(panel);
  } else {
    widget->SetVisible(false);
    RemoveOpen(panel);
  }
}

void GuideManager::Tick(float dt) {
  // Ticking or closing a panel can change open_, so the loop walks a copy, most recently shown
  // first. A panel newly opened meanwhile waits for the next frame.
  ticking_.assign(open_.begin(), open_.end());
  for (size_t i = ticking_.size(); i-- > 0;) {
    GuideUI* panel = ticking_[i];
    // A panel an earlier one closed is left alone.
    if (!IsOpen(panel)) continue;
    panel->Tick(dt);
    if (panel->IsCloseRequested()) panel->Close();
  }
}

void GuideManager::CloseAll() {
  // When the application is not running no widget is touched; the list is only forgotten.
  if (ApplicationStarted()) {
    // Everything closes: a page closed now opens no contents, which would
    // stay on screen outside the open list.
    const bool wasActive = active_;
    active_ = false;
    // Each Close takes its panel out of open_, hence the copy.
    const std::vector<GuideUI*> closing = open_;
    for (size_t i = closing.size(); i-- > 0;) {
      // The flag is set directly because the popup's RequestClose would itself call Close, closing
      // it twice.
      closing[i]->closeRequested_ = true;
      closing[i]->Close();
    }
    // Put back so that the guide stays usable after a CloseAll outside Shutdown.
    active_ = wasActive;
  }
  open_.clear();
}

void GuideManager::SetButtonEnabled(GuideUI* panel, const std::string& button, bool enabled) {
  ui::UIWidget* widget = panel && panel->GetPanel() ? panel->GetPanel()->FindChild(button) : nullptr;
  if (!widget) return;
  // Only the tint changes, to half brightness at full opacity. A click on a dimmed button still
  // arrives and is stopped by the handler's own end-of-range check.
  const float shade = enabled ? 1.0f : 0.5f;
  widget->SetColor(shade, shade, shade, 1.0f);
  widget->SetTextColor(shade, shade, shade, 1.0f);
}

GuideEntryInfo* GuideManager::GetNextEntry(GuideEntryInfo* entry) {
  // Checking the current entry's chapter is enough, since the neighbour comes from the same
  // chapter.
  return IsEntryAvailable(entry) ? GuideEntryData::Instance().NextInChapter(entry) : nullptr;
}

GuideEntryInfo* GuideManager::GetPrevEntry(GuideEntryInfo* entry) {
  return IsEntryAvailable(entry) ? GuideEntryData::Instance().PrevInChapter(entry) : nullptr;
}

void GuideManager::LeavePage(GuideUIPage* page, GuideEntryInfo*) {
  // A page already closing is left alone, since CloseToContents would reset keepClosed_ and bring
  // up the contents after a shutdown press.
  if (page && IsOpen(page) && !page->IsCloseRequested()) page->CloseToContents(0, nullptr);
}

bool GuideManager::IsEntryAvailable(GuideEntryInfo* entry) { return entry && IsChapterAvailable(entry->Chapter); }

bool GuideManager::IsChapterInfoAvailable(GuideChapterInfo* chapter) {
  return chapter && IsChapterAvailable(chapter->Name);
}

void GuideManager::ShowChapterUnavailable(GuideChapterInfo*) {
  gameflow::UIPopupManager::Instance().ShowPrompt("guide_chapter_unavailable_header", "guide_chapter_unavailable_txt",
                                                  "OK_TXT", nullptr);
}

void GuideManager::OnBodyText(GuideBodyText* line, void* owner, intptr_t) {
  // The owner is the manager passed to Subscribe. The event belongs to the shared registry, so a
  // manager with no open panel ignores the click, as it does a line without a link.
  auto* self = static_cast<GuideManager*>(owner);
  if (!line || self->open_.empty() || !line->IsLink()) return;
  self->OnLink(line->linkKind, line->linkTarget);
}

}  // namespace guide
