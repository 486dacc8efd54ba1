/*
 * Runs the game's heads-up display: sliding panels, buttons, the message line, tooltips, the hint
 * charge and the objective banner. The constructor finds or loads the widgets and wires their
 * clicks. OnEnter then brings them in line with the player's profile and subscribes to story,
 * minigame and keyword events, and Tick advances the display frame by frame. Several handlers just
 * raise a flag, such as journalCheck_ or goalsChanged_, which Tick acts on once cutscene bars,
 * popups and a sliding bottom bar are out of the way. Panels are addressed by their index in
 * kPanelNames. Widget pointers may be null, so methods test them before use.
 */
#include "game/ui/pz2_game_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/game_application.h"
#include "app/input_mouse.h"
#include "base/hash.h"
#include "base/log.h"
#include "core/random.h"
#include "core/script_constants.h"
#include "core/string_format.h"
#include "core/strman.h"
#include "core/utf.h"
#include "dialog/guide_data.h"
#include "game/play/pz2_hint.h"
#include "game/play/pz2_inventory.h"
#include "game/app/pz2_data.h"
#include "game/app/pz2_profile.h"
#include "game/fx/pz2_room_transitions.h"
#include "game/play/pz2_room.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/data/map_data.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/fx/hom_tutorial_ui.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/progress/hom_goal_manager.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_journal.h"
#include "hom/ui/hom_journal_ui.h"
#include "hom/progress/hom_story.h"
#include "hom/progress/hom_strategy_guide.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/ui_videowidget.h"

namespace pz2 {

namespace {

// The order is a contract: code below uses the positions as plain numbers. 0 to 2 hang at the top,
// bottom and guide places, 3 is the inventory, 4 to 6 are lent out by ClaimFlexPanel, 7 to 11 are
// loaded from files of their own, and 12, 14 and 15 have their own tick methods. Moving a name
// means changing those numbers too.
constexpr const char* kPanelNames[PZ2GameUI::kPanelCount] = {
    "panel_topcenter",      "panel_bottomcenter",   "panel_guide",           "panel_inventory",
    "panel_minigame_flex1", "panel_minigame_flex2", "panel_minigame_flex3",  "panel_minigame",
    "panel_minigame_ho",    "panel_minigame_ho2",   "panel_minigame_hopair", "panel_minigame_hoguess",
    "panel_goals",          "panel_globalhint",     "panel_collectibles",    "panel_instructions"};

constexpr const char* kPausePopup = "pause";
constexpr const char* kNoHintText = "NO_HINTS_HERE";
// These two are bits of the one profile value kValueHintDevice, so a player can own both
// clockworks at once: a value of 3 holds the main one and the bonus chapter's. UpdateHintButton
// picks the bit for the chapter being played.
constexpr int32_t kHintClockworkMain = 1;
constexpr int32_t kHintClockworkBonus = 2;

// Looked up at each call, unlike the objective timings below, which are copied into globals when
// the interface is built. Without the constant a global hint stays for 4 seconds.
float GlobalHintTime() { return script::GetConstantFloat("GLOBAL_HINT_TIME", 4.0f); }

// The objective's timing, read when an interface is made.
float gObjectiveShowTime = 5.0f;
float gObjectiveFontTime = 0.125f;
float gObjectiveHeaderDelay = 0.5f;
float gObjectiveDescDelay = 1.0f;

// Rows run in the same order as kPowerKeywords and as dragons_, which Load fills with fire, flight
// and crawl. Column 0 is the picture for a learned power and column 1 the one for a power still
// missing; TickPowers relies on both orders.
constexpr const char* kPowerImages[3][2] = {{"ui_dragonfire", "ui_dragonfireoff"},
                                            {"ui_dragonflight", "ui_dragonflightoff"},
                                            {"ui_dragoncrawl", "ui_dragoncrawloff"}};
constexpr const char* kPowerKeywords[3] = {"dragon_learned_fire", "dragon_learned_flight", "dragon_learned_crawl"};

// Gives the normal, hovered and pressed states the same picture, so that the button does not fall
// back to an older image when the pointer touches it. A null widget is accepted, which lets
// callers pass optional children straight in.
void SetImages(ui::UIWidget* widget, const std::string& image) {
  if (!widget) return;
  for (int32_t state : {ui::UIWidget::kStateNormal, ui::UIWidget::kStateOver, ui::UIWidget::kStateClick})
    widget->SetStateImage(state, image);
}

// Hides the clip and releases its images as well, so a hidden effect holds no frames. PlayClip is
// the counterpart and restarts from the beginning instead of resuming.
void StopClip(ui::UIVideoWidget* video) {
  if (!video) return;
  video->SetVisible(false);
  video->ReleaseImages();
}

void PlayClip(ui::UIVideoWidget* video) {
  if (!video) return;
  video->SetVisible(true);
  video->Restart();
  video->Play(true);
}

// The zoom in (after a second) or out of a button that comes or goes.
void Zoom(ui::UIWidget* widget, bool appear) {
  if (widget) widget->AddPartZoom(appear ? 1.0f : 0.0f, 0.5f, appear, std::string());
}

// Null whenever the flow manager's current state is of another kind, so callers have to test the
// result before they ask for a room.
HOMGameState* CurrentGameState() {
  return dynamic_cast<HOMGameState*>(gameflow::GameFlowManager::Instance().GetCurrentState());
}

// The bonus content's archive is mounted (the guide comes with it).
bool BonusContent() {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  return policy && policy->HasBonusContent();
}

// Leaves out untouched and returns false when the button is missing. With centre set, half the
// size is added: a button at (0.90, 0.80) of size (0.08, 0.10) answers (0.94, 0.85).
bool ButtonPos(const ui::UIWidget* button, math::Vec2& out, bool centre) {
  if (!button) return false;
  out = button->GetPosition();
  if (centre) out = out + button->GetSize() * 0.5f;
  return true;
}

// Puts a widget at a screen position.
void PlaceAt(ui::UIWidget* widget, const math::Vec2& at) {
  // SetPos counts from the parent while the callers think in screen positions, so the parent's own
  // position is taken off first. A widget without a parent takes the position as it is.
  const ui::UIWidget* parent = widget->GetParent();
  widget->SetPos(parent ? at - parent->GetPosition() : at);
}

// Where the player's store keeps the goal the objective banner told last.
constexpr const char* kObjectiveSet = "hud";
constexpr const char* kObjectiveEntry = "objective_told";

// Buttons whose right edge lies within this share of the screen's width
// stand in the column along its left edge.
constexpr float kEdgeColumn = 0.1f;

// The tooltip's plate at full strength: the dimmer's dark blue, enough to
// read light words over a bright room.
constexpr float kTipPlate[4] = {0.02f, 0.03f, 0.06f, 0.7f};

// A tooltip centred over a button at the screen's edge would be cut off
// there: it stays within the screen's width.
void PlaceTooltipAt(ui::UIWidget* tip, math::Vec2 at) {
  // The inner max keeps the upper bound from dropping below 0, which std::clamp requires; a tip
  // wider than the screen then starts at 0. A tip 0.3 wide asked to stand at x 0.85 is moved to
  // 0.70.
  at.x = std::clamp(at.x, 0.0f, std::max(0.0f, 1.0f - tip->GetSize().x));
  PlaceAt(tip, at);
}

}  // namespace

namespace {
// Remembers that the singleton was built, so Forget can return early instead of building the whole
// interface through Instance just to tear it down.
bool gMade = false;
}

PZ2GameUI& PZ2GameUI::Instance() {
  static PZ2GameUI hud;
  return hud;
}

PZ2GameUI::PZ2GameUI() {
  gMade = true;
  // The mouse listener sleeps by default. OnInstructions wakes it when the help panel opens and
  // OnMouseUp puts it back to sleep.
  SetEnabled(false);
  // The timings have to be read before Load, because Load builds objectiveShow_ from
  // gObjectiveShowTime. Read afterwards, the banner's counter would keep the built-in 5 seconds
  // whatever the script says.
  gObjectiveShowTime = script::GetConstantFloat("OBJECTIVE_SHOW_TIME", 5.0f);
  gObjectiveFontTime = script::GetConstantFloat("OBJECTIVE_FONTANIM_TIME", 0.125f);
  gObjectiveHeaderDelay = script::GetConstantFloat("OBJECTIVE_HEADER_STARTDELAY", 0.5f);
  gObjectiveDescDelay = script::GetConstantFloat("OBJECTIVE_DESC_STARTDELAY", 1.0f);
  Load();
}

PZ2GameUI::~PZ2GameUI() { Unsubscribe(); }

// The sources are told to forget the interface while they still live: when
// the game shuts down (Forget) or an interface of a test goes.
void PZ2GameUI::Unsubscribe() {
  if (goalsHooked_) {
    // The goal manager has one callback slot per event rather than a list. The user data is
    // compared with this first, so that an interface going away does not wipe the hook of another
    // one that has since taken the slot.
    if (hom::HOMGoalManager* goals = hom::HOMGoalManager::Instance(); goals && goals->goalStartedUserData == this) {
      goals->goalStartedCallback = goals->goalCompletedCallback = nullptr;
      goals->goalStartedUserData = goals->goalCompletedUserData = nullptr;
    }
    goalsHooked_ = false;
  }
  // Set by Subscribe and cleared at the end here, so a second call, for instance Forget followed
  // by the destructor, does not go back to the singletons.
  if (!subscribed_) return;
  hom::HOMStory& story = hom::HOMStory::Instance();
  story.Started.Unsubscribe(this);
  story.Stopped.Unsubscribe(this);
  story.Skipped.Unsubscribe(this);
  hom::MinigameRegistry& minigames = hom::MinigameRegistry::Instance();
  minigames.Activated.Unsubscribe(this);
  minigames.Ended.Unsubscribe(this);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->UnsubscribeKeywordNotify(this);
  subscribed_ = false;
}

const char* PZ2GameUI::GetPanelName(int32_t index) { return ValidPanel(index) ? kPanelNames[index] : ""; }

void PZ2GameUI::Load() {
  hint_ = std::make_unique<PZ2Hint>();
  // A negative remaining time means expired. Both objective counters start that way, so
  // TickObjective keeps the banner hidden until ShowObjective restarts them.
  objectiveDelay_.remaining = -1.0f;
  objectiveShow_ = math::Counter(gObjectiveShowTime, -1.0f);
  // Without a UI manager, or without the panel, the rest of Load is skipped and the widget
  // pointers stay as they were. The hint object above is made first because later code uses hint_
  // without testing it.
  if (!ui::UIManagerAlive) return;
  ui::UIManager& manager = ui::UIManager::Instance();
  panel_ = manager.FindPanel(kPanelName);
  if (!panel_) panel_ = manager.LoadPanel(kPanelFile);
  if (!panel_) return;
  objective_ = panel_->FindChild("panel_objective");
  if (objective_) objective_->SetVisible(false);
  // The five minigame panels must be hung into the tree before the loop over kPanelNames below,
  // which looks them up through panel_. Attached later, entries 7 to 11 would have no widget and
  // ShowPanel would ignore them.
  if (ui::UIWidget* holder = panel_->FindChild("minigame_panels"))
    for (int32_t i = 7; i <= 11; ++i) AttachMinigamePanel(holder, kPanelNames[i]);
  menuButton_ = panel_->FindChild("MenuBtn");
  if (menuButton_) menuButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnMenuButton(); });
  guideButton_ = panel_->FindChild("GuideBtn");
  if (guideButton_) guideButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnGuideButton(); });
  dragons_[0] = panel_->FindChild("dragon_fire");
  dragons_[1] = panel_->FindChild("dragon_flight");
  dragons_[2] = panel_->FindChild("dragon_crawl");
  for (int32_t i = 0; i < kPanelCount; ++i) {
    PANEL_DATA& data = panels_[i];
    data = PANEL_DATA();
    data.widget = panel_->FindChild(kPanelNames[i]);
    if (!data.widget) continue;
    // Whatever place the widget has at this moment becomes its shown place, so this must run while
    // the panels still stand where their layout put them. Both ends start equal and the lines
    // below move the hidden one off the screen.
    data.shown = data.hidden = data.widget->GetRelativePos();
    const math::Vec2 size = data.widget->GetSize();
    // Panels 0 and 2 hide above the top edge, at minus their height. Panel 1 and panels 3 to 11
    // drop by their own height: one 0.1 high shown at y 0.9 hides at 1.0. Panels 12 to 14 leave to
    // the left by their width, and 15 leaves to the right.
    if (i <= 2) data.hidden.y = i == 1 ? data.hidden.y + size.y : -size.y;
    else if (i <= 11) data.hidden.y += size.y;
    else if (i <= 14) data.hidden.x = -size.x;
    else data.hidden.x = 1.0f;  // the right edge of the screen
  }
  messagePanel_ = panel_->FindChild("panel_tooltip");
  messageHomeSet_ = false;
  messageText_ = panel_->FindChild(kMessageText);
  if (messageText_) messageText_->SetVisible(false);
  tipPanel_ = panel_->FindChild("panel_invtip");
  tipText_ = panel_->FindChild("invtip_text");
  tipPlate_ = panel_->FindChild("invtip_plate");
  journalButton_ = panel_->FindChild("JournalBtn");
  if (journalButton_) {
    // The button becomes clickable when its movers are done, and then only if the profile has the
    // journal enabled. Until then it stays inactive, so a click cannot open the journal from a
    // button still flying out of its item.
    journalButton_->SetEventHandler(ui::UIWidget::kEventMoversDone, [this] {
      journalButton_->SetActive(PZ2GetProfileValue(kValueJournalEnabled) > 0);
    });
    journalButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnJournalButton(); });
    journalButton_->SetActive(false);
    journalImage_ = journalButton_->FindChild("JournalBtn_image");
    journalFx_ = dynamic_cast<ui::UIVideoWidget*>(journalButton_->FindChild("JournalBtn_fx"));
    journalOpen_ = dynamic_cast<ui::UIVideoWidget*>(journalButton_->FindChild("JournalBtn_open"));
    if (journalFx_) journalFx_->SetVisible(false);
  }
  mapButton_ = panel_->FindChild("MapBtn");
  if (mapButton_) {
    mapButton_->SetActive(false);
    mapFx_ = dynamic_cast<ui::UIVideoWidget*>(mapButton_->FindChild("MapBtn_fx"));
  }
  locketButton_ = panel_->FindChild("LocketBtn");
  if (locketButton_) {
    locketButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnLocketButton(); });
    locketFx_ = dynamic_cast<ui::UIVideoWidget*>(locketButton_->FindChild("LocketBtn_fx"));
  }
  hint_->Attach(panel_);
  hintButton_ = panel_->FindChild("HintBtn");
  if (hintButton_) {
    hintNoClockwork_ = panel_->FindChild("hint_nocw");
    hintLocked_ = panel_->FindChild("hint_locked");
    if (hintNoClockwork_) hintNoClockwork_->SetVisible(false);
    if (hintLocked_) hintLocked_->SetVisible(false);
    hintFx_ = dynamic_cast<ui::UIVideoWidget*>(panel_->FindChild("hint_fx"));
    hintVideo_ = dynamic_cast<ui::UIVideoWidget*>(panel_->FindChild("hint_video"));
    if (hintFx_) hintFx_->SetEventHandler(ui::UIWidget::kEventClipEnded, [this] { OnHintFXEnded(); });
    if (hintVideo_) hintVideo_->SetEventHandler(ui::UIWidget::kEventClipEnded, [this] { OnHintVideoEnded(); });
  }
  globalHintText_ = panel_->FindChild("globalhint_text");
  if (globalHintText_) globalHintText_->SetText(std::string());
  goalsButton_ = panel_->FindChild("GoalsBtn");
  if (goalsButton_) {
    goalsButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnGoalsButton(); });
    currentGoal_ = panel_->FindChild("current_goal");
    if (currentGoal_) {
      currentGoal_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnCurrentGoal(); });
      currentGoal_->SetText(std::string());
    }
    // Start and completion of a goal share one handler and one user pointer. goalsHooked_ records
    // that the slots were taken, which is separate from subscribed_ because this happens at load
    // and not on entering the game.
    if (hom::HOMGoalManager* goals = hom::HOMGoalManager::Instance()) {
      goals->goalStartedCallback = goals->goalCompletedCallback = &PZ2GameUI::OnGoalsChanged;
      goals->goalStartedUserData = goals->goalCompletedUserData = this;
      goalsHooked_ = true;
    }
  }
  collectibles_ = panel_->FindChild("panel_collectibles");
  if (collectibles_) {
    collectibles_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnCollectiblesPanel(); });
    collectibles_->SetVisible(false);
  }
  instructionsButton_ = panel_->FindChild("InstructionsBtn");
  if (instructionsButton_) {
    instructionsButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease,
                                         [this] { OnInstructions(instructionsButton_); });
    instructionsButton_->SetVisible(false);
  }
  instructionsText_ = panel_->FindChild("instructions_txt");
  if (instructionsText_) {
    instructionsText_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { OnInstructions(instructionsText_); });
    instructionsText_->SetText(std::string());
  }
}

