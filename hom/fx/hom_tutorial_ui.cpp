/*
 * Runs the message panel of one tutorial record: binds its widgets, places the box, watches for
 * the end and puts the panel back on Close. Open sets the message up at once, or leaves that to
 * Tick while the panel still moves. Clicks, close buttons and met conditions raise closeRequested;
 * nothing here calls Close itself. The panel is looked up in the UI manager, not made here, so
 * Close has to undo the sizes, positions and handlers that this object put on it.
 */
#include "hom/fx/hom_tutorial_ui.h"

#include <algorithm>
#include <vector>

#include "app/window_handler.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "dialog/tutorial.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_tutorial.h"
#include "ui/ui_autoresize.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"

namespace hom {

namespace {

constexpr int32_t kRelease = ui::UIWidget::kEventLmbRelease;

float ScreenWidth() { return static_cast<float>(util::ScreenMetrics::Instance().width); }
float ScreenHeight() { return static_cast<float>(util::ScreenMetrics::Instance().height); }

// A margin of 1 or more counts in pixels of the virtual screen, a smaller
// one as a fraction of it; 0 and below are no margin.
float Margin(float value, float screen) {
  if (!(value > 0.0f)) return 0.0f;
  // On a screen 1000 wide, 20 gives 0.02 and 0.02 stays 0.02; exactly 1 is one pixel, 0.001.
  return value >= 1.0f ? value / screen : value;
}

bool Listed(const std::vector<std::string>& list, const std::string& name) {
  // OnUIClick passes on the names it could not find as empty ones, which must not match a blank
  // entry.
  if (name.empty()) return false;
  for (const std::string& entry : list)
    if (util::EqualsNoCase(util::Trim(entry), name)) return true;
  return false;
}

bool Inside(const ui::UIWidget* widget, const math::Vec2& point) {
  const math::Vec2& at = widget->GetPosition();
  const math::Vec2& size = widget->GetSize();
  return point.x >= at.x && point.y >= at.y && point.x <= at.x + size.x && point.y <= at.y + size.y;
}

ui::UIWidget* LoadedPanel(const std::string& name) {
  // The flag comes first so that the manager is not touched once it is gone. The result may be
  // null, hence the panel checks throughout.
  return ui::UIManagerAlive ? ui::UIManager::Instance().FindPanel(name) : nullptr;
}

}  // namespace

HOMTutorialUI::HOMTutorialUI(tutorial::TutorialInfo* record, const std::string& panelName)
    : HOMOverlay(record ? record->Name : std::string(), LoadedPanel(panelName)), record_(record) {
  type = kTypeTutorial;
}

// The handlers capture this object, and the panel can outlive it; left bound, a click would call
// into freed memory.
HOMTutorialUI::~HOMTutorialUI() { ClearBindings(); }

bool HOMTutorialUI::PanelMoving() const { return GetPanel() && GetPanel()->HasMovers(); }

bool HOMTutorialUI::EnginePopupOpen() const {
  // A popup without a dimmer (the achievement toast) is not open in this
  // sense: the player's tutorial stays in view and clickable under it.
  return HOMPopupManager::Exists() && HOMPopupManager::Instance().GetBlockingEnginePopups() > 0;
}

bool HOMTutorialUI::PanelTakes(const math::Vec2& point) const {
  ui::UIWidget* panel = GetPanel();
  return panel && panel->IsVisible() && panel->HitTestChildren(point, true) != nullptr;
}

void HOMTutorialUI::Open(const std::string& openAnim, const std::string& background) {
  HOMOverlay::Open(openAnim, background);
  // SetupMessage saves the box's position as its resting place, so a panel still sliding in has to
  // stop first.
  if (PanelMoving()) setupPending = true;
  else SetupMessage();
}

void HOMTutorialUI::SetupMessage() {
  setupPending = false;
  ui::UIWidget* panel = GetPanel();
  if (!panel || !record_) return;
  messageBox = panel->FindChild("main_panel");
  if (messageBox) {
    boxPosition_ = messageBox->GetPosition();
    boxSize_ = messageBox->GetSize();
    // A box with a skin element is resized to its text; one without keeps its size.
    autoResize = messageBox->GetSkinElement() != nullptr;
  }
  portrait = panel->FindChild("portrait");
  if (portrait) portrait->SetStateImage(0, record_->Image);
  abortButton = panel->FindChild("abort_btn");
  if (abortButton) {
    if (record_->DisableAbort) {
      abortButton->SetEventHandler(kRelease, std::function<void()>());
      abortButton->Hide();
    } else {
      abortButton->SetEventHandler(kRelease, [this]() {
        // The question carries this object as its user pointer and the callbacks cast it back, so
        // the object has to live as long as the question is open.
        HOMPopupManager::Instance().ShowYesNo(
            "CONFIRM_ABORT_TUTORIAL", this,
            [](gameflow::UIPopup*, void* self) { static_cast<HOMTutorialUI*>(self)->OnAbortConfirmed(); },
            [](gameflow::UIPopup*, void* self) { static_cast<HOMTutorialUI*>(self)->OnAbortDeclined(); });
      });
      abortButton->Show();
    }
  }
  closeButton = panel->FindChild("close_btn");
  if (closeButton) closeButton->SetEventHandler(kRelease, [this]() { closeRequested = true; });
  skipBox = panel->FindCheckBox("abort_check");
  if (skipBox) {
    if (record_->DisableAbort) {
      skipBox->Hide();
    } else {
      skipBox->Show();
      // Clears a tick left by an earlier tutorial on the same panel, which Close would take as the
      // wish to end this one.
      skipBox->SetChecked(false);
    }
  }
  text = panel->FindChild("TextBubble");
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const std::string message = policy ? policy->GetTutorialText(record_->Message) : record_->Message;
  if (text) {
    // Saved before the resizer can change it; Close restores it.
    textSize_ = text->GetSize();
    if (autoResize && messageBox) {
      ui::UIAutoResize& resizer = ui::UIAutoResize::Instance();
      resizer.AddPanel(panel, ui::UIAutoResize::kDown);
      resizer.Register(panel, messageBox, text);
      for (ui::UIWidget* follower : {abortButton, closeButton, static_cast<ui::UIWidget*>(skipBox)})
        if (follower) resizer.AddWidget(panel, follower);
      // Set last, when the box, the text widget and the buttons that follow are all registered, so
      // the new size can reach them.
      resizer.SetTextA(panel, message);
    } else {
      text->SetText(message);
    }
  }
  // Placing comes after the text because it reads the box's size, which the text may have changed.
  // MessagePos wins, and MessageX and MessageY are then margins. Without it a negative coordinate
  // leaves the box where the panel has it.
  if (messageBox) {
    if (!record_->MessagePos.empty()) PlaceMessage();
    else if (record_->MessageX >= 0.0f && record_->MessageY >= 0.0f) PlaceAtCoordinates();
  }
  // All descendants named "close" act as close buttons; the list is kept so that ClearBindings can
  // unbind them.
  closeButtons.clear();
  std::vector<ui::UIWidget*> all;
  panel->CollectChildren(all, true);
  for (ui::UIWidget* widget : all)
    if (widget && util::EqualsNoCase(widget->GetName(), "close")) {
      widget->SetEventHandler(kRelease, [this]() { closeRequested = true; });
      closeButtons.push_back(widget);
    }
  panel->Show();
  if (ui::UIManagerAlive) ui::UIManager::Instance().BringToFront(panel);
}

void HOMTutorialUI::PlaceMessage() {
  if (!messageBox || !record_) return;
  const std::string& value = record_->MessagePos;
  std::string kind, argument;
  util::SplitBracket(value, kind, argument, '[', ']');
  kind = util::Trim(kind);
  // "item[lamp]" splits into "item" and "lamp". A kind equal to the whole value means that there
  // was no bracket.
  if (kind == value || util::Trim(argument).empty()) {
    LOG(MSG_BADDATA) << "Incorrect MessagePos data: " << value;
    return;
  }
  math::Vec2 at, size;
  if (util::EqualsNoCase(kind, "ui")) {
    std::vector<std::string> names;
    util::Tokenize(names, argument, "|:", true);
    if (names.size() != 2) {
      LOG(MSG_BADDATA) << "Incorrect Panel and Widget naming convention for MessagePos data: " << value;
      return;
    }
    ui::UIWidget* panel = LoadedPanel(util::Trim(names[0]));
    if (!panel) {
      LOG(MSG_BADDATA) << "Failed to get panel for MessagePos data: " << value;
      return;
    }
    ui::UIWidget* widget = panel->FindChild(util::Trim(names[1]));
    if (!widget) {
      LOG(MSG_BADDATA) << "Failed to get widget for MessagePos data: " << value;
      return;
    }
    at = widget->GetPosition();
    size = widget->GetSize();
  } else if (util::EqualsNoCase(kind, "item")) {
    HOMItem* item =
        HOMItemRegistry::FindItemByName(HOMItemRegistry::Instance().GetLiveItems(), util::Trim(argument), false);
    if (!item) {
      LOG(MSG_BADDATA) << "Failed to get room item for MessagePos data: " << value;
      return;
    }
    at = item->GetWorldPosition(true);
    size = item->Size;
  } else {
    LOG(MSG_BADDATA) << "Unrecognized MessagePos data: " << value;
    return;
  }
  const math::Vec2 box = messageBox->GetSize();
  const float mx = Margin(record_->MessageX, ScreenWidth());
  const float my = Margin(record_->MessageY, ScreenHeight());
  math::Vec2 point;
  // The box goes on the side with more room.
  point.x = at.x > 1.0f - at.x - size.x ? at.x - box.x - mx : at.x + size.x + mx;
  // A target at 0.7 with height 0.1 has 0.7 above and 0.2 below, so a box 0.25 high with margin
  // 0.02 goes to 0.43. Equal room puts it below. Each axis is decided by itself, so before
  // clamping the box sits diagonally off the target.
  point.y = at.y > 1.0f - at.y - size.y ? at.y - box.y - my : at.y + size.y + my;
  SetMessagePosition(point, true);
}

void HOMTutorialUI::PlaceAtCoordinates() {
  if (!record_) return;
  const auto axis = [](float value, float screen, float offset) {
    float v = value > 0.0f && value < 1.0f ? value : value / screen;
    // SetupMessage lets in values from 0 up, so from there the shift needs a negative offset: with
    // screen 1000 and offset -100, 50 becomes 0.05 + 0.1 = 0.15, while 200 stays 0.2.
    if (value < -offset) v -= offset / screen;
    return v;
  };
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 point{axis(record_->MessageX, ScreenWidth(), static_cast<float>(m.offsetX)),
                         axis(record_->MessageY, ScreenHeight(), static_cast<float>(m.offsetY))};
  SetMessagePosition(point, true);
}

void HOMTutorialUI::SetMessagePosition(const math::Vec2& point, bool clamp) {
  if (!messageBox) return;
  math::Vec2 at = point;
  if (clamp) {
    float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
    if (WindowHandler* window = WindowHandler::Current()) window->GetViewportRect(left, top, right, bottom);
    const math::Vec2 box = messageBox->GetSize();
    // In a view from 0 to 1, a box 0.3 wide asked to 0.9 lands at 0.7. The max is applied last, so
    // a box wider than the view keeps its left edge in sight and runs out on the right; the same
    // goes for the top.
    at.x = std::max(left, std::min(at.x, right - box.x));
    at.y = std::max(top, std::min(at.y, bottom - box.y));
  }
  messageBox->SetAbsPos(at);
}

void HOMTutorialUI::Tick(float dt) {
  HOMOverlay::Tick(dt);
  if (setupPending) {
    // Until the panel rests, neither its visibility nor the end conditions are looked at.
    if (PanelMoving()) return;
    SetupMessage();
  }
  // From here on the panel is not shown again and no condition is tested, however long Close takes
  // to come.
  if (closeRequested) return;
  if (ui::UIWidget* panel = GetPanel()) {
    // The message steps aside while a blocking popup is open and returns after it; Show and Hide
    // are called just on a change.
    const bool wanted = !EnginePopupOpen();
    if (wanted != panel->IsVisible()) {
      if (wanted) panel->Show();
      else panel->Hide();
    }
  }
  if (!record_) return;
  HOMGameRMS* store = HOMGameRMS::Instance();
  for (const tutorial::TutorialCondition& condition : record_->EndConditions) {
    // Other condition types are not handled here. One met keyword condition is enough to end the
    // message.
    if (!util::EqualsNoCase(condition.type, "keyword")) continue;
    if (store && store->TestKeywords(condition.data, false, nullptr)) {
      closeRequested = true;
      return;
    }
  }
}

bool HOMTutorialUI::OnSceneClick(const math::Vec2& position, bool secondary) {
  (void)secondary;
  // A click now must not dismiss a message that is covered or still moving, so closeRequested
  // stays as it is.
  if (EnginePopupOpen() || PanelMoving()) return PanelTakes(position);
  if (record_ && !record_->WhiteList.empty()) {
    HOMRoom* top = HOMRoomCache::Instance().GetTopRoom(nullptr);
    HOMItem* hovered = top ? top->GetHoveredItem() : nullptr;
    // With a white list, a scene click closes the message just when the hovered item of the top
    // room is listed. The result is false either way, even over the panel.
    if (hovered && Listed(record_->WhiteList, hovered->Name)) closeRequested = true;
    return false;
  }
  closeRequested = true;
  // Without a white list a click anywhere in the scene closes the message; the result tells only
  // whether the panel was hit.
  return PanelTakes(position);
}

bool HOMTutorialUI::OnUIClick(const math::Vec2& position, bool secondary) {
  (void)secondary;
  if (!HOMTutorial::Current()) return false;
  if (EnginePopupOpen() || PanelMoving()) return true;
  ui::UIWidget* panel = GetPanel();
  const auto on = [&position](ui::UIWidget* widget) {
    return widget && widget->IsVisibleInTree() && widget->HitTestInteractive(position);
  };
  // These two have their own meaning, so a click on them is reported as taken without closing the
  // message; otherwise ticking the box would dismiss it.
  if (on(abortButton) || on(skipBox)) return true;
  if (!panel || !panel->IsVisible() || !Inside(panel, position)) return false;
  if (!record_ || record_->WhiteList.empty()) {
    closeRequested = true;
    return true;
  }
  // One click can stand for up to three names: the inventory item at the point, the panel's own
  // child there and what the UI manager finds. One of them on the white list is enough.
  std::string names[3];
  if (HOMInventory* inventory = HOMInventory::Instance())
    if (const InventoryEntry* entry = inventory->GetItemAt(position); entry && entry->item)
      names[0] = entry->item->name;
  if (ui::UIWidget* deepest = panel->HitTestChildren(position, false)) names[1] = deepest->GetName();
  if (ui::UIManagerAlive)
    if (ui::UIWidget* other = ui::UIManager::Instance().HitTest(position, false, panel)) names[2] = other->GetName();
  for (const std::string& name : names)
    if (Listed(record_->WhiteList, name)) {
      closeRequested = true;
      // A listed target closes the message and gives false; an unlisted one gives true and the
      // message stays.
      return false;
    }
  return true;
}

void HOMTutorialUI::OnAbortConfirmed() {
  closeRequested = true;
  // Confirming ends the running tutorial as a whole, not just this message.
  if (HOMTutorial* running = HOMTutorial::Current()) running->Finish();
}

void HOMTutorialUI::ClearBindings() {
  for (ui::UIWidget* widget : {abortButton, closeButton})
    if (widget) widget->SetEventHandler(kRelease, std::function<void()>());
  for (ui::UIWidget* widget : closeButtons)
    if (widget) widget->SetEventHandler(kRelease, std::function<void()>());
  closeButtons.clear();
  // Close and the destructor both come through here, so a second run has to find nothing left.
  // skipBox keeps its pointer because Close reads it afterwards.
  abortButton = closeButton = nullptr;
}

void HOMTutorialUI::Close(const std::string& closeAnim) {
  (void)closeAnim;
  // The closing animation is ignored: the panel is hidden and restored right below, so nothing may
  // still be moving it.
  HOMOverlay::Close("");
  if (ui::UIWidget* panel = GetPanel()) {
    if (panel->HasMovers() && panel->GetKind() == ui::UIWidget::kKindPanel) panel->DeleteMovers();
    panel->Hide();
  }
  // Puts back what SetupMessage saved, so the next tutorial on this panel starts from the same
  // layout. A size of 0 by 0 means that nothing was saved.
  if (messageBox && (boxSize_.x > 0.0f || boxSize_.y > 0.0f)) {
    messageBox->SetAbsPos(boxPosition_);
    messageBox->SetSize(boxSize_);
  }
  if (text && (textSize_.x > 0.0f || textSize_.y > 0.0f)) text->SetSize(textSize_);
  ClearBindings();
  // SetupMessage does not untick a box it hides for DisableAbort, so an old tick there must not
  // count.
  if (skipBox && skipBox->IsVisible() && skipBox->IsChecked())
    if (HOMTutorial* running = HOMTutorial::Current()) running->RequestFinish();
}

}  // namespace hom
