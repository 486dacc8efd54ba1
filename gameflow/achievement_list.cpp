// The toast that announces an unlocked achievement and the achievements
// list with its numbered rows, level suffixes, locked variants and progress
// texts. Both are engine popups.

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "audio/audio_manager.h"
#include "base/hash.h"
#include "gameflow/achievements.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

constexpr const char* kToastFile = "ui/achievement.ui";
constexpr const char* kListFile = "ui/show_achievement.ui";
constexpr const char* kCloseButton = "achievement_close";
constexpr const char* kScrollUpName = "achievement_scrollup";
constexpr const char* kScrollDownName = "achievement_scrolldown";
// A store's own achievement button; the engine gives it nothing to do.
constexpr const char* kStoreButtonName = "store_achievement";

// The numbered name of a row: the format holds one integer conversion.
std::string RowName(const std::string& format, int32_t n) {
  // With "row_%d" and 3 this gives "row_3". snprintf cuts a longer name at 127 characters instead
  // of running past the buffer.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format.c_str(), n);
  return buffer;
}

void MakeClosable(gameflow::UIPopup* popup) {
  popup->countsAsOpen = true;
  // A popup marked cancelOnly that has no cancel widget keeps the closable flag it came with; the
  // others become closable.
  if (!popup->cancelOnly || popup->cancelWidget) popup->closable = true;
}

}  // namespace

// ------------------------------------------------------------------ toast

void Achievements::CreateToastPopup() {
  gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().RegisterPopup(kToastFile, kCloseButton);
  if (!popup || !popup->panel) {
    // Turning toasts off stops Tick from trying to register the popup again on each call, and
    // Unlock from queueing toasts that could not be shown.
    toastsEnabled = false;
    return;
  }
  toastPopup_ = popup;
  MakeClosable(popup);
}

bool Achievements::IsToastOnScreen() const { return toastPopup_ && toastPopup_->IsShown(); }

// Shows at most one toast and returns its achievement, or null when nothing was shown. Unlock
// keeps the queue sorted by rising priority, so the back holds the highest one; among equal
// priorities the one queued last comes first.
AchievementInfo* Achievements::ShowNextToast() {
  if (disabled || toastQueue_.empty() || !toastPopup_ || IsToastOnScreen()) return nullptr;
  AchievementInfo* info = toastQueue_.back();
  toastQueue_.pop_back();
  if (!info->sound.empty()) audio::AudioManager::Instance().PlaySound(info->sound, false);
  FillToast(info);
  ShowToastPopup();
  OnToastShown.Fire(info);
  return info;
}

void Achievements::FillToast(const AchievementInfo* info) {
  if (!info || !toastPopup_) return;
  std::string suffix;
  // The level is read when the toast shows, not when it was queued: an achievement that went from
  // level 1 to 2 while waiting gets the suffix "_2".
  GetLevel(info, &suffix);
  // Keys from the data are texts to show, never formats.
  if (ui::UIWidget* w = toastPopup_->FindWidget("achievement_header")) w->SetText(info->header + suffix);
  if (ui::UIWidget* w = toastPopup_->FindWidget("Achievement_body")) w->SetText(info->body + suffix);
  if (ui::UIWidget* w = toastPopup_->FindWidget("Achievement_icon")) w->SetStateImage(0, info->icon + suffix);
}

void Achievements::ShowToastPopup() {
  if (toastPopup_) gameflow::UIPopupManager::Instance().ShowPopup(toastPopup_->name, false, true);
}

// ------------------------------------------------------------------- list

ui::UIWidget* Achievements::ListPanel() const { return listPopup_ ? listPopup_->panel : nullptr; }