// Index 7 gives "ui/panel_minigame.ui". Indices outside 7 to 11 give an empty string, since those
// panels are not loaded from separate files here.
std::string PZ2GameUI::MinigamePanelFile(int32_t index) {
  return index >= 7 && index <= 11 ? std::string("ui/") + kPanelNames[index] + ".ui" : std::string();
}

// A minigame panel comes from its own file and is carried by the game
// screen: its active area keeps its place on the screen while it slides.
void PZ2GameUI::AttachMinigamePanel(ui::UIWidget* parent, const char* name) {
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* loaded = manager.LoadPanel(std::string("ui/") + name + ".ui");
  if (!loaded) return;
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (ui::UIWidget* area = loaded->FindChild(policy ? policy->GetActiveAreaName() : "active_area"))
    area->SetFloating(true);
  // The manager lets go of the panel without destroying it, because it is about to become a child
  // of the HUD. If the parent refuses it, nobody owns it any more and it has to be deleted here.
  manager.RemovePanel(loaded, false);
  if (!parent->AddChild(loaded)) delete loaded;
}

void PZ2GameUI::Forget() {
  if (!gMade) return;
  Instance().ForgetWidgets();
}

// Drops the pointers without deleting a widget; their memory belongs to the UI side. Unsubscribing
// comes first so that no event arrives at an emptied interface. hint_ is replaced rather than
// reset to null, as it was attached to the old panel and other methods use it untested.
void PZ2GameUI::ForgetWidgets() {
  Unsubscribe();
  objective_ = goalsButton_ = currentGoal_ = collectibles_ = instructionsButton_ = instructionsText_ = nullptr;
  globalHintText_ = dragons_[0] = dragons_[1] = dragons_[2] = nullptr;
  hintFx_ = hintVideo_ = journalFx_ = journalOpen_ = mapFx_ = locketFx_ = nullptr;
  journalImage_ = nullptr;
  panel_ = menuButton_ = guideButton_ = journalButton_ = mapButton_ = locketButton_ = messagePanel_ = messageText_ =
      tipPanel_ = tipText_ = tipPlate_ = tipWidget_ = nullptr;
  hintButton_ = hintNoClockwork_ = hintLocked_ = nullptr;
  tipEntry_ = nullptr;
  for (PANEL_DATA& data : panels_) data = PANEL_DATA();
  hint_ = std::make_unique<PZ2Hint>();
}

