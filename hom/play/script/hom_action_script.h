#pragma once
// Action scripts: text files under "actions/" (extension ".txt") that define
// named functions, small programs of statements that run over many frames
// for a room (run an action list, wait for a condition, branch, abort,
// change the target item). hom::HOMActionScript is the one registry of the
// loaded functions and of the running script objects; hom::HOMActionScriptObj
// runs one function (or, as a slave, one branch of an if chain) a statement
// at a time. A running function is saved with its room as a record of four
// texts and resumes at the same statement, found again by its line within
// the function and a hash of its text.
//
// The format keeps some quirks authors must know: "--" starts a comment even
// inside text, every byte above 0x7E ends a line (so no accented letters),
// and parameters are replaced as plain text in declaration order ("$a"
// is replaced inside "$ab").

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "hom/core/hom_types.h"
#include "hom/play/room/hom_room_save_data.h"

namespace hom {

enum ActionScriptKind : int32_t {
  kScriptAction = 0,
  kScriptHint = 1,
  kScriptWait = 2,
  kScriptAbort = 3,
  kScriptIf = 4,
  kScriptElif = 5,
  kScriptTarget = 6,
  kScriptFunction = 7,
  kScriptElse = 8,
  kScriptEnd = 9,
  kScriptTerminate = 10,
  kScriptVolatile = 11,
  kScriptUnknown = 13,
};

// One parsed line of a script file.
struct ActionScriptLine {
  int32_t kind = kScriptAction;
  int32_t line = 0;        // index among the file's counted lines, from 0
  int32_t headerLine = 0;  // line of the nearest function header at or above
  int32_t fileLine = 0;    // the line's number in its file, from 1; 0 unknown
  uint32_t hash = 0;       // of text, without regard to case
  std::string modifier;    // "(...)" after a keyword; kept, used by nothing
  std::string text;
};

// A line with the body of an if, elif or else.
struct ActionScriptStatement : ActionScriptLine {
  ActionScriptStatement() = default;
  explicit ActionScriptStatement(const ActionScriptLine& l) : ActionScriptLine(l) {}
  std::vector<ActionScriptStatement> children;
  int32_t RelativeLine() const { return line - headerLine; }
};

struct ActionScriptFuncSet {
  static constexpr uint32_t kVolatile = 1;
  std::string name;
  std::string file;       // the script file it was read from
  std::string terminate;  // complex logic; empty when none
  uint32_t flags = 0;
  std::vector<std::string> params;  // "$" and at least one character each
  std::vector<std::string> hints;
  std::vector<ActionScriptStatement> statements;
};

// What a running function keeps in the room save data.
using ActionScriptSaveRecord = ActionScriptSaveInfo;

class HOMActionScriptObj;

class HOMActionScript {
 public:
  static HOMActionScript& Instance();
  ~HOMActionScript();
  HOMActionScript(const HOMActionScript&) = delete;
  HOMActionScript& operator=(const HOMActionScript&) = delete;

  // ---- files
  // Reads one file through the file system and adds its functions; false
  // when it cannot be read or yields no line. Ends with the line
  // "Finished loading file: <path>, <n> errors.".
  bool LoadFile(const std::string& path, bool pumpLoadingScreen);
  // The same over bytes already in memory.
  bool LoadText(std::string_view bytes, const std::string& path);
  // Stops the running objects first when asked; then every function goes
  // and the error count starts again.
  void Reset(bool stopRunning);
  // "<message>: <text> (<line>)" at bad-data level, followed while a file
  // is read by " in <path>, line <n>" (its line in the file, counted from 1);
  // one more error.
  void ReportError(const ActionScriptLine& line, const std::string& message);
  int32_t GetErrorCount() const { return errorCount_; }
  const ActionScriptFuncSet* FindFunction(std::string_view name) const { return functions_.Find(name); }
  int32_t GetFunctionCount() const { return static_cast<int32_t>(functions_.Count()); }
  // The function's hint texts with the arguments put in; the number
  // appended. With no args the call is "name[args]".
  int32_t GetFunctionHints(const std::string& call, const std::string& args, std::vector<std::string>& out,
                           HOMRoom* room, HOMItem* item) const;

  // ---- running objects
  void AddRunning(HOMActionScriptObj* object) { running_.push_back(object); }
  void RemoveRunning(HOMActionScriptObj* object);
  const std::vector<HOMActionScriptObj*>& GetRunning() const { return running_; }
  // Starts "name[args]" for the room (or the item's room) and the item;
  // none when it cannot start.
  HOMActionScriptObj* Execute(const std::string& call, HOMRoom* room, HOMItem* item);
  // Whether the room may start the call now. Refused, with a line naming
  // the function's file and the function (once per function): a second
  // start of a function by itself within one frame (each run of it may
  // start one fresh copy, so copies can never multiply), and a start in a
  // room that already runs kMaxRunningInRoom functions.
  bool MayStart(const std::string& call, const HOMRoom* room);
  static constexpr size_t kMaxRunningInRoom = ActionScriptSaveInfo::kMaxRecords;
  // The object whose statement runs now, or none; the setter answers the one
  // before.
  HOMActionScriptObj* GetStatementOwner() const { return statementOwner_; }
  HOMActionScriptObj* SetStatementOwner(HOMActionScriptObj* owner) {
    HOMActionScriptObj* before = statementOwner_;
    statementOwner_ = owner;
    return before;
  }
  HOMActionScriptObj* CreateRunning(const std::string& name, const std::vector<std::string>& values, HOMRoom* room,
                                    HOMItem* item);
  // Rebuilds a saved function at its saved statement; none when it cannot.
  HOMActionScriptObj* Resume(const ActionScriptSaveRecord& record, HOMRoom* room);

