/*
 * Shows one gained item at a time in a modal panel and makes sure the item reaches the inventory.
 * Show either presents a reward at once through ShowNow or puts it in queue_; OnClose then feeds
 * the queue back into ShowNow until it is empty and closes the popup. ShowNow hands the item to a
 * room transition or adds it directly, so a displayed reward is already dealt with and only queued
 * ones are still owed. Flush pays those out without showing them.
 */
#include "hom/ui/hom_reward_popup.h"

#include "base/log.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/progress/hom_inventory.h"
#include "ui/sprite_set.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

constexpr int32_t kOkRelease = ui::UIWidget::kEventLmbRelease;
// The item record's sound event of a reward.
constexpr int32_t kRewardSound = 3;

// A function-local static is built on the first call, so the slot is ready whenever another static
// object asks for it.
std::unique_ptr<HOMRewardPopup>& RewardSlot() {
  static std::unique_ptr<HOMRewardPopup> slot;
  return slot;
}

// With no policy object the icon counts as clickable.
bool ClickableIcon() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return !policy || policy->RewardPopupUsesOnImages();
}

}  // namespace

HOMRewardPopup& HOMRewardPopup::Instance() {
  std::unique_ptr<HOMRewardPopup>& slot = RewardSlot();
  if (!slot) slot.reset(new HOMRewardPopup);
  return *slot;
}

void HOMRewardPopup::Destroy() {
  std::unique_ptr<HOMRewardPopup>& slot = RewardSlot();
  if (!slot) return;
  // The panel stays with the UI; its buttons must not reach a popup gone.
  if (slot->ok_) slot->ok_->SetEventHandler(kOkRelease, ui::UIWidget::EventHandler());
  if (slot->icon_) slot->icon_->SetEventHandler(kOkRelease, ui::UIWidget::EventHandler());
  slot.reset();
}

bool HOMRewardPopup::Exists() { return RewardSlot() != nullptr; }

HOMRewardPopup::HOMRewardPopup() {
  // Registration may yield no panel; every widget pointer then stays null and ShowNow still gives
  // the item, only with nothing to fill in.
  gameflow::UIPopup* popup = HOMPopupManager::Instance().RegisterPopup(kPanelFile, nullptr, nullptr, nullptr, nullptr);
  root_ = popup ? popup->panel : nullptr;
  if (!root_) return;
  title_ = root_->FindChild("Prompt2");
  text_ = root_->FindChild("PromptText");
  icon_ = root_->FindChild("PromptIcon");
  ok_ = root_->FindChild("PromptOK");
  // The handler captures nothing and finds the popup through the slot. The Exists test matters
  // because Instance would otherwise build a new popup just to close it.
  const auto close = [](int32_t, ui::UIWidget*) {
    if (HOMRewardPopup::Exists()) HOMRewardPopup::Instance().OnClose();
  };
  if (icon_) {
    iconPosition_ = icon_->GetPosition();
    if (ClickableIcon()) icon_->SetEventHandler(kOkRelease, close);
  }
  // Read before any reward is shown, since ShowNow overwrites the title and needs this text back
  // for rewards that bring none.
  if (title_) defaultTitle_ = title_->GetTextString();
  if (ok_) ok_->SetEventHandler(kOkRelease, close);
}

// shown_ is set as soon as the popup is requested, while the panel may become visible later;
// either one counts as showing.
bool HOMRewardPopup::IsShowing() const { return shown_ || (root_ && root_->IsVisible()); }

// A panel that is hidden but still listed among the show requests is only waiting to open, so it
// is not flushed. After a flush the queue is empty and shown_ is false, which lets the new reward
// go straight to ShowNow.
bool HOMRewardPopup::Show(const std::string& item, const std::string& text, int32_t count, HOMRoom* room) {
  // A popup closed from outside (every popup hidden at once) would leave the
  // queue waiting for an OK that cannot come: its rewards are settled.
  if (shown_ && root_ && !root_->IsVisible() &&
      !gameflow::UIPopupManager::Instance().GetShowRequests().Contains(kPopupName))
    Flush();
  if (queue_.empty() && !IsShowing()) return ShowNow(item, text, count, room, false);
  // True here means queued only; the item name is not looked up until ShowNow takes the request.
  queue_.push_back({item, text, count, room});
  return true;
}

