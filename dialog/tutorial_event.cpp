/*
 * Holds the step kinds and the registries that link names in the table to code. A step is started,
 * tests its conditions on each due tick, triggers when they hold, and is then done through its end
 * conditions or its own kind's rule. The kinds differ mainly in what Trigger does and in when
 * done_ is set, which is what the tutorial waits for. Condition tests reach the engine through one
 * replaceable set of query functions.
 */
#include "dialog/tutorial_event.h"

#include "base/log.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/transition.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/version_replacer.h"

namespace tutorial {

// ------------------------------------------------------------------ the base step

TutorialEvent::TutorialEvent(Tutorial* tutorial, TutorialInfo* record) : tutorial_(tutorial), record_(record) {
  // An interval's timer starts run out, so the first test comes at once.
  if (record_->PollInterval > 0.0f) poll_ = math::Counter(record_->PollInterval, -1.0f);
  // Unlike the poll timer, this one starts full, so a whole interval passes before the first
  // repeat.
  if (record_->RepeatInterval > 0.0f) repeat_ = math::Counter(record_->RepeatInterval, record_->RepeatInterval);
}

TutorialEvent::~TutorialEvent() = default;

bool TutorialEvent::TestPrerequisites() {
  return TutorialConditionTester::Instance().TestAll(record_->Prerequisites, this);
}

bool TutorialEvent::TestConditions() { return TutorialConditionTester::Instance().TestAll(record_->Conditions, this); }

bool TutorialEvent::TestEndConditions() {
  // TestAll passes an empty list, which would end the step on the tick after its trigger. Without
  // end conditions, something else has to set done_.
  if (record_->EndConditions.empty()) return false;
  return TutorialConditionTester::Instance().TestAll(record_->EndConditions, this);
}

// Also called by Tick for an unnamed repeat, so StepStarted fires again each time round.
void TutorialEvent::Start() {
  started_ = true;
  triggered_ = false;
  Tutorial::GetEvents().StepStarted.Fire(tutorial_, record_);
}

// The flag is set first, so the action and the event handlers see a triggered step. An action
// needs both type and data; the event fires either way.
void TutorialEvent::Trigger() {
  triggered_ = true;
  if (!record_->ActionData.empty() && !record_->ActionType.empty())
    TutorialActionHandler::Instance().Run(record_->ActionType, record_->ActionData, record_->ActionTarget, this);
  Tutorial::GetEvents().StepTriggered.Fire(tutorial_, record_);
}

void TutorialEvent::Tick(float dt) {
  if (!started_) return;
  if (triggered_) {
    if (TestEndConditions()) done_ = true;
    return;
  }
  // A blocked step's timers stand still as well.
  if (IsBlocked()) return;
  // Counting and testing do not share a tick: the one that runs the timer out still returns here.
  // The initial -1 is below 0, so the first tick goes straight to the test.
  if (poll_.remaining >= 0.0f && record_->PollInterval >= 0.000001f) {
    poll_.Tick(dt);
    return;
  }
  if (TestConditions()) {
    Trigger();
    return;
  }
  if (record_->RepeatInterval > 0.0f) {
    repeat_.Tick(dt);
    if (repeat_.IsExpired()) {
      // A named repeat ends this step and sends the chain to that record in place of "Next";
      // without a name the same step starts over.
      if (!record_->Repeat.empty()) {
        tutorial_->SetNextStep(record_->Repeat);
        done_ = true;
        return;
      }
      repeat_.Restart();
      Start();
    }
  }
  // The test failed, so the next one waits a full interval.
  poll_.remaining = poll_.start;
}

void TutorialEvent::DebugDump() {
  FontManager::Printf({0.1f, 0.6f}, "TUTORIAL: %s", record_->Name.c_str());
  FontManager::Printf({0.1f, 0.65f}, " - Has started:      %d", started_ ? 1 : 0);
  FontManager::Printf({0.1f, 0.7f}, " - Has triggered:    %d", triggered_ ? 1 : 0);
  FontManager::Printf({0.1f, 0.75f}, " - Is done:          %d", done_ ? 1 : 0);
  FontManager::Printf({0.1f, 0.8f}, " - Next:             %s", record_->Next.c_str());
  if (record_->RepeatInterval > 0.0f) {
    FontManager::Printf({0.1f, 0.85f}, " - Repeat: %s", record_->Repeat.c_str());
    FontManager::Printf({0.1f, 0.9f}, " - Repeating in: %d%%", static_cast<int>(repeat_.GetProgress() * 100.0f));
  }
}

// ------------------------------------------------------------------ the engine's kinds

void TutorialEventDefault::Trigger() {
  // The action and the event come first; the step is then done without waiting for end conditions.
  TutorialEvent::Trigger();
  done_ = true;
}

TutorialPrompt::~TutorialPrompt() {
  if (alive_) *alive_ = nullptr;
}

void TutorialPrompt::Trigger() {
  TutorialEvent::Trigger();
  // With no text there is no box to wait for.
  if (record_->Message.empty()) {
    done_ = true;
    return;
  }
  // The step holds the only lasting reference to this cell and the box's callback a weak one. Once
  // the step is gone the lock fails; if the step dies while a callback holds the lock, the
  // destructor's null tells it so.
  alive_ = std::make_shared<TutorialPrompt*>(this);
  std::weak_ptr<TutorialPrompt*> step = alive_;
  gameflow::UIPopup* box = gameflow::UIPopupManager::Instance().ShowPrompt(
      util::ToWide(record_->Name), util::ToWide(record_->Message), u"OK_TXT", [step](int32_t, ui::UIWidget*) {
        if (auto alive = step.lock(); alive && *alive) (*alive)->done_ = true;
      });
  // Without a box to close the step would wait for good.
  if (!box) done_ = true;
}

TutorialStarter::~TutorialStarter() {
  // An answer given after the step is gone reaches nothing; the box itself
  // keeps working buttons, so the player can still close it.
  if (alive_) *alive_ = nullptr;
}

void TutorialStarter::Trigger() {
  // The base Trigger is left for a "yes" in Answer, so neither the action nor StepTriggered comes
  // before it. The flag is still set, or the next tick would test again and open another box.
  triggered_ = true;
  if (record_->Message.empty()) {
    done_ = true;
    return;
  }
  alive_ = std::make_shared<TutorialStarter*>(this);
  std::weak_ptr<TutorialStarter*> step = alive_;
  // Builds one callback per button, each carrying its own yes or no and the weak reference.
  auto answer = [step](bool yes) {
    return [step, yes](int32_t, ui::UIWidget*) {
      if (auto alive = step.lock(); alive && *alive) (*alive)->Answer(yes);
    };
  };
  if (!gameflow::UIPopupManager::Instance().ShowYesNo(util::ToWide(record_->Message), answer(true), answer(false)))
    done_ = true;
}

void TutorialStarter::Answer(bool yes) {
  // End conditions may have finished the step while the box was open; a late answer then does
  // nothing.
  if (done_) return;
  if (yes) {
    TutorialEvent::Trigger();
    tutorial_->OnStarterAccepted();
  } else {
    // The base Abort marks the tutorial stopped, so when this step is done Advance returns without
    // going to "Next".
    tutorial_->Abort();
  }
  done_ = true;
}

void TutorialGenMessage::Trigger() {
  TutorialEvent::Trigger();
  ShowMessage(record_->Message);
  messageShown_ = true;
}

// The message must be seen open once before a closed one ends the step, so a message that opens
// late does not end it early. For example: trigger on tick 1, still closed on 2, open on 3, closed
// on 4, and the step is done on tick 4.
void TutorialGenMessage::Tick(float dt) {
  const bool wasStarted = started_;
  const bool wasTriggered = triggered_;
  TutorialEvent::Tick(dt);
  if (!wasStarted || wasTriggered != triggered_ || done_ || !triggered_ || !messageShown_) return;
  if (!messageSeenOpen_) messageSeenOpen_ = IsMessageOpen();
  else done_ = !IsMessageOpen();
}

// ------------------------------------------------------------------ registries

namespace {

// Gives each kind a plain function for the registry; CreateStep takes ownership of the new step.
template <class T>
TutorialEvent* Make(Tutorial* tutorial, TutorialInfo* record) {
  return new T(tutorial, record);
}

}  // namespace

TutorialEventFactory::TutorialEventFactory() {
  Register("default", &Make<TutorialEventDefault>);
  Register("prompt", &Make<TutorialPrompt>);
  Register("starter", &Make<TutorialStarter>);
  // The base step itself: after its trigger it stays until its end conditions hold.
  Register("wait", &Make<TutorialEvent>);
}

TutorialEventFactory& TutorialEventFactory::Instance() {
  static TutorialEventFactory factory;
  return factory;
}

// Without replace the first holder of a name stays and the call returns false; with it, the old
// entry is removed before the new one goes in.
bool TutorialEventFactory::Register(const std::string& name, Creator creator, bool replace) {
  if (name.empty() || !creator) return false;
  if (kinds_.Contains(name) && !replace) return false;
  kinds_.Remove(name);
  return kinds_.Insert(name, new Entry{creator});
}

// Null for an empty or unknown name, which CreateStep takes as no usable step.
TutorialEventFactory::Creator TutorialEventFactory::Find(std::string_view name) const {
  const Entry* entry = name.empty() ? nullptr : kinds_.Find(name);
  return entry ? entry->creator : nullptr;
}

namespace {

bool PopupOpen(const std::string& data, TutorialEvent*) { return TutorialConditionTester::Queries().popupOpen(data); }

// The plain opposite, so a popup the query cannot find counts as closed.
bool PopupClose(const std::string& data, TutorialEvent* step) { return !PopupOpen(data, step); }

bool PanelVisible(const std::string& data, TutorialEvent*) {
  std::string panel;
  std::string widget;
  // The data has the form panel[widget]: "Shop[Buy]" asks for Buy inside Shop.
  util::SplitBracket(data, panel, widget, '[', ']');
  return TutorialConditionTester::Queries().panelVisible(panel, widget);
}

// Also true when the panel or widget does not exist.
bool PanelHidden(const std::string& data, TutorialEvent* step) { return !PanelVisible(data, step); }

bool GameStateIs(const std::string& data, TutorialEvent*) {
  TutorialConditionTester::EngineQueries& q = TutorialConditionTester::Queries();
  // No state matches during a transition, so a step waits until the change of state is over.
  return !q.transitionRunning() && util::EqualsNoCase(q.currentStateName(), data);
}

bool VersionHolds(const std::string& data, TutorialEvent*) {
  return TutorialConditionTester::Queries().versionHolds(data);
}

bool EnginePopupOpen(const std::string& name) {
  gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().GetPopup(name, false, false);
  // A popup whose panel still has movers counts as open even when not visible, so "popup_close"
  // holds only once they are gone.
  return popup && popup->panel && (popup->panel->IsVisible() || popup->panel->HasMovers());
}

bool EnginePanelVisible(const std::string& panelName, const std::string& widgetName) {
  // Tested before Instance is called, so a query without a live manager answers "not visible".
  if (!ui::UIManagerAlive) return false;
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(panelName);
  if (!panel) return false;
  ui::UIWidget* widget = widgetName.empty() ? panel : panel->FindChild(widgetName);
  return widget && widget->IsVisibleInTree();
}

bool EngineTransitionRunning() { return gameflow::GameFlowManager::Instance().GetTransitions().IsRunning(); }

std::string EngineStateName() { return gameflow::GameFlowManager::Instance().GetCurrentStateName(); }

bool EngineVersionHolds(const std::string& conditions) {
  return UIVersionReplacer::Instance().TestConditions(conditions);
}

}  // namespace

TutorialConditionTester::EngineQueries TutorialConditionTester::EngineDefaults() {
  return {&EnginePopupOpen, &EnginePanelVisible, &EngineTransitionRunning, &EngineStateName, &EngineVersionHolds};
}

// Returned by reference, so single queries can be swapped for all tests; a swap lasts until
// EngineDefaults is assigned back.
TutorialConditionTester::EngineQueries& TutorialConditionTester::Queries() {
  static EngineQueries queries = EngineDefaults();
  return queries;
}

TutorialConditionTester::TutorialConditionTester() {
  Register("popup_open", &PopupOpen);
  Register("popup_close", &PopupClose);
  Register("panel_visible", &PanelVisible);
  Register("panel_hidden", &PanelHidden);
  Register("gamestate", &GameStateIs);
  Register("version", &VersionHolds);
}

TutorialConditionTester& TutorialConditionTester::Instance() {
  static TutorialConditionTester tester;
  return tester;
}

bool TutorialConditionTester::Register(const std::string& name, TestFn test, bool replace) {
  if (name.empty() || !test) return false;
  if (tests_.Contains(name) && !replace) return false;
  tests_.Remove(name);
  return tests_.Insert(name, new CONDITION_TEST{name, test});
}

// The default answers for an empty type, empty data or an unregistered test, so the caller decides
// what an unknown condition means.
bool TutorialConditionTester::Test(const std::string& type, const std::string& data, TutorialEvent* step,
                                   bool defaultValue) const {
  if (type.empty() || data.empty()) return defaultValue;
  const CONDITION_TEST* entry = tests_.Find(type);
  return entry ? entry->test(data, step) : defaultValue;
}

// Stops at the first failing test. Unknown tests count as true, so a misspelt type does not hold a
// step back; an empty list is true as well.
bool TutorialConditionTester::TestAll(const std::vector<TutorialCondition>& conditions, TutorialEvent* step) const {
  for (const TutorialCondition& c : conditions)
    if (!Test(c.type, c.data, step, true)) return false;
  return true;
}

TutorialActionHandler& TutorialActionHandler::Instance() {
  static TutorialActionHandler handler;
  return handler;
}

bool TutorialActionHandler::Register(const std::string& name, Action action, bool replace) {
  if (name.empty() || !action) return false;
  if (actions_.Contains(name) && !replace) return false;
  actions_.Remove(name);
  return actions_.Insert(name, new TUTORIAL_ACTION{name, action});
}

void TutorialActionHandler::Run(const std::string& name, const std::string& data, const std::string& target,
                                TutorialEvent* step) const {
  const TUTORIAL_ACTION* entry = name.empty() ? nullptr : actions_.Find(name);
  // An unregistered action does nothing, and the step goes on as triggered.
  if (entry) entry->action(data, target, step);
}

}  // namespace tutorial
