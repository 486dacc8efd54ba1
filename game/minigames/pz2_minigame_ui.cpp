/*
 * Fits the minigame UIs into panels that belong to the HUD and outlive any one game. Init picks
 * the panel, Activate fills and binds its widgets and slides it in, Tick runs the timed parts, and
 * Deactivate hands the screen back. Handlers on these shared widgets capture the UI object, so the
 * generic UI takes its own off again on Deactivate and on destruction. The list and zoom variants
 * differ mainly in base class and panel, so two macros write their repeated methods.
 * RegisterMinigameUIs ties each kind name to its Create function.
 */
#include "game/minigames/pz2_minigame_ui.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/game_application.h"
#include "base/log.h"
#include "core/script_constants.h"
#include "core/string_util.h"
#include "game/minigames/pz2_flexui.h"
#include "game/ui/pz2_game_ui.h"
#include "game/app/pz2_profile.h"
#include "gameflow/achievements.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_text.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace pz2 {

namespace {

// Binding and Unbind must name the same event, or a handler that captures a UI object would stay
// on the widget. Clicks therefore act when the left button is let go.
constexpr int32_t kRelease = ui::UIWidget::kEventLmbRelease;

// Puts an empty handler in place of the bound one. The UI manager is tested first because a
// destructor may run after it has gone, when the widget pointer can no longer be used.
void Unbind(ui::UIWidget* widget) {
  if (widget && ui::UIManagerAlive) widget->SetEventHandler(kRelease, ui::UIWidget::EventHandler());
}

// The HUD's panel state: sliding in or shown.
bool PanelUp(int32_t index) {
  // A panel still sliding in counts as up, so a minigame opened during the slide gets the same
  // answer as one opened after it.
  const int32_t state = PZ2GameUI::Instance().GetPanel(index).state;
  return state == PZ2GameUI::kSlidingIn || state == PZ2GameUI::kShown;
}

// Splits "name[value]"; false for an empty text.
bool SplitCustom(const hom::HOMMinigameBase* game, std::string& name, std::string& value) {
  // The outputs are written only when true is returned. For "NoteItem[letter]" name becomes
  // "NoteItem" and value "letter".
  const hom::MinigameInfo* record = game ? game->info : nullptr;
  if (!record || record->customData.empty()) return false;
  util::SplitBracket(record->customData, name, value, '[', ']');
  return true;
}

// Gives 0 to 1 with both ends possible, which keeps the shake in Tick within its reach on either
// side.
float Uniform() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX); }

}  // namespace

ui::UIWidget* PZ2HUDPanel(int32_t index) { return PZ2GameUI::Instance().GetPanel(index).widget; }

void PZ2ShowMinigamePanel(int32_t index) {
  PZ2GameUI& hud = PZ2GameUI::Instance();
  hud.ShowOnlyPanel(index);
  hud.ShowInstructionsButton(index != kInventoryPanel);
}

// ---------------------------------------------------------------- generic

PZ2GenUI::PZ2GenUI(hom::HOMRoom* owner, ui::UIWidget* ownPanel, bool withProgress)
    : HOMGenUI2(owner, ownPanel), progressOn(withProgress) {}

// The widgets stay in the HUD's panel after this object, and their handlers hold its this pointer,
// so both must be unbound here even if Deactivate never ran.
PZ2GenUI::~PZ2GenUI() {
  Unbind(noSkip);
  Unbind(noteSlot);
}

hom::HOMMinigameUIBase* PZ2GenUI::CreateGeneric(hom::HOMRoom* room, ui::UIWidget* panel) {
  return new PZ2GenUI(room, panel, false);
}

hom::HOMMinigameUIBase* PZ2GenUI::CreateProgress(hom::HOMRoom* room, ui::UIWidget* panel) {
  return new PZ2GenUI(room, panel, true);
}

// The panel is replaced before the base Init runs, so the base works on the HUD's panel and not on
// the one passed to the constructor.
void PZ2GenUI::Init() {
  panel = PZ2HUDPanel(kGenericPanel);
  HOMGenUI2::Init();
}

float PZ2GenUI::GetSkipTime() { return PZ2GetSkipWait() + PZ2GetSkipWait(); }

bool PZ2GenUI::IsSkipTimerEnabled() { return PZ2IsSkipAllowed(); }