// Sets the display up afresh for a game being entered. Things are put in place without animation
// here, while later changes go through Tick with zooms and clips. The profile's difficulty is read
// first because goals and hints depend on it.
void PZ2GameUI::OnEnter() {
  hom::HOMInventory* inventory = hom::HOMInventory::Instance();
  const int32_t difficulty = PZ2GetProfileValue(kValueDifficulty);
  // Difficulty 0 gives the goals panel and hints, 1 gives hints alone, and from 2 on there is
  // neither. ShowObjective and ShowInstructionsButton make the same cut at 2.
  goalsAvailable_ = panels_[12].widget && difficulty < 1;
  hintsAllowed_ = difficulty < 2;
  SetEnabled(false);
  SetupButtonImages();
  if (inventory && panel_) inventory->Init(panel_, 0);
  // Panels jump to their end positions here, so a slide left over from an earlier game is dropped.
  // The inventory is up at once; the top, bottom and guide panels start hidden and slide in
  // through ShowPanel below.
  for (int32_t i = 0; i < kPanelCount; ++i) SetPanelState(i, i == 3 ? kShown : kHidden);
  // Bits kept from an earlier game would make UnstowBottomBar bring back that game's minigame
  // plate on the first frame.
  stowedBar_ = 0;
  ShowPanel(0);
  ShowPanel(1);
  if (BonusContent() && !guide::GuideEntryData::Instance().GetEntries().empty()) ShowPanel(2);
  else HidePanel(2);
  if (panel_) {
    hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
    for (const std::string& name : {policy ? policy->GetHOLeaveName() : std::string("ho_leave"),
                                    policy ? policy->GetHOLeave2Name() : std::string("ho_leave2"),
                                    std::string("ho_leave_4"), std::string("ho_leave_5")})
      if (ui::UIWidget* leave = panel_->FindChild(name)) leave->SetVisible(false);
  }
  // These two are made invisible on top of being moved away. TickGoals makes panel 12 visible
  // again when goals are available; panel 14, hidden by Load, is switched on just below and waits
  // in its hidden place.
  for (int32_t i : {12, 13})
    if (panels_[i].widget) panels_[i].widget->SetVisible(false);
  if (panels_[14].widget) panels_[14].widget->SetVisible(true);
  journalCheck_ = true;
  if (hom::HOMGoalManager* goals = hom::HOMGoalManager::Instance()) {
    goals->Reset();
    if (!goals->GetActiveGoals().empty()) ShowObjective(goals->GetActiveGoals().front()->name);
  }
  // The journal flag is derived from the inventory and overwrites what the profile held, so the
  // two cannot disagree. This must come before UpdateJournalButton and RefreshJournalIcon, which
  // read the flag. Without an inventory the stored value is left alone.
  if (inventory) {
    auto* game = dynamic_cast<PZ2Inventory*>(inventory);
    const bool held = game && game->HasJournalItem();
    PZ2SetProfileValue(kValueJournalEnabled, held ? 1 : 0);
    journalItem_ = held ? PZ2Inventory::GetJournalItem() : nullptr;
  }
  // Takes in the pending news without asking for a refresh, so entering the game does not play the
  // opening clip for old news. The icon is then set directly by RefreshJournalIcon(true).
  RunJournalCheck(false);
  journalOpening_ = journalRefresh_ = false;
  journalMayOpen_ = true;
  UpdateJournalButton(true, nullptr);
  RefreshJournalIcon(true);
  hint_->SetEnabled(hintsAllowed_);
  hint_->Reset();
  if (hintNoClockwork_) hintNoClockwork_->SetVisible(hintsAllowed_);
  if (hintLocked_) hintLocked_->SetVisible(!hintsAllowed_);
  StopClip(hintFx_);
  StopClip(hintVideo_);
  bonusChapter_ = PZ2IsInBonusChapter();
  for (ui::UIWidget* power : dragons_)
    if (power) power->SetVisible(bonusChapter_);
  ClearMessage();
  ShowEntryTooltip(nullptr);
  ShowWidgetTooltip(nullptr, std::string());
  UpdateMapButton(true);
  UpdateLocketButton(true);
  UpdateHintButton(false);
  RefreshMapHighlight();
  RefreshLocketFX();
  // Start sets the length of the countdown as well as starting it; the later Restart calls for the
  // goals panel reuse that length. instructionsShow_ is treated the same way at the end of this
  // method.
  goalsShow_.Start(PZ2GetShowGoalsTime());
  goalsChanged_ = false;
  if (goalsButton_) goalsButton_->SetVisible(goalsAvailable_);
  RefreshCurrentGoal();
  locketPending_ = false;
  locketRetry_.Restart();
  if (instructionsButton_) instructionsButton_->SetVisible(false);
  if (instructionsText_) instructionsText_->SetText(std::string());
  instructionsShow_.Start(PZ2GetShowHelpTime());
  Subscribe();
}

// Each source holds one subscription of the interface: subscribing again
// replaces it, so entering the game again does not double a handler.
void PZ2GameUI::Subscribe() {
  hom::HOMStory& story = hom::HOMStory::Instance();
  story.Started.Subscribe(this, &PZ2GameUI::OnStoryStarted);
  story.Stopped.Subscribe(this, &PZ2GameUI::OnStoryEnded);
  story.Skipped.Subscribe(this, &PZ2GameUI::OnStorySkipped);
  hom::MinigameRegistry& minigames = hom::MinigameRegistry::Instance();
  minigames.Activated.Subscribe(this, &PZ2GameUI::OnMinigameActivated);
  minigames.Ended.Subscribe(this, &PZ2GameUI::OnMinigameEnded);
  if (HOMGameRMS* store = HOMGameRMS::Instance())
    store->SubscribeKeywordNotify(this, &PZ2GameUI::OnKeywordsChanged, 0, true);
  // Without this flag Unsubscribe would leave the handlers registered, and the sources would go on
  // calling them with a pointer to this object.
  subscribed_ = true;
}

// The event sources call plain static functions, so the interface travels along as the user
// pointer given at Subscribe. The top and bottom panels leave when a story starts and come back in
// OnStoryEnded.
void PZ2GameUI::OnStoryStarted(hom::HOMStoryObj*, void* hud, intptr_t) {
  static_cast<PZ2GameUI*>(hud)->HidePanel(0);
  static_cast<PZ2GameUI*>(hud)->HidePanel(1);
}

void PZ2GameUI::OnStoryEnded(hom::HOMStoryObj*, void* hud, intptr_t) {
  static_cast<PZ2GameUI*>(hud)->ShowPanel(0);
  static_cast<PZ2GameUI*>(hud)->ShowPanel(1);
}

void PZ2GameUI::OnStorySkipped(hom::HOMStoryObj*, void*, intptr_t) { PZ2AddProfileValue(kValueStorySkips, 1); }

// Just marks the journal for checking. However many keywords change within a frame,
// RunJournalCheck looks for news once.
void PZ2GameUI::OnKeywordsChanged(void* hud, const char*, int32_t) {
  static_cast<PZ2GameUI*>(hud)->journalCheck_ = true;
}

namespace {
// Close-ups and the hidden-object lists' slaves count for the minigame
// around them.
bool TracksHints(const hom::HOMMinigameBase* minigame) {
  if (!minigame || !minigame->info) return false;
  if (minigame->GetFamilyCode() == hom::HOMMinigameBase::kFamilyCloseUp) return false;
  return !(minigame->GetFamilyCode() == hom::HOMMinigameBase::kFamilyHO &&
           util::ToLower(minigame->info->type).find("slave") != std::string::npos);
}
}  // namespace

// Starts a fresh hint count when a different minigame opens. Opening the same one again keeps the
// count, so leaving and returning does not erase a hint already used. The name is stored as a hash
// because profile values are integers.
void PZ2GameUI::OnMinigameActivated(hom::HOMMinigameBase* minigame, void*, intptr_t) {
  if (!TracksHints(minigame)) return;
  const auto hash = static_cast<int32_t>(util::HashString(minigame->GetName(), true));
  if (hash == PZ2GetProfileValue(kValueLastMinigameHash)) return;
  PZ2SetProfileValue(kValueLastMinigameHash, hash);
  PZ2SetProfileValue(kValueMinigameHints, 0);
}

// Counts a win towards the achievements for playing without hints. Wins that were forced or belong
// to the bonus chapter are ignored, and so is a minigame other than the one activated last, since
// the stored hint count is not its own.
void PZ2GameUI::OnMinigameEnded(hom::HOMMinigameBase* minigame, void*, intptr_t) {
  if (!TracksHints(minigame) || !minigame->won || minigame->forced || PZ2IsInBonusChapter()) return;
  const auto hash = static_cast<int32_t>(util::HashString(minigame->GetName(), true));
  if (hash != PZ2GetProfileValue(kValueLastMinigameHash)) return;
  // Cleared before the hint count is looked at, so it happens with or without hints used. The same
  // minigame opened again then counts as new and starts from zero hints in OnMinigameActivated.
  PZ2SetProfileValue(kValueLastMinigameHash, 0);
  if (PZ2GetProfileValue(kValueMinigameHints) != 0) return;
  GameApp* app = GameApp::Instance();
  auto* achievements = app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
  if (!achievements) {
    LOG(MSG_ERROR) << "pz2_game_ui: No achievements class to set minigame completion triggers!!";
    return;
  }
  achievements->IncCounter("complete_without_hint");
  if (minigame->GetFamilyCode() == hom::HOMMinigameBase::kFamilyHO) achievements->IncCounter("ho_without_hint");
}

// ------------------------------------------------------------------ panels

void PZ2GameUI::ShowPanel(int32_t index) {
  // A panel already shown or on its way in is left alone, which allows Tick to call this in each
  // frame. HidePanel mirrors it for the other direction.
  if (!ValidPanel(index) || !panels_[index].widget) return;
  PANEL_DATA& data = panels_[index];
  if (data.state == kHidden) {
    data.state = kSlidingIn;
    data.slide.Restart();
  } else if (data.state == kSlidingOut) {
    // Turned round where it is: what was left of the way out is the way back.
    data.state = kSlidingIn;
    // Example with a slide of 0.5 s: with 0.2 s left the panel is 60 percent out. Turned round it
    // gets 0.5 - 0.2 = 0.3 s, which is 40 percent of the way in and so the same spot. Without this
    // the panel would jump. A negative remainder means the way out was finished, so the full time
    // is needed.
    data.slide.remaining = data.slide.remaining < 0.0f ? data.slide.start : data.slide.start - data.slide.remaining;
  }
}

void PZ2GameUI::HidePanel(int32_t index) {
  if (!ValidPanel(index) || !panels_[index].widget) return;
  PANEL_DATA& data = panels_[index];
  // The data verifier opens and closes minigame after minigame with no
  // frame between them: a panel slides out only where frames pass, else
  // the next minigame would find every flexible panel still leaving.
  if (hom::RoomTestSwitches::roomTest && data.state != kHidden) {
    SetPanelState(index, kHidden);
    return;
  }
  if (data.state == kShown) {
    data.state = kSlidingOut;
    data.slide.Restart();
  } else if (data.state == kSlidingIn) {
    data.state = kSlidingOut;
    data.slide.remaining = data.slide.remaining < 0.0f ? data.slide.start : data.slide.start - data.slide.remaining;
  }
}

// Jumps to an end position without sliding. Only kHidden and kShown are accepted; a sliding state
// is ignored because it would need a running counter too. The claim on a flexible panel is not
// touched.
void PZ2GameUI::SetPanelState(int32_t index, int32_t state) {
  if (!ValidPanel(index) || !panels_[index].widget) return;
  PANEL_DATA& data = panels_[index];
  if (state == kHidden) {
    data.widget->SetPos(data.hidden);
    data.state = kHidden;
  } else if (state == kShown) {
    data.widget->SetPos(data.shown);
    data.state = kShown;
  }
}

// Switches among the panels from index 3 up and leaves the top, bottom and guide panels to Tick.
// When the inventory is not the chosen one, the tooltip of an inventory entry goes too, since its
// slot is sliding away.
void PZ2GameUI::ShowOnlyPanel(int32_t index) {
  for (int32_t i = 3; i < kPanelCount; ++i) {
    if (i == index) ShowPanel(i);
    else HidePanel(i);
  }
  if (index != 3) ShowEntryTooltip(nullptr);
}

// How far the panel is from its shown place at the moment: zero when it is fully in, and (0, 0.05)
// for a bottom panel with 0.05 still to rise. A missing panel also answers zero.
math::Vec2 PZ2GameUI::GetPanelOffset(int32_t index) const {
  if (!ValidPanel(index) || !panels_[index].widget) return {0.0f, 0.0f};
  return panels_[index].widget->GetRelativePos() - panels_[index].shown;
}

// Lends out one of the three flexible panels. It has to be fully hidden as well as unclaimed, so a
// panel just released but still sliding out is passed over and the new owner does not see it jump.
// Returns null when none is free.
ui::UIWidget* PZ2GameUI::ClaimFlexPanel() {
  for (int32_t i = 4; i <= 6; ++i) {
    PANEL_DATA& data = panels_[i];
    if (data.widget && !data.claimed && data.state == kHidden) {
      data.claimed = true;
      return data.widget;
    }
  }
  return nullptr;
}

