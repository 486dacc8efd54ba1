/*
 * Runs an interaction popup: a scene's title, text, picture and options on a panel, where an
 * option's choice runs its action and leads to another scene or to closing. Input does not act at
 * once: it ends in Choose, which stores the choice, and Tick applies it once the panel stands
 * still. A following scene goes through Setup again on the same object. Open popups share one
 * list, which the static questions about item clicks and navigation go through. Init must find a
 * scene before Open; Close runs the collected abort actions when the interaction was not
 * completed.
 */
#include "hom/ui/hom_interaction_ui.h"

#include <algorithm>
#include <cstdlib>

#include "anim/ui_bipedwidget.h"
#include "anim/ui_part2dwidget.h"
#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_action_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/interactive_scene_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_streamwidget.h"
#include "ui/widgets/ui_videowidget.h"

namespace hom {

namespace {

constexpr int32_t kButtonRelease = ui::UIWidget::kEventLmbRelease;

// Holds the popups whose set-up succeeded, without owning them. Close and the destructor both take
// the popup out, so no entry outlives its popup.
std::vector<HOMInteractionUI*>& OpenPopups() {
  static std::vector<HOMInteractionUI*> list;
  return list;
}

bool ListHolds(const std::vector<std::string>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& e) { return util::EqualsNoCase(e, name); });
}

// The item answers to the option's item: by its name, or by one of its tags.
bool IsOptionItem(const HOMItem* item, const std::string& optionItem) {
  return item && !optionItem.empty() && (util::EqualsNoCase(item->Name, optionItem) || item->HasTag(optionItem, false));
}

}  // namespace

HOMInteractionUI::HOMInteractionUI(HOMRoom* owner) : HOMOverlay(kOverlayName, nullptr), owner_(owner) {
  type = kTypeInteraction;
  HOMRoomCache::Instance().Subscribe(this, &HOMInteractionUI::OnRoomReleased, 0);
}

HOMInteractionUI::~HOMInteractionUI() {
  HOMItemRegistry& items = HOMItemRegistry::Instance();
  for (auto event : {HOMItemRegistry::kClicked, HOMItemRegistry::kDestroyed, HOMItemRegistry::kRemoved})
    items.GetEvent(event).Unsubscribe(this);
  HOMRoomCache::Instance().Unsubscribe(this);
  std::vector<HOMInteractionUI*>& list = OpenPopups();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The panel stays with the UI; its buttons must not reach this popup.
  if (panel_) BindButtons(false, true);
  StopVoice();
}

const std::vector<HOMInteractionUI*>& HOMInteractionUI::OpenList() { return OpenPopups(); }

bool HOMInteractionUI::Init(const std::string& name) {
  InteractiveSceneData* table = InteractiveSceneData::Instance();
  scene_ = table ? table->Find(name) : nullptr;
  if (scene_) return true;
  LOG(MSG_BADDATA) << "Could not initialize interaction: " << name;
  finished = true;
  return false;
}

void HOMInteractionUI::ClearChoice() {
  chosen_ = nullptr;
  choicePending_ = false;
}

void HOMInteractionUI::StopVoice() {
  voice_.Stop();
  // A video layer has no voice visual of its own to switch off: the voice
  // item is only remembered, so forgetting it is all there is to do.
  voiceItem_ = nullptr;
}

// ------------------------------------------------------------------ opening and set-up

void HOMInteractionUI::Open(const std::string& openAnim, const std::string& background) {
  (void)openAnim;
  (void)background;
  ClearChoice();
  if (!scene_) return;
  // Set-up comes before the popup joins the list and the item events, so one that fails its first
  // set-up leaves neither an entry nor a handler behind.
  if (!Setup()) {
    finished = true;
    return;
  }
  std::vector<HOMInteractionUI*>& list = OpenPopups();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  HOMItemRegistry& items = HOMItemRegistry::Instance();
  items.GetEvent(HOMItemRegistry::kClicked).Subscribe(this, &HOMInteractionUI::OnItemClicked, 0);
  items.GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &HOMInteractionUI::OnItemGone, 0);
  items.GetEvent(HOMItemRegistry::kRemoved).Subscribe(this, &HOMInteractionUI::OnItemGone, 0);
  HOMOverlay::Open("", "");
}