void PZ2GenUI::StartShakeDelay() {
  shakeDelay.Start(script::GetConstantFloat("INVENTORY_ITEM_SHAKING_DELAY", 15.0f));
}

void PZ2GenUI::BindSlot(bool bind) {
  if (!noteSlot) return;
  if (bind) noteSlot->SetEventHandler(kRelease, std::function<void()>([this] { OnNoteSlotClicked(); }));
  else Unbind(noteSlot);
}

// May run more than once on the same object. The inventory bar is sampled only the first time: the
// last step here slides the generic panel in alone, so a second sample would find the bar gone and
// Deactivate would not bring it back. Later calls save the skip timer instead, before the base
// sets up again.
void PZ2GenUI::Activate() {
  if (firstSetup) {
    firstSetup = false;
    inventoryWasUp = PanelUp(kInventoryPanel);
  } else {
    SaveSkipTimer();
  }
  HOMGenUI2::Activate();
  if (panel) {
    const bool allowed = PZ2IsSkipAllowed();
    noSkip = panel->FindChild("no_skip");
    // The sign shows exactly when skipping is not allowed. The other branch unbinds it, since the
    // widget is shared and could still carry a handler.
    if (noSkip) {
      noSkip->SetVisible(!allowed);
      if (!allowed) noSkip->SetEventHandler(kRelease, std::function<void()>([this] { OnNoSkipClicked(); }));
      else Unbind(noSkip);
    }
    noteEntry = nullptr;
    StartShakeDelay();
    shakeDuration.Start(script::GetConstantFloat("INVENTORY_ITEM_SHAKING_DURATION", 1.0f));
    noteSlot = panel->FindChild("inventory_slot");
    // The slot starts with no picture and no handler, so nothing of an earlier minigame remains in
    // it. Its place is remembered before any shaking, as the rest position that Tick jitters
    // around and Deactivate restores. It gets an icon and a handler only if the custom data names
    // a "NoteItem" whose inventory entry has an item and a count above zero.
    if (noteSlot) {
      noteSlot->SetStateImage(ui::UIWidget::kStateNormal, std::string());
      slotPos = noteSlot->GetRelativePos();
      BindSlot(false);
      std::string name;
      std::string value;
      hom::HOMInventory* inventory = hom::HOMInventory::Instance();
      if (SplitCustom(minigame, name, value) && name == "NoteItem" && inventory) {
        const hom::InventoryEntry* entry = inventory->FindEntry(value);
        if (entry && entry->item && entry->count > 0) {
          noteEntry = entry;
          hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
          if (policy) {
            // Containers and plain items take their icons from different policy calls. Without a
            // policy object the slot stays pictureless but can still be clicked.
            const std::string icon = entry->IsContainer() ? policy->GetContainerIconName(entry->item, false)
                                                                : policy->GetItemIconSmall(entry->item);
            noteSlot->SetStateImage(ui::UIWidget::kStateNormal, icon);
          }
          noteSlot->SetVisible(true);
          BindSlot(true);
        }
      }
    }
    // "ui_generic" and "ui_progress" share this class and panel, so the bar has to be set both
    // ways, not just shown.
    if (progressBar) progressBar->SetVisible(progressOn);
  }
  PZ2ShowMinigamePanel(kGenericPanel);
}

// The slot is put back first because the UI may be taken down in the middle of a shake, and the
// shared panel would otherwise keep the jittered position.
void PZ2GenUI::Deactivate() {
  if (noteSlot) noteSlot->SetPos(slotPos);
  BindSlot(false);
  Unbind(noSkip);
  HOMGenUI2::Deactivate();
  if (inventoryWasUp) PZ2ShowMinigamePanel(kInventoryPanel);
}

// True while the popup manager finds an overlay for the minigame that the note item's active use
// opens. A use without a minigame gives false.
bool PZ2GenUI::NoteGameOnTop() const {
  if (!noteEntry || !noteEntry->item) return false;
  const hom::InteractiveItemData* uses = hom::InteractiveItemData::Instance();
  const hom::InteractiveItemEntry* use = uses ? uses->FindActive(noteEntry->item->name, "") : nullptr;
  return use && !use->minigame.empty() && HOMPopupManager::Exists() &&
         HOMPopupManager::Instance().FindOverlay(use->minigame) != nullptr;
}