int32_t PZ2GameUI::FindPanelIndex(const ui::UIWidget* widget) const {
  if (!widget) return kNoPanel;
  for (int32_t i = 0; i < kPanelCount; ++i)
    if (panels_[i].widget == widget) return i;
  return kNoPanel;
}

// Gives up the claim without hiding the panel; it can be claimed again once its state is kHidden
// as well. A widget that is not one of the panels is ignored.
void PZ2GameUI::ReleaseFlexPanel(const ui::UIWidget* widget) {
  const int32_t index = FindPanelIndex(widget);
  if (ValidPanel(index)) panels_[index].claimed = false;
}

void PZ2GameUI::SlidePanels(float dt) {
  for (PANEL_DATA& data : panels_) {
    if (!data.widget || (data.state != kSlidingIn && data.state != kSlidingOut)) continue;
    const bool in = data.state == kSlidingIn;
    const math::Vec2& from = in ? data.hidden : data.shown;
    const math::Vec2& to = in ? data.shown : data.hidden;
    data.slide.Tick(dt);
    if (data.slide.IsExpired()) {
      // The final step sets the exact end position instead of the interpolated one, so no rounding
      // error remains, and the state changes in the same frame for code waiting on kShown or
      // kHidden.
      data.widget->SetPos(to);
      data.state = in ? kShown : kHidden;
    } else {
      data.widget->SetPos(from + (to - from) * data.slide.GetProgress());
    }
  }
}

void PZ2GameUI::StowBottomBar() {
  // The bottom bar (the inventory's slots or a minigame's plate) goes with
  // the rest of the HUD while a story or a chapter card fills the screen:
  // their buttons lie where the slots are. What was up comes back after.
  for (int32_t i = kFirstBarPanel; i <= kLastBarPanel; ++i) {
    // A panel sliding in counts as up and will be brought back. One already sliding out was
    // leaving for another reason and is not remembered. That also makes repeated calls harmless:
    // in the second frame the stowed panels are sliding out and are skipped.
    if (panels_[i].state == kHidden || panels_[i].state == kSlidingOut) continue;
    // Bits are added, not assigned, because Tick calls this in each frame while the HUD is hidden.
    // For the inventory, index 3, the bit is 8; assigning on the second frame would lose it.
    stowedBar_ |= 1u << i;
    HidePanel(i);
  }
}

void PZ2GameUI::UnstowBottomBar() {
  if (!stowedBar_) return;
  for (int32_t i = kFirstBarPanel; i <= kLastBarPanel; ++i)
    if (stowedBar_ & (1u << i)) ShowPanel(i);
  stowedBar_ = 0;
}

// Looks at panel 1 alone, not at the inventory or the minigame plates. Clicks on menu and hint,
// the journal's refresh and the goal text wait while this is true.
bool PZ2GameUI::BottomBarSliding() const { return panels_[1].state == kSlidingIn || panels_[1].state == kSlidingOut; }

// ------------------------------------------------------------------- frame

void PZ2GameUI::Tick(float dt) {
  // Panel targets are decided first and SlidePanels runs after them, so a panel told to move
  // starts in the same frame. The parts further down get t, which stands still under a registered
  // popup, while the slides and the objective banner get the real dt.
  const bool barsUp = hom::HOMCutsceneBars::Instance().IsActive();
  const bool popupsExist = HOMPopupManager::Exists();
  const bool hudHidden = popupsExist && !HOMPopupManager::Instance().AllShowHUD();
  // The HUD's own clocks stand still while a game popup (the pause) shows;
  // the panels still slide.
  const float t = popupsExist && HOMPopupManager::Instance().GetShownRegistered() > 0 ? 0.0f : dt;
  if (hudHidden) {
    for (int32_t i : {0, 1, 2, 15}) HidePanel(i);
    StowBottomBar();
  } else {
    ShowPanel(0);
    ShowPanel(1);
    if (BonusContent()) ShowPanel(2);
    UnstowBottomBar();
  }
  SlidePanels(dt);
  TickMessage(t);
  TickTooltips(t);
  // Runs before the journal button's tick, so news found now can light the button in this frame if
  // nothing holds it back.
  RunJournalCheck(true);
  TickJournalButton(barsUp);
  // The request stays pending until the cutscene bars are gone and the bottom bar rests; otherwise
  // the effect would start on a button that is out of sight or moving.
  if (locketFxPending_ && !barsUp && !BottomBarSliding()) {
    RefreshLocketFX();
    locketFxPending_ = false;
  }
  TickGoals(barsUp, hudHidden, t);
  TickCollectibles(barsUp, hudHidden, t);
  TickInstructions(barsUp, hudHidden, t);
  TickHint(t);
  if (bonusChapter_) TickPowers();
  TickLocketTutorial(t);
  TickObjective(dt);
}

// ----------------------------------------------------------------- buttons

void PZ2GameUI::OnMenuButton() {
  if (BottomBarSliding()) return;
  hom::HOMPopupContainer::Instance().ShowPopup(kPausePopup, "");
}

void PZ2GameUI::OnGuideButton() {
  if (!BonusContent()) return;
  if (hom::HOMStrategyGuide* guide = hom::HOMStrategyGuide::Instance()) guide->Open(std::string(), std::string());
}

bool PZ2GameUI::GetHintButtonPos(math::Vec2& out, bool centre) const { return ButtonPos(hintButton_, out, centre); }
bool PZ2GameUI::GetJournalButtonPos(math::Vec2& out, bool centre) const {
  return ButtonPos(journalButton_, out, centre);
}
bool PZ2GameUI::GetMapButtonPos(math::Vec2& out, bool centre) const { return ButtonPos(mapButton_, out, centre); }
bool PZ2GameUI::GetLocketButtonPos(math::Vec2& out, bool centre) const {
  return ButtonPos(locketButton_, out, centre);
}

// ------------------------------------------------- journal, map and locket

void PZ2GameUI::SetupButtonImages() {
  // These names must be set before RefreshJournalIcon and RefreshMapHighlight use them, which is
  // why OnEnter calls this near its top.
  journalOn_ = "ui_journal_on";
  journalOff_ = "ui_journal_off";
  journalSwipe_ = "swipe";
  journalFlip_ = "journal_page_flip";
  mapOn_ = "btn_map_on";
  mapOff_ = "btn_map_off";
  SetImages(journalImage_, journalOff_);
}

void PZ2GameUI::UpdateJournalButton(bool noAnimation, const hom::InventoryEntry* entry) {
  const bool enabled = PZ2GetProfileValue(kValueJournalEnabled) > 0;
  if (!journalButton_) return;
  // The old visibility is read before it is overwritten. If nothing changed there is no animation,
  // so calling this again for a journal already held does not make the button grow a second time.
  const bool was = journalButton_->IsVisible();
  journalButton_->SetVisible(enabled);
  if (noAnimation || was == enabled) return;
  // The button comes out of the item that brought it, once its flight is over.
  // The book's picture is the one that grows out of the item.
  if (enabled && entry && entry->item)
    journalButton_->AddMover(new PZ2UIFromItemMover(journalButton_, entry->item, journalImage_));
  else Zoom(journalButton_, enabled);
}

// The button's visibility comes from kValueJournalEnabled and not from the item, so the caller
// must have changed that value beforehand. With a null item the button zooms out and no refresh is
// asked for.
void PZ2GameUI::SetJournalItem(const hom::ItemInfo* item, const hom::InventoryEntry* entry) {
  journalItem_ = item;
  UpdateJournalButton(false, item ? entry : nullptr);
  // A logbook just picked up shows its news with the opening clip.
  if (item) RequestJournalRefresh(true);
}

bool PZ2GameUI::HintUsableItem() { return HintInventoryEntry(false); }

bool PZ2GameUI::HintDueItem() { return HintInventoryEntry(true); }

// Points at an inventory item that is of use in the current room and returns true once the hint
// has been placed. With dueOnly, just the items whose shake keywords are fulfilled remain. Entries
// are picked at random, so repeated hints can name different items.
bool PZ2GameUI::HintInventoryEntry(bool dueOnly) {
  auto* inventory = dynamic_cast<PZ2Inventory*>(hom::HOMInventory::Instance());
  HOMGameState* state = HOMGameState::Current();
  hom::HOMRoom* room = state ? state->GetRoom() : nullptr;
  if (!inventory || !room) return false;
  std::vector<hom::InventoryEntry*> usable;
  inventory->CollectHintEntries(room->GetName(), usable);
  if (dueOnly) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    PZ2InteractiveItemData* rows = PZ2InteractiveItemData::Instance();
    // An entry stays only if its data row exists, names a shake keyword and that keyword tests
    // true for this room. With the table or the store missing nothing passes, and the method
    // reports false rather than hinting at an item that is not due.
    std::erase_if(usable, [&](const hom::InventoryEntry* entry) {
      const PZ2InteractiveItemInfo* row = rows && entry->item ? rows->Find(entry->item->name) : nullptr;
      return !row || row->shakeKeyword.empty() || !store || !store->TestKeywords(row->shakeKeyword, false, room);
    });
  }
  if (usable.empty()) return false;
  // The empty check above has to stay in front of this line, since the remainder by a size of zero
  // is undefined.
  hom::InventoryEntry* entry = usable[num::Random::Global().Next() % usable.size()];
  math::Vec2 at, size;
  if (!inventory->GetSlotRectForEntry(at, entry, false, &size)) return false;
  inventory->RevealItem(entry->GetName());
  room->HintAt(at, size, 0);
  return true;
}

void PZ2GameUI::RunJournalCheck(bool refresh) {
  // Marking the news dirty makes Update look again after a keyword change. Update runs whether or
  // not a refresh is wanted, so the call from OnEnter still takes the news in, just without the
  // clip.
  PZ2JournalNews& news = PZ2JournalNews::Instance();
  if (journalCheck_) news.SetDirty();
  journalCheck_ = false;
  // Fresh news lights the button, playing its opening clip.
  if (news.Update() && refresh) RequestJournalRefresh(true);
}

// Only notes the wish; TickJournalButton carries it out when the button is free. Permission for
// the opening clip is kept once given, so a later call with false does not take it back.
void PZ2GameUI::RequestJournalRefresh(bool mayPlayOpening) {
  journalRefresh_ = true;
  if (mayPlayOpening) journalMayOpen_ = true;
}