bool HOMInteractionUI::Setup() {
  StopVoice();
  if (!scene_) return false;
  // A scene that names no panel keeps the one of the scene before; a first scene has none to keep
  // and fails the test below.
  if (!scene_->panel.empty()) SetPanel(scene_->panel);
  if (!panel_ || slots_.empty()) {
    LOG(MSG_BADDATA) << "No valid UI or no option widgets to setup interaction: " << scene_->name;
    return false;
  }
  if (ui::UIWidget* w = panel_->FindChild("title_text")) SetWidgetContent(w, scene_->title, 1);
  if (ui::UIWidget* w = panel_->FindChild("description_text")) SetWidgetContent(w, scene_->text, 0);
  if (ui::UIWidget* w = panel_->FindChild("interact_image")) SetWidgetContent(w, scene_->image, 3);

  const std::vector<const InteractiveSceneOption*> shown = scene_->CollectShownOptions(owner_);
  // Options go to the slots in order. With three slots and two shown options the third slot gets
  // empty text and no option; with four options the last is not offered.
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    slot.option = i < shown.size() ? shown[i] : nullptr;
    SetWidgetContent(slot.widget, slot.option ? slot.option->option : std::string(), 2);
  }
  // These checks cover the scene's options whether shown or not, and only log: a bad item name
  // does not stop the set-up.
  for (const auto& option : scene_->options) {
    const std::string& item = option->optionItem;
    if (item.empty()) continue;
    if (owner_ && !owner_->FindItem(item)) LOG(MSG_BADDATA) << "Item not found in room: " << item;
    if (!scene_->whiteList.empty() && !ListHolds(scene_->whiteList, item))
      LOG(MSG_BADDATA) << "OptionItem was not whitelisted: " << item;
    if (ListHolds(scene_->blackList, item)) LOG(MSG_BADDATA) << "OptionItem is blacklisted: " << item;
  }

  // Runs at each set-up, so a scene reached again runs it again. When a named target is not in the
  // room, nothing runs in its place.
  if (!scene_->targetAction.empty() && owner_) {
    if (!scene_->target.empty()) {
      if (HOMItem* target = owner_->FindItem(scene_->target)) target->RunActions(scene_->targetAction);
      else LOG(MSG_BADDATA) << "Unable to find in room: " << scene_->target;
    } else {
      owner_->RunActions(scene_->targetAction, std::string(), false);
    }
  }
  // Abort actions pile up over the scenes visited, once each regardless of case, for Close to run
  // if the interaction is broken off.
  if (!scene_->abortAction.empty() && !ListHolds(abortActions_, scene_->abortAction))
    abortActions_.push_back(scene_->abortAction);
  PlayVoice();
  ui::UIManager::Instance().BringToFront(panel_);
  panel_->Show();
  return true;
}

void HOMInteractionUI::SetPanel(const std::string& name) {
  // Scenes in a chain that share a panel keep its slots and handlers; Setup only refills the
  // options.
  if (panel_ && util::EqualsNoCase(panel_->GetName(), name)) return;
  if (panel_) {
    BindButtons(false, true);
    panel_->SetVisible(false);
  }
  panel_ = nullptr;
  slots_.clear();
  closeButton_ = nullptr;
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* panel = manager.FindPanel(name);
  if (!panel) panel = manager.LoadPanel("ui/" + name + ".ui");
  if (!panel) return;
  panel_ = panel;
  // Bounded by the panel's own widgets: the numbers stop at the first gap.
  for (int32_t n = 1;; ++n) {
    // With option_1_text, option_2_text and option_4_text on the panel there are two slots.
    ui::UIWidget* widget = panel_->FindChild("option_" + std::to_string(n) + "_text");
    if (!widget) break;
    slots_.push_back({widget, nullptr});
  }
  closeButton_ = panel_->FindChild("btn_close");
  BindButtons(true, true);
  hidesOnChoice_ = panel_->GetKind() == ui::UIWidget::kKindPanel;
  panel_->SetVisible(false);
}

