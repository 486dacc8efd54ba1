/*
 * Drives the in-game interface: sliding panels, the hint button, a timed message line and one
 * tooltip shared by inventory entries and buttons. Load finds the widgets and works out each
 * panel's two resting places, OnEnter sets the starting state, and Tick then moves everything on.
 * Show and hide calls only change a panel's state; SlidePanels does the moving. Message and
 * tooltip each keep text, clock and alpha in a record that their tick fades in and out. Widget
 * pointers are borrowed and may be null, so nearly every use checks them first.
 */
#include "game/pz2_game_ui.h"

#include <algorithm>

#include "app/game_application.h"
#include "app/input_mouse.h"
#include "core/script_constants.h"
#include "core/string_format.h"
#include "core/strman.h"
#include "core/utf.h"
#include "game/pz2_hint.h"
#include "game/pz2_profile.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "hom/data/item_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/progress/hom_inventory.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace pz2 {

namespace {

// The order is the panel index used throughout: 0 to 2 are the bars and the guide, 3 the
// inventory, 4 to 6 the panels that can be lent out. Load chooses the slide direction by index, so
// a moved name also changes how its panel slides.
constexpr const char* kPanelNames[PZ2GameUI::kPanelCount] = {
    "panel_topcenter",      "panel_bottomcenter",   "panel_guide",           "panel_inventory",
    "panel_minigame_flex1", "panel_minigame_flex2", "panel_minigame_flex3",  "panel_minigame",
    "panel_minigame_ho",    "panel_minigame_ho2",   "panel_minigame_hopair", "panel_minigame_hoguess",
    "panel_goals",          "panel_globalhint",     "panel_collectibles",    "panel_instructions"};

constexpr const char* kPausePopup = "pause";
constexpr const char* kNoHintText = "NO_HINTS_HERE";
constexpr int32_t kHintClockworkMain = 1;
constexpr int32_t kHintClockworkBonus = 2;

float GlobalHintTime() { return script::GetConstantFloat("GLOBAL_HINT_TIME", 4.0f); }

// Puts a widget at a screen position.
void PlaceAt(ui::UIWidget* widget, const math::Vec2& at) {
  // SetPos counts from the parent while the wanted place is on the screen, so the parent's
  // position comes off: with a parent at (100, 50), the place (130, 60) is set as (30, 10).
  const ui::UIWidget* parent = widget->GetParent();
  widget->SetPos(parent ? at - parent->GetPosition() : at);
}

}  // namespace

namespace {
// Set by the constructor, so that Forget can tell whether an interface exists without making one.
bool gMade = false;
}

PZ2GameUI& PZ2GameUI::Instance() {
  static PZ2GameUI hud;
  return hud;
}

PZ2GameUI::PZ2GameUI() {
  gMade = true;
  Load();
}

PZ2GameUI::~PZ2GameUI() = default;

const char* PZ2GameUI::GetPanelName(int32_t index) { return ValidPanel(index) ? kPanelNames[index] : ""; }

void PZ2GameUI::Load() {
  // Made before the early returns below, because the other methods use hint_ without a null check
  // even when there is no panel.
  hint_ = std::make_unique<PZ2Hint>();
  if (!ui::UIManagerAlive) return;
  ui::UIManager& manager = ui::UIManager::Instance();
  panel_ = manager.FindPanel(kPanelName);
  if (!panel_) panel_ = manager.LoadPanel(kPanelFile);
  if (!panel_) return;
  menuButton_ = panel_->FindChild("MenuBtn");
  if (menuButton_) menuButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnMenuButton(); });
  for (int32_t i = 0; i < kPanelCount; ++i) {
    PANEL_DATA& data = panels_[i];
    data = PANEL_DATA();
    data.widget = panel_->FindChild(kPanelNames[i]);
    if (!data.widget) continue;
    // The place where the widget stands now becomes its shown place, so the layout must have it in
    // its open position.
    data.shown = data.hidden = data.widget->GetRelativePos();
    const math::Vec2 size = data.widget->GetSize();
    // The hidden place lies off the edge the panel belongs to. Panels 0 and 2 go up past the top
    // and 1 drops by its own height, as do 3 to 11. Panels 12 to 14 leave to the left and 15 to
    // the right. A bar 80 high shown at y 688 hides at 768.
    if (i <= 2) data.hidden.y = i == 1 ? data.hidden.y + size.y : -size.y;
    else if (i <= 11) data.hidden.y += size.y;
    else if (i <= 14) data.hidden.x = -size.x;
    else data.hidden.x = panel_->GetSize().x;
  }
  messagePanel_ = panel_->FindChild("panel_tooltip");
  messageText_ = panel_->FindChild("tooltip_text");
  tipPanel_ = panel_->FindChild("panel_invtip");
  tipText_ = panel_->FindChild("invtip_text");
  hint_->Attach(panel_);
  hintButton_ = panel_->FindChild("HintBtn");
  if (hintButton_) {
    hintNoClockwork_ = panel_->FindChild("hint_nocw");
    hintLocked_ = panel_->FindChild("hint_locked");
    if (hintNoClockwork_) hintNoClockwork_->SetVisible(false);
    if (hintLocked_) hintLocked_->SetVisible(false);
  }
}