// Alternates between rest and shake. While the delay runs, the duration is restarted each tick, so
// every shake gets its full length; with the fallback values that is 15 seconds still, then 1
// second shaking. While the note's own minigame is open the delay starts over each tick, so the
// slot keeps still.
void PZ2GenUI::Tick(float dt) {
  HOMGenUI2::Tick(dt);
  if (!noteSlot || !noteEntry) return;
  if (NoteGameOnTop()) StartShakeDelay();
  if (!shakeDelay.IsExpired()) {
    shakeDelay.Tick(dt);
    shakeDuration.Restart();
    noteSlot->SetPos(slotPos);
    return;
  }
  shakeDuration.Tick(dt);
  if (!shakeDuration.IsExpired()) {
    // Maps 0 to 1 onto minus to plus kShakeReach: a draw of 0 gives -0.004, 0.5 gives 0 and 1
    // gives 0.004. The jitter is added to slotPos, never to the current position, so the slot
    // cannot drift away.
    const math::Vec2 jitter((Uniform() - 0.5f) * 2.0f * kShakeReach, (Uniform() - 0.5f) * 2.0f * kShakeReach);
    noteSlot->SetPos(slotPos + jitter);
  } else {
    StartShakeDelay();
    shakeDuration.Restart();
    noteSlot->SetPos(slotPos);
  }
}

// Skips the base's update when the bar is hidden.
void PZ2GenUI::UpdateProgress() {
  if (progressOn) HOMGenUI2::UpdateProgress();
}

void PZ2GenUI::OnWon() {
  PZ2ClearExtraSkipWait();
  HOMGenUI2::OnWon();
}

void PZ2GenUI::OnSkip() {
  PZ2NoteSkipUsed();
  HOMGenUI2::OnSkip();
}

// With no open overlay, or with this UI's own holder on top, the timer runs on. Another minigame's
// overlay also stops it, since the holders are compared and not just the overlay's type.
void PZ2GenUI::TickSkipTimer(float dt) {
  if (holder && HOMPopupManager::Exists()) {
    hom::HOMOverlay* top = HOMPopupManager::Instance().TopOpenOverlay();
    auto* own = dynamic_cast<hom::HOMMinigameOverlay*>(top);
    if (top && (!own || own->GetHolder() != holder)) return;
  }
  HOMGenUI2::TickSkipTimer(dt);
}

// Clicking the sign does not skip; it only counts towards an achievement, and not in the bonus
// chapter.
void PZ2GenUI::OnNoSkipClicked() {
  GameApp* app = GameApp::Instance();
  auto* achievements = app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
  if (!achievements || PZ2IsInBonusChapter()) return;
  achievements->IncCounter("egg_sillygamer");
}

// An active use of the item wins over its note actions: once one is found, the method ends there
// even if no room is known. Otherwise the item needs a "note" property above 0 and some onUse
// actions. The minigame's room is preferred to the UI's own. The delay restarts so the slot rests
// after a click.
void PZ2GenUI::OnNoteSlotClicked() {
  if (!noteEntry || !noteEntry->item) return;
  const hom::ItemInfo* item = noteEntry->item;
  StartShakeDelay();
  const hom::InteractiveItemData* uses = hom::InteractiveItemData::Instance();
  const hom::InteractiveItemEntry* use = uses ? uses->FindActive(item->name, "") : nullptr;
  hom::HOMRoom* where = minigame && minigame->room ? minigame->room : room;
  if (use) {
    if (where) where->OpenContainer(use, nullptr, false);
    return;
  }
  if (item->properties.GetInt("note", 0) > 0 && where && !item->onUse.empty())
    where->RunActions(item->onUse, item->name, false);
}

// ---------------------------------------------------------------- hint

hom::HOMMinigameUIBase* PZ2GenHintUI::Create(hom::HOMRoom* room, ui::UIWidget* panel) {
  return new PZ2GenHintUI(room, panel);
}

