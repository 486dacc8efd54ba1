/*
 * Loads the step table from the script file and runs a chain of steps over it. ReadEntry builds
 * one record per script entry; the table keeps them, and ordered_ holds plain pointers to them in
 * file order. CreateStep turns a record into a step object. Start makes the first step current;
 * from then on Tick runs the top triggered step or, without one, the current step, and a finished
 * current step leads through Advance to the step named in next_. Removed steps go through Retire,
 * because a step may end its own tutorial from inside its tick.
 */
#include "dialog/tutorial.h"

#include <set>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/state_holder.h"
#include "core/string_util.h"
#include "dialog/tutorial_event.h"
#include "ui/ui_level_manager.h"

namespace tutorial {

// ------------------------------------------------------------------ records

namespace {

bool HoldsName(const std::vector<std::string>& list, std::string_view name) {
  for (const std::string& entry : list)
    if (util::EqualsNoCase(entry, name)) return true;
  return false;
}

// Empty text gives an empty list, which a white list reads as "everything passes" and a black list
// as "nothing is held".
std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> names;
  if (!text.empty()) util::Tokenize(names, text, ",;/|", true);
  return names;
}

// Both parts are needed. Condition sets and the single type and data fields come through here, so
// half a condition is dropped in either form.
void AddCondition(std::vector<TutorialCondition>& out, const std::string& type, const std::string& data) {
  if (!type.empty() && !data.empty()) out.push_back({type, data});
}

std::unique_ptr<TutorialData>& TableSlot() {
  // The table unregisters from the script holders' list when it goes at
  // exit, so that list is made first and outlives it.
  (void)script::StateHolder::GetAll();
  // The slot itself lasts until exit and only its content comes and goes, so Destroy can empty it
  // and Instance can fill it again.
  static std::unique_ptr<TutorialData> table;
  return table;
}

}  // namespace

bool TutorialInfo::MatchesWhiteList(std::string_view name) const {
  return WhiteList.empty() || HoldsName(WhiteList, name);
}

bool TutorialInfo::InBlackList(std::string_view name) const { return HoldsName(BlackList, name); }

std::vector<TutorialCondition> ParseConditions(std::string_view text) {
  std::vector<TutorialCondition> out;
  std::vector<std::string> items;
  // "popup_open[shop]+version[a,b]" gives two items: the comma inside the brackets does not split
  // the second one.
  util::Tokenize(items, text, "+,;|", true, "[](){}");
  for (const std::string& item : items) {
    std::string type;
    std::string data;
    util::SplitBracket(item, type, data, '[', ']');
    AddCondition(out, util::Trim(type), data);
  }
  return out;
}

TutorialData& TutorialData::Instance() {
  std::unique_ptr<TutorialData>& slot = TableSlot();
  if (!slot) {
    // The slot is filled before Reload runs, so a call to Instance made while the file loads gets
    // this same object instead of starting a second load.
    slot.reset(new TutorialData);
    slot->Reload();
  }
  return *slot;
}

void TutorialData::Destroy() { TableSlot().reset(); }

void TutorialData::Clear() {
  // The list goes before the records, since it only points at them.
  ordered_.clear();
  usesUILevels_ = false;
  usesTriggers_ = false;
  GetRecords().DeleteAll();
}

// Running steps keep plain pointers to their records, so they must be gone before the table is
// reloaded or destroyed.
void TutorialData::Reload() {
  Clear();
  LoadFile(kFile, kTable, true);
  CloseState();
}