// Registers the popup and finds its widgets on the first successful call, and refills the contents
// on each one. A panel either has a scroll list, which has its cells filled through callbacks, or
// a fixed set of numbered rows that RefreshRows fills from scrollOffset_.
void Achievements::OpenListPopup() {
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  if (!listPopup_) {
    gameflow::UIPopup* popup = popups.RegisterPopup(kListFile, kCloseButton);
    // listPopup_ is still null here, so a failed registration is tried again at the next opening.
    if (!popup || !popup->panel) return;
    listPopup_ = popup;
    MakeClosable(popup);
    ui::UIWidget* panel = popup->panel;
    if (ui::UIWidget* list = panel->FindChild(ScrollListName());
        list && list->GetKind() == ui::UIWidget::kKindScrollList) {
      // The kind was checked above, which is what makes this and the later static_cast to
      // UIScrollList valid.
      scrollList_ = list;
      auto* scroll = static_cast<ui::UIScrollList*>(list);
      scroll->SetCallback(
          ui::UIScrollList::kNotifyFill,
          [](ui::UIScrollList*, ui::UIWidget* cell, void* data, void* self) {
            static_cast<Achievements*>(self)->FillScrollItem(cell, static_cast<AchievementInfo*>(data));
          },
          this);
      scroll->SetCallback(
          ui::UIScrollList::kNotifySelect,
          [](ui::UIScrollList*, ui::UIWidget*, void* data, void* self) {
            static_cast<Achievements*>(self)->OnRowPressed(static_cast<AchievementInfo*>(data));
          },
          this);
    }
    if (!scrollList_) {
      scrollUp_ = panel->FindChild(kScrollUpName);
      scrollDown_ = panel->FindChild(kScrollDownName);
      if (scrollUp_) scrollUp_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this]() { ScrollUp(); });
      if (scrollDown_) scrollDown_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this]() { ScrollDown(); });
      // Rows are numbered from 1 without gaps, as the first missing key widget ends the search.
      // Other widgets of a row may be absent: their pointers are null and FillRow skips them.
      for (int32_t n = 1;; ++n) {
        ui::UIWidget* key = panel->FindChild(RowName(RowsKeyedByIcon() ? RowIconName() : RowHeaderName(), n));
        if (!key) break;
        auto row = std::make_unique<AchievementRow>();
        row->header = RowsKeyedByIcon() ? panel->FindChild(RowName(RowHeaderName(), n)) : key;
        row->body = panel->FindChild(RowName(RowBodyName(), n));
        row->progress = panel->FindChild(RowName(RowProgressName(), n));
        row->icon = RowsKeyedByIcon() ? key : panel->FindChild(RowName(RowIconName(), n));
        rows_.push_back(std::move(row));
      }
    }
  }
  if (ui::UIWidget* panel = ListPanel()) {
    if (scrollList_) {
      auto* scroll = static_cast<ui::UIScrollList*>(scrollList_);
      // Without this a second opening would add the entries to those of the first.
      scroll->Clear();
      // Every listed entry in table order, also past a number that a
      // dropped duplicate used up.
      for (AchievementInfo* info : ListedAchievements()) scroll->AddItem(info);
    } else {
      scrollOffset_ = 0;
      RefreshRows();
    }
    if (ui::UIWidget* store = panel->FindChild(kStoreButtonName)) store->SetEventHandler(ui::UIWidget::kEventLmbRelease, []() {});
  }
  popups.ShowPopup(listPopup_->name, false, true);
}

// The cell is described by a temporary row, so FillRow must not keep the address of the row it is
// given.
void Achievements::FillScrollItem(ui::UIWidget* item, AchievementInfo* info) {
  if (!item) return;
  AchievementRow row;
  row.header = item->FindChild(ItemHeaderName());
  row.body = item->FindChild(ItemBodyName());
  row.progress = item->FindChild(ItemProgressName());
  row.icon = item->FindChild(ItemIconName());
  row.reward = item->FindChild(ItemRewardName());
  row.rewardIcon = item->FindChild(ItemRewardIconName());
  row.rewardAmount = item->FindChild(ItemRewardAmountName());
  row.rewardClaim = item->FindChild(ItemRewardClaimName());
  row.shareFirst = item->FindChild(ItemShareFirstName());
  row.shareSecond = item->FindChild(ItemShareSecondName());
  FillRow(row, info);
}

std::vector<AchievementInfo*> Achievements::ListedAchievements() {
  std::vector<AchievementInfo*> listed;
  AchievementData& table = AchievementData::Instance();
  for (AchievementInfo* info : table.GetRecords())
    if (IsListed(info)) listed.push_back(info);
  return listed;
}

void Achievements::RefreshRows() {
  const std::vector<AchievementInfo*> listed = ListedAchievements();
  const int32_t rows = static_cast<int32_t>(rows_.size());
  // Rows past the end of the list get null, which blanks them. With 5 rows, offset 5 and 8 listed
  // entries, entries 5 to 7 fill three rows and two stay blank; 5 + 5 < 8 fails, so the down
  // button is hidden, while the up button shows.
  for (int32_t j = 0; j < rows; ++j) {
    const size_t at = static_cast<size_t>(scrollOffset_ + j);
    FillRow(*rows_[j], at < listed.size() ? listed[at] : nullptr);
  }
  if (scrollDown_) scrollDown_->SetVisible(rows + scrollOffset_ < static_cast<int32_t>(listed.size()));
  if (scrollUp_) scrollUp_->SetVisible(scrollOffset_ > 0);
}

void Achievements::ScrollDown() {
  const int32_t total = AchievementData::Instance().Count();
  if (static_cast<int32_t>(rows_.size()) + scrollOffset_ >= total) return;
  scrollOffset_ = std::clamp(scrollOffset_ + ScrollStep(), 0, std::max(0, total - 1));
  RefreshRows();
}

