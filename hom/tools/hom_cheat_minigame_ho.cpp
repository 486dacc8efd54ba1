/*
 * Swaps a running hidden-object list for a copy that asks for all its objects, and swaps back on
 * request. Start files the copy's record and marks the source list as closing; the registry's
 * Closed event then opens the copy in an overlay over the same room. The copy's own Closed event
 * ends the session in Finish, which reopens the source if Stop asked for it. The controller is a
 * singleton, and record_, running_ and reopenSource_ carry the state from one event to the next.
 */
#include "hom/tools/hom_cheat_minigame_ho.h"

#include <memory>

#include "app/input_keyboard.h"
#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/ho/hom_minigame_ho.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_list_widget.h"

namespace hom {

namespace {

void OpenCheat(HOMMinigameHO* list) { HOMCheatMinigameHO::Instance().Start(list); }
void CloseCheat() { HOMCheatMinigameHO::Instance().Stop(); }
bool CheatRunning() { return HOMCheatMinigameHO::Instance().IsRunning(); }

}  // namespace

HOMCheatMinigameHO& HOMCheatMinigameHO::Instance() {
  static HOMCheatMinigameHO controller;
  return controller;
}

// The registry was built before the controller's first start, so it is still
// there when the controller goes at exit.
HOMCheatMinigameHO::~HOMCheatMinigameHO() {
  // Finish clears subscribed_, so this unsubscribes just when the program exits in the middle of a
  // session.
  if (!subscribed_) return;
  MinigameRegistry::Instance().Closed.Unsubscribe(this);
  MinigameRegistry::Instance().Activated.Unsubscribe(this);
}

void HOMCheatMinigameHO::Install() { HOMMinigameHO::cheatPanel = {&OpenCheat, &CloseCheat, &CheatRunning}; }

void HOMCheatMinigameHO::Uninstall() {
  // A table that someone else has installed since is left in place.
  if (HOMMinigameHO::cheatPanel.open == &OpenCheat) HOMMinigameHO::cheatPanel = {};
}

bool HOMCheatMinigameHO::IsStopKey(uint32_t code) const {
  return running_ && code == HOMMinigameHO::kCheatKey && input::IsCtrlDown();
}

const MinigameInfo* HOMCheatMinigameHO::PrepareRecord(const MinigameInfo& source) {
  MinigameData* table = MinigameData::Instance();
  if (!table) return nullptr;
  const std::string name = kRecordPrefix + source.name;
  // A record filed by an earlier start is reused as it is, so starting the same list twice adds no
  // second "CHEAT_" entry.
  if (const MinigameInfo* existing = table->Find(name)) return existing;
  auto copy = std::make_unique<MinigameInfo>(source);
  copy->name = name;
  copy->itemC = kAllItems;
  // The type and the panel are filled in separately: a source that names its own interface keeps
  // it.
  if (copy->uiType.empty()) copy->uiType = kUIKind;
  if (copy->uiPanel.empty()) copy->uiPanel = kPanelName;
  if (!table->Add(std::move(copy))) return nullptr;
  // The copy has been moved into the table by now, so the record is looked up by name again.
  return table->Find(name);
}

ui::UIWidget* HOMCheatMinigameHO::GetPanel() {
  ui::UIManager& manager = ui::UIManager::Instance();
  // The manager's answer wins over the cached pointer, which is refreshed on each way out.
  if (ui::UIWidget* found = manager.FindPanel(kPanelName)) return panel_ = found;
  ui::UIWidget* panel = manager.CreatePanel(kPanelName);
  if (!panel) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return panel_ = nullptr;
  }
  panel->SetPos({0.0f, 0.0f});
  panel->SetSize({1.0f, 1.0f});
  HOMSysOpt* policy = HOMSysOpt::Instance();
  auto list = std::make_unique<ui::UIListWidget>(nullptr, policy ? policy->GetHOListName() : std::string("ho_list"),
                                                 ui::UIListWidget::kTable,
                                                 ui::UIListWidget::CanScrollVert | ui::UIListWidget::CanSort);
  // The panel covers the whole 1 by 1 area and the list leaves a margin of 0.1 on each side (0.1 +
  // 0.8 = 0.9).
  list->SetPos({0.1f, 0.1f});
  list->SetSize({0.8f, 0.8f});
  list->SetTextStyle("SmallFont");
  panel->AddChild(std::move(list));
  panel->Hide();
  return panel_ = panel;
}

