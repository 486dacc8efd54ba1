/*
 * Compares the keywords the data tables can set with those they test, and reports tests that no
 * setting can meet and defined keywords that are never mentioned. ScanTables sends action texts
 * through the parser, which follows nested actions and returns lists of set and tested keywords;
 * plain keyword fields are recorded directly. Both end up as one entry per name with a level. The
 * comparison has to wait for the whole scan, since a later table may still raise a level. The
 * constructor runs all this, and the errors stay until LogErrors writes and empties them.
 */
#include "hom/tools/hom_keywords_check.h"

#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_keyword_data.h"
#include "hom/data/action_data.h"
#include "hom/data/chapter_data.h"
#include "hom/data/combination_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/action/hom_action_macro.h"

namespace hom {

namespace {

// Deeper nesting than this is no design anyone writes; the walk stops there.
constexpr int32_t kMaxNesting = 64;

// The check's separators, and "/" besides: the record store reads "/" as a
// separator too, so a list the game splits there is split here alike.
bool IsSeparator(char c) { return c == ',' || c == ';' || c == '|' || c == '&' || c == '+' || c == '/'; }

// The parts of a keyword list, split outside square brackets ("A[+1]" is one
// part); blank parts are dropped.
std::vector<std::string> SplitKeywordList(const std::string& text) {
  // For example, "A[+1], !B;C" gives "A[+1]", "!B" and "C".
  std::vector<std::string> parts;
  std::string part;
  int32_t depth = 0;
  auto flush = [&] {
    std::string trimmed(util::Trim(part));
    if (!trimmed.empty()) parts.push_back(std::move(trimmed));
    part.clear();
  };
  for (char c : text) {
    if (c == '[') ++depth;
    // A stray "]" must not take the depth below 0, or the separators after it would no longer
    // split. A "[" that is never closed keeps the rest of the text in one part.
    if (c == ']' && depth > 0) --depth;
    if (depth == 0 && IsSeparator(c)) {
      flush();
      continue;
    }
    part += c;
  }
  // The last part has no separator behind it and is stored here.
  flush();
  return parts;
}

// One part's name and level: a leading "!" is dropped; a missing bracket is
// level 1, a bracket's "+" marks an additive level, and a level below 1 (or
// no number at all) counts as 1.
void ReadPart(const std::string& part, std::string& name, int32_t& level, bool& additive) {
  // "!DOOR[+2]" gives the name "DOOR", level 2 and additive; "KEY" and "KEY[0]" both give level 1.
  // With the "!" gone, a negated keyword counts under its plain name.
  std::string text = part;
  if (!text.empty() && text[0] == '!') text.erase(0, 1);
  std::string inner;
  util::SplitBracket(text, name, inner, '[', ']');
  name = std::string(util::Trim(name));
  additive = false;
  level = 1;
  if (inner.empty()) return;
  if (inner[0] == '+') {
    additive = true;
    inner.erase(0, 1);
  }
  level = std::atoi(inner.c_str());
  if (level < 1) level = 1;
}

}  // namespace

// ---- the action parser

KeywordCheckActionParser& KeywordCheckActionParser::Instance() {
  static KeywordCheckActionParser parser;
  return parser;
}

KeywordCheckActionParser::~KeywordCheckActionParser() = default;

KeywordCheckActionParser::KeywordCheckActionParser() {
  // The three roles belong to the action's var1, var2 and var3. kSets and kTests collect the
  // parameter as a keyword list, kNested parses it as further action text, and kIgnored passes
  // over it. An action that is not entered here contributes nothing.
  AddAction("TEST_KEYWORD", kTests, kNested, kNested);
  AddAction("TEST_KEYWORD_OR", kTests, kNested, kNested);
  AddAction("SET_KEYWORD", kSets, kIgnored, kIgnored);
  AddAction("START_DIALOG", kIgnored, kNested, kIgnored);
  AddAction("START_DIALOG_HIDE", kIgnored, kNested, kIgnored);
  AddAction("ROOM_ACTION", kIgnored, kNested, kNested);
  AddAction("SET_ANIMATION", kIgnored, kNested, kIgnored);
  AddAction("CHANGE_ANIMATION", kIgnored, kNested, kIgnored);
  AddAction("RANDOM_ACTION", kNested, kNested, kNested);
  for (const char* keyword :
       {"START_YESNO",     "PLAY_VIDEO",           "TRIGGER_ITEM",           "TEST_ITEM",       "TEST_ITEM_OR",
        "TEST_INVENTORY",  "TEST_INVENTORY_OR",    "TEST_PUZZLE",            "TEST_STATE",      "TEST_STATE_VOLUME",
        "TEST_VOLUME",     "TEST_ACHIEV",          "TEST_VISIBLE",           "TEST_VISIBLE_OR", "TEST_ROTATION",
        "TEST_CE",         "TEST_TUTORIAL",        "TEST_VERSION",           "TEST_CHECKPOINT_DONE",
        "TEST_CHECKPOINT_COMPLETE"}) {
    // "PLAY_VIDEO" follows only its second parameter.
    const bool videoOnly = std::string_view(keyword) == "PLAY_VIDEO";
    AddAction(keyword, kIgnored, kNested, videoOnly ? kIgnored : kNested);
  }
}

void KeywordCheckActionParser::AddAction(const char* keyword, int32_t first, int32_t second, int32_t third) {
  if (!keyword || !*keyword) return;
  // Adding a keyword again overwrites its roles instead of making a second entry.
  ActionParserInfo* info = actions_.Find(keyword);
  if (!info) {
    info = new ActionParserInfo;
    info->keyword = keyword;
    actions_.Insert(keyword, info);
  }
  info->roles[0] = first;
  info->roles[1] = second;
  info->roles[2] = third;
}

// Appends to both lists without clearing them. The outermost call passes startWalk as true; the
// recursive calls pass false, so that they share the visited texts and the depth of the walk,
// which live in the parser.
void KeywordCheckActionParser::Parse(const std::string& text, std::vector<std::string>& setLists,
                                     std::vector<std::string>& testedLists, bool startWalk) {
  if (startWalk) {
    visited_.DeleteAll();
    depth_ = 0;
  }
  // Returns before the depth is raised, so the decrement at the end stays paired with its
  // increment.
  if (text.empty() || depth_ >= kMaxNesting) return;
  ActionMacroData* macros = ActionMacroData::Instance();
  // One text may expand to several entries; without macro data the text itself is the single
  // entry.
  const std::vector<std::string> entries =
      macros ? macros->Expand(text, "test") : std::vector<std::string>{text};
  ++depth_;
  for (const std::string& entry : entries) {
    // Each entry is parsed once per walk. Actions that lead back to themselves end here, which
    // needs the entry to be marked before its parameters are followed.
    if (entry.empty() || visited_.Contains(entry)) continue;
    auto* seen = new TestedActionInfo;
    seen->text = entry;
    visited_.Insert(entry, seen);
    std::vector<ActionInfo> records;
    HOMActionFactory::Instance().ExpandGroup(entry, records);
    for (const ActionInfo& record : records) {
      const ActionParserInfo* info = actions_.Find(record.action);
      if (!info) continue;
      const std::string* parameters[3] = {&record.var1, &record.var2, &record.var3};
      for (int i = 0; i < 3; ++i) {
        const std::string& parameter = *parameters[i];
        if (parameter.empty()) continue;
        switch (info->roles[i]) {
          case kSets: setLists.push_back(parameter); break;
          case kTests: testedLists.push_back(parameter); break;
          case kNested: Parse(parameter, setLists, testedLists, false); break;
          default: break;
        }
      }
    }
  }
  --depth_;
}

// ---- the check

HOMKeywordsCheck::HOMKeywordsCheck() { RunChecks(); }

HOMKeywordsCheck::~HOMKeywordsCheck() = default;

int32_t HOMKeywordsCheck::GetSetLevel(const std::string& name) const {
  const KeywordCheckInfo* info = set_.Find(name);
  // 0 means that the keyword is never set, as recorded levels start at 1.
  return info ? info->level : 0;
}

std::vector<std::string> HOMKeywordsCheck::GetSetNames() const {
  std::vector<std::string> names;
  for (const KeywordCheckInfo* info : set_) names.push_back(info->name);
  return names;
}

int32_t HOMKeywordsCheck::GetTestedLevel(const std::string& name) const {
  const KeywordTestInfo* info = tested_.Find(name);
  return info ? info->level : 0;
}

void HOMKeywordsCheck::RecordSet(const std::string& text) {
  for (const std::string& part : SplitKeywordList(text)) {
    std::string name;
    int32_t level = 1;
    bool additive = false;
    ReadPart(part, name, level, additive);
    if (name.empty()) continue;
    if (KeywordCheckInfo* info = set_.Find(name)) {
      // Additive levels add up, while plain ones keep the highest: "KEY[2]" and then "KEY[+1]"
      // give 3, and a further "KEY[2]" leaves it at 3.
      if (additive)
        info->level += level;
      else if (level > info->level)
        info->level = level;
      continue;
    }
    auto* info = new KeywordCheckInfo;
    info->name = name;
    info->level = level;
    set_.Insert(name, info);
  }
}

void HOMKeywordsCheck::RecordTested(const std::string& text) {
  for (const std::string& part : SplitKeywordList(text)) {
    std::string name;
    int32_t level = 1;
    bool additive = false;
    ReadPart(part, name, level, additive);
    if (name.empty()) continue;
    if (KeywordTestInfo* info = tested_.Find(name)) {
      // For tests the highest level asked for is kept, and the "+" mark makes no difference.
      if (level > info->level) info->level = level;
      continue;
    }
    auto* info = new KeywordTestInfo;
    info->name = name;
    info->level = level;
    tested_.Insert(name, info);
    // Points to the same entry that tested_ holds, so a level raised later is seen here too. The
    // order of first mention becomes the order of the errors.
    testedOrder_.push_back(info);
  }
}

void HOMKeywordsCheck::ScanActionList(const std::string& text) {
  if (text.empty()) return;
  std::vector<std::string> setLists, testedLists;
  // Each action text starts a new walk, so the same text in two records is counted for both.
  KeywordCheckActionParser::Instance().Parse(text, setLists, testedLists, true);
  for (const std::string& list : setLists) RecordSet(list);
  for (const std::string& list : testedLists) RecordTested(list);
}

void HOMKeywordsCheck::ScanTables() {
  // A table that is not there is skipped, here and in the blocks below.
  if (RoomData* rooms = RoomData::Instance())
    for (const RoomInfo* room : rooms->GetRecords()) {
      for (const std::string* list : {&room->onFirstLoad, &room->onFirstEnter, &room->onLoad, &room->onEnter})
        ScanActionList(*list);
      RecordSet(room->enterKeyword);
    }
  if (MinigameData* minigames = MinigameData::Instance())
    for (const MinigameInfo* game : minigames->GetRecords()) {
      for (const std::string* list : {&game->onClose, &game->onComplete, &game->onHint, &game->onResetGame,
                                      &game->onSkipGame, &game->onStart, &game->onTriggerFailed, &game->onWinGame,
                                      &game->onWinNoHint})
        ScanActionList(*list);
      // The two names are easily mixed up: the completed keyword is recorded as set, the
      // completion keyword as tested.
      RecordSet(game->completedKeyword);
      RecordTested(game->completionKeyword);
    }
  if (ChapterData* chapters = ChapterData::Instance())
    for (const ChapterInfo* chapter : chapters->GetRecords()) {
      ScanActionList(chapter->actions);
      ScanActionList(chapter->onEndActions);
      // The count is written as a bracket so that RecordSet can read it like any list: "KEY" with
      // a count of 3 becomes "KEY[3]". The buffer has room for any 32-bit number with its
      // brackets.
      for (const util::KeyCount& keyword : chapter->keywords) {
        char level[16];
        std::snprintf(level, sizeof(level), "[%i]", static_cast<int>(keyword.count));
        RecordSet(keyword.name + level);
      }
    }
  if (ItemData* items = ItemData::Instance())
    for (const ItemInfo* item : items->GetRecords()) {
      for (const std::string* list : {&item->onDiscard, &item->onDragAndDrop, &item->onMinigameClick,
                                      &item->onMinigameCorrect, &item->onMinigameWrong, &item->onPickup, &item->onUse})
        ScanActionList(*list);
      for (const std::string* keywords :
           {&item->keywordVisible, &item->keywordHide, &item->keywordDone, &item->keywordDelete, &item->keywordHint,
            &item->keywordUnhint, &item->keywordSparkle, &item->keywordUnsparkle, &item->keywordActive})
        RecordSet(*keywords);
    }
  if (ItemStateData* states = ItemStateData::Instance())
    for (const ItemStateInfo* state : states->GetRecords())
      for (const std::string* list :
           {&state->onAnimEnd, &state->onChangeTo, &state->onDragDone, &state->onDragRotate, &state->onLeftClick})
        ScanActionList(*list);
  if (CombinationData* combinations = CombinationData::Instance())
    for (const CombinationInfo* combination : combinations->GetRecords())
      for (const std::string* list : {&combination->action, &combination->actionOnWrongA, &combination->actionOnWrongB})
        ScanActionList(*list);
  if (RecipeData* recipes = RecipeData::Instance())
    for (const RecipeInfo* recipe : recipes->GetRecords())
      for (const auto& entry : recipe->entries) {
        // A recipe entry's keyword counts as tested; the actions for its result and its undoing
        // are both scanned for what they set and test.
        RecordTested(entry->completeKeyword);
        ScanActionList(entry->resultAction);
        ScanActionList(entry->undoAction);
      }
  if (ActionTriggerData* triggers = ActionTriggerData::Instance())
    for (const ActionTriggerInfo* trigger : triggers->GetRecords()) {
      // A leading "@" picks any term instead of every term; it is no name.
      for (const std::string* keywords : {&trigger->keywordsActive, &trigger->keywordsRemove})
        RecordTested(!keywords->empty() && (*keywords)[0] == '@' ? keywords->substr(1) : *keywords);
      ScanActionList(trigger->action);
    }
  if (ActionSequenceData* sequences = ActionSequenceData::Instance())
    for (const ActionSequenceSet* sequence : sequences->GetRecords())
      for (const ActionSequenceStep& step : sequence->steps) ScanActionList(step.action);
}

void HOMKeywordsCheck::CompareKeywords() {
  for (const KeywordTestInfo* tested : testedOrder_) {
    if (const KeywordCheckInfo* set = set_.Find(tested->name)) {
      // A test for level 3 of a keyword that reaches 2 is reported as "(3 vs 2)"; equal levels
      // pass.
      if (set->level < tested->level) {
        char message[160];
        std::snprintf(message, sizeof(message),
                      "Keyword being tested for a larger value than it could have been set to (%d vs %d)",
                      static_cast<int>(tested->level), static_cast<int>(set->level));
        errors_.push_back({tested->name, message});
      }
    } else {
      // Reached when the scan found nothing that sets the name, whatever level is tested.
      errors_.push_back({tested->name, "Unused keyword being tested"});
    }
  }
  // Looks the other way, from the defined keywords to the tables. Being either set or tested is
  // enough to count as mentioned.
  for (const HOMKeywordData::KEYWORD_DATA* defined : HOMKeywordData::Instance().Keywords())
    if (!set_.Contains(defined->Name) && !tested_.Contains(defined->Name))
      errors_.push_back({defined->Name, "Keyword exists in data but never mentioned"});
}

void HOMKeywordsCheck::RunChecks() {
  ScanTables();
  CompareKeywords();
}

int32_t HOMKeywordsCheck::LogErrors(bool badData) {
  const uint32_t level = badData ? MSG_BADDATA : MSG_WARNING;
  int32_t count = 0;
  for (const Error& error : errors_) {
    // The headline goes out once, ahead of the first error; with no errors nothing is logged and
    // the result is 0.
    if (count++ == 0) LOG(level) << "Keyword errors were detected !!";
    if (error.keyword.empty())
      LOG(level) << "error :: " << error.message;
    else
      LOG(level) << error.keyword << " :: " << error.message;
  }
  // A second call therefore logs nothing and returns 0.
  errors_.clear();
  return count;
}

}  // namespace hom
