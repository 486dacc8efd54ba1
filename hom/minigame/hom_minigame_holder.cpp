#include "hom/minigame/hom_minigame_holder.h"

#include "core/string_util.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/item/hom_item.h"

namespace hom {

HOMMinigameHolder::HOMMinigameHolder(HOMRoom* parent) : parentRoom(parent) {}

HOMMinigameHolder::~HOMMinigameHolder() {
  if (ui) ui->minigame = nullptr;
  if (minigame) minigame->SetUI(nullptr);
  delete minigame;
  minigame = nullptr;
  delete ui;
  ui = nullptr;
}

std::string HOMMinigameHolder::GetOpenAnim() const {
  if (!openAnim.empty() || !data) return openAnim;
  return data->startAnim;
}

std::string HOMMinigameHolder::GetCloseAnim() const {
  if (!closeAnim.empty() || !data) return closeAnim;
  return data->closeAnim;
}

HOMMinigameHolder::ResetRecord* HOMMinigameHolder::FindResetRecord(const HOMItem* item) const {
  for (const auto& record : resetItems)
    if (record->item == item) return record.get();
  return nullptr;
}

void HOMMinigameHolder::UpdateStatusItem(bool now) {
  if (!now) {
    statusRefreshPending = true;
    return;
  }
  statusRefreshPending = false;
  if (!statusItem || !minigame) return;
  int32_t bits = 0;
  minigame->GetStatusFlags(bits);
  std::string picture;
  if (bits & HOMMinigameBase::kStatusWin) picture = statusParams.GetString("win");
  else if (bits & HOMMinigameBase::kStatusStuck) picture = statusParams.GetString("stuck");
  else if (bits & HOMMinigameBase::kStatusWrong) picture = statusParams.GetString("wrong");
  if (picture.empty()) picture = statusParams.GetString("default");
  if (picture.empty()) picture = statusItem->InitialImage;
  if (picture.empty()) return;
  if (!util::EqualsNoCase(picture, statusItem->Image)) statusItem->SetImage(picture);
}

int32_t HOMMinigameHolder::ShowRoundItems(int32_t round, bool instant) {
  for (const auto& record : roundItems) {
    HOMItem* item = record->item;
    if (!item) continue;
    if (record->round != round) {
      if (!item->IsVisible()) continue;
      if (instant) item->SetVisible(false);
      else item->RunActions("hide_item");
    } else if (!item->IsVisible()) {
      if (instant) {
        if (!item->Visible) item->SetVisible(true);
      } else {
        item->RunActions("show_item");
      }
    }
  }
  return static_cast<int32_t>(roundItems.size());
}

}  // namespace hom