void PZ2GameUI::Forget() {
  // Calling Instance() on an interface never made would construct it and load the panel just to
  // drop it.
  if (!gMade) return;
  Instance().ForgetWidgets();
}

void PZ2GameUI::ForgetWidgets() {
  panel_ = menuButton_ = messagePanel_ = messageText_ = tipPanel_ = tipText_ = tipWidget_ = nullptr;
  hintButton_ = hintNoClockwork_ = hintLocked_ = nullptr;
  tipEntry_ = nullptr;
  for (PANEL_DATA& data : panels_) data = PANEL_DATA();
  // A new hint object replaces the one attached to the old panel, and hint_ stays non-null.
  hint_ = std::make_unique<PZ2Hint>();
}

void PZ2GameUI::OnEnter() {
  const int32_t difficulty = PZ2GetProfileValue(kValueDifficulty);
  // Difficulties 0 and 1 allow hints; from 2 up the locked picture is shown instead. This is
  // settled before UpdateHintButton below, which leaves the pictures alone when hints are off.
  hintsAllowed_ = difficulty < 2;
  // Every panel jumps to its resting place without sliding: the inventory open, the rest hidden.
  // The two bars then start to slide in from there.
  for (int32_t i = 0; i < kPanelCount; ++i) SetPanelState(i, i == 3 ? kShown : kHidden);
  ShowPanel(0);
  ShowPanel(1);
  HidePanel(2);
  for (int32_t i : {12, 13})
    if (panels_[i].widget) panels_[i].widget->SetVisible(false);
  if (panels_[14].widget) panels_[14].widget->SetVisible(true);
  hint_->SetEnabled(hintsAllowed_);
  hint_->Reset();
  if (hintNoClockwork_) hintNoClockwork_->SetVisible(hintsAllowed_);
  if (hintLocked_) hintLocked_->SetVisible(!hintsAllowed_);
  bonusChapter_ = PZ2IsInBonusChapter();
  ClearMessage();
  ShowEntryTooltip(nullptr);
  ShowWidgetTooltip(nullptr, std::string());
  UpdateHintButton(false);
}

// ------------------------------------------------------------------ panels

void PZ2GameUI::ShowPanel(int32_t index) {
  if (!ValidPanel(index) || !panels_[index].widget) return;
  PANEL_DATA& data = panels_[index];
  // A panel already shown or on its way in is left alone, which lets Tick call this every frame
  // without restarting the slide.
  if (data.state == kHidden) {
    data.state = kSlidingIn;
    data.slide.Restart();
  } else if (data.state == kSlidingOut) {
    // Turned round where it is: what was left of the way out is the way back.
    data.state = kSlidingIn;
    // With a slide of 0.4 s and 0.1 s left, the way back gets 0.3 s, so the panel turns without a
    // jump. A counter already below zero gives the full time.
    data.slide.remaining = data.slide.remaining < 0.0f ? data.slide.start : data.slide.start - data.slide.remaining;
  }
}

void PZ2GameUI::HidePanel(int32_t index) {
  if (!ValidPanel(index) || !panels_[index].widget) return;
  PANEL_DATA& data = panels_[index];
  if (data.state == kShown) {
    data.state = kSlidingOut;
    data.slide.Restart();
  } else if (data.state == kSlidingIn) {
    data.state = kSlidingOut;
    data.slide.remaining = data.slide.remaining < 0.0f ? data.slide.start : data.slide.start - data.slide.remaining;
  }
}

