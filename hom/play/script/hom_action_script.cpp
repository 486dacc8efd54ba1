// The action-script registry: reading script files into functions, the
// errors it reports on the way, parameter substitution and function hints.

#include "hom/play/script/hom_action_script.h"

#include <algorithm>

#include "base/hash.h"
#include "base/log.h"
#include "core/data_files.h"
#include "core/state_holder.h"
#include "core/string_util.h"
#include "hom/play/action/hom_action_answers.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// A run of 1023 bytes is the longest accepted. The length is taken before comments and blanks are
// cut, so a long comment counts too.
constexpr size_t kMaxScriptLineLength = 1024;

struct ScriptKeyword {
  const char* name;
  ActionScriptKind kind;
};

// The tags a line may open with after its colon. Whole words are compared without regard to case,
// so the order of the table does not matter.
constexpr ScriptKeyword kScriptKeywords[] = {
    {"action", kScriptAction}, {"hint", kScriptHint},       {"wait", kScriptWait},
    {"abort", kScriptAbort},   {"if", kScriptIf},           {"elif", kScriptElif},
    {"target", kScriptTarget}, {"function", kScriptFunction}, {"else", kScriptElse},
    {"end", kScriptEnd},       {"terminate", kScriptTerminate}, {"volatile", kScriptVolatile},
};

ActionScriptKind FindScriptKeyword(std::string_view word) {
  for (const ScriptKeyword& k : kScriptKeywords)
    if (util::EqualsNoCase(word, k.name)) return k.kind;
  return kScriptUnknown;
}

// Printable ASCII and tabs belong to a line; every other byte ends one.
bool IsScriptLineByte(unsigned char c) { return c == '\t' || (c >= 0x20 && c <= 0x7E); }

}  // namespace

// Walks one file's line records into functions.
struct HOMActionScript::Parser {
  // The references point to ParseText's caller data and local records, so a Parser must not
  // outlive that call. All the reading methods share the one cursor, at, and each moves it past
  // what it has consumed.
  HOMActionScript& registry;
  const std::vector<ActionScriptLine>& records;
  const std::string& path;
  size_t at = 0;

  // Skips forward to the next function header.
  void SkipToHeader() {
    while (at < records.size() && records[at].kind != kScriptFunction) ++at;
  }

  void Run() {
    while (at < records.size()) {
      const ActionScriptLine& record = records[at];
      if (record.kind == kScriptFunction) {
        // After a nested header, at still rests on that header, so the skip does not move and the
        // inner function is read as one of its own. After a rejected header, at is already past
        // it, so the skip passes over the body.
        if (!ReadFunction()) SkipToHeader();
        continue;
      }
      ++at;
      // A record with nothing after its tag is passed over silently. The first one with text is
      // reported, and the skip that follows keeps a whole stretch of stray lines down to a single
      // error.
      if (record.text.empty()) continue;
      registry.ReportError(record, "First expression must be a function");
      SkipToHeader();
    }
  }

  // A whole function from its header; false when it was rejected, with at
  // on the record where reading stopped.
  bool ReadFunction() {
    // The cursor moves on before any check, so a rejected header cannot be met again and hold Run
    // in an endless loop.
    const ActionScriptLine& header = records[at++];
    std::string name, paramList;
    util::SplitBracket(header.text, name, paramList, '(', ')');
    name = util::Trim(name);
    if (header.text.empty() || name.empty()) {
      registry.ReportError(header, "Empty function header");
      return false;
    }
    LOG(MSG_COMMENT) << "Reading function: " << name;
    // The registry is shared by all loaded files, so the first definition of a name stays until
    // Reset, whichever file brings the second.
    if (registry.functions_.Contains(name)) {
      registry.ReportError(header, "Function already exists");
      return false;
    }
    auto function = std::make_unique<ActionScriptFuncSet>();
    function->name = name;
    function->file = path;
    if (!paramList.empty()) {
      util::Tokenize(function->params, paramList, ",");
      for (const std::string& param : function->params) {
        // A parameter needs the dollar sign and at least one more character: "$a" passes, while
        // "$" and "a" reject the whole function.
        if (param.size() < 2 || param[0] != '$') {
          registry.ReportError(header, "Invalid function parameter found in function");
          return false;
        }
      }
    }
    if (!ReadBody(*function, header.fileLine)) return false;
    // The set takes the raw pointer and frees it through DeleteAll. Until release, the unique_ptr
    // still owns the function, so the rejections above free it without further care.
    registry.functions_.Insert(function->name, function.get());
    function.release();
    LOG(MSG_COMMENT) << "Loaded function successfully: " << name;
    return true;
  }

