// Running an action-script function: a master steps through its copy of the
// function a statement a frame (a run of action lines counts as one), and
// each true branch of an if chain runs in a slave that the master waits for.

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_complexlogic.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/script/hom_action_script.h"

namespace hom {

namespace {

// Only the texts change, in nested bodies too; line, headerLine and hash stay as parsed, so a
// saved position can be matched whatever the arguments were.
void SubstituteStatements(std::vector<ActionScriptStatement>& list, const std::vector<std::string>& params,
                   const std::vector<std::string>& values, const HOMRoom* room, const HOMItem* item) {
  for (ActionScriptStatement& statement : list) {
    HOMActionScript::Substitute(statement.text, params, values, room, item);
    SubstituteStatements(statement.children, params, values, room, item);
  }
}

}  // namespace

// ---------------------------------------------------------------- registry

HOMActionScriptObj* HOMActionScript::Execute(const std::string& call, HOMRoom* room, HOMItem* item) {
  if (call.empty()) return nullptr;
  std::string name, args;
  util::SplitBracket(call, name, args, '[', ']');
  const std::vector<std::string> values = args.empty() ? std::vector<std::string>() : SplitArguments(args);
  if (HOMActionScriptObj* object = CreateRunning(name, values, room, item)) {
    if (HOMActionRegistry::trace) LOG_TO_FILE(MSG_COMMENT) << "Executing function: " << call;
    return object;
  }
  LOG(MSG_BADDATA) << "Failed to execute statement: " << call;
  return nullptr;
}

// A permitted self-start uses up the master's one restart, so asking twice for the same start in
// one frame gets true, then false. The restart is taken before the room limit is tested, so a
// start refused for a full room has used it too.
bool HOMActionScript::MayStart(const std::string& call, const HOMRoom* room) {
  std::string name, args;
  util::SplitBracket(call, name, args, '[', ']');
  const ActionScriptFuncSet* function = FindFunction(name);
  // Execute says why an unknown function does not start.
  if (!function) return true;
  // GetName answers the master's name, so a start made inside a branch counts as well. A start of
  // function A from a statement of function B is not held back here; only the room limit applies
  // to it.
  if (statementOwner_ && util::EqualsNoCase(statementOwner_->GetName(), function->name) &&
      !statementOwner_->TakeRestart()) {
    ReportRefusal(*function, "starts itself more than once in one frame; the further starts are refused");
    return false;
  }
  if (room && room->GetActionScripts().size() >= kMaxRunningInRoom) {
    ReportRefusal(*function, "is not started: room '" + room->GetName() + "' already runs " +
                                 std::to_string(kMaxRunningInRoom) + " functions");
    return false;
  }
  return true;
}

void HOMActionScript::ReportRefusal(const ActionScriptFuncSet& function, const std::string& why) {
  // The set holds names without the reason, so after a refusal for one cause a refusal of the same
  // function for the other is silent.
  if (!reported_.insert(util::ToLower(function.name)).second) return;
  LOG(MSG_BADDATA) << function.file << ": function '" << function.name << "' " << why;
}

HOMActionScriptObj* HOMActionScript::CreateRunning(const std::string& name, const std::vector<std::string>& values,
                                                   HOMRoom* room, HOMItem* item) {
  if (!room && item) room = item->Room;
  if (!room) {
    LOG(MSG_ERROR) << "No valid room for executing function: " << name;
    return nullptr;
  }
  const ActionScriptFuncSet* function = FindFunction(name);
  if (!function) {
    LOG(MSG_BADDATA) << "Function not found: " << name;
    return nullptr;
  }
  if (values.size() != function->params.size()) {
    LOG(MSG_BADDATA) << "Function '" << name << "' expects " << static_cast<int32_t>(function->params.size())
                     << " parameters!!";
    return nullptr;
  }
  // The constructor has already put the object in the running list; deleting it when Init fails
  // (no statements, for instance) takes it out again.
  auto* object = new HOMActionScriptObj(room, item);
  if (object->Init(function, values)) return object;
  delete object;
  return nullptr;
}

// ---------------------------------------------------------------- object

HOMActionScriptObj::HOMActionScriptObj(HOMRoom* room, HOMItem* target) : room_(room), target_(target) {
  HOMActionScript::Instance().AddRunning(this);
  // An item that goes (destroyed, or taken out of its room) stops being
  // the target; action lines then run on the room.
  HOMItemRegistry& items = HOMItemRegistry::Instance();
  items.GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &HOMActionScriptObj::OnItemGone);
  items.GetEvent(HOMItemRegistry::kRemoved).Subscribe(this, &HOMActionScriptObj::OnItemGone);
}