void PZ2GameUI::SetPanelState(int32_t index, int32_t state) {
  if (!ValidPanel(index) || !panels_[index].widget) return;
  PANEL_DATA& data = panels_[index];
  // Only the two resting states are accepted; a sliding state is ignored. The slide counter is not
  // touched, since a slide begun from rest restarts it.
  if (state == kHidden) {
    data.widget->SetPos(data.hidden);
    data.state = kHidden;
  } else if (state == kShown) {
    data.widget->SetPos(data.shown);
    data.state = kShown;
  }
}

void PZ2GameUI::ShowOnlyPanel(int32_t index) {
  // Starts at 3, so the bars and the guide panel keep their state. An index below 3 hides all the
  // panels from 3 on.
  for (int32_t i = 3; i < kPanelCount; ++i) {
    if (i == index) ShowPanel(i);
    else HidePanel(i);
  }
  // The inventory bar is leaving, so a tooltip about one of its entries goes too.
  if (index != 3) ShowEntryTooltip(nullptr);
}

math::Vec2 PZ2GameUI::GetPanelOffset(int32_t index) const {
  if (!ValidPanel(index) || !panels_[index].widget) return {0.0f, 0.0f};
  // Zero when the panel is fully open; otherwise how far it still is from its shown place.
  return panels_[index].widget->GetRelativePos() - panels_[index].shown;
}

ui::UIWidget* PZ2GameUI::ClaimFlexPanel() {
  for (int32_t i = 4; i <= 6; ++i) {
    PANEL_DATA& data = panels_[i];
    // A panel still sliding out is not lent, even when released. The claim only reserves the panel
    // and does not show it; the caller gets null when none of the three is free.
    if (data.widget && !data.claimed && data.state == kHidden) {
      data.claimed = true;
      return data.widget;
    }
  }
  return nullptr;
}

int32_t PZ2GameUI::FindPanelIndex(const ui::UIWidget* widget) const {
  // A panel whose widget was not found holds null, so a null argument would otherwise match it.
  if (!widget) return kNoPanel;
  for (int32_t i = 0; i < kPanelCount; ++i)
    if (panels_[i].widget == widget) return i;
  return kNoPanel;
}

void PZ2GameUI::ReleaseFlexPanel(const ui::UIWidget* widget) {
  const int32_t index = FindPanelIndex(widget);
  // kNoPanel is 18, outside the valid range, so an unknown widget is ignored here.
  if (ValidPanel(index)) panels_[index].claimed = false;
}

void PZ2GameUI::SlidePanels(float dt) {
  for (PANEL_DATA& data : panels_) {
    if (!data.widget || (data.state != kSlidingIn && data.state != kSlidingOut)) continue;
    const bool in = data.state == kSlidingIn;
    // Both directions use one formula with the ends swapped. Sliding in from y 768 to 688, a
    // progress of 0.25 puts the panel at 748.
    const math::Vec2& from = in ? data.hidden : data.shown;
    const math::Vec2& to = in ? data.shown : data.hidden;
    data.slide.Tick(dt);
    if (data.slide.IsExpired()) {
      // The exact end is set once the time is up, so no rounding or overshoot stays in the resting
      // place.
      data.widget->SetPos(to);
      data.state = in ? kShown : kHidden;
    } else {
      data.widget->SetPos(from + (to - from) * data.slide.GetProgress());
    }
  }
}

bool PZ2GameUI::BottomBarSliding() const { return panels_[1].state == kSlidingIn || panels_[1].state == kSlidingOut; }

// ------------------------------------------------------------------- frame

void PZ2GameUI::Tick(float dt) {
  const bool popupsExist = HOMPopupManager::Exists();
  const bool hudHidden = popupsExist && !HOMPopupManager::Instance().AllShowHUD();
  // The HUD's own clocks stand still while a game popup (the pause) shows;
  // the panels still slide.
  const float t = popupsExist && HOMPopupManager::Instance().GetShownRegistered() > 0 ? 0.0f : dt;
  if (hudHidden) {
    // The other panels keep their state. When the HUD returns, only 0 and 1 are brought back
    // below; 2 and 15 stay hidden until something else shows them.
    for (int32_t i : {0, 1, 2, 15}) HidePanel(i);
  } else {
    ShowPanel(0);
    ShowPanel(1);
  }
  SlidePanels(dt);
  TickMessage(t);
  TickTooltips(t);
  TickHint(t);
}

