#pragma once
// The game's in-game interface over the rooms: sixteen sliding panels (the
// top and bottom bars, the guide panel, the inventory bar, the panels lent
// to minigame interfaces, goals, global hint, collectibles, instructions),
// the menu button that pauses, the hint button with its recharge, the timed
// message with its priority, and the tooltips of the inventory's entries
// and of the buttons. The widgets belong to the game screen's panel; the
// interface finds them by name once and every feature whose widget the
// panel lacks does nothing. One interface for the whole run.

#include <cstdint>
#include <memory>
#include <string>

#include "app/input_mouse.h"
#include "core/counter.h"
#include "core/vec.h"
#include "hom/core/hom_game_ui.h"

namespace hom {
class HOMGoalManager;
class HOMMinigameBase;
class HOMStoryObj;
struct GoalInfo;
struct InventoryEntry;
struct ItemInfo;
}
namespace ui {
class UIVideoWidget;
class UIWidget;
}

namespace pz2 {

class PZ2Hint;

// The interface listens to the mouse only while its instructions panel
// waits for a click anywhere to close it.
class PZ2GameUI : public hom::HOMGameUI, public input::MouseListener {
 public:
  static constexpr const char* kPanelName = "game_screen";
  static constexpr const char* kPanelFile = "ui/game_screen.ui";
  static constexpr const char* kMessageText = "tooltip_text";
  static constexpr int32_t kPanelCount = 16;
  static constexpr int32_t kNoPanel = 18;
  static constexpr float kSlideTime = 0.4f;
  static constexpr const char* kLocketGame = "locket_game";
  // The inventory item the first inventory slot is kept for.
  static constexpr const char* kReservedItem = "rm102_iv007_dragon";
  static constexpr const char* kMessageHintFX = "vfx_hint_indirect";

  enum PanelState : int32_t { kHidden = 0, kSlidingIn = 1, kShown = 2, kSlidingOut = 3 };

  struct PANEL_DATA {
    int32_t state = kHidden;
    math::Counter slide{kSlideTime, kSlideTime};
    math::Vec2 hidden{0.0f, 0.0f};
    math::Vec2 shown{0.0f, 0.0f};
    ui::UIWidget* widget = nullptr;
    bool claimed = false;
  };

  struct MESSAGE_DATA {
    std::u16string text;
    int32_t priority = -1;
    float duration = -1.0f;
    float elapsed = -1.0f;
    float alpha = 0.0f;
  };

  // The one interface, made (and its panel found or loaded) on the first call.
  static PZ2GameUI& Instance();

  PZ2GameUI();
  ~PZ2GameUI() override;
  PZ2GameUI(const PZ2GameUI&) = delete;
  PZ2GameUI& operator=(const PZ2GameUI&) = delete;

  // The framework's names for entering, ticking and building.
  void Show() override { OnEnter(); }
  void Setup() override { Load(); }
  void Tick(float dt) override;

  void Load();
  // The app's panels go with it: the interface (when made) lets go of its
  // widgets, and the next game's state loads them anew.
  static void Forget();
  void OnEnter();

  // ---- Sliding panels (indexes 0 to 15; others are ignored)
  static const char* GetPanelName(int32_t index);
  void ShowPanel(int32_t index);
  void HidePanel(int32_t index);
  void SetPanelState(int32_t index, int32_t state);
  void ShowOnlyPanel(int32_t index);
  math::Vec2 GetPanelOffset(int32_t index) const;
  ui::UIWidget* ClaimFlexPanel();
  int32_t FindPanelIndex(const ui::UIWidget* widget) const;
  void ReleaseFlexPanel(const ui::UIWidget* widget);
  const PANEL_DATA& GetPanel(int32_t index) const { return panels_[ValidPanel(index) ? index : 0]; }
  // A rectangle of the screen, in fractions of it; empty when w is 0.
  struct Box {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
  };
  // The minigame's board: what its room shows but its backdrop (the
  // pictures covering nearly the whole screen).
  static Box BoardOf(hom::HOMMinigameBase* minigame);
  // Where the journal item goes: the journal button, null without one.
  ui::UIWidget* GetJournalButton() const { return journalButton_; }
  // The journal item the button holds (null: none), shown or cleared by
  // the inventory as it comes and goes; the entry that brought it, when
  // given, makes the button pop out of it.
  void SetJournalItem(const hom::ItemInfo* item, const hom::InventoryEntry* entry = nullptr);
  const hom::ItemInfo* GetJournalItem() const { return journalItem_; }
  // Only for the tests: the panel record of an index.
  PANEL_DATA& PanelForTest(int32_t index) { return panels_[ValidPanel(index) ? index : 0]; }
  void SlidePanels(float dt);