void HOMInteractionUI::BindButtons(bool bind, bool clear) {
  for (Slot& slot : slots_) {
    if (bind) slot.widget->SetEventHandler(kButtonRelease, [this](int32_t, ui::UIWidget* w) { OnOptionButton(w); });
    else slot.widget->SetEventHandler(kButtonRelease, ui::UIWidget::EventHandler());
    if (clear) slot.option = nullptr;
  }
  if (!closeButton_) return;
  if (bind) closeButton_->SetEventHandler(kButtonRelease, [this](int32_t, ui::UIWidget*) { OnCloseButton(); });
  else closeButton_->SetEventHandler(kButtonRelease, ui::UIWidget::EventHandler());
}

void HOMInteractionUI::PlayVoice() {
  if (!scene_ || scene_->voice.empty()) return;
  // The voice plays whatever the checks below find; they decide only whether the item is
  // remembered.
  voice_.Play(scene_->voice);
  const std::string itemName = scene_->voiceParams.GetString("item");
  if (itemName.empty()) return;
  HOMItem* item = owner_ ? owner_->FindItem(itemName) : nullptr;
  const std::string vis = scene_->voiceParams.GetString("vis");
  const int32_t levels = scene_->voiceParams.GetInt("levels", 2);
  if (!item) LOG(MSG_BADDATA) << "Unable to find voice item in room: " << itemName;
  else if (!util::EqualsNoCase(item->GetTypeName(), "video"))
    LOG(MSG_BADDATA) << "Voice target is not a video layer: " << itemName;
  else if (vis.empty()) LOG(MSG_BADDATA) << "No voice vis specified for voice item: " << itemName;
  else if (levels < 2) LOG(MSG_BADDATA) << "Invalid number of voice levels for voice item: " << itemName;
  else voiceItem_ = item;
}

void HOMInteractionUI::SetWidgetContent(ui::UIWidget* widget, const std::string& text, int32_t mode) {
  if (!widget) return;
  if (mode != 3) {
    widget->SetText(text);
    return;
  }
  // For a picture the widget's kind decides how the text is taken: as a video, particle, biped or
  // stream name, otherwise as the image of the normal state. A widget whose class does not match
  // its kind name is left as it is.
  const std::string kind = widget->GetKindName();
  if (util::EqualsNoCase(kind, "video")) {
    if (auto* video = dynamic_cast<ui::UIVideoWidget*>(widget)) video->SetVideo(text);
  } else if (util::EqualsNoCase(kind, "part2d")) {
    if (auto* particles = dynamic_cast<ui::UIPart2DWidget*>(widget)) particles->SetParticleFile(text);
  } else if (util::EqualsNoCase(kind, "biped")) {
    if (auto* biped = dynamic_cast<ui::UIBipedWidget*>(widget)) biped->SetBiped(text);
  } else if (util::EqualsNoCase(kind, "stream")) {
    if (auto* stream = dynamic_cast<ui::UIStreamWidget*>(widget)) {
      stream->StopStream();
      stream->AddStream(text);
      stream->SetNextStream(0);
    }
  } else {
    widget->SetStateImage(ui::UIWidget::kStateNormal, text);
  }
}

// ------------------------------------------------------------------ input

bool HOMInteractionUI::PanelAnimating() const { return panel_ && panel_->HasMovers(); }

// While this holds the click methods report a click as handled and the button handlers do nothing,
// so neither replaces a waiting choice.
bool HOMInteractionUI::IsInputLocked() { return choicePending_ || PanelAnimating(); }

bool HOMInteractionUI::OnPointerClick(int32_t index, const math::Vec2& position, bool secondary) {
  (void)index;
  (void)secondary;
  return IsInputLocked() ? true : OnClickAt(position);
}

bool HOMInteractionUI::OnSceneClick(const math::Vec2& position, bool secondary) {
  (void)secondary;
  return IsInputLocked() ? true : OnClickAt(position);
}

bool HOMInteractionUI::OnUIClick(const math::Vec2& position, bool secondary) {
  (void)secondary;
  return IsInputLocked() ? true : OnClickAt(position);
}