// ----------------------------------------------------------------- buttons

void PZ2GameUI::OnMenuButton() {
  // A click is ignored while the bar that slides is on its way in or out.
  if (BottomBarSliding()) return;
  hom::HOMPopupContainer::Instance().ShowPopup(kPausePopup, "");
}

bool PZ2GameUI::GetHintButtonPos(math::Vec2& out, bool centre) const {
  // Without a button, out is left as it was, so the caller must check the result. With centre, a
  // button at (900, 700) of size (80, 60) gives (940, 730).
  if (!hintButton_) return false;
  out = hintButton_->GetPosition();
  if (centre) out = out + hintButton_->GetSize() * 0.5f;
  return true;
}

// -------------------------------------------------------------------- hint

void PZ2GameUI::UpdateHintButton(bool animate) {
  (void)animate;
  // The profile value holds one bit for each part of the game: 1 for the main chapters, 2 for the
  // bonus chapter. A value of 2 therefore counts as no clockwork in a main chapter, and 3 counts
  // in both.
  const int32_t bit = PZ2IsInBonusChapter() ? kHintClockworkBonus : kHintClockworkMain;
  clockwork_ = (PZ2GetProfileValue(kValueHintDevice) & bit) != 0;
  if (!hintButton_ || !hintsAllowed_) return;
  if (hintNoClockwork_) {
    hintNoClockwork_->SetVisible(!clockwork_);
    hintNoClockwork_->SetActive(!clockwork_ && hint_->IsCharged());
  }
}

void PZ2GameUI::TickHint(float t) {
  const bool wasCharged = hint_->IsCharged();
  hint_->Tick(t);
  // Acts only on the tick in which the charge completes, so the widget is switched on once and not
  // every frame.
  if (!wasCharged && hint_->IsCharged() && !clockwork_ && hintNoClockwork_) hintNoClockwork_->SetActive(true);
}

void PZ2GameUI::OnHintButton() {
  if (!hintsAllowed_ || BottomBarSliding() || !hint_->IsCharged()) return;
  auto* state = dynamic_cast<HOMGameState*>(gameflow::GameFlowManager::Instance().GetCurrentState());
  if (!state) return;
  // The old message goes before the request, so it cannot stand beside the new answer.
  ClearMessage();
  const int32_t answer = state->RequestHint(0);
  // Only a hint really shown adds to the profile's counts and uses up the charge. An answer of
  // elsewhere, or none, leaves the button charged.
  if (answer == HOMGameState::kHintShown) {
    for (int32_t value : {kValueChapterHints, kValueGameHints, kValueMinigameHints}) PZ2AddProfileValue(value, 1);
    hint_->Use();
    if (!clockwork_ && hintNoClockwork_) hintNoClockwork_->SetActive(false);
    GameApp* app = GameApp::Instance();
    if (auto* achievements = app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr)
      if (!bonusChapter_) achievements->StartTimer("hint_timer", true);
    return;
  }
  if (answer == HOMGameState::kHintElsewhere) return;
  ShowMessage(std::string(kNoHintText), GlobalHintTime(), 0);
}

// ---------------------------------------------------------------- messages

void PZ2GameUI::ShowMessage(const std::string& text, float duration, int32_t priority) {
  ShowMessage(util::ToWide(text), duration, priority);
}

void PZ2GameUI::ShowMessage(const std::u16string& text, float duration, int32_t priority) {
  // A message without a time (0 or less) stays until any other comes.
  const bool takes = message_.text.empty() || message_.duration <= 0.0f ||
                     message_.elapsed > 0.99f * message_.duration || priority >= message_.priority;
  // A running message gives way only to one of equal or higher priority. While a message of
  // priority 2 runs, one of priority 0 is dropped without a trace, not queued.
  if (!takes) return;
  message_.text = text;
  message_.priority = priority;
  message_.elapsed = -1.0f;
  message_.duration = -1.0f;
  if (!text.empty()) {
    // A text key shows its text; a text the table lacks shows as it is.
    if (messageText_) messageText_->SetTextW(lang::StrMan::Instance().GetText(text, text));
    message_.duration = duration;
    message_.elapsed = 0.0f;
  } else if (messageText_) {
    messageText_->SetTextW(std::u16string());
  }
}