// Clearing shown makes the next message appear at once, without the hide and show. The item is
// accepted only if its type is "text"; without one, ShowMessage does nothing.
void PZ2GenHintUI::Activate() {
  PZ2GenUI::Activate();
  textItem = nullptr;
  effectName.clear();
  pending.clear();
  shown.clear();
  std::string name;
  std::string value;
  hom::HOMRoom* where = minigame && minigame->room ? minigame->room : room;
  if (SplitCustom(minigame, name, value)) {
    effectName = value;
    hom::HOMItem* item = where ? where->FindItem(name) : nullptr;
    if (item && item->GetTypeName() == "text") textItem = item;
  }
  if (!textItem) LOG(MSG_BADDATA) << "no text item found for pz2_hint ui.";
}

void PZ2GenHintUI::SetItemText(const std::u16string& key) {
  shown = key;
  if (auto* text = dynamic_cast<hom::HOMItemText*>(textItem)) text->SetTextW(key);
}

// The first message is set directly. A later one is parked in pending while the item hides, and
// Tick completes the change. With "A" shown, "B" starts the hide; a "C" that arrives before "B"
// appears is dropped, as is a repeat of the text already shown.
void PZ2GenHintUI::ShowMessage(const std::u16string& text, const std::u16string& second) {
  (void)second;
  if (!textItem) return;
  if (shown.empty()) {
    SetItemText(text);
    return;
  }
  if (!pending.empty() || text == shown) return;
  hom::HOMRoom* where = minigame && minigame->room ? minigame->room : room;
  if (!effectName.empty() && where) where->CreateItemEffect(effectName, textItem, nullptr, 0);
  textItem->RunActions("HIDE_ITEM");
  pending = text;
}

// An empty action queue is the sign that the hide has ended. Changing the text earlier would let
// the new words be seen on the item as it disappears.
void PZ2GenHintUI::Tick(float dt) {
  if (!pending.empty() && textItem && textItem->ActionQueue.empty()) {
    textItem->RunActions("SHOW_ITEM");
    SetItemText(pending);
    pending.clear();
  }
  PZ2GenUI::Tick(dt);
}

// ---------------------------------------------------------------- zoom

hom::HOMMinigameUIBase* PZ2ZoomUI::Create(hom::HOMRoom* room, ui::UIWidget* panel) { return new PZ2ZoomUI(room, panel); }

// The zoom part is set up last, once the base has prepared the panel. Both bases have a Tick, so
// the calls must name theirs.
void PZ2ZoomUI::Activate() {
  PZ2GenUI::Activate();
  HOMZoomUIObj::Init(this);
}

void PZ2ZoomUI::Tick(float dt) {
  PZ2GenUI::Tick(dt);
  HOMZoomUIObj::Tick(dt);
}

hom::HOMMinigameUIBase* PZ2CloseUpZoomUI::Create(hom::HOMRoom* room, ui::UIWidget* panel) {
  return new PZ2CloseUpZoomUI(room, panel);
}

void PZ2CloseUpZoomUI::InitFromData() {
  panel = PZ2HUDPanel(kInventoryPanel);
  AddModuleByName("zoom");
}

// Leads to the same panel as OnDeactivate: the inventory bar stays up throughout, and the
// instructions button is hidden with it.
void PZ2CloseUpZoomUI::OnActivate() { PZ2ShowMinigamePanel(kInventoryPanel); }

void PZ2CloseUpZoomUI::OnDeactivate() { PZ2ShowMinigamePanel(kInventoryPanel); }

// ---------------------------------------------------------------- lists

namespace {

// The list's leave widget of another name, hidden until set-up shows it
// for a full-screen minigame.
ui::UIWidget* LeaveWidget(ui::UIWidget* panel, const char* name) {
  ui::UIWidget* leave = panel ? panel->FindChild(name) : nullptr;
  if (leave) leave->SetVisible(false);
  return leave;
}

}  // namespace

// Writes Create, Activate and Deactivate for one list class. The panel is shown after the base's
// Activate. Unlike the generic UI, Deactivate brings the inventory bar back without asking whether
// it was up before. Index must be the panel that the class's Init takes, or the list would be
// filled in one panel while another slides in.
#define PZ2_LIST_COMMON(Class, Base, Index)                                                          \
  hom::HOMMinigameUIBase* Class::Create(hom::HOMRoom* room, ui::UIWidget* panel) {                \
    return new Class(room, panel);                                                                \
  }                                                                                               \
  void Class::Activate() {                                                                        \
    Base::Activate();                                                                             \
    PZ2ShowMinigamePanel(Index);                                                                  \
  }                                                                                               \
  void Class::Deactivate() {                                                                      \
    Base::Deactivate();                                                                           \
    PZ2ShowMinigamePanel(kInventoryPanel);                                                        \
  }