  // Every occurrence of each parameter name (case-sensitive, in declaration
  // order) replaced by its value; "$me" and "$room" values stand for the
  // target item's and the room's names.
  static void Substitute(std::string& text, const std::vector<std::string>& params,
                         const std::vector<std::string>& values, const HOMRoom* room, const HOMItem* item);
  // Call arguments: split at ",", ";" and "|", trimmed, brackets protected.
  static std::vector<std::string> SplitArguments(std::string_view args);

 private:
  HOMActionScript() = default;
  struct Parser;
  // The file's functions into the registry; true when it yielded a line.
  bool ParseText(std::string_view bytes, const std::string& path);
  // " in <file>, line <n>" while a file is read (without the line when it
  // is not known), else empty.
  std::string Where(int32_t fileLine) const;

  void ReportRefusal(const ActionScriptFuncSet& function, const std::string& why);

  num::NamedSet<ActionScriptFuncSet*> functions_{true, true, false};
  std::vector<HOMActionScriptObj*> running_;
  int32_t errorCount_ = 0;
  HOMActionScriptObj* statementOwner_ = nullptr;
  // Functions whose refused starts were reported (lower case).
  std::set<std::string> reported_;
  // The file being read, for the lines about its errors.
  std::string parsing_;
};

// One running function (a master) or one running branch of it (a slave).
class HOMActionScriptObj {
 public:
  HOMActionScriptObj(HOMRoom* room, HOMItem* target);
  virtual ~HOMActionScriptObj();
  HOMActionScriptObj(const HOMActionScriptObj&) = delete;
  HOMActionScriptObj& operator=(const HOMActionScriptObj&) = delete;

  bool Init(const ActionScriptFuncSet* function, const std::vector<std::string>& values);
  void Tick(float dt);

  bool IsStarted() const { return index_ >= 0; }
  bool AtEnd() const { return index_ >= static_cast<int32_t>(List().size()); }
  bool IsFinished() const { return !slave_ && AtEnd(); }
  const ActionScriptStatement* Current() const;
  void SetVolatile(uint32_t bits);
  // A start of this function from its own statement: true for the first in
  // the master's frame, false for any further one.
  bool TakeRestart();
  // Every level of the chain goes to its end; all finish at their next tick.
  void StopAll();
  bool IsSlaveOrVolatile() const { return block_ || (function_.flags & ActionScriptFuncSet::kVolatile); }

  // ---- saving
  bool WriteSaveRecord(ActionScriptSaveRecord& record) const;
  bool ResumeFrom(const ActionScriptFuncSet* function, const ActionScriptSaveRecord& record);

  // ---- state
  const std::string& GetName() const { return Master()->function_.name; }
  int32_t GetIndex() const { return index_; }
  HOMActionScriptObj* GetSlave() const { return slave_; }
  HOMActionScriptObj* GetMaster() const { return master_; }
  HOMItem* GetTarget() const { return target_; }
  HOMRoom* GetRoom() const { return room_; }
  const ActionScriptFuncSet& GetFunction() const { return function_; }
  const std::vector<std::string>& GetValues() const { return values_; }

 protected:
  const std::vector<ActionScriptStatement>& List() const { return block_ ? block_->children : function_.statements; }
  const HOMActionScriptObj* Master() const;
  HOMActionScriptObj* Master();
  bool ConditionHolds(const std::string& text) const;
  bool BranchHolds(const ActionScriptStatement& statement) const;
  void RunStatement(const std::string& text);
  bool IsWaiting(float dt, const ActionScriptStatement& statement) const;
  void SetTarget(const std::string& name);
  void WatchTarget(HOMItem* item);
  void RunChain();
  // A slave for the statement's body; false (and no slave) when it has none.
  bool AttachAsSlave(const ActionScriptStatement* statement);
  bool RestorePositions(const std::vector<std::string>& positions, size_t level);
  // The position of a saved statement in the master's statements or any
  // body below them; owner: the statement whose body holds it (none at the
  // top). -1 when not found.
  int32_t FindPosition(int32_t relativeLine, uint32_t hash, const ActionScriptStatement** owner) const;
  int32_t FindInChildren(const std::vector<ActionScriptStatement>& list, const ActionScriptStatement* listOwner,
                         int32_t relativeLine, uint32_t hash, const ActionScriptStatement** owner, bool* failed) const;
  static int32_t FindNearby(uint32_t hash, int32_t position, const std::vector<ActionScriptStatement>& list);
  static void OnItemGone(HOMItem* item, void* owner, intptr_t value);

  ActionScriptFuncSet function_;
  // A master's run in this frame started a fresh copy of its function.
  bool restartedThisFrame_ = false;
  const ActionScriptStatement* block_ = nullptr;
  int32_t index_ = -1;
  HOMActionScriptObj* master_ = nullptr;
  HOMActionScriptObj* slave_ = nullptr;
  HOMRoom* room_ = nullptr;
  HOMItem* target_ = nullptr;
  std::vector<std::string> values_;
};

}  // namespace hom