  bool ReadBody(ActionScriptFuncSet& function, int32_t headerFileLine) {
    while (at < records.size()) {
      const ActionScriptLine& record = records[at];
      switch (record.kind) {
        case kScriptHint:
          function.hints.push_back(record.text);
          ++at;
          break;
        case kScriptTerminate:
          // A later terminate line in the same function replaces an earlier one, while hints add
          // up.
          function.terminate = record.text;
          ++at;
          break;
        case kScriptVolatile:
          function.flags |= ActionScriptFuncSet::kVolatile;
          ++at;
          break;
        case kScriptAction:
        case kScriptWait:
        case kScriptAbort:
        case kScriptTarget:
          function.statements.emplace_back(record);
          ++at;
          break;
        case kScriptIf:
          function.statements.emplace_back(record);
          ++at;
          // ReadBlock consumes the end that closes the if chain, so the next end met in this loop
          // is the function's own.
          if (!ReadBlock(function.statements)) return false;
          break;
        case kScriptElif:
          // The elif and else lines of an open chain are taken inside ReadBlock, so one that
          // arrives here has no if before it.
          registry.ReportError(record, "ELIF out of nowhere");
          return false;
        case kScriptElse:
          registry.ReportError(record, "ELSE out of nowhere");
          return false;
        case kScriptFunction:
          registry.ReportError(record, "Functionception");
          return false;
        case kScriptEnd:
          ++at;
          return true;
        default:
          registry.ReportError(record, "Unknown error");
          return false;
      }
    }
    // No record is left to hand to ReportError, so the line is logged here with the header's place
    // in the file, and the error is counted by hand.
    LOG(MSG_BADDATA) << "End of file prematurely while parsing function: " << function.name
                     << registry.Where(headerFileLine);
    ++registry.errorCount_;
    return false;
  }

  // The body of the last statement of the list; elif and else join the
  // list after it, and one end closes the whole chain.
  bool ReadBlock(std::vector<ActionScriptStatement>& list) {
    // The list must not be empty, or the subtraction would wrap; both kinds of caller append the
    // statement first.
    const size_t owner = list.size() - 1;
    while (at < records.size()) {
      const ActionScriptLine& record = records[at];
      switch (record.kind) {
        // These tags have an effect only at the top level of a function. Inside a block they are
        // skipped without an error.
        case kScriptHint:
        case kScriptTerminate:
        case kScriptVolatile:
          ++at;
          break;
        case kScriptAction:
        case kScriptWait:
        case kScriptAbort:
        case kScriptTarget:
          list[owner].children.emplace_back(record);
          ++at;
          break;
        case kScriptIf:
          list[owner].children.emplace_back(record);
          ++at;
          if (!ReadBlock(list[owner].children)) return false;
          break;
        case kScriptElif:
        case kScriptElse:
          // The branches become siblings: an if, an elif and an else give three statements in a
          // row, each with its own children. The new statement is now the last, so the nested call
          // fills it, and returning its result lets one end close every branch.
          list.emplace_back(record);
          ++at;
          return ReadBlock(list);
        case kScriptFunction:
          registry.ReportError(record, "Functionception");
          return false;
        case kScriptEnd:
          ++at;
          return true;
        default:
          registry.ReportError(record, "Unknown error");
          return false;
      }
    }
    // Names the innermost block still open. The calls above it just pass the false on, so a file
    // that breaks off two blocks deep gives one error, not three.
    registry.ReportError(list[owner], "End of file prematurely while parsing line");
    return false;
  }
};

HOMActionScript& HOMActionScript::Instance() {
  // Never destroyed: rooms that outlive static destruction still let their
  // running objects go through it.
  static HOMActionScript* const instance = new HOMActionScript;
  return *instance;
}

