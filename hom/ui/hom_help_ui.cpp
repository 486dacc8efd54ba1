/*
 * Shows the help topics one at a time on a popup panel. Instance makes the screen, then Init
 * registers the popup and binds its buttons, and LoadPages collects the topics. The Show methods
 * end in ShowAt, which opens the popup and sets current_; the arrows change current_ themselves.
 * Both ways finish in RefreshPage, which writes the widgets and decides which arrows are visible.
 * The widgets belong to the UI and may be missing from a panel, hence the null checks.
 */
#include "hom/ui/hom_help_ui.h"

#include <algorithm>

#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/chapter_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "ui/ui_layouts.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

constexpr int32_t kRelease = ui::UIWidget::kEventLmbRelease;

std::unique_ptr<HOMHelpUI>& HelpSlot() {
  static std::unique_ptr<HOMHelpUI> slot;
  return slot;
}

// The first-made answer is kept, including none.
bool& HelpAsked() {
  static bool asked = false;
  return asked;
}

void Unbind(ui::UIWidget* widget) {
  if (widget) widget->SetEventHandler(kRelease, ui::UIWidget::EventHandler());
}

}  // namespace

HOMHelpUI::HOMHelpUI() = default;

HOMHelpUI::~HOMHelpUI() {
  // The panel stays with the UI: its buttons must not reach a screen gone.
  Unbind(next_);
  Unbind(prev_);
  Unbind(close_);
}

HOMHelpUI* HOMHelpUI::Instance() {
  if (!HelpAsked()) {
    // Set before the maker runs, so a nested call gets the slot as it stands instead of making a
    // second screen.
    HelpAsked() = true;
    HOMSysOpt* policy = HOMSysOpt::Instance();
    HelpSlot().reset(policy ? policy->NewHelpUI() : nullptr);
    if (HelpSlot()) {
      HelpSlot()->Init();
      HelpSlot()->LoadPages();
    }
  }
  return HelpSlot().get();
}

void HOMHelpUI::Destroy() {
  HelpSlot().reset();
  HelpAsked() = false;
}

void HOMHelpUI::Init() {
  // Init runs after construction, so a derived screen's own names apply. The default registers
  // "ui/help.ui", while opening and closing use plain "help".
  const std::string name = GetPanelName();
  gameflow::UIPopup* popup =
      HOMPopupManager::Instance().RegisterPopup("ui/" + name + ".ui", nullptr, nullptr, nullptr, this);
  if (!popup) return;
  // Escape closes it as it would any engine popup, whatever the policy
  // object says of popups in general.
  popup->closable = !popup->cancelOnly || popup->cancelWidget != nullptr;
  panel_ = popup->panel;
  if (panel_) {
    next_ = panel_->FindChild(GetNextArrowName());
    prev_ = panel_->FindChild(GetPrevArrowName());
    close_ = panel_->FindChild(GetCloseButtonName());
    title_ = panel_->FindChild(GetTitleName());
    text_ = panel_->FindChild(GetTextName());
    image_ = panel_->FindChild(GetImageName());
    if (next_) next_->SetEventHandler(kRelease, [this](int32_t, ui::UIWidget*) { OnNextArrow(); });
    if (prev_) prev_->SetEventHandler(kRelease, [this](int32_t, ui::UIWidget*) { OnPrevArrow(); });
    if (close_) close_->SetEventHandler(kRelease, [this](int32_t, ui::UIWidget*) { OnCloseButton(); });
  }
  HelpData* table = HelpData::Instance();
  // Without layouts in the table layouts_ stays null, and RefreshPage writes the panel's plain
  // text and image.
  if (!panel_ || !table || table->GetLayouts().empty()) return;
  layouts_ = std::make_unique<ui::UILayouts>(panel_, "Layouts", false);
  for (const std::string& layout : table->GetLayouts()) layouts_->AddLayout(layout);
}

void HOMHelpUI::LoadPages() {
  pages_.clear();
  HelpData* table = HelpData::Instance();
  if (!table) return;
  // Null sets are passed over, so an index into pages_ need not equal the set's index in the
  // table.
  for (int32_t i = 0; i < table->GetSetCount(); ++i)
    if (const HelpInfoSet* set = table->GetSetAt(i)) pages_.push_back(set);
}