bool HOMInteractionUI::OnClickAt(const math::Vec2& point) {
  if (!panel_) return false;
  if (PanelAnimating()) return true;
  ui::UIWidget* hit = panel_->HitTestChildren(point, true);
  if (!hit) {
    // A click that misses the panel's widgets is left unhandled when the scene is clickThru;
    // otherwise it takes the default choice.
    if (!scene_ || scene_->clickThru) return false;
    Choose(nullptr, kModeOutside, nullptr);
    return true;
  }
  // An option widget answers through its own release handler, so the click is only taken here.
  // Choosing here too would pick the first slot's option instead of the one hit.
  for (const Slot& slot : slots_)
    if (slot.widget == hit) return true;
  Choose(nullptr, kModeButton, hit);
  return true;
}

void HOMInteractionUI::OnOptionButton(ui::UIWidget* widget) {
  if (IsInputLocked()) return;
  for (const Slot& slot : slots_)
    if (slot.widget == widget) {
      Choose(slot.option, kModeButton, widget);
      return;
    }
}

void HOMInteractionUI::OnCloseButton() {
  if (IsInputLocked()) return;
  Choose(nullptr, kModeButton, closeButton_);
}

void HOMInteractionUI::OnItemClicked(HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMInteractionUI*>(owner);
  if (!self || !self->scene_ || !item) return;
  // The search covers options that no slot shows as well, and the first match wins.
  for (const auto& option : self->scene_->options) {
    if (!IsOptionItem(item, option->optionItem)) continue;
    // Set before Choose, because IsOptionItemUsable compares the option's item with this record.
    self->clickedRecord_ = item->Info;
    self->Choose(option.get(), kModeItem, item);
    return;
  }
}

void HOMInteractionUI::OnItemGone(HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMInteractionUI*>(owner);
  if (self && item && item == self->voiceItem_) self->voiceItem_ = nullptr;
}

void HOMInteractionUI::OnRoomReleased(HOMRoom* room, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMInteractionUI*>(owner);
  if (self && room && room == self->owner_ && self->opened && !self->finished)
    HOMPopupManager::Instance().CloseOverlay(self);
}

// ------------------------------------------------------------------ choices

void HOMInteractionUI::Choose(const InteractiveSceneOption* option, int32_t mode, void* source) {
  // Without an option the first slot's is the default choice.
  if (!option) option = slots_.empty() ? nullptr : slots_.front().option;
  // This holds for the default choice too: when the first slot's option has a usable item, a click
  // outside or on the close button chooses nothing.
  if (option && !option->optionItem.empty()) {
    // An option with a usable room item is chosen by clicking that item
    // only; one whose item cannot be used is an ordinary option.
    if (!IsOptionItemUsable(option)) {
      LOG(MSG_BADDATA) << "OptionItem is not valid or unclickable, ignoring item: " << option->optionItem;
    } else if (mode != kModeItem || !IsOptionItem(static_cast<const HOMItem*>(source), option->optionItem)) {
      return;
    }
  }
  // The option may be null here, when the first slot has none to give. choicePending_ is what
  // tells Tick that a choice was made, and a null one closes the popup as completed.
  chosen_ = option;
  choicePending_ = true;
  if (hidesOnChoice_ && panel_) panel_->Hide();
}

bool HOMInteractionUI::IsOptionItemUsable(const InteractiveSceneOption* option) {
  if (!owner_) return false;
  if (!option || option->optionItem.empty()) return true;
  HOMItem* item = owner_->FindItem(option->optionItem);
  // The item clicked last passes by its record, without the visibility, activity and prerequisite
  // tests. An item with another record still goes through them.
  if (clickedRecord_) {
    if (!item) return false;
    if (item->Info == clickedRecord_) return true;
  }
  if (!item || !item->IsVisible() || !item->Active) return false;
  if (PrerequisiteData* table = PrerequisiteData::Instance(); table && !table->CheckItem(item, nullptr, false))
    return false;
  // The open popups have their say as well, this one among them: in a scene without clickThru the
  // answer is no, and the option works as an ordinary one.
  return AllowsItemClick(item);
}

std::string HOMInteractionUI::GetNextScene(const InteractiveSceneOption* option) {
  if (!option || !scene_) return std::string();
  const InteractiveSceneOption::Next* next = scene_->FindNext(*option, owner_);
  return next ? next->scene : std::string();
}