bool HOMRewardPopup::ShowNow(const std::string& item, const std::string& text, int32_t count, HOMRoom* room,
                             bool fromQueue) {
  if (!room) return false;
  room_ = room;
  ItemData* items = ItemData::Instance();
  const ItemInfo* info = items ? items->Find(item) : nullptr;
  if (!info) {
    LOG(MSG_BADDATA) << "RewardPopup could not find item " << item << " !!!";
    return false;
  }
  info_ = info;
  inTransition_ = false;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (HOMInventory* inventory = HOMInventory::Instance()) {
    // The item's own transition comes first, then the policy's, then the fixed name.
    std::string transition = info->flyInFX;
    if (transition.empty()) transition = policy ? policy->GetGoInventoryTransition() : "go_inv";
    HOMAudioManager::Instance().PlayItemDataEvent(info, kRewardSound);
    inTransition_ = room->StartItemTransition(transition, info, nullptr, count);
    // Added here only when no transition started, otherwise the item would be counted twice. A
    // count of 0 shows the panel without giving anything.
    if (!inTransition_ && count > 0) {
      inventory->AddItem(item, true, count);
      room->ShowFoundText(item);
    }
  }
  if (root_) {
    if (title_) title_->SetText(text.empty() ? defaultTitle_ : text);
    if (text_) text_->SetText(info->description.empty() ? info->name : info->description);
    if (icon_) {
      std::string image;
      if (policy)
        image = info->useIndexedIcon ? policy->GetItemIconLargeCounted(info, -1) : policy->GetLargeIconName(info->name);
      else image = "icon_" + info->name + "_lg";
      icon_->SetStateImage(ui::UIWidget::kStateNormal, image);
      std::string lit;
      if (ClickableIcon() && ui::SpriteSet::IsAlive() && ui::SpriteSet::Instance().Find(image + "_on"))
        lit = image + "_on";
      // Set even when empty, so the lit picture of the previous reward does not linger. For
      // "icon_key_lg" the lit one is "icon_key_lg_on", used only if that sprite exists.
      icon_->SetStateImage(ui::UIWidget::kStateOver, lit);
    }
  }
  // A queued reward reuses the panel that is still open from the one before.
  if (!fromQueue) HOMPopupManager::Instance().OpenPopup(kPopupName, false, false);
  shown_ = true;
  return true;
}

void HOMRewardPopup::OnClose() {
  // The item flies on from the icon, which lets go of its picture.
  if (inTransition_ && icon_) icon_->SetStateImage(ui::UIWidget::kStateNormal, "");
  inTransition_ = false;
  while (!queue_.empty()) {
    // Copied, because pop_front destroys the element. The room pointer is checked against the
    // cache before ShowNow uses it, as the room may have gone while the request waited.
    const Request next = queue_.front();
    queue_.pop_front();
    if (HOMRoomCache::Instance().Contains(next.room) && ShowNow(next.item, next.text, next.count, next.room, true))
      return;
  }
  shown_ = false;
  HOMPopupManager::Instance().ClosePopup(kPopupName, false);
}

// The reward on display needs no payout here, as ShowNow has handled it; the loop covers only the
// waiting ones.
void HOMRewardPopup::Flush() {
  if (HOMInventory* inventory = HOMInventory::Instance()) {
    for (const Request& request : queue_) {
      if (request.count > 0) inventory->AddItem(request.item, true, request.count);
      if (request.room && HOMRoomCache::Instance().Contains(request.room)) request.room->ShowFoundText(request.item);
    }
  }
  queue_.clear();
  if (!IsShowing()) return;
  inTransition_ = false;
  shown_ = false;
  HOMPopupManager::Instance().ClosePopup(kPopupName, false);
}

}  // namespace hom