void HOMCheatMinigameHO::Start(HOMMinigameHO* minigame) {
  if (!minigame || !minigame->info) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  sourceName_ = minigame->info->name;
  reopenSource_ = false;
  // A record without a running copy means a start is pending: the source is closing and its copy
  // has not opened yet. In either state no second copy is prepared.
  if (running_ || record_) return;
  const MinigameInfo* record = PrepareRecord(*minigame->info);
  if (!record) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  // The panel has to exist before the copy opens, because HOMCheatMinigameHOUI::Create finds it by
  // name.
  if (!panel_ || ui::UIManager::Instance().FindPanel(kPanelName) != panel_) GetPanel();
  HOMMinigameUIFactory::Instance().Add(kUIKind, &HOMCheatMinigameHOUI::Create, false);
  // The record may come from an earlier start, so what was saved under it is discarded before the
  // copy opens.
  HOMMinigameSaveData::Instance().DiscardRecord(record, true);
  // Taken now, while the source still has its holder; OpenOverlay needs the room later and fails
  // without one.
  parentRoom_ = minigame->GetHolder() ? minigame->GetHolder()->GetParentRoom() : nullptr;
  // Closed without asking: the cheat takes the list's place at once.
  minigame->closing = true;
  record_ = record;
  if (!subscribed_) {
    MinigameRegistry::Instance().Closed.Subscribe(this, &HOMCheatMinigameHO::OnMinigameClosed);
    // The copy adds its menu entries as it starts, after it opened: its
    // "Stop cheat ho" takes their place then.
    MinigameRegistry::Instance().Activated.Subscribe(this, &HOMCheatMinigameHO::OnMinigameActivated);
    subscribed_ = true;
  }
}

// Just requests the end. running_ stays set until the Closed event arrives, so IsRunning still
// answers true in between.
void HOMCheatMinigameHO::Stop() {
  if (!running_) return;
  reopenSource_ = true;
  running_->closing = true;
}

void HOMCheatMinigameHO::OnMinigameClosed(HOMMinigameBase* minigame, void* owner, intptr_t) {
  if (owner && minigame) static_cast<HOMCheatMinigameHO*>(owner)->MinigameClosed(minigame);
}

void HOMCheatMinigameHO::OnMinigameActivated(HOMMinigameBase* minigame, void* owner, intptr_t) {
  auto* self = static_cast<HOMCheatMinigameHO*>(owner);
  if (!self || !minigame || minigame != self->running_) return;
  if (auto* list = dynamic_cast<HOMMinigameHO*>(minigame)) list->SwitchCheatMenu();
}

bool HOMCheatMinigameHO::OpenOverlay(const std::string& name, bool copy) {
  if (!parentRoom_) return false;
  // A developer's opening: a completed list opens all the same.
  auto* overlay = new HOMMinigameOverlay(parentRoom_, true);
  if (!overlay->OpenMinigame(name, false)) {
    // The popup manager has not been given the overlay yet, so it is deleted here.
    delete overlay;
    return false;
  }
  if (copy) {
    running_ = overlay->GetHolder() ? overlay->GetHolder()->GetMinigame() : nullptr;
    if (auto* list = dynamic_cast<HOMMinigameHO*>(running_)) list->SwitchCheatMenu();
  }
  HOMPopupManager::Instance().AddOverlay(overlay, true, std::string(), std::string(), std::string());
  return true;
}

// With no copy running, the closed game is matched to the pending record by name: closing "attic"
// fits the record "CHEAT_attic", whatever the case. Other games' events are ignored. A copy that
// fails to open falls through to Finish, as does the end of the copy itself.
void HOMCheatMinigameHO::MinigameClosed(HOMMinigameBase* minigame) {
  if (!running_ || minigame != running_) {
    if (!record_ || !util::EqualsNoCase(kRecordPrefix + minigame->GetName(), record_->name)) return;
    // The source list has gone: its copy takes its place.
    if (OpenOverlay(record_->name, true) && running_) return;
  }
  Finish();
}

// The session state is cleared before the source reopens, so that the reopened list can start the
// cheat again. parentRoom_ is left set because the reopening needs it.
void HOMCheatMinigameHO::Finish() {
  running_ = nullptr;
  record_ = nullptr;
  if (subscribed_) {
    MinigameRegistry::Instance().Closed.Unsubscribe(this);
    MinigameRegistry::Instance().Activated.Unsubscribe(this);
    subscribed_ = false;
  }
  if (reopenSource_) {
    reopenSource_ = false;
    OpenOverlay(sourceName_, false);
  }
}

// ---- the copy's list

HOMCheatMinigameHOUI::~HOMCheatMinigameHOUI() = default;

// The panel handed in is ignored in favour of the cheat's own, which is null if GetPanel has not
// built it; hence the null checks below.
HOMMinigameUIBase* HOMCheatMinigameHOUI::Create(HOMRoom* room, ui::UIWidget*) {
  return new HOMCheatMinigameHOUI(room, ui::UIManager::Instance().FindPanel(HOMCheatMinigameHO::kPanelName));
}

void HOMCheatMinigameHOUI::Activate() {
  if (panel) {
    panel->Show();
    ui::UIManager::Instance().BringToFront(panel);
  }
  HOMHOUI::Activate();
}

// Undoes Activate in reverse order: the list is deactivated first, then its panel is hidden.
void HOMCheatMinigameHOUI::Deactivate() {
  HOMHOUI::Deactivate();
  if (panel) panel->Hide();
}

}  // namespace hom