  static const char* GetReservedItemName() { return kReservedItem; }

  // ---- Buttons
  void OnMenuButton();
  void OnGuideButton();
  void OnLocketButton();
  // Opens the journal screen where it was left, once the journal is enabled.
  void OnJournalButton();
  // The page turn and its sound the journal's story tab uses.
  const std::string& GetJournalSwipeName() const { return journalSwipe_; }
  const std::string& GetJournalFlipName() const { return journalFlip_; }
  void SetupButtonImages();
  void UpdateJournalButton(bool noAnimation, const hom::InventoryEntry* entry);
  void RefreshJournalIcon(bool immediate);
  void UpdateMapButton(bool noAnimation);
  void RefreshMapHighlight();
  void UpdateLocketButton(bool noAnimation);
  void RefreshLocketFX();
  // Asks for a journal button refresh on a later frame.
  void RequestJournalRefresh(bool mayPlayOpening);
  // When something may have unlocked journal news (the journal-check flag),
  // looks for it; new news asks for the button's refresh when `refresh`.
  void RunJournalCheck(bool refresh);
  // Something that may unlock journal news happened.
  void RequestJournalCheck() { journalCheck_ = true; }
  void RequestLocketRefresh() { locketFxPending_ = true; }
  bool IsLocketTutorialPending() const { return locketPending_; }

  // ---- Goals, objective, collectibles, instructions, powers
  void OnGoalsButton();
  void OnCurrentGoal();
  static void OnGoalsChanged(void* hud, hom::GoalInfo* goal);
  void RefreshCurrentGoal();
  void ShowObjective(const std::string& goal);
  void TickObjective(float dt);
  void ShowCollectible(const std::string& name, int32_t count, int32_t total);
  void OnCollectiblesPanel();
  void ShowInstructionsButton(bool show);
  void OnInstructions(ui::UIWidget* widget);
  void ShowToolFans(int32_t a, int32_t b);
  const math::Counter& GetObjectiveDelay() const { return objectiveDelay_; }
  const math::Counter& GetObjectiveShow() const { return objectiveShow_; }
  const math::Counter& GetGoalsShow() const { return goalsShow_; }
  const math::Counter& GetCollectiblesShow() const { return collectiblesShow_; }
  bool GoalsAvailable() const { return goalsAvailable_; }
  bool ObjectiveSoundPending() const { return objectiveSound_; }
  bool JournalCheckPending() const { return journalCheck_; }
  bool GetHintButtonPos(math::Vec2& out, bool centre) const;
  bool GetJournalButtonPos(math::Vec2& out, bool centre) const;
  bool GetMapButtonPos(math::Vec2& out, bool centre) const;
  bool GetLocketButtonPos(math::Vec2& out, bool centre) const;
  // The instructions panel's click anywhere.
  void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) override;