void HOMInteractionUI::Tick(float dt) {
  HOMOverlay::Tick(dt);
  voice_.Pause(dt <= 0.0f);
  voice_.Update();
  // Waits for the panel's movers, so a hide that moves the panel is over before Setup may show it
  // again.
  if (finished || PanelAnimating() || (!choicePending_ && !chosen_)) return;
  if (!CanApplyChoice()) return;
  const InteractiveSceneOption* option = chosen_;
  // Cleared before it is applied, so the choice acts once and input is open again if a next scene
  // is set up.
  ClearChoice();
  ApplyChoice(option);
}

void HOMInteractionUI::ApplyChoice(const InteractiveSceneOption* option) {
  if (!option) {
    completed_ = true;
    closeRequested = true;
    return;
  }
  // Looked up before the action runs: an action that changes the room cannot change which scene
  // follows, and one that closes the popup clears scene_, which the lookup needs.
  const std::string next = GetNextScene(option);
  if (!option->action.empty() && owner_) owner_->RunActions(option->action, std::string(), false);
  if (next.empty()) {
    completed_ = true;
    closeRequested = true;
    return;
  }
  InteractiveSceneData* table = InteractiveSceneData::Instance();
  scene_ = table ? table->Find(next) : nullptr;
  if (scene_ && Setup()) return;
  LOG(MSG_BADDATA) << "Could not initialize interaction: " << next;
  // completed_ stays false here, so Close runs the abort actions, as for an interaction broken
  // off.
  closeRequested = true;
}

void HOMInteractionUI::Close(const std::string& closeAnim) {
  (void)closeAnim;
  // With scene_ null a clicked item is ignored, though the subscription lasts until the
  // destructor.
  scene_ = nullptr;
  ClearChoice();
  if (panel_) {
    BindButtons(false, true);
    panel_->SetVisible(false);
  }
  slots_.clear();
  StopVoice();
  std::vector<HOMInteractionUI*>& list = OpenPopups();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Newest first: after scenes with abort actions A and then B, B runs before A. The popup has
  // already left the open list, so it does not limit item clicks meanwhile.
  if (!completed_ && owner_)
    for (size_t i = abortActions_.size(); i-- > 0;) owner_->RunActions(abortActions_[i], std::string(), false);
  completed_ = true;
  abortActions_.clear();
  HOMOverlay::Close("");
}

int32_t HOMInteractionUI::OnHint(int32_t value) {
  (void)value;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy || !policy->InteractionUIOption() || !scene_ || !owner_) return 3;
  std::vector<HOMItem*> hintable;
  // Candidates are the white-listed items that the room finds and allows to be hinted; a scene
  // without a white list therefore answers 3.
  for (const std::string& name : scene_->whiteList)
    if (HOMItem* item = owner_->FindItem(name); item && owner_->CanHintItem(item)) hintable.push_back(item);
  if (hintable.empty()) return 3;
  owner_->HintItem(
      hintable.size() == 1 ? hintable.front() : hintable[static_cast<size_t>(std::rand()) % hintable.size()], 0);
  return 2;
}

// ------------------------------------------------------------------ over every open popup

bool HOMInteractionUI::AllowsItemClick(const HOMItem* item) {
  if (!item) return true;
  // One popup's refusal is enough. The lists are matched against the item's name, not its tags.
  // The black list comes first, so a name on both is refused, and an empty white list lets through
  // whatever the black list does not hold.
  for (const HOMInteractionUI* popup : OpenPopups()) {
    const InteractiveSceneInfo* scene = popup->scene_;
    if (!scene) continue;
    if (!scene->clickThru) return false;
    if (!scene->blackList.empty() && ListHolds(scene->blackList, item->Name)) return false;
    if (!scene->whiteList.empty() && !ListHolds(scene->whiteList, item->Name)) return false;
  }
  return true;
}

bool HOMInteractionUI::BlocksNavigation() {
  for (const HOMInteractionUI* popup : OpenPopups())
    if (popup->scene_ && popup->scene_->blockNavigation) return true;
  return false;
}

}  // namespace hom