void PZ2GameUI::RefreshJournalIcon(bool immediate) {
  hom::HOMJournal* journal = hom::HOMJournal::Instance();
  if (PZ2GetProfileValue(kValueJournalEnabled) <= 0 || !journalButton_ || !journalImage_ || !journal) return;
  journalButton_->SetActive(true);
  // Three sources light the journal: new entries, characters not yet seen and goals not yet seen.
  // With none of them the picture goes back to its unlit form and the opening clip stops.
  const bool fresh = journal->HasNew(false) || PZ2GetProfileValue(kValueUnseenCharacter) > 0 ||
                     PZ2GetProfileValue(kValueUnseenGoal) > 0;
  if (!fresh) {
    journalImage_->SetVisible(true);
    SetImages(journalImage_, journalOff_);
    StopClip(journalOpen_);
    return;
  }
  journalImage_->SetVisible(true);
  SetImages(journalImage_, journalOn_);
  // Becomes true only when the effect exists but is not showing yet, an opening clip exists, and
  // neither an immediate refresh nor missing permission forbids it. In the other cases the picture
  // shows at once, with or without the looping effect.
  bool opening = false;
  if (journalFx_) {
    if (immediate || !journalMayOpen_) StopClip(journalFx_);
    // A refresh while the effect shows already plays it again.
    else if (journalFx_->IsVisible() || !journalOpen_) PlayClip(journalFx_);
    else opening = true;
  }
  if (!journalOpen_) return;
  if (!opening) {
    StopClip(journalOpen_);
    return;
  }
  // The clip takes the picture's place while it runs. journalOpening_ tells TickJournalButton to
  // wait for its end, then show the picture again and start the effect.
  PlayClip(journalOpen_);
  journalOpening_ = true;
  journalImage_->SetVisible(false);
}

void PZ2GameUI::TickJournalButton(bool barsUp) {
  // A running opening goes first, and the method returns even in the frame it ends. A refresh
  // asked for in the meantime therefore waits for the next frame instead of cutting the clip
  // short.
  if (journalOpening_) {
    if (journalOpen_ && !journalOpen_->IsFinished()) return;
    StopClip(journalOpen_);
    PlayClip(journalFx_);
    if (journalImage_) journalImage_->SetVisible(true);
    journalOpening_ = false;
    return;
  }
  if (!journalRefresh_ || barsUp || BottomBarSliding() || !journalButton_ || journalButton_->HasMovers()) return;
  RefreshJournalIcon(false);
  // Both flags are cleared only after the refresh was made. While the bars are up, the bar slides
  // or the button still has movers, the request is kept.
  journalRefresh_ = journalMayOpen_ = false;
}

void PZ2GameUI::UpdateMapButton(bool noAnimation) {
  const bool enabled = PZ2GetProfileValue(kValueMapEnabled) > 0;
  if (!mapButton_) return;
  mapButton_->SetVisible(enabled);
  mapButton_->SetActive(enabled);
  if (!noAnimation) Zoom(mapButton_, enabled);
}

// Lights the map button if an area of the first map in the table is new to the player; one such
// area is enough, so the search stops there. Missing map data counts as nothing new.
void PZ2GameUI::RefreshMapHighlight() {
  if (!mapButton_) return;
  bool fresh = false;
  hom::HOMMapData* maps = hom::HOMMapData::Instance();
  hom::HOMMapAreaData* areas = hom::HOMMapAreaData::Instance();
  if (maps && areas && !maps->GetMaps().empty()) {
    std::vector<hom::MapAreaInfo*> list;
    areas->GetAreasForMap(maps->GetMaps().front()->name, list);
    for (const hom::MapAreaInfo* area : list)
      if (area && PZ2IsMapAreaNew(area->name)) {
        fresh = true;
        break;
      }
  }
  SetImages(mapButton_, fresh ? mapOn_ : mapOff_);
  if (!mapFx_) return;
  if (fresh) PlayClip(mapFx_);
  else StopClip(mapFx_);
}

void PZ2GameUI::UpdateLocketButton(bool noAnimation) {
  const bool enabled = PZ2GetProfileValue(kValueLocketEnabled) > 0;
  if (!locketButton_) return;
  locketButton_->SetVisible(enabled);
  if (noAnimation) return;
  Zoom(locketButton_, enabled);
  // A locket gained while the tutorial stands at stage 1 queues its lesson instead of starting it.
  // The profile value goes to 1 for waiting and to 2 once the lesson starts or the player opens
  // the locket unaided. The room is kept so that the lesson waits for another one.
  if (enabled && PZ2GetProfileValue(kValueTutorialStarted) > 0 && PZ2GetProfileValue(kValueTutorialStage) == 1) {
    locketPending_ = true;
    locketRetry_.Restart();
    PZ2SetProfileValue(kValueLocketTutorial, 1);
    HOMGameState* state = CurrentGameState();
    locketRoom_ = state && state->GetRoom() ? state->GetRoom()->GetName() : std::string();
  }
}

void PZ2GameUI::RefreshLocketFX() {
  if (!locketFx_) return;
  if (PZ2GetProfileValue(kValueLocketEffects) > 0) PlayClip(locketFx_);
  else StopClip(locketFx_);
}

// Checks whether this is a quiet moment for the locket lesson: the button at rest, no item in
// flight, no overlay or popup visible, and a room with no running actions. Passing false for start
// asks the question without changing anything; true also starts the tutorial.
bool PZ2GameUI::TryStartLocketTutorial(bool start) {
  if (!locketPending_) return false;
  if (!locketButton_ || !locketButton_->IsVisible() || locketButton_->HasMovers()) return false;
  if (hom::HOMItemTransitionManager::Instance().IsBusy()) return false;
  if (HOMPopupManager::Exists()) {
    HOMPopupManager& popups = HOMPopupManager::Instance();
    if (!popups.GetOverlays().empty() || gameflow::UIPopupManager::Instance().CountVisible(false, nullptr) > 0)
      return false;
  }
  HOMGameState* state = CurrentGameState();
  if (!state || !state->GetRoom()) return false;
  // Never in the room where the locket came.
  if (util::EqualsNoCase(state->GetRoom()->GetName(), locketRoom_)) return false;
  if (state->IsBusy() || !state->GetRoom()->GetRunningActions().empty()) return false;
  if (!start) return true;
  // The pending mark and the profile values change before the tutorial starts, so the next tick
  // cannot start it a second time.
  locketPending_ = false;
  PZ2SetProfileValue(kValueLocketTutorial, 2);
  PZ2SetProfileValue(kValueTutorialStage, 2);
  state->StartTutorial("tutorial_locket");
  return true;
}

// The checks run once per period of locketRetry_, not in each frame. The counter is restarted
// before the attempt, so a refused attempt simply waits another period. Under a popup t is 0 and
// the wait stands still.
void PZ2GameUI::TickLocketTutorial(float t) {
  if (!locketPending_) return;
  locketRetry_.Tick(t);
  if (!locketRetry_.IsExpired()) return;
  locketRetry_.Restart();
  TryStartLocketTutorial(true);
}

void PZ2GameUI::OnJournalButton() {
  if (PZ2GetProfileValue(kValueJournalEnabled) <= 0) return;
  if (hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance()) journal->Show(std::string(), -1);
}

// Works as a toggle. An open locket minigame is asked to leave, if it allows that, and otherwise a
// new one opens in an overlay. Using the button by hand also settles the queued tutorial, as the
// player has found the locket already.
void PZ2GameUI::OnLocketButton() {
  HOMGameState* state = CurrentGameState();
  if (PZ2GetProfileValue(kValueLocketEnabled) <= 0 || !state) return;
  locketPending_ = false;
  PZ2SetProfileValue(kValueLocketTutorial, 2);
  if (hom::HOMMinigameBase* open = hom::MinigameRegistry::Instance().FindByName(kLocketGame)) {
    if (open->CanLeave(false)) open->RequestLeave();
    return;
  }
  hom::HOMRoom* room = state->GetRoom();
  if (!room) return;
  auto* overlay = new hom::HOMMinigameOverlay(room, false);
  // Until AddOverlay receives it, the overlay belongs to this method, so a minigame that fails to
  // open means deleting it here.
  if (!overlay->OpenMinigame(kLocketGame, false)) {
    delete overlay;
    return;
  }
  HOMPopupManager::Instance().AddOverlay(overlay, true, std::string(), std::string(), std::string());
}

// ------------------------------------ goals, objective, collectibles, more

void PZ2GameUI::OnGoalsButton() {
  // A second click closes the panel, even one that is still sliding in. Opening is refused while a
  // popup does not allow the HUD; TickGoals would send the panel away again in that case.
  if (panels_[12].state != kHidden) {
    HidePanel(12);
  } else if (!HOMPopupManager::Exists() || HOMPopupManager::Instance().AllAllowHUD()) {
    goalsShow_.Restart();
    ShowPanel(12);
  }
}

void PZ2GameUI::OnCurrentGoal() {
  if (panels_[12].state == kShown && CurrentGameState()) HidePanel(12);
}

// The handler serves both the start and the end of a goal and leaves the widgets alone. TickGoals
// renews the text when the bottom bar has come to rest.
void PZ2GameUI::OnGoalsChanged(void* hud, hom::GoalInfo*) {
  auto* self = static_cast<PZ2GameUI*>(hud);
  if (self->goalsAvailable_) self->goalsChanged_ = true;
}

// Shows the first active goal by its text key: a goal named "find_key" uses "find_key_shortdesc".
// Without an active goal a general text takes its place.
void PZ2GameUI::RefreshCurrentGoal() {
  if (!currentGoal_) return;
  hom::HOMGoalManager* goals = hom::HOMGoalManager::Instance();
  if (goals && !goals->GetActiveGoals().empty() && goals->GetActiveGoals().front())
    currentGoal_->SetText(goals->GetActiveGoals().front()->name + "_shortdesc");
  else currentGoal_->SetText("NO_GOALS_TXT");
}

// One case is handled per frame, in this order: hide, take in a change, count down. A changed goal
// thus restarts the time on show before the countdown could close the panel.
void PZ2GameUI::TickGoals(bool barsUp, bool hudHidden, float t) {
  if (!goalsAvailable_) return;
  const bool hide = barsUp || hudHidden || (HOMPopupManager::Exists() && !HOMPopupManager::Instance().AllAllowHUD());
  if (panels_[12].widget) panels_[12].widget->SetVisible(!hide);
  if (goalsButton_) goalsButton_->SetVisible(!hide);
  if (hide) {
    if (panels_[12].state == kSlidingIn || panels_[12].state == kShown) HidePanel(12);
  } else if (goalsChanged_) {
    // A change while the bottom bar slides waits for a later frame.
    if (BottomBarSliding()) return;
    RefreshCurrentGoal();
    goalsShow_.Restart();
    goalsChanged_ = false;
  } else if (panels_[12].state != kHidden) {
    goalsShow_.Tick(t);
    if (goalsShow_.IsExpired()) HidePanel(12);
  }
}