void PZ2GameUI::ClearMessage() {
  // Unlike ShowMessage with an empty text, this ignores priority. Alpha is kept, so the panel
  // still fades out in TickMessage.
  message_.text.clear();
  message_.priority = -1;
  message_.duration = -1.0f;
  message_.elapsed = -1.0f;
  if (messageText_) messageText_->SetTextW(std::u16string());
}

// Priority 2 keeps the no-hint text, which has priority 0, from replacing it before its time is
// up.
void PZ2GameUI::ShowGlobalHintMessage(const std::string& text) { ShowMessage(text, GlobalHintTime(), 2); }

void PZ2GameUI::TickMessage(float t) {
  if (!message_.text.empty()) {
    if (message_.duration > 0.0f) {
      message_.elapsed += t;
      // The empty text has priority -1, yet it is accepted because the time test in ShowMessage is
      // the same as this one. A message of 4 s ends once 3.96 s have passed.
      if (message_.elapsed > 0.99f * message_.duration) ShowMessage(std::u16string(), -1.0f, -1);
    }
    // Fading in takes a third of a second and fading out half a second. The words vanish at once
    // when the text is cleared; only the panel fades.
    if (message_.alpha < 1.0f) message_.alpha = std::min(1.0f, message_.alpha + 3.0f * t);
  }
  if (message_.text.empty() && message_.alpha > 0.0f) message_.alpha = std::max(0.0f, message_.alpha - 2.0f * t);
  if (messagePanel_) messagePanel_->SetColor(1.0f, 1.0f, 1.0f, message_.alpha);
}

// ---------------------------------------------------------------- tooltips

std::string PZ2GameUI::RechargeText(float seconds) {
  std::u16string text = lang::StrMan::Instance().GetText("HINT_RECHARGE_TXT", u"%s");
  // Adding 0.99 before the cut rounds up to whole seconds: 12.3 becomes 13, while 12.0 stays 12.
  const std::u16string time = util::ToWide(util::FormatMinSec(static_cast<int>(seconds + 0.99f)));
  // The text's one parameter takes the time.
  for (const std::u16string mark : {u"%PARAM1%", u"%s"}) {
    const size_t at = text.find(mark);
    if (at != std::u16string::npos) {
      text.replace(at, mark.size(), time);
      return util::ToUtf8(text);
    }
  }
  // A text with neither mark gets the time added after a space.
  return util::ToUtf8(text) + " " + util::ToUtf8(time);
}

void PZ2GameUI::SetTooltipText(const std::u16string& text) {
  if (!tipText_) return;
  tipText_->SetTextW(text);
  if (tipPanel_) {
    // The panel takes the label's size with the new text in it. The callers centre the panel by
    // that size, so they set the text before placing it.
    tipPanel_->SetSize(tipText_->GetSize());
    tipText_->SetPos({0.0f, 0.0f});
  }
}

void PZ2GameUI::ClearTooltip() {
  tipEntry_ = nullptr;
  tipWidget_ = nullptr;
  if (tipText_) tipText_->SetTextW(std::u16string());
  tooltip_.text.clear();
  tooltip_.priority = -1;
  tooltip_.duration = -1.0f;
  tooltip_.elapsed = -1.0f;
}