HOMActionScript::~HOMActionScript() { functions_.DeleteAll(); }

void HOMActionScript::RemoveRunning(HOMActionScriptObj* object) {
  auto it = std::find(running_.begin(), running_.end(), object);
  if (it != running_.end()) running_.erase(it);
}

void HOMActionScript::Reset(bool stopRunning) {
  // Stopping comes before the functions are deleted, so StopAll still runs with the registry
  // filled.
  if (stopRunning)
    for (HOMActionScriptObj* object : running_) object->StopAll();
  functions_.DeleteAll();
  errorCount_ = 0;
  reported_.clear();
}

void HOMActionScript::ReportError(const ActionScriptLine& line, const std::string& message) {
  // The number in brackets is the zero-based count of non-empty lines; the one added by Where is
  // the line in the file, so the two usually differ.
  LOG(MSG_BADDATA) << message << ": " << line.text << " (" << line.line << ")" << Where(line.fileLine);
  ++errorCount_;
}

std::string HOMActionScript::Where(int32_t fileLine) const {
  // Outside ParseText no file name is held and nothing is added. A line number of 0 or less leaves
  // just the file name.
  if (parsing_.empty()) return {};
  return " in " + parsing_ + (fileLine > 0 ? ", line " + std::to_string(fileLine) : std::string());
}

bool HOMActionScript::LoadFile(const std::string& path, bool pumpLoadingScreen) {
  // Through the data road: the file system's archives and loose files.
  util::DataFile file;
  if (!util::GetDataFiles().LoadFile(path, file)) {
    LOG(MSG_COMMENT) << "Finished loading file: " << path << ", 0 errors.";
    return false;
  }
  // The error count runs on across files until Reset, so the log shows the difference: 3 before
  // and 5 after gives 2.
  const int32_t before = errorCount_;
  const bool any = ParseText(file.bytes, path);
  if (pumpLoadingScreen) script::PumpLoadingScreen();
  LOG(MSG_COMMENT) << "Finished loading file: " << path << ", " << (errorCount_ - before) << " errors.";
  // True means that the file held at least one record, not that it was free of errors; those show
  // only in the error count.
  return any;
}

// The path is not opened here; it only names the text in messages and in the functions read from
// it.
bool HOMActionScript::LoadText(std::string_view bytes, const std::string& path) {
  const int32_t before = errorCount_;
  const bool any = ParseText(bytes, path);
  LOG(MSG_COMMENT) << "Finished loading file: " << path << ", " << (errorCount_ - before) << " errors.";
  return any;
}