// Prepares the banner for a new goal; TickObjective shows it. Nothing happens from difficulty 2
// on, for an empty name, or for the goal told last. The store is updated right away, so a goal
// counts as told from here, before the banner has appeared.
void PZ2GameUI::ShowObjective(const std::string& goal) {
  if (!objective_ || goal.empty() || PZ2GetProfileValue(kValueDifficulty) >= 2) return;
  if (util::EqualsNoCase(goal, objectiveGoal_)) return;
  // The banner tells a new goal once: a game resumed after a restart finds
  // its goal told already (the player's store keeps which one was).
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    std::string told;
    store->GetStringData().GetString(kObjectiveSet, kObjectiveEntry, told, nullptr, nullptr, 2);
    if (util::EqualsNoCase(told, goal)) {
      objectiveGoal_ = goal;
      return;
    }
    store->GetStringData().SetString(kObjectiveSet, kObjectiveEntry, goal);
  }
  objectiveDelay_.Restart();
  objectiveShow_.Restart();
  objectiveGoal_ = goal;
  objectiveSound_ = true;
  char parameters[96];
  const struct {
    const char* name;
    std::string text;
    float delay;
  } lines[] = {{"panel_objective_header", "PANEL_OBJ_HEADER", gObjectiveHeaderDelay},
               {"panel_objective_text", goal + "_shortdesc", gObjectiveDescDelay}};
  for (const auto& line : lines) {
    ui::UIWidget* widget = objective_->FindChild(line.name);
    if (!widget) continue;
    widget->SetText(line.text);
    ui::UIText& block = widget->GetTextBlock();
    block.StopAnimations();
    std::snprintf(parameters, sizeof parameters, "time[%.4f],startdelay[%.4f]", gObjectiveFontTime, line.delay);
    block.StartAnimation("flip_h", parameters);
    // The animation is started but held, because the banner may wait long for the screen to be
    // clear. TickObjective lets it go when the banner becomes visible. With the default times the
    // header's parameters read "time[0.1250],startdelay[0.5000]".
    block.animationsPaused = true;
  }
}

void PZ2GameUI::TickObjective(float dt) {
  if (!objective_) return;
  ui::UIWidget* header = objective_->FindChild("panel_objective_header");
  ui::UIWidget* text = objective_->FindChild("panel_objective_text");
  if (!header || !text) return;
  if (!objectiveDelay_.IsExpired()) {
    // It waits while anything covers the game screen.
    const bool covered = (HOMPopupManager::Exists() && HOMPopupManager::Instance().FindOverlay(std::string(), -1)) ||
                         (ui::UIManagerAlive && ui::UIManager::Instance().GetTopPanel(true) != panel_);
    if (covered) {
      // Each covered frame starts the wait anew, so the banner needs the full delay with a clear
      // screen and does not pop up the moment a popup closes. Once the banner is showing, this
      // check no longer applies.
      objectiveDelay_.Restart();
      return;
    }
    objectiveDelay_.Tick(dt);
  }
  if (!objectiveDelay_.IsExpired() || objectiveShow_.IsExpired()) {
    objective_->SetVisible(false);
    return;
  }
  objective_->SetVisible(true);
  header->GetTextBlock().animationsPaused = false;
  text->GetTextBlock().animationsPaused = false;
  objectiveShow_.Tick(dt);
  const float p = std::clamp(objectiveShow_.GetProgress(), 0.0f, 1.0f);
  // Fades in over the first tenth of the showing and out over the last. At progress 0.05 the value
  // is 0.05 * 10 = 0.5, from 0.1 to 0.9 it is capped at 1, and at 0.95 it is 0.5 again. With 5
  // seconds on show each fade takes half a second.
  const float a = std::clamp((0.5f - std::fabs(p - 0.5f)) * 10.0f, 0.0f, 1.0f);
  const auto alpha = static_cast<uint32_t>(a * 255.0f);
  // Replaces the top byte alone, so the red, green and blue set for the widget survive the fade.
  const auto withAlpha = [alpha](uint32_t argb) { return (argb & 0x00FFFFFFu) | (alpha << 24); };
  objective_->SetColorPacked(withAlpha(objective_->GetColor()));
  header->SetTextColorPacked(withAlpha(header->GetTextBlock().colour));
  text->SetTextColorPacked(withAlpha(text->GetTextBlock().colour));
  // Played once per objective, a quarter of a second into the showing, so it comes with the
  // visible banner and not with the silent wait before it.
  if (objectiveSound_ && objectiveShow_.GetElapsed() > 0.25f) {
    hom::HOMAudioManager::Instance().PlaySound("objective_updated", 1.0f);
    objectiveSound_ = false;
  }
}

// Fills in picture and count, for example "3/10", and slides the panel in. The time on show
// restarts at each call, so collecting another piece while the panel is up keeps it there longer.
void PZ2GameUI::ShowCollectible(const std::string& name, int32_t count, int32_t total) {
  ui::UIWidget* panel = panels_[14].widget;
  if (!panel) return;
  if (ui::UIWidget* image = panel->FindChild("collectibles_image"))
    image->SetStateImage(ui::UIWidget::kStateNormal, "icon_" + name + "_lg");
  if (ui::UIWidget* counter = panel->FindChild("collectibles_counter"))
    counter->SetText(std::to_string(count) + "/" + std::to_string(total));
  ShowPanel(14);
  collectiblesShow_.Restart();
}

void PZ2GameUI::OnCollectiblesPanel() {
  if (panels_[14].state != kHidden) HidePanel(14);
}

void PZ2GameUI::TickCollectibles(bool barsUp, bool hudHidden, float t) {
  if (panels_[14].state == kHidden) return;
  collectiblesShow_.Tick(t);
  if (barsUp || hudHidden || collectiblesShow_.IsExpired()) HidePanel(14);
}

void PZ2GameUI::ShowInstructionsButton(bool show) {
  const bool shown = show && PZ2GetProfileValue(kValueDifficulty) < 2;
  if (instructionsButton_) {
    instructionsButton_->SetVisible(shown);
    if (shown) instructionsButton_->Tick(0.0f);
  }
  // Losing the button also closes the help panel. The room's flag is cleared along with it, as it
  // must not outlast the panel; the other places that close panel 15 on the player's side or by
  // timeout do the same.
  if (!shown && panels_[15].state != kHidden) {
    SetInstructionsRoomFlag(false);
    HidePanel(15);
  }
}

void PZ2GameUI::SetInstructionsRoomFlag(bool on) {
  hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
  // The minigame's room is on top of the state's own room; by the time the
  // panel closes another room may be on top, so the flag is cleared where
  // it was set, if that room is still loaded.
  if (!instructionsRoom_.empty())
    if (auto* room = dynamic_cast<PZ2Room*>(cache.FindRoomByName(instructionsRoom_))) room->instructionsOverlay = false;
  // The old room has been released by now, so at most one room is remembered at a time. The name
  // is kept instead of a pointer, because the room may be unloaded before the panel closes. A room
  // of another type gets no flag and leaves the name empty.
  instructionsRoom_.clear();
  if (!on) return;
  HOMGameState* state = CurrentGameState();
  hom::HOMRoom* top = state ? cache.GetTopRoom(state) : nullptr;
  if (auto* room = dynamic_cast<PZ2Room*>(top ? top : state ? state->GetRoom() : nullptr)) {
    room->instructionsOverlay = true;
    instructionsRoom_ = room->GetName();
  }
}