void Achievements::ScrollUp() {
  if (scrollOffset_ < 1) return;
  // Stops at the top: offset 2 with a step of 5 gives 0, not -3.
  scrollOffset_ = std::max(0, scrollOffset_ - ScrollStep());
  RefreshRows();
}

bool Achievements::IsListed(const AchievementInfo* info) {
  if (!info) return false;
  return !info->hidden || IsUnlocked(info->name.GetName(), 1);
}

int32_t Achievements::GetLevel(const AchievementInfo* info, std::string* suffix) {
  const int32_t level = info ? Read(kUnlocked, info->name.GetName()) : 0;
  if (suffix) *suffix = LevelSuffix(level);
  return level;
}

std::string Achievements::LevelSuffix(int32_t level) {
  // Levels 0 and 1 use the plain key, level 3 the key with "_3" after it.
  if (level < 2) return {};
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "_%d", level);
  return buffer;
}

std::string Achievements::FormatProgress(int32_t value, int32_t target) {
  // A value of 12 for a target of 10 reads "10/10 " with clamping and "12/10 " without. The
  // trailing space separates the parts that ProgressText joins.
  if (target < 1) return {};
  if (ClampProgress()) value = std::clamp(value, 0, target);
  return std::to_string(value) + "/" + std::to_string(target) + " ";
}

// Gathers the counterAbove conditions of the triggers that unlock this achievement. A counter used
// by several triggers is added to the sum once, while maximum keeps the highest limit. With limits
// 10 and 50 on one counter that stands at 20, the sum is 20, the maximum 50 and the fraction 0.4;
// the text is "10/10 20/50 " when clamped, or "20/50 " as a summary.
std::string Achievements::ProgressText(const AchievementInfo* info, float* fraction) {
  std::string text;
  int32_t sum = 0;
  int32_t maximum = 0;
  if (info) {
    std::unordered_set<uint32_t> counted;
    AchievementTriggerData& triggers = AchievementTriggerData::Instance();
    for (const AchievementTriggerInfo* t : triggers.GetRecords()) {
      if (!info->name.Matches(t->name)) continue;
      for (const util::KeyCount& c : t->counterAbove) {
        const int32_t value = GetCounter(c.name);
        if (counted.insert(util::HashNoCase(c.name)).second) sum += value;
        if (c.count >= maximum) maximum = c.count;
        if (!SummaryProgress() && c.count > 0) text += FormatProgress(value, c.count);
      }
    }
  }
  if (SummaryProgress()) text = FormatProgress(sum, maximum);
  if (fraction) {
    // The full case comes first, so a positive sum without a limit counts as complete, and the
    // division is reached only with a positive maximum. The value -1 means there is nothing to
    // measure, and FillRow hides the bar for it.
    if (sum > 0 && sum >= maximum)
      *fraction = 1.0f;
    else if (maximum <= 0)
      *fraction = -1.0f;
    else
      *fraction = static_cast<float>(sum) / static_cast<float>(maximum);
  }
  return text;
}

void Achievements::FillRow(AchievementRow& row, AchievementInfo* info) {
  row.info = info;
  std::string suffix;
  if (info) GetLevel(info, &suffix);
  const bool unlocked = info && IsUnlocked(info->name.GetName(), 1);
  if (row.header) row.header->SetText(info ? info->header + suffix : std::string());
  if (row.body) {
    if (!info)
      row.body->SetText("");
    else if (LockedBodies() && !unlocked)
      row.body->SetText(info->body + "_locked");
    else
      row.body->SetText(info->body + suffix);
  }
  if (row.progress) {
    // Stays 0 for a null info, so a blank row shows an empty bar instead of hiding it.
    float fraction = 0.0f;
    const std::string text = info ? ProgressText(info, &fraction) : std::string();
    if (row.progress->GetKind() != ui::UIWidget::kKindProgress) {
      row.progress->SetText(text);
    } else if (fraction < 0.0f) {
      row.progress->SetVisible(false);
    } else {
      row.progress->SetVisible(true);
      static_cast<ui::UIProgress*>(row.progress)->SetProgress(fraction);
      row.progress->SetText(text);
    }
  }
  if (row.icon) {
    if (!info)
      row.icon->SetStateImage(0, "");
    else if (LockedIcons() && suffix.empty() && !unlocked)
      row.icon->SetStateImage(0, info->icon + "_locked");
    else
      row.icon->SetStateImage(0, info->icon + suffix);
  }
  for (ui::UIWidget* share : {row.shareFirst, row.shareSecond}) {
    if (!share) continue;
    share->SetVisible(unlocked);
    const bool first = share == row.shareFirst;
    // The row is not captured, because the one FillScrollItem passes is gone by the time the
    // button is pressed. The handler is set anew at each fill, so that a reused cell reports the
    // achievement it now shows.
    share->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this, first, info]() {
      if (first)
        OnShareFirst(info);
      else
        OnShareSecond(info);
    });
  }
}