  // ---- Hint button and recharge
  void UpdateHintButton(bool animate = false);
  void OnHintButton();
  // What the button does with the game's answer to its hint request.
  void OnHintAnswer(int32_t answer);
  // A way on planned into another room shows its hint only once the player
  // is there: meanwhile the story's hint of the moment says where it leads,
  // on the difficulties that speak hints. False when it has no words.
  bool SayTheWayOn();
  // The hint chain's last step before the global hints: an inventory item
  // the top room can use (or the checkpoint's hint names) glows in its slot,
  // one picked at random. True when it hinted.
  bool HintUsableItem();
  // Of those, only an item the story wants used now (its interactive row's
  // shake keyword holds): the hint points at its slot before the room's own
  // objects. True when it hinted.
  bool HintDueItem();
  void OnHintFXEnded();
  void OnHintVideoEnded();
  PZ2Hint& GetHint() { return *hint_; }
  bool HintsAllowed() const { return hintsAllowed_; }
  bool ClockworkEnabled() const { return clockwork_; }

  // ---- Messages and tooltips
  void ShowMessage(const std::u16string& text, float duration, int32_t priority);
  void ShowMessage(const std::string& text, float duration, int32_t priority);
  void ClearMessage();
  bool IsMessageShown() const { return !message_.text.empty(); }
  void ShowGlobalHintMessage(const std::string& text);
  void PlayMessageHintFX();
  void ShowEntryTooltip(const hom::InventoryEntry* entry);
  void ShowWidgetTooltip(ui::UIWidget* widget, const std::string& text);
  void TickMessage(float t);
  void TickTooltips(float t);
  const MESSAGE_DATA& GetMessage() const { return message_; }
  const MESSAGE_DATA& GetTooltip() const { return tooltip_; }
  const ui::UIWidget* GetTooltipWidget() const { return tipWidget_; }
  // The recharge text over the hint button for a time left.
  static std::string RechargeText(float seconds);

  ui::UIWidget* GetPanelWidget() const { return panel_; }
  // The minigame panels' files, attached in the order of panels 7 to 11.
  static std::string MinigamePanelFile(int32_t index);

 private:
  bool HintInventoryEntry(bool dueOnly);
  static bool ValidPanel(int32_t index) { return index >= 0 && index < kPanelCount; }
  bool BottomBarSliding() const;
  void KeepMessageClearOfTutorial();
  void StowBottomBar();
  void UnstowBottomBar();
  void SetTooltipText(const std::u16string& text);
  void ClearTooltip();
  void TickHint(float t);
  // Gives the clockwork's clip place a clip by its main game name.
  void SetHintClip(const char* name, bool looping);
  void TickJournalButton(bool barsUp);
  void TickGoals(bool barsUp, bool hudHidden, float t);
  void TickCollectibles(bool barsUp, bool hudHidden, float t);
  void TickInstructions(bool barsUp, bool hudHidden, float t);
  void TickPowers();
  void TickLocketTutorial(float t);
  bool TryStartLocketTutorial(bool start);
  void Subscribe();
  void Unsubscribe();
  void SetInstructionsRoomFlag(bool on);
  // The help's plate beside the minigame's board, where it covers none of
  // it; the board is what the minigame's room shows but its backdrop.
  void PlaceInstructions(hom::HOMMinigameBase* minigame);
  static void OnStoryStarted(hom::HOMStoryObj* story, void* hud, intptr_t value);
  static void OnStoryEnded(hom::HOMStoryObj* story, void* hud, intptr_t value);
  static void OnStorySkipped(hom::HOMStoryObj* story, void* hud, intptr_t value);
  static void OnMinigameActivated(hom::HOMMinigameBase* minigame, void* hud, intptr_t value);
  static void OnMinigameEnded(hom::HOMMinigameBase* minigame, void* hud, intptr_t value);
  static void OnKeywordsChanged(void* hud, const char* keyword, int32_t value);

  void ForgetWidgets();
  void AttachMinigamePanel(ui::UIWidget* parent, const char* name);