// Finds the screen area a minigame occupies, as the box around its visible items. Items at (0.3,
// 0.2) sized 0.1 by 0.1 and at (0.5, 0.4) sized 0.2 by 0.3 give the box from (0.3, 0.2), 0.4 wide
// and 0.5 high.
PZ2GameUI::Box PZ2GameUI::BoardOf(hom::HOMMinigameBase* minigame) {
  // The corners start swapped so that the first item sets both. If no item counts they stay
  // swapped, and the test at the end turns that into an empty box.
  math::Vec2 lo{1.0f, 1.0f}, hi{0.0f, 0.0f};
  hom::HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (room)
    for (hom::HOMItem* item : room->GetItems().items) {
      if (!item || !item->IsVisible() || !item->CountsForRoomBounds()) continue;
      const math::Vec2 at = item->GetWorldPosition(true);
      const math::Vec2 size = item->Size;
      // Items without a size say nothing about the board, and one covering nearly the whole
      // screen, at least 0.95 by 0.9, would leave no side free for the instructions.
      if (size.x <= 0.0f || size.y <= 0.0f || (size.x >= 0.95f && size.y >= 0.9f)) continue;
      lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
      hi = {std::max(hi.x, at.x + size.x), std::max(hi.y, at.y + size.y)};
    }
  if (hi.x <= lo.x || hi.y <= lo.y) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void PZ2GameUI::PlaceInstructions(hom::HOMMinigameBase* minigame) {
  PANEL_DATA& data = panels_[15];
  if (!data.widget) return;
  // The layout's own geometry is saved once, before data.shown, data.hidden and the widget's size
  // are overwritten below. Measured again on a later call, the plate would start from its last
  // squeezed size and shrink from game to game.
  if (!instructionsHome_.valid) {
    instructionsHome_ = {data.shown, data.hidden, data.widget->GetSize(),
                         instructionsText_ ? instructionsText_->GetSize() : math::Vec2{0.0f, 0.0f}, true};
  }
  const InstructionsHome& home = instructionsHome_;
  const Box board = BoardOf(minigame);
  math::Vec2 at = home.shown, size = home.size, hidden = home.hidden;
  if (board.w > 0.0f) {
    // Beside the board, on the side with the most room, never over it: the
    // left column of buttons and the bottom bar stay clear too.
    constexpr float kLeft = 0.05f, kRight = 0.995f, kTop = 0.01f, kBottom = 0.865f, kGap = 0.01f;
    struct Side {
      math::Vec2 lo, hi, hidden;
    };
    const float boardEnd = board.x + board.w, boardFoot = board.y + board.h;
    const Side sides[] = {
        {{boardEnd + kGap, kTop}, {kRight, kBottom}, {1.0f, 0.0f}},
        {{kLeft, kTop}, {board.x - kGap, kBottom}, {-1.0f, 0.0f}},
        {{kLeft, kTop}, {kRight, board.y - kGap}, {0.0f, -1.0f}},
        {{kLeft, boardFoot + kGap}, {kRight, kBottom}, {0.0f, 1.0f}},
    };
    // Example: a plate of 0.3 by 0.6 and a board from (0.3, 0.1), 0.4 by 0.7. The right side is
    // 0.285 wide and fits 0.95, the left is 0.24 wide and fits 0.8, top and bottom are far lower,
    // so the right wins. Ties go to the side listed first. With no room on any side the home place
    // stays.
    float best = -1.0f;
    for (const Side& side : sides) {
      const math::Vec2 room{side.hi.x - side.lo.x, side.hi.y - side.lo.y};
      if (room.x <= 0.0f || room.y <= 0.0f) continue;
      // How much of the plate's own size the side can hold.
      const float fits = std::min(room.x / home.size.x, 1.0f) * std::min(room.y / home.size.y, 1.0f);
      if (fits <= best) continue;
      best = fits;
      // In the same example the plate becomes 0.285 wide. Its area of 0.18 asks for a height of
      // about 0.63, which the side's 0.855 allows, so the loss in width is made up in height.
      size = {std::min(room.x, home.size.x), std::min(room.y, home.size.y)};
      // A narrower plate grows taller (and a lower one wider), as far as
      // the side allows, so that the words keep their room.
      const float area = home.size.x * home.size.y;
      if (size.x < home.size.x) size.y = std::min(room.y, area / size.x);
      else if (size.y < home.size.y) size.x = std::min(room.x, area / size.y);
      // Centred on the board's middle along the side, within the side.
      const float cx = std::clamp(board.x + board.w * 0.5f - size.x * 0.5f, side.lo.x, side.hi.x - size.x);
      const float cy = std::clamp(board.y + board.h * 0.5f - size.y * 0.5f, side.lo.y, side.hi.y - size.y);
      // Along the axis it slides on, the plate is centred in the free strip; along the other it
      // lines up with the board's middle. In the example it stands at about (0.71, 0.13) and hides
      // at x 1.0 on the same height, so it slides straight in.
      at = {side.hidden.x == 0.0f ? cx : side.lo.x + (room.x - size.x) * 0.5f,
            side.hidden.y == 0.0f ? cy : side.lo.y + (room.y - size.y) * 0.5f};
      // It slides in from the screen's edge on its side.
      hidden = {side.hidden.x > 0.0f ? 1.0f : side.hidden.x < 0.0f ? -size.x : at.x,
                side.hidden.y > 0.0f ? 1.0f : side.hidden.y < 0.0f ? -size.y : at.y};
    }
  }
  data.shown = at;
  data.hidden = hidden;
  data.widget->SetSize(size);
  if (instructionsText_ && home.size.x > 0.0f && home.size.y > 0.0f) {
    // The text keeps the margins it had in the layout: a plate of 0.3 with text of 0.28 leaves
    // 0.02, so a plate of 0.285 gets text 0.265 wide. The floor at 0 covers a plate smaller than
    // its margins.
    const math::Vec2 margin = home.size - home.textSize;
    instructionsText_->SetSize({std::max(size.x - margin.x, 0.0f), std::max(size.y - margin.y, 0.0f)});
  }
  if (data.state == kHidden) data.widget->SetPos(hidden);
}

void PZ2GameUI::OnInstructions(ui::UIWidget* widget) {
  if (!widget) return;
  // A click on the text closes the panel in whatever state it is, while the button closes it when
  // it is up and opens it when it is hidden.
  if (widget == instructionsText_ || (widget == instructionsButton_ && panels_[15].state != kHidden)) {
    SetInstructionsRoomFlag(false);
    HidePanel(15);
    return;
  }
  if (widget != instructionsButton_) return;
  hom::HOMMinigameBase* minigame = hom::MinigameRegistry::Instance().GetTop();
  if (!minigame || !minigame->info || !minigame->CanForceWin()) return;
  if (instructionsText_) {
    // An empty default shows that the minigame has no help text under its own key, in which case
    // the general text is used.
    const std::u16string help = lang::StrMan::Instance().GetText(minigame->GetName() + "_help", u"");
    if (!help.empty()) instructionsText_->SetTextW(help);
    else instructionsText_->SetText("no_specific_help_txt");
  }
  // Must come before ShowPanel: a hidden panel is moved to its new hidden place here, and the
  // slide then runs between the positions just computed.
  PlaceInstructions(minigame);
  SetInstructionsRoomFlag(true);
  ShowPanel(15);
  instructionsShow_.Restart();
  // The release that pressed the button reaches the listener while the
  // panel still slides in, so only a later click closes it.
  SetEnabled(true);
}

void PZ2GameUI::OnMouseUp(const input::ButtonState& button, const input::PointerState&) {
  const int32_t state = panels_[15].state;
  if (state == kSlidingIn || state == kShown) {
    // Only button 0 on a fully shown panel closes it; other releases leave the listener awake for
    // the next one. If the panel was closed another way in the meantime, the release does nothing
    // but put the listener to sleep.
    if (button.button != 0 || state == kSlidingIn) return;
    SetInstructionsRoomFlag(false);
    HidePanel(15);
  }
  SetEnabled(false);
}

void PZ2GameUI::TickInstructions(bool barsUp, bool hudHidden, float t) {
  if (panels_[15].state == kHidden) return;
  instructionsShow_.Tick(t);
  if (barsUp || hudHidden || instructionsShow_.IsExpired()) {
    SetInstructionsRoomFlag(false);
    HidePanel(15);
  }
}

void PZ2GameUI::ShowToolFans(int32_t a, int32_t b) {
  (void)a;
  (void)b;
  if (!panel_) return;
  for (int32_t i = 1; i <= 5; ++i)
    if (ui::UIWidget* fan = panel_->FindChild("fan" + std::to_string(i))) fan->SetVisible(true);
}

void PZ2GameUI::TickPowers() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  for (int32_t i = 0; i < 3; ++i) {
    const bool learned = store && store->TestKeywords(kPowerKeywords[i], false, nullptr);
    SetImages(dragons_[i], kPowerImages[i][learned ? 0 : 1]);
  }
}

// -------------------------------------------------------------------- hint

void PZ2GameUI::UpdateHintButton(bool animate) {
  (void)animate;
  const int32_t bit = PZ2IsInBonusChapter() ? kHintClockworkBonus : kHintClockworkMain;
  // With a stored value of 2 outside the bonus chapter, 2 & 1 is 0 and the plain button is used;
  // inside it, 2 & 2 gives the clockwork. This is settled before the early return, so clockwork_
  // is right even where hints are not allowed.
  clockwork_ = (PZ2GetProfileValue(kValueHintDevice) & bit) != 0;
  if (!hintButton_ || !hintsAllowed_) return;
  if (hintNoClockwork_) {
    hintNoClockwork_->SetVisible(!clockwork_);
    hintNoClockwork_->SetActive(!clockwork_ && hint_->IsCharged());
  }
  if (hintVideo_) {
    SetHintClip(hint_->IsCharged() ? "hint_charged" : "hint_charging", true);
    hintVideo_->SetVisible(clockwork_);
    hintVideo_->SetActive(clockwork_);
  }
}

void PZ2GameUI::SetHintClip(const char* name, bool looping) {
  if (!hintVideo_) return;
  // The bonus chapter's clockwork has clips of its own.
  hintVideo_->SetVideo(std::string(name) + (PZ2IsInBonusChapter() ? "_ce" : ""));
  hintVideo_->SetLooping(looping);
  hintVideo_->Restart();
}

void PZ2GameUI::TickHint(float t) {
  // The state before the tick is compared with the state after it, so the flash and the change of
  // clip happen in the one frame in which the charge fills up and are not repeated while it stays
  // full.
  const bool wasCharged = hint_->IsCharged();
  hint_->Tick(t);
  if (wasCharged || !hint_->IsCharged()) return;
  if (hintFx_ && !hintFx_->IsVisible()) {
    hintFx_->SetVideo("hint_fx");
    PlayClip(hintFx_);
  }
  if (clockwork_) SetHintClip("hint_charged", true);
  else if (hintNoClockwork_) hintNoClockwork_->SetActive(true);
}

void PZ2GameUI::OnHintFXEnded() { StopClip(hintFx_); }

void PZ2GameUI::OnHintVideoEnded() {
  // Follows the single turn played by OnHintAnswer. If the hint has been charged again by the time
  // a clip ends, TickHint has already chosen the charged clip and it is left running.
  if (!hint_->IsCharged()) SetHintClip("hint_charging", true);
}

void PZ2GameUI::OnHintButton() {
  if (!hintsAllowed_ || BottomBarSliding() || !hint_->IsCharged()) return;
  auto* state = dynamic_cast<HOMGameState*>(gameflow::GameFlowManager::Instance().GetCurrentState());
  if (!state) return;
  // The old message has to go first: a global hint has priority 2 and would otherwise turn away
  // the answer with priority 0 that OnHintAnswer may show.
  ClearMessage();
  OnHintAnswer(state->RequestHint(0));
}

// Handles what the game state made of the request. A hint that was shown costs the charge and is
// counted for the chapter, the game and the minigame; that last count is what later denies the
// achievement in OnMinigameEnded. The other answers leave the charge full and just show text.
void PZ2GameUI::OnHintAnswer(int32_t answer) {
  if (answer == HOMGameState::kHintShown) {
    for (int32_t value : {kValueChapterHints, kValueGameHints, kValueMinigameHints}) PZ2AddProfileValue(value, 1);
    hint_->Use();
    // The clockwork turns once; at the clip's end it goes back to charging.
    if (clockwork_) SetHintClip("hint_activate", false);
    else if (hintNoClockwork_) hintNoClockwork_->SetActive(false);
    GameApp* app = GameApp::Instance();
    if (auto* achievements = app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr)
      if (!bonusChapter_) achievements->StartTimer("hint_timer", true);
    return;
  }
  // Pointed elsewhere, the charge stays.
  if (answer == HOMGameState::kHintElsewhere) {
    SayTheWayOn();
    return;
  }
  ShowMessage(std::string(kNoHintText), GlobalHintTime(), 0);
}

// Tells in words where to go next, taken from the state's global hint record and the room's text
// for it. It works at difficulty 0 and 1 only. False means nothing was said, because a record, its
// key or its words were missing.
bool PZ2GameUI::SayTheWayOn() {
  HOMGameState* state = HOMGameState::Current();
  hom::HOMRoom* room = state ? state->GetRoom() : nullptr;
  const int32_t difficulty = PZ2GetProfileValue(kValueDifficulty);
  if (!room || (difficulty != 0 && difficulty != 1)) return false;
  const hom::GlobalHintInfo* record = state->PickGlobalHint();
  if (!record || record->hint.empty()) return false;
  const std::string words = room->GetHintText(record->hint);
  if (words.empty()) return false;
  ShowGlobalHintMessage(words);
  return true;
}

// ---------------------------------------------------------------- messages

void PZ2GameUI::ShowMessage(const std::string& text, float duration, int32_t priority) {
  ShowMessage(util::ToWide(text), duration, priority);
}

void PZ2GameUI::ShowMessage(const std::u16string& text, float duration, int32_t priority) {
  // A message without a time (0 or less) stays until any other comes.
  const bool takes = message_.text.empty() || message_.duration <= 0.0f ||
                     message_.elapsed > 0.99f * message_.duration || priority >= message_.priority;
  if (!takes) return;
  message_.text = text;
  message_.priority = priority;
  message_.elapsed = -1.0f;
  message_.duration = -1.0f;
  if (!text.empty()) {
    // A text key shows its text; a text the table lacks shows as it is.
    if (messageText_) {
      messageText_->SetTextW(lang::StrMan::Instance().GetText(text, text));
      messageText_->SetVisible(true);
    }
    message_.duration = duration;
    message_.elapsed = 0.0f;
  } else if (messageText_) {
    // The text leaves at once; only the empty panel fades.
    messageText_->SetTextW(std::u16string());
    messageText_->SetVisible(false);
  }
}