void TutorialData::ReadEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<TutorialInfo>();
  info->Name = script::ReadString(entry, "Name", "");
  // A record is found by its name alone, so an entry without one is dropped here.
  if (info->Name.empty()) return;
  info->Type = script::ReadString(entry, "Type", "");
  info->Next = script::ReadString(entry, "Next", "");
  info->Start = script::ReadString(entry, "Start", "");
  info->Message = script::ReadString(entry, "Message", "");
  info->Image = script::ReadString(entry, "Image", "");
  info->MessagePos = script::ReadString(entry, "MessagePos", "");
  info->MessageX = script::ReadFloat(entry, "MessageX", -1.0f);
  info->MessageY = script::ReadFloat(entry, "MessageY", -1.0f);
  info->CustomData = script::ReadString(entry, "CustomData", "");
  info->TriggerData = script::ReadString(entry, "TriggerData", "");
  info->TriggerState = script::ReadString(entry, "TriggerState", "");
  info->Prerequisites = ParseConditions(script::ReadString(entry, "Prerequisites", ""));
  const std::string conditionSet = script::ReadString(entry, "ConditionSet", "");
  const std::string endConditionSet = script::ReadString(entry, "EndConditionSet", "");
  // Either set, if present, switches off the single fields for both lists. With only
  // "EndConditionSet" given, "ConditionType" is not read, Conditions stays empty, and the step
  // triggers at its first test.
  if (!conditionSet.empty() || !endConditionSet.empty()) {
    info->Conditions = ParseConditions(conditionSet);
    info->EndConditions = ParseConditions(endConditionSet);
  } else {
    AddCondition(info->Conditions, script::ReadString(entry, "ConditionType", ""),
                 script::ReadString(entry, "ConditionData", ""));
    AddCondition(info->EndConditions, script::ReadString(entry, "EndConditionType", ""),
                 script::ReadString(entry, "EndConditionData", ""));
  }
  info->PollInterval = script::ReadFloat(entry, "PollInterval", 0.0f);
  info->Repeat = script::ReadString(entry, "Repeat", "");
  info->RepeatInterval = script::ReadFloat(entry, "RepeatInterval", 0.0f);
  info->ActionData = script::ReadString(entry, "ActionData", "");
  info->ActionType = script::ReadString(entry, "ActionType", "");
  info->ActionTarget = script::ReadString(entry, "ActionTarget", "");
  info->WhiteList = SplitNames(script::ReadString(entry, "WhiteList", ""));
  info->BlackList = SplitNames(script::ReadString(entry, "BlackList", ""));
  if (const std::string params = script::ReadString(entry, "Params", ""); !params.empty()) info->Params.Parse(params);
  if (const std::string params = script::ReadString(entry, "TriggerParams", ""); !params.empty())
    info->TriggerParams.Parse(params);
  info->UILevel = script::ReadInt(entry, "UILevel", -1);
  info->PauseGame = script::ReadBool(entry, "PauseGame", false);
  info->DisableGame = script::ReadBool(entry, "DisableGame", false);
  info->DisableUI = script::ReadBool(entry, "DisableUI", false);
  info->BlockNavigation = script::ReadBool(entry, "BlockNavigation", false);
  info->DisableAbort = script::ReadBool(entry, "DisableAbort", false);
  info->TriggerBranch = script::ReadBool(entry, "TriggerBranch", false);

  // The table takes the record over as a plain pointer. The name is copied first, so the argument
  // does not live inside the object being handed over, and the record is not touched again if
  // AddRecord refuses it.
  TutorialInfo* record = info.release();
  const std::string name = record->Name;
  if (!AddRecord(name, record)) return;
  // Only accepted records reach the list and the two flags, so a refused entry cannot switch UI
  // levels or triggers on.
  ordered_.push_back(record);
  if (record->UILevel >= 0) usesUILevels_ = true;
  if (!record->TriggerData.empty()) usesTriggers_ = true;
}

TutorialInfo* TutorialData::FindStart(std::string_view name) const {
  TutorialInfo* record = Find(name);
  // One redirect is followed, not a chain of them: if A starts at B and B starts at C, asking for
  // A gives B.
  if (record && !record->Start.empty()) return Find(record->Start);
  return record;
}

TutorialInfo* TutorialData::GetFirst(bool raw) const {
  if (ordered_.empty()) return nullptr;
  TutorialInfo* first = ordered_.front();
  return raw ? first : FindStart(first->Name);
}

// ------------------------------------------------------------------ steps

std::unique_ptr<TutorialEvent> CreateStep(bool checkPrerequisites, TutorialInfo* record, Tutorial* tutorial) {
  // A chain that comes back to a record it skipped would skip forever.
  std::set<const TutorialInfo*> seen;
  while (record) {
    TutorialEventFactory::Creator creator = TutorialEventFactory::Instance().Find(record->Type);
    // An unknown kind ends the search; the record's "Next" is not tried, unlike after failed
    // prerequisites.
    if (!creator) return nullptr;
    std::unique_ptr<TutorialEvent> step(creator(tutorial, record));
    // The prerequisite tests are handed the step, so it has to be built before it can be rejected.
    if (!step || !checkPrerequisites || step->TestPrerequisites()) return step;
    LOG(MSG_COMMENT) << "Skipping tutorial event due to failed prerequisites: " << record->Name;
    seen.insert(record);
    step.reset();
    if (record->Next.empty()) return nullptr;
    TutorialInfo* next = TutorialData::Instance().Find(record->Next);
    // With A and B naming each other and both failing, A and B are each skipped once, then A is
    // found in the set and the walk ends.
    if (next && seen.count(next)) {
      LOG(MSG_WARNING) << "Tutorial chain comes back to '" << next->Name
                       << "' with every step skipped; the tutorial ends there";
      return nullptr;
    }
    record = next;
    checkPrerequisites = true;
  }
  return nullptr;
}