HOMActionScriptObj::~HOMActionScriptObj() {
  HOMItemRegistry& items = HOMItemRegistry::Instance();
  items.GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
  items.GetEvent(HOMItemRegistry::kRemoved).Unsubscribe(this);
  delete slave_;
  // The master must not keep a pointer to a deleted slave; the comparison leaves a pointer to
  // another slave alone.
  if (master_ && master_->slave_ == this) master_->slave_ = nullptr;
  HOMActionScript& registry = HOMActionScript::Instance();
  if (registry.GetStatementOwner() == this) registry.SetStatementOwner(nullptr);
  registry.RemoveRunning(this);
}

void HOMActionScriptObj::OnItemGone(HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMActionScriptObj*>(owner);
  if (self->target_ == item) self->target_ = nullptr;
}

const HOMActionScriptObj* HOMActionScriptObj::Master() const {
  const HOMActionScriptObj* top = this;
  while (top->master_) top = top->master_;
  return top;
}

HOMActionScriptObj* HOMActionScriptObj::Master() {
  HOMActionScriptObj* top = this;
  while (top->master_) top = top->master_;
  return top;
}

bool HOMActionScriptObj::Init(const ActionScriptFuncSet* function, const std::vector<std::string>& values) {
  if (IsStarted() || !function || values.size() != function->params.size()) return false;
  // The copy is needed because the arguments are written into its texts and slaves point at
  // statements inside it. Its statement list must therefore stay unchanged while a slave exists.
  function_ = *function;
  values_ = values;
  if (!values_.empty()) {
    SubstituteStatements(function_.statements, function_.params, values_, room_, target_);
    HOMActionScript::Substitute(function_.terminate, function_.params, values_, room_, target_);
  }
  index_ = 0;
  return !AtEnd();
}

const ActionScriptStatement* HOMActionScriptObj::Current() const {
  if (!IsStarted() || AtEnd()) return nullptr;
  return &List()[static_cast<size_t>(index_)];
}

void HOMActionScriptObj::SetVolatile(uint32_t bits) { Master()->function_.flags |= bits; }

// The flag sits on the master, so all branches of one run share a single restart; the master's
// next Tick gives it back.
bool HOMActionScriptObj::TakeRestart() {
  HOMActionScriptObj* top = Master();
  if (top->restartedThisFrame_) return false;
  top->restartedThisFrame_ = true;
  return true;
}

// Moving the index is enough: the next Tick goes down to the deepest level and, on the way back,
// each level deletes its finished slave. Nothing is deleted here, so the objects still exist if a
// statement of this chain is running at the time.
void HOMActionScriptObj::StopAll() {
  HOMActionScriptObj* top = Master();
  for (HOMActionScriptObj* level = top; level; level = level->slave_)
    level->index_ = static_cast<int32_t>(level->List().size());
}

// An empty condition holds, so an abort without text ends its list at once and an if without text
// takes its branch.
bool HOMActionScriptObj::ConditionHolds(const std::string& text) const {
  return text.empty() || HOMActionComplexLogic::Evaluate(text, room_);
}

bool HOMActionScriptObj::BranchHolds(const ActionScriptStatement& statement) const {
  return statement.kind == kScriptElse || ConditionHolds(statement.text);
}

void HOMActionScriptObj::RunStatement(const std::string& text) {
  if (text.empty()) return;
  if (HOMActionRegistry::trace) LOG_TO_FILE(MSG_COMMENT) << "Executing statement: " << text;
  // The functions the statement starts know who started them.
  HOMActionScript& registry = HOMActionScript::Instance();
  HOMActionScriptObj* outer = registry.SetStatementOwner(this);
  if (target_) target_->RunActions(text);
  else if (room_) room_->RunActions(text, std::string(), false);
  registry.SetStatementOwner(outer);
}

// The pause and popup tests come first, so the condition is not evaluated while either holds the
// script. A wait with no text ends at the first Tick with dt above 0 and no popup holding it.
bool HOMActionScriptObj::IsWaiting(float dt, const ActionScriptStatement& statement) const {
  if (dt <= 0.0f) return true;
  if (HOMPopupManager::Exists() && HOMPopupManager::Instance().IsHoldingScripts()) return true;
  if (!statement.text.empty() && !ConditionHolds(statement.text)) return true;
  if (HOMActionRegistry::trace) LOG_TO_FILE(MSG_COMMENT) << "Finished waiting: " << statement.text;
  return false;
}