void HOMHelpUI::ShowPage(const HelpInfoSet* page) {
  const auto at = std::find(pages_.begin(), pages_.end(), page);
  if (!page || at == pages_.end()) {
    ShowCurrent();
    return;
  }
  ShowAt(static_cast<int32_t>(at - pages_.begin()));
}

void HOMHelpUI::ShowByTitle(const std::string& title) {
  HelpData* table = HelpData::Instance();
  ShowPage(table ? table->Find(title) : nullptr);
}

void HOMHelpUI::ShowAt(int32_t index) {
  const int32_t last = GetPageCount() - 1;
  // With five pages 9 becomes 4 and -3 becomes 0. With none, last is -1 and the index still comes
  // out as 0, which RefreshPage turns down; the popup is opened all the same.
  index = std::max(0, std::min(index, last));
  HOMPopupManager::Instance().OpenPopup(GetPanelName(), false, false);
  current_ = index;
  RefreshPage();
}

void HOMHelpUI::Close() { HOMPopupManager::Instance().ClosePopup(GetPanelName(), false); }

void HOMHelpUI::NextPage() {
  const int32_t last = GetPageCount() - 1;
  // On the last of three pages current_ is 2: wrapping goes to 0, otherwise nothing is changed or
  // redrawn.
  if (current_ < last) ++current_;
  else if (wraps_ && last >= 0) current_ = 0;
  else return;
  RefreshPage();
}

void HOMHelpUI::PrevPage() {
  if (current_ > 0) --current_;
  else if (wraps_ && GetPageCount() > 0) current_ = GetPageCount() - 1;
  else return;
  RefreshPage();
}

void HOMHelpUI::RefreshPage() {
  if (current_ < 0 || current_ >= GetPageCount()) return;
  const HelpInfoSet* page = pages_[static_cast<size_t>(current_)];
  int32_t places = 0;
  if (layouts_) {
    if (!page->layout.empty()) layouts_->SelectLayout(page->layout, false);
    // The layout shown now: a topic naming none fills the last one shown.
    auto fill = [&](int32_t n, const std::string& text, const std::string& image) {
      // Places are numbered from 1, as in text1 and image1. A place counts once its widget exists,
      // even when what is put there is empty.
      if (ui::UIWidget* w = layouts_->FindWidget(GetTextName() + std::to_string(n))) {
        w->SetText(text);
        ++places;
      }
      if (ui::UIWidget* w = layouts_->FindWidget(GetImageName() + std::to_string(n))) {
        w->SetStateImage(ui::UIWidget::kStateNormal, image);
        ++places;
      }
    };
    if (layouts_->GetCurrent()) {
      // The topic's first entry takes place 1 and pages[n] takes n + 2, so two further pages fill
      // 2 and 3, and 4 to 16 are emptied below.
      fill(1, page->first.text, page->first.image);
      for (size_t n = 0; n < page->pages.size(); ++n)
        fill(static_cast<int32_t>(n) + 2, page->pages[n].text, page->pages[n].image);
      // A layout shared with an earlier topic still holds that topic's
      // later texts and pictures in the places this page leaves unfilled.
      for (int32_t n = static_cast<int32_t>(page->pages.size()) + 2; n <= kMaxPlaces; ++n) {
        if (ui::UIWidget* w = layouts_->FindWidget(GetTextName() + std::to_string(n))) w->SetText(std::string());
        if (ui::UIWidget* w = layouts_->FindWidget(GetImageName() + std::to_string(n)))
          w->SetStateImage(ui::UIWidget::kStateNormal, std::string());
      }
    }
  }
  // One numbered place is enough to blank the plain widgets, which would otherwise show the first
  // page's text twice; with none they carry it.
  if (places > 0) {
    if (text_) text_->SetText(std::string());
    if (image_) image_->SetStateImage(ui::UIWidget::kStateNormal, std::string());
  } else {
    if (text_) text_->SetText(page->first.text);
    if (image_) image_->SetStateImage(ui::UIWidget::kStateNormal, page->first.image);
  }
  if (title_) title_->SetText(page->first.title);
  const int32_t last = GetPageCount() - 1;
  if (next_) next_->SetVisible(wraps_ || current_ != last);
  if (prev_) prev_->SetVisible(wraps_ || current_ != 0);
}

HOMHelpUI* MakeFrameworkHelpUI() { return new HOMHelpUI; }

}  // namespace hom