// ------------------------------------------------------------------ the runner

Tutorial::Tutorial() = default;

Tutorial::~Tutorial() { Tutorial::Clear(); }

TutorialEvents& Tutorial::GetEvents() {
  static TutorialEvents events;
  return events;
}

// Drops the steps quietly: no OnLeave and no TutorialEnded, which Stop takes care of.
void Tutorial::Clear() {
  Retire(std::move(triggered_));
  triggered_.clear();
  Retire(std::move(current_));
}

// Outside a tick the step dies with the parameter on return. During a tick it moves to retired_
// and lives until Tick has unwound.
void Tutorial::Retire(std::unique_ptr<TutorialEvent> step) {
  if (!step) return;
  // A step that stops its own tutorial is still on the stack.
  if (ticking_) retired_.push_back(std::move(step));
}

void Tutorial::Retire(std::vector<std::unique_ptr<TutorialEvent>> steps) {
  for (auto& step : steps) Retire(std::move(step));
}

void Tutorial::Start(const std::string& name) {
  Clear();
  next_.clear();
  TutorialData& data = TutorialData::Instance();
  if (data.UsesUILevels()) ui::UILevelManager::Instance().SetLevel(0, false);
  TutorialInfo* first = name.empty() ? data.GetFirst(false) : data.FindStart(name);
  // An unknown name or an empty table leaves without either event being fired.
  if (!first) return;
  // Fired before any prerequisite is tested, so listeners get the record that was looked up, even
  // if CreateStep then skips it. If no step is usable, Stop fires the matching end.
  GetEvents().TutorialStarted.Fire(this, first);
  current_ = CreateStep(true, first, this);
  if (!current_) {
    Stop();
    return;
  }
  // The listener hears of the first step too, so a tutorial left at its
  // first step is taken up there.
  TellListener(current_.get());
  // A blocked first step stays current, and TickStep starts it once it is no longer blocked.
  if (current_->IsBlocked()) return;
  current_->Start();
  ApplyUILevel();
  OnStepStarted(current_.get());
}

bool Tutorial::TickStep(TutorialEvent* step, float dt) {
  if (!step->IsStarted() && !step->IsBlocked()) {
    step->Start();
    // A side step does not touch the UI level; only the main step sets it.
    if (step == current_.get()) ApplyUILevel();
    OnStepStarted(step);
  }
  step->Tick(dt);
  if (!step->IsDone()) return false;
  OnStepDone(step);
  return true;
}

void Tutorial::Tick(float dt) {
  ticking_ = true;
  TickSteps(dt);
  // The flag drops before the list is cleared, so a step retired by a dying step is deleted
  // directly and not added to the list being emptied.
  ticking_ = false;
  retired_.clear();
}

void Tutorial::TickSteps(float dt) {
  // While side steps exist, only the last one ticks; the earlier ones and the main step stand
  // still.
  if (!triggered_.empty()) {
    TutorialEvent* top = triggered_.back().get();
    // What the step ran may have cleared the list.
    if (TickStep(top, dt) && !triggered_.empty() && triggered_.back().get() == top) {
      Retire(std::move(triggered_.back()));
      triggered_.pop_back();
    }
    return;
  }
  TutorialEvent* step = current_.get();
  // The step's callbacks may have stopped or restarted the tutorial. The chain moves on only if
  // the same step is still current.
  if (!step || !TickStep(step, dt) || current_.get() != step) return;
  // A name already set wins over the record's own: with "Next" B and a timed-out "Repeat" of A,
  // next_ holds A and stays so.
  if (next_.empty()) next_ = step->GetRecord()->Next;
  Advance();
}

void Tutorial::Advance() {
  if (stopped_) return;
  // A requested finish takes effect here, when the chain would move on, and not at the moment of
  // the request.
  if (finishRequested_) {
    Finish();
    return;
  }
  if (next_.empty()) {
    Stop();
    TellListener(nullptr);
    return;
  }
  const std::string name = next_;
  // Emptied before the new step starts, so a name set while it starts is kept for when it ends.
  next_.clear();
  if (current_) {
    current_->OnLeave();
    Retire(std::move(current_));
  }
  current_ = CreateStep(true, TutorialData::Instance().Find(name), this);
  if (!current_) {
    Stop();
    TellListener(nullptr);
    return;
  }
  current_->Start();
  ApplyUILevel();
  TellListener(current_.get());
  OnStepStarted(current_.get());
}