// The panel's alpha is left as it is, so the text vanishes at once and TickMessage fades the empty
// panel.
void PZ2GameUI::ClearMessage() {
  message_.text.clear();
  message_.priority = -1;
  message_.duration = -1.0f;
  message_.elapsed = -1.0f;
  if (messageText_) {
    messageText_->SetTextW(std::u16string());
    messageText_->SetVisible(false);
  }
}

void PZ2GameUI::ShowGlobalHintMessage(const std::string& text) {
  ShowMessage(text, GlobalHintTime(), 2);
  PlayMessageHintFX();
}

void PZ2GameUI::PlayMessageHintFX() {
  if (!messageText_) return;
  hom::HOMEffectFactory::Instance().CreateByName(kMessageHintFX, messageText_->GetPosition(), messageText_->GetSize(),
                                                 true, 1, nullptr, nullptr);
}

void PZ2GameUI::TickMessage(float t) {
  if (!message_.text.empty()) {
    if (message_.duration > 0.0f) {
      message_.elapsed += t;
      // The same 0.99 share as in ShowMessage. It has to match, or this clearing call with
      // priority -1 would be refused and the message would stay.
      if (message_.elapsed > 0.99f * message_.duration) ShowMessage(std::u16string(), -1.0f, -1);
    }
    if (message_.alpha < 1.0f) message_.alpha = std::min(1.0f, message_.alpha + 3.0f * t);
  }
  // Tested anew instead of with an else, so a message that ran out just above starts fading in
  // this frame. Appearing takes a third of a second and fading half a second; while t is 0 both
  // stand still.
  if (message_.text.empty() && message_.alpha > 0.0f) message_.alpha = std::max(0.0f, message_.alpha - 2.0f * t);
  if (messagePanel_) messagePanel_->SetColor(1.0f, 1.0f, 1.0f, message_.alpha);
  KeepMessageClearOfTutorial();
}

void PZ2GameUI::KeepMessageClearOfTutorial() {
  if (!messagePanel_) return;
  const math::Vec2 parent = messagePanel_->GetPosition() - messagePanel_->GetRelativePos();
  if (!messageHomeSet_) {
    // The home place is noted before the first move. Taken later, it could be a place the line was
    // only pushed to, and the line would not find its way back.
    messageHome_ = messagePanel_->GetRelativePos();
    messageHomeSet_ = true;
  }
  // The tutorial's box may stand where the message line is (by the study
  // door, say): the line then reads just above the box, else below it, and
  // goes home once the box has gone.
  math::Vec2 at = messageHome_;
  const math::Vec2 size = messagePanel_->GetSize();
  auto* tip = HOMPopupManager::Exists() ? dynamic_cast<hom::HOMTutorialUI*>(HOMPopupManager::Instance().FindOverlay(
                                              std::string(), hom::HOMOverlay::kTypeTutorial))
                                        : nullptr;
  ui::UIWidget* box = tip && tip->GetPanel() && tip->GetPanel()->IsVisible() ? tip->messageBox : nullptr;
  if (box && box->IsVisibleInTree()) {
    const math::Vec2 boxAt = box->GetPosition(), boxEnd = boxAt + box->GetSize();
    // The overlap is tested with the home place, not with where the line stands now. Otherwise a
    // line moved clear would count as free, go home and be pushed away again in the next frame.
    const math::Vec2 lineAt = parent + at, lineEnd = lineAt + size;
    const bool apart = lineEnd.x <= boxAt.x || boxEnd.x <= lineAt.x || lineEnd.y <= boxAt.y || boxEnd.y <= lineAt.y;
    if (!apart) {
      constexpr float kGap = 0.005f;
      const float above = boxAt.y - kGap - size.y;
      at.y = (above >= 0.0f ? above : boxEnd.y + kGap) - parent.y;
    }
  }
  if (at.x != messagePanel_->GetRelativePos().x || at.y != messagePanel_->GetRelativePos().y) messagePanel_->SetPos(at);
}

// ---------------------------------------------------------------- tooltips

std::string PZ2GameUI::RechargeText(float seconds) {
  std::u16string text = lang::StrMan::Instance().GetText("HINT_RECHARGE_TXT", u"%s");
  // Adding 0.99 before the cut rounds up to whole seconds: 12.3 becomes 13 and 12.0 stays 12, so
  // the time left is not shown too short.
  const std::u16string time = util::ToWide(util::FormatMinSec(static_cast<int>(seconds + 0.99f)));
  // The text's one parameter takes the time.
  for (const std::u16string mark : {u"%PARAM1%", u"%s"}) {
    const size_t at = text.find(mark);
    if (at != std::u16string::npos) {
      text.replace(at, mark.size(), time);
      return util::ToUtf8(text);
    }
  }
  // A text with neither mark still tells the time, added after a space.
  return util::ToUtf8(text) + " " + util::ToUtf8(time);
}

void PZ2GameUI::SetTooltipText(const std::u16string& text) {
  if (!tipText_) return;
  // The text is set and fitted first, because panel and plate then copy its size. Callers place
  // the tooltip afterwards, since its position depends on that size.
  tipText_->SetTextW(text);
  // A long name shrinks into the box: the panel never grows past the bar.
  tipText_->FitTextScale(0.0f);
  if (tipPanel_) {
    tipPanel_->SetSize(tipText_->GetSize());
    tipText_->SetPos({0.0f, 0.0f});
  }
  if (tipPlate_) {
    tipPlate_->SetSize(tipText_->GetSize());
    tipPlate_->SetPos({0.0f, 0.0f});
  }
}

// tipShift_ is kept on purpose: the panel stays where it was while it fades, and the next tooltip
// needs the shift to work out the unshifted row.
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
  // The same entry shown again only renews its time. A tooltip lasts about a second after the last
  // such call, so it stays as long as it is being asked for.
  if (entry && entry == tipEntry_) {
    tooltip_.elapsed = 0.0f;
    return;
  }
  if (entry && entry->item) {
    tipEntry_ = entry;
    tipWidget_ = nullptr;
    // The description serves as the text key and the item's name stands in when there is none. If
    // the table lacks the key, the key itself is shown.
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
      // Taking tipShift_ off brings the panel back to its normal row, and the shift is then zero.
      // The slot's x is treated as the middle, so half the tooltip's width is subtracted.
      PlaceTooltipAt(tipPanel_, {slot.x - 0.5f * tipPanel_->GetSize().x, at.y - tipShift_});
      tipShift_ = 0.0f;
    }
    return;
  }
  // Clears nothing if the tooltip belongs to a button, because a call with no entry says only that
  // no inventory entry wants it. ShowWidgetTooltip makes the mirrored check.
  if (!tipWidget_) ClearTooltip();
}

void PZ2GameUI::ShowWidgetTooltip(ui::UIWidget* widget, const std::string& text) {
  // The hint button is left out of the shortcut because its text counts down; renewing just the
  // time would freeze the seconds shown.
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
      // The panel's height on screen is the normal row plus tipShift_, so this recovers the row
      // whatever the last tooltip did. Each path below must store the shift it used, or the row
      // would drift from one tooltip to the next.
      const float base = at.y - tipShift_;
      const math::Vec2 wat = widget->GetPosition(), wsize = widget->GetSize();
      // The shift centres the tip on its button: for a button at y 0.30, 0.08 high, and a tip 0.04
      // high, the top is 0.30 + 0.02 = 0.32.
      if (wat.x + wsize.x < kEdgeColumn) {
        // The buttons along the left edge stand in a column: a tooltip over
        // one would cover the next, so it stands beside its button.
        const float shift = wat.y + 0.5f * (wsize.y - size.y) - base;
        PlaceTooltipAt(tipPanel_, {wat.x + wsize.x + 0.005f, base + shift});
        tipShift_ = shift;
        return;
      }
      // Over a widget low on the screen the tooltip stands half its height
      // above the widget.
      const float shift = wat.y < base + size.y ? tipShift_ + (wat.y - at.y - 1.5f * size.y) : 0.0f;
      // For a low widget the sum comes to the widget's y less one and a half tooltip heights: y
      // 0.85 and height 0.04 give 0.79, so the tip ends at 0.83. A widget clear of the normal row
      // keeps the tooltip in that row.
      PlaceTooltipAt(tipPanel_, {wat.x + 0.5f * wsize.x - 0.5f * size.x, base + shift});
      tipShift_ = shift;
    }
    return;
  }
  if (!tipEntry_) ClearTooltip();
}

void PZ2GameUI::TickTooltips(float t) {
  // Buttons name themselves only while the HUD is the topmost panel; under another panel their
  // tooltip is dropped. With the pointer on none of them nothing is called, and the last tooltip
  // runs out by its own time.
  if (panel_ && ui::UIManagerAlive && ui::UIManager::Instance().GetTopPanel(true) == panel_) {
    const math::Vec2 p = input::Mouse::Instance().GetPosition(0);
    const auto over = [&p](const ui::UIWidget* w) { return w && w->IsVisible() && w->ContainsPoint(p); };
    // The first button under the pointer names itself; the hint button
    // tells the time left to its charge, and nothing once it is charged.
    if (over(journalButton_)) {
      ShowWidgetTooltip(journalButton_, "JOURNAL_TXT");
    } else if (hintsAllowed_ && over(hintButton_)) {
      if (hint_->GetSecondsToCharge() > 0.0f) ShowWidgetTooltip(hintButton_, RechargeText(hint_->GetSecondsToCharge()));
    } else if (over(guideButton_)) {
      ShowWidgetTooltip(guideButton_, "GUIDE_TXT");
    } else if (over(mapButton_)) {
      ShowWidgetTooltip(mapButton_, "MAP_TXT");
    } else if (over(locketButton_)) {
      ShowWidgetTooltip(locketButton_, "LOCKET_TXT");
    }
  } else {
    ShowWidgetTooltip(nullptr, std::string());
  }
  if (!tooltip_.text.empty()) {
    if (tooltip_.duration > 0.0f) {
      tooltip_.elapsed += t;
      if (tooltip_.elapsed > 0.99f * tooltip_.duration) {
        // Both calls are needed because each clears the tooltip only if the other kind does not
        // own it. For an inventory entry the first one clears; for a button the first does nothing
        // and the second clears.
        ShowEntryTooltip(nullptr);
        ShowWidgetTooltip(nullptr, std::string());
      }
    }
    if (tooltip_.alpha < 1.0f) tooltip_.alpha = std::min(1.0f, tooltip_.alpha + 3.0f * t);
  }
  if (tooltip_.text.empty() && tooltip_.alpha > 0.0f) tooltip_.alpha = std::max(0.0f, tooltip_.alpha - 2.0f * t);
  if (tipPanel_) tipPanel_->SetColor(1.0f, 1.0f, 1.0f, tooltip_.alpha);
  // The plate's own strength is scaled by the fade, so at half alpha it stands at 0.35 and leaves
  // together with the words.
  if (tipPlate_) tipPlate_->SetColor(kTipPlate[0], kTipPlate[1], kTipPlate[2], kTipPlate[3] * tooltip_.alpha);
}

}  // namespace pz2