PZ2_LIST_COMMON(PZ2HOUI, hom::HOMHOUI, kListPanel)
PZ2_LIST_COMMON(PZ2HOSpriteUI, hom::HOMHOSpriteUI, kListPanel)
PZ2_LIST_COMMON(PZ2HOReverseUI, hom::HOMHOReverseUI, kListPanel)
PZ2_LIST_COMMON(PZ2HOFrogUI, hom::HOMHOFrogUI, kListPanel)
PZ2_LIST_COMMON(PZ2HOCompositeUI, hom::HOMHOCompositeUI, kCompositePanel)
PZ2_LIST_COMMON(PZ2HOPairUI, hom::HOMHOPairUI, kPairPanel)

#undef PZ2_LIST_COMMON

void PZ2HOUI::Init() {
  panel = PZ2HUDPanel(kListPanel);
  HOMHOUI::Init();
}

void PZ2HOUI::OnWon() { PZ2ClearExtraSkipWait(); }

void PZ2HOSpriteUI::Init() {
  // The base Init runs on the HUD's panel first. The sprite scroll list is then added while the
  // list and text widgets already in use are passed through unchanged; a panel without that scroll
  // list keeps the base's choice.
  panel = PZ2HUDPanel(kListPanel);
  HOMHOSpriteUI::Init();
  if (panel)
    if (ui::UIScrollList* sprites = panel->FindScrollList("ho_sprite_scrolllist"))
      UseListWidgets(listWidget, sprites, textWidget);
}

void PZ2HOSpriteUI::OnWon() { PZ2ClearExtraSkipWait(); }

void PZ2HOReverseUI::Init() {
  panel = PZ2HUDPanel(kListPanel);
  HOMHOReverseUI::Init();
  if (panel)
    if (ui::UIScrollList* sprites = panel->FindScrollList("ho_sprite_scrolllist"))
      UseListWidgets(listWidget, sprites, textWidget);
}

void PZ2HOReverseUI::OnWon() { PZ2ClearExtraSkipWait(); }

// The loaded panel is owned here. It is detached before the delete so the HUD's panel keeps no
// pointer to a dead child. With the UI manager gone, neither widget is touched.
PZ2HOFrogUI::~PZ2HOFrogUI() {
  if (widgetPanel && panel && ui::UIManagerAlive) {
    panel->RemoveChild(widgetPanel, false);
    delete widgetPanel;
  }
  widgetPanel = nullptr;
}

void PZ2HOFrogUI::Init() {
  panel = PZ2HUDPanel(kListPanel);
  HOMHOFrogUI::Init();
}

// Loads the fragment panel on first use and returns the same one afterwards. A failed load leaves
// widgetPanel null, so the next call tries again. For a minigame named "attic" the file is
// "ui/attic.ui". The leave button is hooked up before the load and so works even if that fails.
ui::UIWidget* PZ2HOFrogUI::GetFragmentContainer() {
  if (widgetPanel || !panel) return widgetPanel;
  const hom::MinigameInfo* record = minigame ? minigame->info : nullptr;
  if (!record) return widgetPanel;
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (ui::UIWidget* leave = panel->FindChild(policy ? policy->GetHOLeaveName() : "ho_leave")) {
    leaveButton = leave;
    leave->SetEventHandler(kRelease, std::function<void()>([this] { OnLeaveClicked(); }));
    leave->SetVisible(true);
    leave->SetActive(true);
  }
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* loaded = manager.LoadPanel("ui/" + record->name + ".ui");
  if (!loaded) {
    LOG(MSG_ERROR) << "Failed to setup HO FrOG widgets for minigame " << record->name << " !!";
    return nullptr;
  }
  // Its place is given within the list panel, whose slide it then follows
  // as its child: no offset of the slide is added on top.
  manager.RemovePanel(loaded, false);
  if (!panel->AddChild(loaded)) {
    // By now the manager has released the panel and the list panel has refused it, so nobody else
    // would free it.
    delete loaded;
    LOG(MSG_ERROR) << "Failed to setup HO FrOG widgets for minigame " << record->name << " !!";
    return nullptr;
  }
  loaded->SetVisible(true);
  loaded->SetActive(true);
  widgetPanel = loaded;
  return widgetPanel;
}