void Tutorial::Stop() {
  if (TutorialData::Instance().UsesUILevels())
    ui::UILevelManager::Instance().SetLevel(ui::UILevelManager::kAllLevels, false);
  // The steps move to locals before OnLeave runs, so a callback that asks the tutorial sees no
  // running steps, and a nested Stop finds nothing to leave twice.
  std::vector<std::unique_ptr<TutorialEvent>> triggered = std::move(triggered_);
  triggered_.clear();
  for (auto& step : triggered)
    if (!step->IsDone()) step->OnLeave();
  Retire(std::move(triggered));
  if (current_) {
    std::unique_ptr<TutorialEvent> current = std::move(current_);
    if (!current->IsDone()) current->OnLeave();
    Retire(std::move(current));
  }
  next_.clear();
  // Set before the event, so its handlers already see a stopped tutorial. The listener is not told
  // here; Advance does that after Stop returns.
  stopped_ = true;
  GetEvents().TutorialEnded.Fire(this, nullptr);
}

void Tutorial::ApplyUILevel() {
  if (!current_ || !TutorialData::Instance().UsesUILevels()) return;
  const int32_t level = current_->GetRecord()->UILevel;
  // A negative level leaves the one set by an earlier step in force.
  if (level >= 0) ui::UILevelManager::Instance().SetLevel(level, true);
}

bool Tutorial::Trigger(const std::string& name) {
  if (name.empty() || !AcceptsTrigger()) return false;
  TutorialData& data = TutorialData::Instance();
  TutorialInfo* record = data.Find(name);
  if (!record) return false;
  if (current_) {
    // A step that is current or still to come on the main chain is not a
    // side step; a chain that loops is walked once round.
    std::set<const TutorialInfo*> seen;
    // On a chain A, B, C and back to A, with A current, C is refused; D is accepted once A turns
    // up for the second time.
    for (TutorialInfo* at = current_->GetRecord(); at && seen.insert(at).second;
         at = at->Next.empty() ? nullptr : data.Find(at->Next)) {
      if (at == record) return false;
    }
  }
  // Prerequisites are not tested for a side step, so it is never replaced by its "Next".
  std::unique_ptr<TutorialEvent> step = CreateStep(false, record, this);
  if (!step) return false;
  triggered_.push_back(std::move(step));
  // The step is only placed on top here; TickStep starts it on a later pass.
  OnStepTriggered(triggered_.back().get());
  return true;
}

void Tutorial::OnInput(int32_t value) {
  if (current_) current_->OnInput(value);
  // The top step is looked up after the main step has had the input, as that may have changed the
  // list.
  if (TutorialEvent* top = GetTopTriggered()) top->OnInput(value);
}

void Tutorial::OnInput(float value) {
  if (current_) current_->OnInput(value);
  if (TutorialEvent* top = GetTopTriggered()) top->OnInput(value);
}

void Tutorial::DebugDump() {
  if (TutorialEvent* top = GetTopTriggered()) top->DebugDump();
  else if (current_) current_->DebugDump();
}

// Flags are not combined: a side step without PauseGame lets the game run even over a main step
// that pauses it.
const TutorialInfo* Tutorial::FlagRecord() const {
  if (TutorialEvent* top = GetTopTriggered()) return top->GetRecord();
  return current_ ? current_->GetRecord() : nullptr;
}

bool Tutorial::IsGamePaused() const {
  const TutorialInfo* record = FlagRecord();
  return record && record->PauseGame;
}

bool Tutorial::IsGameDisabled() const {
  const TutorialInfo* record = FlagRecord();
  return record && record->DisableGame;
}

bool Tutorial::IsUIDisabled() const {
  const TutorialInfo* record = FlagRecord();
  return record && record->DisableUI;
}

bool Tutorial::IsNavigationBlocked() const {
  const TutorialInfo* record = FlagRecord();
  return record && record->BlockNavigation;
}

// The top side step and the current step must both agree; with neither, triggers are accepted.
bool Tutorial::AcceptsTrigger() const {
  if (TutorialEvent* top = GetTopTriggered(); top && !top->AllowsTrigger()) return false;
  return current_ ? current_->AllowsTrigger() : true;
}

// A name must pass both white lists and be in neither black list. With "Shop" on the side step's
// white list and on the main step's black list, "shop" is refused.
bool Tutorial::IsAllowed(std::string_view name) const {
  const TutorialEvent* top = GetTopTriggered();
  bool white = true;
  if (top && !top->GetRecord()->MatchesWhiteList(name)) white = false;
  else if (current_) white = current_->GetRecord()->MatchesWhiteList(name);
  bool black = false;
  if (top && top->GetRecord()->InBlackList(name)) black = true;
  else if (current_) black = current_->GetRecord()->InBlackList(name);
  return white && !black;
}

}  // namespace tutorial