// Changes this level alone. A slave begins with its master's target, and a change made inside a
// branch is gone when the branch ends. An unknown name is logged and leaves the old target in
// place.
void HOMActionScriptObj::SetTarget(const std::string& name) {
  if (name.empty() || util::EqualsNoCase(name, "none")) {
    target_ = nullptr;
    if (HOMActionRegistry::trace) LOG_TO_FILE(MSG_COMMENT) << "Changed item target to: none";
    return;
  }
  HOMItem* item = room_ ? room_->GetItems().FindByName(name) : nullptr;
  if (!item) {
    LOG(MSG_BADDATA) << "Failed to set target: " << name;
    return;
  }
  target_ = item;
}

// The slave gets its start state directly instead of through Init: its function_ stays empty, and
// List reads the children of block_, which belong to the top master's copy of the function.
bool HOMActionScriptObj::AttachAsSlave(const ActionScriptStatement* statement) {
  if (!statement || statement->children.empty()) return false;
  auto* slave = new HOMActionScriptObj(room_, target_);
  slave->block_ = statement;
  slave->index_ = 0;
  slave->master_ = this;
  delete slave_;
  slave_ = slave;
  return true;
}

// Example: if at 0 is false, elif at 1 is true, else at 2, an action at 3. The loop tests 0 and 1,
// a slave takes the body of 1, and index_ moves over the else to 3. The slave runs from the next
// Tick, and statement 3 waits until it has gone. A chosen branch with an empty body gets no slave,
// so statement 3 runs at the next Tick.
void HOMActionScriptObj::RunChain() {
  const std::vector<ActionScriptStatement>& list = List();
  while (!BranchHolds(list[static_cast<size_t>(index_)])) {
    ++index_;
    if (AtEnd()) return;
    const int32_t next = list[static_cast<size_t>(index_)].kind;
    // An elif or else is tested in the same frame; anything else waits for
    // the next one.
    if (next != kScriptElif && next != kScriptElse) return;
  }
  AttachAsSlave(&list[static_cast<size_t>(index_)]);
  ++index_;
  while (!AtEnd()) {
    const int32_t next = list[static_cast<size_t>(index_)].kind;
    if (next != kScriptElif && next != kScriptElse) break;
    ++index_;
  }
}

void HOMActionScriptObj::Tick(float dt) {
  if (!IsStarted()) return;
  if (!master_) restartedThisFrame_ = false;
  if (!master_ && !function_.terminate.empty() && ConditionHolds(function_.terminate)) {
    if (HOMActionRegistry::trace)
      LOG_TO_FILE(MSG_COMMENT) << "Terminating function " << function_.name
                               << " on terminate condition: " << function_.terminate;
    function_.terminate.clear();
    StopAll();
  }
  if (slave_) {
    slave_->Tick(dt);
    // slave_ is read again because the slave's own Tick may have led to its deletion, which clears
    // the pointer.
    if (slave_ && slave_->IsFinished()) {
      delete slave_;
      slave_ = nullptr;
    }
    return;
  }
  if (AtEnd()) return;
  const std::vector<ActionScriptStatement>& list = List();
  const ActionScriptStatement& statement = list[static_cast<size_t>(index_)];
  switch (statement.kind) {
    case kScriptAction:
      // A run of action lines costs one frame.
      do {
        RunStatement(list[static_cast<size_t>(index_)].text);
        // If the statement's actions led to StopAll, index_ is already the list's size and this
        // step makes it one more; AtEnd still holds because it compares with >=.
        ++index_;
      } while (!AtEnd() && list[static_cast<size_t>(index_)].kind == kScriptAction);
      return;
    case kScriptWait:
      if (IsWaiting(dt, statement)) return;
      ++index_;
      return;
    case kScriptAbort:
      // Ends this list only: an abort inside a branch finishes the slave, and the master goes on
      // after the chain.
      if (ConditionHolds(statement.text)) index_ = static_cast<int32_t>(list.size());
      else ++index_;
      return;
    case kScriptIf:
    case kScriptElif:
      RunChain();
      return;
    case kScriptTarget:
      SetTarget(statement.text);
      ++index_;
      return;
    // Hints, else lines met outside a chain and other kinds do nothing here but still cost a
    // frame.
    default:
      ++index_;
      return;
  }
}

}  // namespace hom