// Only marks the minigame as closing. The click is ignored once the game is solved or its end
// effect runs, and CanLeave may still refuse.
void PZ2HOFrogUI::OnLeaveClicked() {
  if (!minigame || minigame->IsSolved() || minigame->IsEndEffectRunning(false)) return;
  if (minigame->CanLeave(true)) minigame->closing = true;
}

// Calls HOMGenUI's Init directly, passing over the list class's own, then hands over this panel's
// list itself. There is no sprite list or text widget here, hence the two nulls.
void PZ2HOCompositeUI::Init() {
  panel = PZ2HUDPanel(kCompositePanel);
  hom::HOMGenUI::Init();
  if (!panel) return;
  UseListWidgets(panel->FindList("ho_list2"), nullptr, nullptr);
  leaveButton = LeaveWidget(panel, "ho_leave2");
}

void PZ2HOCompositeUI::OnWon() { PZ2ClearExtraSkipWait(); }

void PZ2HOPairUI::Init() {
  panel = PZ2HUDPanel(kPairPanel);
  HOMHOPairUI::Init();
  // Set after the base Init so that this panel's leave widget is the one that stays.
  if (panel) leaveButton = LeaveWidget(panel, "ho_leave_4");
}

void PZ2HOPairUI::OnWon() { PZ2ClearExtraSkipWait(); }

ui::UIWidget* PZ2HOPairUI::GetCountWidget() { return panel ? panel->FindChild("status_hopair") : nullptr; }

// Base is one of the list classes above, so its Activate has already shown the panel when the zoom
// part is set up. Tick must drive both parts, as neither calls the other.
#define PZ2_ZOOM_LIST(Class, Base)                                                                \
  hom::HOMMinigameUIBase* Class::Create(hom::HOMRoom* room, ui::UIWidget* panel) {              \
    return new Class(room, panel);                                                              \
  }                                                                                             \
  void Class::Activate() {                                                                      \
    Base::Activate();                                                                           \
    HOMZoomUIObj::Init(this);                                                                   \
  }                                                                                             \
  void Class::Tick(float dt) {                                                                  \
    Base::Tick(dt);                                                                             \
    HOMZoomUIObj::Tick(dt);                                                                     \
  }

PZ2_ZOOM_LIST(PZ2ZoomHOUI, PZ2HOUI)
PZ2_ZOOM_LIST(PZ2ZoomHOSpriteUI, PZ2HOSpriteUI)
PZ2_ZOOM_LIST(PZ2ZoomHOCompositeUI, PZ2HOCompositeUI)

#undef PZ2_ZOOM_LIST

void RegisterMinigameUIs() {
  // The names are the keys by which a UI kind is chosen, so they must match the data exactly.
  // "ui_generic" and "ui_progress" make the same class and differ only in the progress flag.
  hom::HOMMinigameUIFactory& kinds = hom::HOMMinigameUIFactory::Instance();
  kinds.Add("ui_generic", &PZ2GenUI::CreateGeneric, true);
  kinds.Add("ui_progress", &PZ2GenUI::CreateProgress, true);
  kinds.Add("ui_hint", &PZ2GenHintUI::Create, true);
  kinds.Add("ui_zoom", &PZ2ZoomUI::Create, true);
  kinds.Add("ui_zoom_cu", &PZ2CloseUpZoomUI::Create, true);
  kinds.Add("ui_ho", &PZ2HOUI::Create, true);
  kinds.Add("ui_hosprite", &PZ2HOSpriteUI::Create, true);
  kinds.Add("ui_horeverse", &PZ2HOReverseUI::Create, true);
  kinds.Add("ui_hofrog", &PZ2HOFrogUI::Create, true);
  kinds.Add("ui_hocomposite", &PZ2HOCompositeUI::Create, true);
  kinds.Add("ui_hopair", &PZ2HOPairUI::Create, true);
  kinds.Add("ui_ho_zoom", &PZ2ZoomHOUI::Create, true);
  kinds.Add("ui_hosprite_zoom", &PZ2ZoomHOSpriteUI::Create, true);
  kinds.Add("ui_hocomposite_zoom", &PZ2ZoomHOCompositeUI::Create, true);
}

}  // namespace pz2