  ui::UIWidget* panel_ = nullptr;
  ui::UIWidget* menuButton_ = nullptr;
  ui::UIWidget* guideButton_ = nullptr;
  ui::UIWidget* journalButton_ = nullptr;
  ui::UIWidget* mapButton_ = nullptr;
  ui::UIWidget* locketButton_ = nullptr;
  ui::UIWidget* objective_ = nullptr;
  ui::UIWidget* goalsButton_ = nullptr;
  ui::UIWidget* currentGoal_ = nullptr;
  ui::UIWidget* collectibles_ = nullptr;
  ui::UIWidget* instructionsButton_ = nullptr;
  ui::UIWidget* instructionsText_ = nullptr;
  ui::UIWidget* globalHintText_ = nullptr;
  ui::UIWidget* dragons_[3] = {nullptr, nullptr, nullptr};
  PANEL_DATA panels_[kPanelCount];
  // The bottom bar's panels (the inventory and the minigame plates) and
  // those of them put away while the HUD is hidden, one bit each.
  static constexpr int32_t kFirstBarPanel = 3;
  static constexpr int32_t kLastBarPanel = 11;
  uint32_t stowedBar_ = 0;
  // The message line's place in the layout.
  math::Vec2 messageHome_{0.0f, 0.0f};
  bool messageHomeSet_ = false;
  // The help plate's place and size as the layout gives them.
  struct InstructionsHome {
    math::Vec2 shown, hidden, size, textSize;
    bool valid = false;
  };
  InstructionsHome instructionsHome_;

  ui::UIWidget* messagePanel_ = nullptr;
  ui::UIWidget* messageText_ = nullptr;
  MESSAGE_DATA message_;
  ui::UIWidget* tipPanel_ = nullptr;
  ui::UIWidget* tipText_ = nullptr;
  // The dark plate under the tooltip's words, which read on any picture.
  ui::UIWidget* tipPlate_ = nullptr;
  float tipShift_ = 0.0f;
  MESSAGE_DATA tooltip_;
  const hom::InventoryEntry* tipEntry_ = nullptr;
  ui::UIWidget* tipWidget_ = nullptr;

  std::unique_ptr<PZ2Hint> hint_;
  ui::UIWidget* hintButton_ = nullptr;
  ui::UIWidget* hintNoClockwork_ = nullptr;
  ui::UIWidget* hintLocked_ = nullptr;
  ui::UIVideoWidget* hintFx_ = nullptr;
  ui::UIVideoWidget* hintVideo_ = nullptr;
  math::Counter objectiveDelay_{0.5f, -1.0f};
  math::Counter objectiveShow_{5.0f, -1.0f};
  std::string objectiveGoal_;
  bool objectiveSound_ = false;
  bool goalsChanged_ = false;
  bool goalsAvailable_ = false;
  math::Counter goalsShow_{10.0f, 10.0f};
  math::Counter collectiblesShow_{5.0f, 5.0f};
  math::Counter instructionsShow_{4.0f, 4.0f};
  // The room whose instructions picture the open help panel shows: the
  // top room when the panel opened, cleared there when it closes.
  std::string instructionsRoom_;
  bool journalCheck_ = false;
  const hom::ItemInfo* journalItem_ = nullptr;
  bool subscribed_ = false;
  bool goalsHooked_ = false;
  // The goal manager whose started goals show their objective.
  std::string journalOn_, journalOff_, mapOn_, mapOff_;
  std::string journalSwipe_ = "swipe";
  std::string journalFlip_ = "journal_page_flip";
  ui::UIWidget* journalImage_ = nullptr;
  ui::UIVideoWidget* journalFx_ = nullptr;
  ui::UIVideoWidget* journalOpen_ = nullptr;
  ui::UIVideoWidget* mapFx_ = nullptr;
  ui::UIVideoWidget* locketFx_ = nullptr;
  bool journalRefresh_ = false;
  bool journalMayOpen_ = true;
  bool journalOpening_ = false;
  bool locketFxPending_ = false;
  bool locketPending_ = false;
  // By name: the state shows every room in the one room object.
  std::string locketRoom_;
  math::Counter locketRetry_{1.0f, 1.0f};
  bool hintsAllowed_ = true;
  bool clockwork_ = false;
  bool bonusChapter_ = false;
};

}  // namespace pz2