void PZ2GameUI::ShowEntryTooltip(const hom::InventoryEntry* entry) {
  // The same entry again only restarts the clock, so the tooltip stays up as long as the calls go
  // on.
  if (entry && entry == tipEntry_) {
    tooltip_.elapsed = 0.0f;
    return;
  }
  if (entry && entry->item) {
    tipEntry_ = entry;
    tipWidget_ = nullptr;
    const std::string& key = entry->item->description.empty() ? entry->item->name : entry->item->description;
    const std::u16string name = lang::StrMan::Instance().GetText(key, util::ToWide(key));
    SetTooltipText(name);
    tooltip_.text = name;
    tooltip_.priority = -1;
    tooltip_.duration = 1.0f;
    tooltip_.elapsed = 0.0f;
    math::Vec2 slot;
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    if (tipPanel_ && inventory && inventory->GetSlotRectForEntry(slot, entry, true, nullptr)) {
      const math::Vec2 at = tipPanel_->GetPosition();
      // Taking off tipShift_ undoes the lift a button's tooltip may have left, so the entry's
      // tooltip stands at its usual height.
      PlaceAt(tipPanel_, {slot.x - 0.5f * tipPanel_->GetSize().x, at.y - tipShift_});
      tipShift_ = 0.0f;
    }
    return;
  }
  // A null entry, or one without an item, clears only an entry's tooltip; one that belongs to a
  // widget is left alone.
  if (!tipWidget_) ClearTooltip();
}

void PZ2GameUI::ShowWidgetTooltip(ui::UIWidget* widget, const std::string& text) {
  // The hint button is excepted because its text counts down and has to be set afresh each time.
  if (widget && widget == tipWidget_ && widget != hintButton_) {
    tooltip_.elapsed = 0.0f;
    return;
  }
  if (widget && !text.empty()) {
    tipWidget_ = widget;
    tipEntry_ = nullptr;
    const std::u16string shown = lang::StrMan::Instance().GetText(text, util::ToWide(text));
    SetTooltipText(shown);
    tooltip_.text = shown;
    tooltip_.priority = -1;
    tooltip_.duration = 1.0f;
    tooltip_.elapsed = 0.0f;
    if (tipPanel_) {
      const math::Vec2 at = tipPanel_->GetPosition(), size = tipPanel_->GetSize();
      // The height without any lift. With base 700, a tooltip 20 high, no earlier shift and a
      // widget at y 710, the shift is -20: the tooltip stands at 680 and ends at 700, 10 above the
      // widget.
      const float base = at.y - tipShift_;
      const math::Vec2 wat = widget->GetPosition(), wsize = widget->GetSize();
      // Over a widget low on the screen the tooltip stands half its height
      // above the widget.
      const float shift = wat.y < base + size.y ? tipShift_ + (wat.y - at.y - 1.5f * size.y) : 0.0f;
      PlaceAt(tipPanel_, {wat.x + 0.5f * wsize.x - 0.5f * size.x, base + shift});
      tipShift_ = shift;
    }
    return;
  }
  if (!tipEntry_) ClearTooltip();
}

void PZ2GameUI::TickTooltips(float t) {
  if (panel_ && ui::UIManagerAlive && ui::UIManager::Instance().GetTopPanel(true) == panel_) {
    const math::Vec2 p = input::Mouse::Instance().GetPosition(0);
    const auto over = [&p](const ui::UIWidget* w) { return w && w->IsVisible() && w->ContainsPoint(p); };
    if (hintsAllowed_ && over(hintButton_)) {
      // Each tick over the button renews the text and the clock. Once the charge is full the
      // renewing stops and the tooltip runs out by itself.
      if (hint_->GetSecondsToCharge() > 0.0f) ShowWidgetTooltip(hintButton_, RechargeText(hint_->GetSecondsToCharge()));
    }
  } else {
    ShowWidgetTooltip(nullptr, std::string());
  }
  if (!tooltip_.text.empty()) {
    if (tooltip_.duration > 0.0f) {
      tooltip_.elapsed += t;
      if (tooltip_.elapsed > 0.99f * tooltip_.duration) {
        // Both calls are needed: each clears only its own kind of tooltip, and just one of
        // tipEntry_ and tipWidget_ is set at a time.
        ShowEntryTooltip(nullptr);
        ShowWidgetTooltip(nullptr, std::string());
      }
    }
    if (tooltip_.alpha < 1.0f) tooltip_.alpha = std::min(1.0f, tooltip_.alpha + 3.0f * t);
  }
  if (tooltip_.text.empty() && tooltip_.alpha > 0.0f) tooltip_.alpha = std::max(0.0f, tooltip_.alpha - 2.0f * t);
  if (tipPanel_) tipPanel_->SetColor(1.0f, 1.0f, 1.0f, tooltip_.alpha);
}

}  // namespace pz2