bool HOMActionScript::ParseText(std::string_view bytes, const std::string& path) {
  // The lines about this file's errors name it.
  struct Parsing {
    // A reference to parsing_, so the destructor empties the registry's own string on every way
    // out, and Where stops naming this file.
    std::string& name;
    Parsing(std::string& held, const std::string& path) : name(held) { name = path; }
    ~Parsing() { name.clear(); }
  } parsing(parsing_, path);
  std::vector<ActionScriptLine> records;
  int32_t counted = 0;
  int32_t headerLine = 0;
  // The line of the file a run of bytes starts on: line ends counted so far.
  int32_t fileLine = 1;
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t start = i;
    // Kept before the line end below raises fileLine, so the record gets the line it starts on.
    const int32_t runLine = fileLine;
    while (i < bytes.size() && IsScriptLineByte(static_cast<unsigned char>(bytes[i]))) ++i;
    // A byte outside printable ASCII ends the run without raising fileLine, so a two-byte UTF-8
    // letter in mid-line splits it into two runs with the same file line.
    const size_t length = i - start;
    if (i < bytes.size()) {
      if (bytes[i] == '\n') ++fileLine;
      ++i;
    }
    if (length == 0) continue;
    const int32_t index = counted++;
    if (length >= kMaxScriptLineLength) {
      LOG(MSG_BADDATA) << path << " (" << index << " ): Line too long!!";
      ++errorCount_;
      continue;
    }
    std::string_view text = bytes.substr(start, length);
    // The first double dash cuts the line wherever it stands, even within a tag's argument text.
    if (const size_t comment = text.find("--"); comment != std::string_view::npos) text = text.substr(0, comment);
    text = util::TrimView(text);
    if (text.empty()) continue;
    ActionScriptLine record;
    record.line = index;
    record.fileLine = runLine;
    if (text[0] == ':') {
      const std::string_view rest = text.substr(1);
      // The tag ends at the first blank, so its brackets cannot hold one. For ":wait(3) door" the
      // word is "wait(3)" and the text "door"; the split below then leaves "wait" as the name and
      // "3" as the modifier.
      const size_t blank = rest.find_first_of(" \t");
      std::string word(rest.substr(0, blank));
      if (blank != std::string_view::npos) record.text = std::string(rest.substr(blank + 1));
      if (!word.empty()) {
        std::string name;
        util::SplitBracket(word, name, record.modifier, '(', ')');
        word = name;
      }
      const ActionScriptKind kind = FindScriptKeyword(word);
      if (kind == kScriptUnknown) {
        // Only this record is dropped, and reading goes on, so an unknown tag inside a function
        // does not reject the function by itself.
        ReportError(record, "Invalid expression tag " + word);
        continue;
      }
      record.kind = kind;
    } else {
      record.text = std::string(text);
    }
    record.hash = util::HashNoCase(record.text);
    if (record.kind == kScriptFunction) headerLine = index;
    // Each record carries the index of the latest function header, a header its own. Records
    // before the first header carry 0.
    record.headerLine = headerLine;
    records.push_back(std::move(record));
  }
  Parser{*this, records, path}.Run();
  return !records.empty();
}

// ------------------------------------------------------------ parameters

void HOMActionScript::Substitute(std::string& text, const std::vector<std::string>& params,
                                 const std::vector<std::string>& values, const HOMRoom* room, const HOMItem* item) {
  if (text.empty()) return;
  // Parameters without a value stay in the text as written, and surplus values are ignored.
  const size_t count = std::min(params.size(), values.size());
  for (size_t i = 0; i < count; ++i) {
    std::string value = values[i];
    // The two special names count only when they are the whole value; within a longer value they
    // are left as they stand.
    if (util::EqualsNoCase(value, "$me")) value = item ? item->Name : "unknown_item";
    else if (util::EqualsNoCase(value, "$room")) value = room ? room->GetName() : "unknown_room";
    util::ReplaceAll(text, params[i], value);
  }
}

std::vector<std::string> HOMActionScript::SplitArguments(std::string_view args) {
  std::vector<std::string> values;
  util::Tokenize(values, args, ",;|", true, "[](){}");
  return values;
}

int32_t HOMActionScript::GetFunctionHints(const std::string& call, const std::string& args,
                                          std::vector<std::string>& out, HOMRoom* room, HOMItem* item) const {
  std::string name = call, inner = args;
  // With no separate arguments, the call may bring them itself: "open[door,key]" gives the name
  // "open" and the inner text "door,key".
  if (args.empty()) util::SplitBracket(call, name, inner, '[', ']');
  const ActionScriptFuncSet* function = FindFunction(name);
  if (!function || function->hints.empty()) return 0;
  const std::vector<std::string> values = SplitArguments(inner);
  int32_t count = 0;
  for (const std::string& hint : function->hints) {
    if (hint.empty()) continue;
    std::string text = hint;
    Substitute(text, function->params, values, room, item);
    // The hints are appended, and out keeps what it already held, so the returned count covers
    // just this call's additions.
    out.push_back(std::move(text));
    ++count;
  }
  return count;
}

// ------------------------------------------------------- the core's calls

void HOMActionAnswers::ResetActionScripts() { HOMActionScript::Instance().Reset(true); }

bool HOMActionAnswers::LoadActionScript(const std::string& file, bool first) {
  // The flag called first here decides whether the loading screen is pumped after the file has
  // been parsed.
  return HOMActionScript::Instance().LoadFile(file, first);
}

int32_t HOMActionAnswers::ActionScriptErrorCount() { return HOMActionScript::Instance().GetErrorCount(); }

}  // namespace hom
