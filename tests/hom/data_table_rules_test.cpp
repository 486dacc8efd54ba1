// The rules every design table shares, run over each table: missing and
// damaged files, a global that is no table, defaults for missing and
// mistyped fields, refused or gathered repeats (same name, other case, same
// hash), skipped entries, and reading a file again.

#include <gtest/gtest.h>

#include <string>

#include "base/hash.h"
#include "core/state_holder.h"
#include "data_fixture.h"
#include "hom/data/action_data.h"
#include "hom/data/chapter_data.h"
#include "hom/data/combination_data.h"
#include "hom/data/design_tables.h"
#include "hom/data/effect_data.h"
#include "hom/data/goal_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/interactive_scene_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/presentation_data.h"
#include "hom/data/room_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/data/sound_data.h"
#include "hom/play/item/hom_item_critter.h"

namespace {

using testing_util::LogCapture;

// Two names of one case-insensitive hash.
constexpr const char* kCollisionA = "KBYJUP";
constexpr const char* kCollisionB = "KPPAPA";
// Checked while compiling, because the collision test below only means something while the two
// names share a hash. A change to the hash breaks the build here instead of leaving that test
// running on two ordinary names.
static_assert(util::HashNoCase("KBYJUP") == util::HashNoCase("KPPAPA"));
// The tests look names up in another case than the one written, so the hash itself has to fold
// case.
static_assert(util::HashNoCase("kbyjup") == util::HashNoCase("KBYJUP"));

// "m<n>" marks an entry so that a test can tell which one a record came from.
std::string Mark(int marker) { return "m" + std::to_string(marker); }
// Reverses Mark: "m3" gives 3, while an empty text, a lone "m" or a word such as "item" gives -1.
// The size check comes first so that text[0] is never read from an empty string. A longer text
// that starts with 'm' but has no digits behind it, such as "main", would make std::stoi throw, so
// keep such words out of the marked fields.
int Unmark(const std::string& text) { return text.size() > 1 && text[0] == 'm' ? std::stoi(text.substr(1)) : -1; }

// One row describes one table by plain function pointers, so the same test bodies can run over
// record classes that share no base type. The lambdas in the rows must stay without captures or
// they no longer convert. Rows are filled by position: the order of the members here is the order
// of the values in each row, and the two flags with defaults may be left off.
struct TableCase {
  // Used twice: as the path the test writes to and as the text looked for in the log, so it has to
  // be spelled as the table itself reports it.
  const char* file;
  // The Lua global the script assigns. It also becomes the suffix of the test name through
  // CaseName, so it must be unique among the rows and made of characters GoogleTest accepts in a
  // name.
  const char* global;
  // Lua text of one entry keyed by the name; marker < 0 leaves the marked field out.
  std::string (*entry)(const std::string& name, int marker);
  // An entry keyed by the name whose other fields have the wrong Lua type.
  std::string (*junk)(const std::string& name);
  // Asking for the count goes through Instance(), so the first call builds the table and reads its
  // file. Tests open their LogCapture before it to catch what the reading logs.
  int (*count)();
  // The marker of the record the name finds; -1 when none.
  int (*marker)(const std::string& name);
  // Whether the record the name finds holds the table's defaults.
  bool (*defaults)(const std::string& name);
  // Makes a table that is already built read its file anew. Writing a new file alone does not
  // change the records in memory.
  void (*reload)();
  // Repeated keys add to one record instead of being refused.
  bool gathers;
  // Entries without a name still make the record of the empty name.
  bool keepsNameless = false;
  // The junk entry has a field the table reads with a wrong type (a table
  // whose every field is its key has none that keeps the record).
  bool junkMistyped = true;
};

// Puts the text between Lua quotes without escaping anything, so names passed in must hold no
// quote, backslash or line break.
std::string Q(const std::string& text) { return "\"" + text + "\""; }
// The result starts with a comma because it is appended behind a field that is already there:
// MarkedField("File", 3) gives , File = "m3" and a negative marker gives nothing, which leaves the
// entry valid Lua either way.
std::string MarkedField(const char* key, int marker) {
  return marker < 0 ? "" : std::string(", ") + key + " = " + Q(Mark(marker));
}

// The first row has to stay the items table, since the budget test takes kCases[0] and names it
// items. Behind the reload function come gathers, then keepsNameless and junkMistyped where a row
// differs from their defaults. A new row needs a junk entry whose key is still good, as the record
// must exist for its defaults to be compared.
const TableCase kCases[] = {
    {"infos/items.lua", "Items",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Description", m) + " }"; },
     [](const std::string& n) {
       // The wrong values are chosen so that a loose reading would show. Lua counts any text as
       // true, so IsInventory = 'yes' would turn the flag on if the reader used Lua truth instead
       // of asking for a real boolean.
       return "{ Name = " + Q(n) + ", MaxQuantity = 'many', IsInventory = 'yes', ConstrainTolerance = {}, Group = true, "
              "Priority = 'high', Properties = 5 }";
     },
     [] { return hom::ItemData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ItemData::Instance()->Find(n);
       // A record whose description carries no marker gives -1 as well, just as an absent one
       // does. That is why the tests that expect -1 also check the count.
       return r ? Unmark(r->description) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ItemData::Instance()->Find(n);
       // The same check runs on a bare entry and on the junk one. Fields the junk entry does not
       // mention, such as reuseQuantity and iconType, are compared too, so a mistyped neighbour
       // must not disturb them.
       return r && r->maxQuantity == 1 && !r->isInventory && r->constrainTolerance == 1.0f && r->groups.empty() &&
              r->priority == -1 && r->reuseQuantity == 1 && r->properties.Count() == 0 && r->iconType == 0;
     },
     [] { hom::ItemData::Instance()->Reload(); }, false},
    {"infos/itemstates.lua", "ItemStates",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Image", m) + " }"; },
     [](const std::string& n) {
       // Keywords is given a number here. Lua would turn 7 into the text "7" on request, so an
       // empty list proves that the reader looks at the real type first.
       return "{ Name = " + Q(n) + ", Rotation = 'left', Duration = 'slow', IsCorrect = 'yes', Keywords = 7 }";
     },
     [] { return hom::ItemStateData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ItemStateData::Instance()->Find(n);
       return r ? Unmark(r->image) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ItemStateData::Instance()->Find(n);
       // offsetX and offsetY appear in neither entry, so this covers the plain missing case beside
       // the mistyped Rotation and Duration.
       return r && r->rotation == -9999 && r->offsetX == -9999 && r->offsetY == -9999 && r->duration == 0.5f &&
              !r->isCorrect && r->keywords.empty() && r->correctVolume == 0;
     },
     [] { hom::ItemStateData::Instance()->Reload(); }, false},
    {"infos/combinations.lua", "Combinations",
     [](const std::string& n, int m) {
       // The key of a combination is made of both items. ItemB is held at 'x' so that the name
       // alone decides the key: name "a" becomes the record "a_x". An empty name leaves ItemA
       // empty, and the skipping test expects that row to be dropped although ItemB is there.
       return "{ ItemA = " + Q(n) + ", ItemB = 'x'" + MarkedField("Action", m) + " }";
     },
     [](const std::string& n) {
       return "{ ItemA = " + Q(n) + ", ItemB = 'x', Result = 4, DeleteA = 'yes', OneWay = {} }";
     },
     [] { return hom::CombinationData::Instance()->Count(); },
     [](const std::string& n) {
       // The lookup has to build the joined key itself, with ItemA first and an underscore
       // between.
       const auto* r = hom::CombinationData::Instance()->Find(n + "_x");
       return r ? Unmark(r->action) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::CombinationData::Instance()->Find(n + "_x");
       // Result = 4 in the junk entry must not arrive as the text "4", and the table given for
       // OneWay must not count as true.
       return r && r->result.empty() && !r->deleteA && !r->oneWay && !r->isWrong;
     },
     [] { hom::CombinationData::Instance()->Reload(); }, false},
    {"infos/recipe.lua", "Recipe",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Result", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", Result = {}, ExactMatch = 'yes', Item1 = 5 }"; },
     [] { return hom::RecipeData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::RecipeData::Instance()->Find(n);
       // This table gathers, so a record holds a list of entries in file order. Reading the front
       // one lets the repeat tests show that the first row stays first. The access relies on a
       // record existing only once it has an entry.
       return r ? Unmark(r->entries.front()->result) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::RecipeData::Instance()->Find(n);
       if (!r) return false;
       // The names "bare" and "junk" occur once each, so the last entry is the only one.
       const auto& e = *r->entries.back();
       // Item1 = 5 is no text and must not become an ingredient: both the count and the list of
       // items have to stay empty.
       return e.result.empty() && !e.exactMatch && e.count == 0 && e.items.empty();
     },
     [] { hom::RecipeData::Instance()->Reload(); }, true},
    {"infos/itemlist.lua", "ItemList",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + ", Item = " + Q(m < 0 ? "item" : Mark(m)) + " }"; },
     [](const std::string& n) {
       // Item has a proper text in the bare entry and in this one, so the row tells nothing about
       // an Item that is left out. FromIdx = '1' is a text of digits, which Lua would gladly
       // convert to a number.
       return "{ Name = " + Q(n) + ", Item = 'x', VariationC = 'two', RoundMin = 'one', IsGroup = 'yes', "
              "FromIdx = '1', ToIdx = {} }";
     },
     [] { return hom::ItemListData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ItemListData::Instance()->Find(n);
       return r ? Unmark(r->entries.front()->item) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ItemListData::Instance()->Find(n);
       if (!r) return false;
       const auto& e = *r->entries.back();
       // fromIdx staying at -1 is the sharpest check here: had the reader accepted the text '1' as
       // a number, it would be 1. roundMax, groupC and initialVariation are in neither entry and
       // cover the missing case.
       return e.variationC == 0 && e.roundMin == -1 && e.roundMax == -1 && e.groupC == -1 && !e.isGroup &&
              e.fromIdx == -1 && e.toIdx == -1 && e.initialVariation == -1;
     },
     [] { hom::ItemListData::Instance()->Reload(); }, true},
    {"infos/groups.lua", "Groups",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Description", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", Plural = 3, Singular = {} }"; },
     [] { return hom::ItemGroupData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ItemGroupData::Instance()->Find(n);
       return r ? Unmark(r->description) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ItemGroupData::Instance()->Find(n);
       // zero is not in the junk entry, while Plural = 3 must not be turned into the text "3".
       return r && r->plural.empty() && r->singular.empty() && r->zero.empty();
     },
     [] { hom::ItemGroupData::Instance()->Reload(); }, false},
    {"infos/combo_itemanims.lua", "ComboItemAnims",
     [](const std::string& n, int m) {
       // ItemAnim gets the plain word "anim" when there is no marker instead of being left out.
       // Unmark reads that word as -1, the same answer as for no record.
       return "{ Name = " + Q(n) + ", ItemAnim = " + Q(m < 0 ? "anim" : Mark(m)) + " }";
     },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", ItemAnim = 'a', SkipFlag = 'never', AllowGroups = 'yes', WhiteList = 3 }";
     },
     [] { return hom::ComboItemAnimData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ComboItemAnimData::Instance()->Find(n);
       return r ? Unmark(r->entries.front()->itemAnim) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ComboItemAnimData::Instance()->Find(n);
       if (!r) return false;
       const auto& e = *r->entries.back();
       // SkipFlag has to stay at -1, apart from the values 0 and 1 a careless reading of 'never'
       // might give.
       return e.skipFlag == -1 && !e.allowGroups && e.whiteList.empty() && e.blackList.empty();
     },
     [] { hom::ComboItemAnimData::Instance()->Reload(); }, true},
    {"infos/inventory_groups.lua", "InventoryGroups",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("WhiteList", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", WhiteList = 1, BlackList = {} }"; },
     [] { return hom::InventoryGroupData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::InventoryGroupData::Instance()->Find(n);
       // Three answers are kept apart: -1 for no record, 0 for a record with an empty list,
       // otherwise the marker of the first element. The emptiness check also guards front(), which
       // must not be called on an empty vector.
       return r ? (r->whiteList.empty() ? 0 : Unmark(r->whiteList.front())) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::InventoryGroupData::Instance()->Find(n);
       // The number given for WhiteList must not become a list of the one item "1".
       return r && r->whiteList.empty() && r->blackList.empty();
     },
     [] { hom::InventoryGroupData::Instance()->Reload(); }, false},
    {"infos/interactive_items.lua", "InteractiveItems",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Action", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", Action = 2, Type = true, Minigame = {} }"; },
     [] { return hom::InteractiveItemData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::InteractiveItemData::Instance()->Find(n);
       // Each row adds one use to the record of its item, so the front one belongs to the first
       // row with that name.
       return r ? Unmark(r->uses.front()->action) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::InteractiveItemData::Instance()->Find(n);
       if (!r) return false;
       const auto& u = *r->uses.back();
       // Action = 2 and Type = true are values a lenient text conversion could turn into words, so
       // empty texts show that nothing was converted.
       return u.action.empty() && u.type.empty() && u.minigame.empty() && u.unlockKeyword.empty();
     },
     [] { hom::InteractiveItemData::Instance()->Reload(); }, true},
    {"infos/room.lua", "Room",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("File", m) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", ScrollSpeed = 'fast', CanScroll = 'yes', Subgame = 5, Precache = {} }";
     },
     [] { return hom::RoomData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::RoomData::Instance()->Find(n);
       return r ? Unmark(r->file) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::RoomData::Instance()->Find(n);
       // The subgame falls back to "main" for both entries, the same text hom::DefaultSubgame()
       // gives while no policy object is in place. A different default there would have to be
       // weighed against this row.
       return r && r->scrollSpeed == 1.5f && r->scrollThreshold == 0.1f && !r->canScroll && r->subgame == "main" &&
              r->precache.empty() && r->roomTags.empty() && r->enterKeyword.empty();
     },
     [] { hom::RoomData::Instance()->Reload(); }, false},
    {"infos/minigames.lua", "Minigames",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + ", Type = 'T'" + MarkedField("Room", m) + " }"; },
     [](const std::string& n) {
       // Type is kept as a good text so that the remaining fields are what this entry tests.
       // Param1 = 4 offers an option value of the wrong type.
       return "{ Name = " + Q(n) + ", Type = 'T', Rounds = 'three', WinDelay = 'soon', EndDelayFX = 3, Param1 = 4 }";
     },
     [] { return hom::MinigameData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::MinigameData::Instance()->Find(n);
       return r ? Unmark(r->room) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::MinigameData::Instance()->Find(n);
       // A mistyped Param1 must not leave an entry behind in options, so its count is zero and not
       // one with an empty value.
       return r && r->rounds == 1 && r->winDelay == -1.0f && r->endDelayFX == "default" && r->itemC == 0 &&
              r->clearTooltip == -9999 && r->options.Count() == 0 && !r->clickContinue;
     },
     [] { hom::MinigameData::Instance()->Reload(); }, false},
    {"infos/goals.lua", "Goals",
     [](const std::string& n, int m) {
       // The record is the group and the goal is one element in it. Name "a" with marker 1 gives
       // GroupName "a", Name 'ga' and Image "m1". For an empty name the goal is still called 'g',
       // yet the skipping test wants the row dropped, because only GroupName is the key.
       return "{ GroupName = " + Q(n) + ", Name = 'g" + n + "'" + MarkedField("Image", m) + " }";
     },
     [](const std::string& n) {
       return "{ GroupName = " + Q(n) + ", Name = 'g', Difficulty = 2, CheckpointStart = {} }";
     },
     [] { return hom::GoalData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::GoalData::Instance()->Find(n);
       return r ? Unmark(r->goals.front()->image) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::GoalData::Instance()->Find(n);
       if (!r) return false;
       const auto& g = *r->goals.back();
       // Difficulty is the number 2 in the junk entry, but 4 is expected: for this field a number
       // is the wrong type. enabled belongs to the group and not to the goal, so it is read from
       // the record.
       return g.difficulty == 4 && g.checkpointStart.empty() && !g.usesCheckpoints && g.state == 1 && r->enabled;
     },
     [] { hom::GoalData::Instance()->Reload(); }, true},
    {"infos/globalhints.lua", "GlobalHints",
     [](const std::string& n, int m) { return "{ Hint = " + Q(n) + MarkedField("Item", m) + " }"; },
     [](const std::string& n) { return "{ Hint = " + Q(n) + ", Item = 1, IncludeKeywords = {}, Checkpoint = true }"; },
     [] { return hom::GlobalHintData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::GlobalHintData::Instance()->Find(n);
       return r ? Unmark(r->item) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::GlobalHintData::Instance()->Find(n);
       // Checkpoint = true must leave an empty text and not the word "true".
       return r && r->item.empty() && r->includeKeywords.empty() && r->checkpoint.empty();
     },
     [] { hom::GlobalHintData::Instance()->Reload(); }, false},
    {"infos/chapters.lua", "Chapters",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Desc", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", IsCE = 'yes', GainItems = 3, Group = {} }"; },
     [] { return hom::ChapterData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ChapterData::Instance()->Find(n);
       return r ? Unmark(r->desc) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ChapterData::Instance()->Find(n);
       // Group is kept only as a hash, and a mistyped or absent one has to leave 0 there.
       return r && !r->isCE && r->gainItems.empty() && r->groupHash == 0 && r->keywords.empty();
     },
     [] { hom::ChapterData::Instance()->Reload(); }, false},
    {"infos/journal.lua", "Journal",
     [](const std::string& n, int m) { return "{ ID = " + Q(n) + MarkedField("Title", m) + " }"; },
     [](const std::string& n) { return "{ ID = " + Q(n) + ", Title = 3, Type = {}, Layout = false }"; },
     [] { return hom::JournalData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::JournalData::Instance()->Find(n);
       // Pages are held by value, unlike the lists of pointers in most gathering tables of this
       // file, so a member is reached with a dot.
       return r ? Unmark(r->pages.front().title) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::JournalData::Instance()->Find(n);
       return r && r->pages.back().title.empty() && r->pages.back().layout.empty();
     },
     [] { hom::JournalData::Instance()->Reload(); }, true},
    {"infos/story_summary.lua", "StorySummary",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Title", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", Title = 1, Text = {} }"; },
     [] { return hom::StorySummaryData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::StorySummaryData::Instance()->Find(n);
       // The title sits on the record itself while the texts are gathered. The repeat tests
       // therefore show that a later row does not overwrite the title of the first.
       return r ? Unmark(r->title) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::StorySummaryData::Instance()->Find(n);
       // Calling back() relies on each row adding a text, even an empty one. If a row without Text
       // added nothing, the bare entry would read from an empty list here.
       return r && r->texts.back().empty() && r->image.empty();
     },
     [] { hom::StorySummaryData::Instance()->Reload(); }, true},
    {"infos/help.lua", "Help",
     [](const std::string& n, int m) { return "{ Title = " + Q(n) + MarkedField("Text", m) + " }"; },
     [](const std::string& n) { return "{ Title = " + Q(n) + ", Text = 5, Layout = {} }"; },
     [] { return hom::HelpData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::HelpData::Instance()->Find(n);
       // The first row of a topic is kept in its own member and not in pages, which is why the
       // marker is read from there.
       return r ? Unmark(r->first.text) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::HelpData::Instance()->Find(n);
       // An empty pages list shows that a single row fills only the first page and is not stored a
       // second time.
       return r && r->first.text.empty() && r->layout.empty() && r->pages.empty();
     },
     [] { hom::HelpData::Instance()->Reload(); }, true},
    // ---- prerequisites and hints
    {"infos/prerequisites.lua", "Prerequisites",
     [](const std::string& n, int m) { return "{ Item = " + Q(n) + MarkedField("FailTooltip", m) + " }"; },
     [](const std::string& n) {
       // BlockDrag gets a table and ReturnFail a word, both of which count as true in Lua. The
       // flags must stay false all the same.
       return "{ Item = " + Q(n) + ", ItemVisible = 3, ReturnFail = 'yes', BlockDrag = {}, Keyword = 5 }";
     },
     [] { return hom::PrerequisiteData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::PrerequisiteData::Instance()->Find(n);
       return r ? Unmark(r->failTooltip) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::PrerequisiteData::Instance()->Find(n);
       return r && r->itemVisible.empty() && !r->returnFail && !r->blockDrag && r->keyword.empty() &&
              r->failAction.empty();
     },
     [] { hom::PrerequisiteData::Instance()->Reload(); }, false},
    {"infos/ho_hint_prerequisites.lua", "HintPrerequisites",
     [](const std::string& n, int m) {
       // HOUIItem has a text in every form of this entry: "e" when there is no marker, which
       // Unmark reads as -1.
       return "{ RoomItem = " + Q(n) + ", HOUIItem = " + Q(m < 0 ? "e" : Mark(m)) + " }";
     },
     [](const std::string& n) { return "{ RoomItem = " + Q(n) + ", HOUIItem = 'e', Extra = {} }"; },
     [] { return hom::HOHintPrerequisiteData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::HOHintPrerequisiteData::Instance()->Find(n);
       return r ? Unmark(r->hoUIItem) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::HOHintPrerequisiteData::Instance()->Find(n);
       // There is no default to compare, so this only asks that the record survives the field
       // Extra. That field is not one the table reads, so the row sets junkMistyped to false and
       // the defaults test then demands that no bad-data line appears at all.
       return r && r->hoUIItem == "e";
     },
     [] { hom::HOHintPrerequisiteData::Instance()->Reload(); }, false, false, false},
    {"infos/hints.lua", "Hints",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("DefaultDesc", m) + " }"; },
     [](const std::string& n) {
       // Keyword1, Desc1 and Room1 belong to numbered runs of fields, so their wrong types test
       // the counting as well as the values.
       return "{ Name = " + Q(n) + ", Keyword1 = 4, Desc1 = {}, Room1 = true, ActiveHint = 2 }";
     },
     [] { return hom::HintData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::HintData::Instance()->Find(n);
       return r ? Unmark(r->defaultDesc) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::HintData::Instance()->Find(n);
       // A numbered field of the wrong type must not be counted: one stray Keyword1 = 4 that
       // raised keywordCount to 1 would give later code a keyword that is not there.
       return r && r->keywordCount == 0 && r->roomCount == 0 && r->activeHint.empty() && r->defaultDesc.empty();
     },
     [] { hom::HintData::Instance()->Reload(); }, false},
    {"infos/hintactions.lua", "HintActions",
     [](const std::string& n, int m) { return "{ Item = " + Q(n) + MarkedField("Actions", m) + " }"; },
     [](const std::string& n) {
       return "{ Item = " + Q(n) + ", StateVolume = 'two', CorrectState = 'yes', ItemStates = 5, DisableHintFX = {} }";
     },
     [] { return hom::HintActionData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::HintActionData::Instance()->Find(n);
       return r ? Unmark(r->rows.front()->actions) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::HintActionData::Instance()->Find(n);
       if (!r) return false;
       const auto& row = *r->rows.back();
       // stateVolume starts at -1 and not at 0, so a row without the field can be told from one
       // that gives 0.
       return row.stateVolume == -1 && !row.correctState && !row.correctVolume && row.itemStates.empty() &&
              row.itemVolumes.empty() && !row.disableHintFX && row.actions.empty();
     },
     [] { hom::HintActionData::Instance()->Reload(); }, true},
    // ---- actions
    {"infos/actions.lua", "Actions",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + ", Action = 'X'" + MarkedField("Var1", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", Action = 3, Delay = 'soon', Var1 = {} }"; },
     [] { return hom::ActionData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ActionData::Instance()->Find(n);
       return r ? Unmark(r->actions.front()->var1) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ActionData::Instance()->Find(n);
       if (!r) return false;
       const auto& a = *r->actions.back();
       // The junk entry gives even Action a wrong type, yet an action must still be added under
       // the name. The call to back() depends on that.
       return a.delay == -1.0f && a.var1.empty() && a.var2.empty() && a.itemID.empty();
     },
     [] { hom::ActionData::Instance()->Reload(); }, true},
    {"infos/action_triggers.lua", "ActionTriggers",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + ", Action = 'a'" + MarkedField("Room", m) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", Action = 'a', Room = 3, PostLoadAction = 'yes', WaitForRoom = {} }";
     },
     [] { return hom::ActionTriggerData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ActionTriggerData::Instance()->Find(n);
       return r ? Unmark(r->room) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ActionTriggerData::Instance()->Find(n);
       // waitForPopups and keywordsActive are in neither entry. WaitForRoom = {} must stay false
       // although a table counts as true in Lua.
       return r && r->room.empty() && !r->postLoadAction && !r->waitForRoom && !r->waitForPopups &&
              r->keywordsActive.empty();
     },
     [] { hom::ActionTriggerData::Instance()->Reload(); }, false},
    {"infos/action_effects.lua", "ActionEffects",
     // The table has no text besides the name: the marker is the cycle count.
     [](const std::string& n, int m) {
       // The marker is shifted by 100 to keep it apart from the default count of 1. Marker 3 is
       // written as 103 and read back as 3, while an unmarked entry reads as 1 - 100 = -99.
       // Without the shift an unmarked record would look like marker 1.
       return "{ Name = " + Q(n) + (m < 0 ? "" : ", CycleCount = " + std::to_string(m + 100)) + " }";
     },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", Magnitude = 'big', CycleCount = 'many', IsLinear = 'yes', Duration = {} }";
     },
     [] { return hom::ActionEffectData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ActionEffectData::Instance()->Find(n);
       // Gives -1 only for an absent record as long as markers are not negative, since an unmarked
       // one gives -99.
       return r ? r->cycleCount - 100 : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ActionEffectData::Instance()->Find(n);
       return r && r->magnitude == 0.01f && r->duration == 1.0f && r->dampingFactor == 0.0f && r->cycleCount == 1 &&
              !r->isLinear && !r->triggerWrong;
     },
     [] { hom::ActionEffectData::Instance()->Reload(); }, false},
    {"infos/action_sequence.lua", "ActionSequence",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + ", Action = " + Q(m < 0 ? "a" : Mark(m)) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", Action = 'a', Delay = 'later', Instant = 'yes', WaitForItem = 4 }";
     },
     [] { return hom::ActionSequenceData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ActionSequenceData::Instance()->Find(n);
       // Steps are held by value in file order, so the front one is the step of the first row with
       // this name.
       return r ? Unmark(r->steps.front().action) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ActionSequenceData::Instance()->Find(n);
       if (!r) return false;
       const auto& s = r->steps.back();
       // 'later' and 'yes' must not be read as words with a meaning: the delay stays 0 and the
       // step does not become instant.
       return s.delay == 0.0f && !s.instant && !s.repeat && !s.isPassive && s.waitForItem.empty();
     },
     [] { hom::ActionSequenceData::Instance()->Reload(); }, true},
    // ---- presentation
    {"infos/itemanim.lua", "ItemAnim",
     // The marker is the random move speed (0 when left out).
     [](const std::string& n, int m) {
       // The speed is a number, so the marker is written without quotes: marker 2 gives
       // RandomMoveSpeed = 2. A marker of 0 could not be told from an entry without one, and the
       // tests here start at 1.
       return "{ Name = " + Q(n) + (m < 0 ? "" : ", RandomMoveSpeed = " + std::to_string(m)) + " }";
     },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", RandomMoveSpeed = 'fast', ProcessOnStart = 'no', HoverMouse = 'yes' }";
     },
     [] { return hom::ItemAnimData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ItemAnimData::Instance()->Find(n);
       // Small whole numbers are held exactly in a float, so the cast gives the marker back
       // unchanged.
       return r ? static_cast<int>(r->randomMoveSpeed) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ItemAnimData::Instance()->Find(n);
       // The two process flags default to true, unlike the other flags. ProcessOnStart = 'no' has
       // to leave its flag true: the word is of the wrong type and is not understood as a refusal.
       return r && r->randomMoveSpeed == 0.0f && r->hoverTime == 0.0f && !r->hoverMouse && !r->disableFacing &&
              r->processOnStart && r->processOnMove;
     },
     [] { hom::ItemAnimData::Instance()->Reload(); }, false},
    {"infos/cursorfx.lua", "CursorFX",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("IdlePart", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", MouseDownPart = 5, EndPart = {} }"; },
     [] { return hom::CursorFXData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::CursorFXData::Instance()->Find(n);
       return r ? Unmark(r->idlePart) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::CursorFXData::Instance()->Find(n);
       // The counts belong to the parts above them, so a part that could not be read must leave
       // its count at zero too.
       return r && r->mouseDownPart.empty() && r->endPart.empty() && r->mouseDownCount == 0 && r->endCount == 0;
     },
     [] { hom::CursorFXData::Instance()->Reload(); }, false},
    {"infos/layout_itemlinks.lua", "LayoutItemLinks",
     [](const std::string& n, int m) {
       // Links are found by name and room together. The room is held at 'r' so that the name alone
       // tells the records apart, and the lookups below have to pass the same room.
       return "{ Name = " + Q(n) + ", Room = 'r', Item = " + Q(m < 0 ? "item" : Mark(m)) + " }";
     },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", Room = 'r', Item = 'i', Type = 'first', UIDFrom = {}, UIDTo = 'x' }";
     },
     [] { return hom::LayoutItemLinkData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::LayoutItemLinkData::Instance()->FindLinks(n, "r");
       // Nodes are gathered in file order, so this is the item of the first row for the pair.
       return r ? Unmark(r->nodes.front()->item) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::LayoutItemLinkData::Instance()->FindLinks(n, "r");
       if (!r) return false;
       const auto& node = *r->nodes.back();
       // All three numbers were given as a word or a table, and each has to keep -1 by itself.
       return node.type == -1 && node.uidFrom == -1 && node.uidTo == -1;
     },
     [] { hom::LayoutItemLinkData::Instance()->Reload(); }, true},
    {"infos/ho_loc_font.lua", "HOLocFont",
     [](const std::string& n, int m) { return "{ Language = " + Q(n) + MarkedField("Font", m) + " }"; },
     [](const std::string& n) { return "{ Language = " + Q(n) + ", Scale = 'big', Font = 3, Minigame = {} }"; },
     [] { return hom::HOLocFontData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::HOLocFontData::Instance()->Find(n);
       return r ? Unmark(r->font) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::HOLocFontData::Instance()->Find(n);
       // A font given as the number 3 must stay an empty text, and the word 'big' must leave the
       // scale at 0.
       return r && r->scale == 0.0f && r->font.empty() && r->minigame.empty();
     },
     [] { hom::HOLocFontData::Instance()->Reload(); }, false},
    // ---- room dressing
    {"infos/transitions.lua", "Transitions",
     [](const std::string& n, int m) { return "{ RoomFrom = " + Q(n) + MarkedField("Sound", m) + " }"; },
     [](const std::string& n) {
       // RoomFrom is the only key field written in this row, and it is enough both to make the
       // record and to find it again by name.
       return "{ RoomFrom = " + Q(n) + ", Duration = 'long', SpeedUp = {}, IsTwoWay = 'yes', Params = 5 }";
     },
     [] { return hom::RoomTransitionData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::RoomTransitionData::Instance()->Find(n);
       return r ? Unmark(r->sound) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::RoomTransitionData::Instance()->Find(n);
       // Params = 5 must leave an empty parameter set behind, not one parameter named "5".
       return r && r->duration == -1.0f && r->speedUp == -1.0f && !r->isTwoWay && r->params.Count() == 0 &&
              r->customTransitionName.empty();
     },
     [] { hom::RoomTransitionData::Instance()->Reload(); }, false},
    {"infos/room_frame.lua", "RoomFrame",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("TopLeft", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", BorderX = 'wide', TopLeft = 3, DefaultLayer = {} }"; },
     [] { return hom::RoomFrameData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::RoomFrameData::Instance()->Find(n);
       return r ? Unmark(r->topLeft) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::RoomFrameData::Instance()->Find(n);
       // cornerOffsetX is in neither entry, so it covers the absent field next to the mistyped
       // BorderX.
       return r && r->borderX == 0 && r->topLeft.empty() && r->defaultLayer.empty() && r->cornerOffsetX == 0;
     },
     [] { hom::RoomFrameData::Instance()->Reload(); }, false},
    {"infos/scroll.lua", "ScrollLayers",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Image", m) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", Speed = 'fast', Duration = {}, Actions = 'now', EndActions = 2 }";
     },
     [] { return hom::ScrollData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ScrollData::Instance()->Find(n);
       return r ? Unmark(r->image) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ScrollData::Instance()->Find(n);
       // Actions = 'now' is a text and the list must still stay empty, so for this field a text is
       // a wrong type and not a list with one word.
       return r && r->speed.x == 0.0f && r->speed.y == 0.0f && r->duration == 0.0f && r->actions.empty() &&
              r->endActions.empty();
     },
     [] { hom::ScrollData::Instance()->Reload(); }, false},
    {"infos/zoom.lua", "Zoom",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Image", m) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", Scale = 'big', ScaleX = 'x', Distortion = {}, HiddenItems = 4 }";
     },
     [] { return hom::ZoomData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::ZoomData::Instance()->Find(n);
       return r ? Unmark(r->image) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::ZoomData::Instance()->Find(n);
       // Scale and ScaleX are both mistyped, and each axis must still come out as 1. A scale that
       // fell to 0 would shrink the picture to nothing.
       return r && r->scale.x == 1.0f && r->scale.y == 1.0f && r->distortion == 0.0f && r->hiddenItems.empty() &&
              !r->useNoRender;
     },
     [] { hom::ZoomData::Instance()->Reload(); }, false},
    {"infos/critter.lua", "Critter",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("IdleAnim", m) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", MoveTime = 'slow', IsBiped = 'yes', StartPoint = {}, AlignPath = {} }";
     },
     [] { return hom::HOMCritterData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::HOMCritterData::Instance()->Find(n);
       return r ? Unmark(r->IdleAnim) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::HOMCritterData::Instance()->Find(n);
       // The members of this record are spelled like the Lua fields, unlike the other records
       // here. AlignPath = {} would be true by Lua's own rule and has to stay false.
       return r && r->MoveTime == 1.0f && !r->IsBiped && r->StartPoint == -1 && !r->MoveIdle && !r->AlignPath;
     },
     [] { hom::HOMCritterData::Instance()->Reload(); }, false},
    {"infos/snow.lua", "Snow",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Sprites", m) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", Speed = 'fast', Intensity = 'heavy', WindDirectionX = {}, Sprites = 1 }";
     },
     [] { return hom::SnowData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::SnowData::Instance()->Find(n);
       // As with the inventory groups, 0 means a record without sprites, and the check keeps
       // front() off an empty list.
       return r ? (r->sprites.empty() ? 0 : Unmark(r->sprites.front())) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::SnowData::Instance()->Find(n);
       return r && r->speed == 0.1f && r->intensity == 0 && r->windDirection.x == 0.0f && r->sprites.empty() &&
              r->startTime == 0.0f;
     },
     [] { hom::SnowData::Instance()->Reload(); }, false},
    {"infos/interactive_scenes.lua", "InteractiveScenes",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Panel", m) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", Option = 3, ClickThru = 'yes', Next = {}, WhiteList = 5, HiddenOption = 'yes' }";
     },
     [] { return hom::InteractiveSceneData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::InteractiveSceneData::Instance()->Find(n);
       // The panel belongs to the scene and not to one of its options, so with repeated rows it
       // has to remain the one from the first.
       return r ? Unmark(r->panel) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::InteractiveSceneData::Instance()->Find(n);
       if (!r) return false;
       // Reading the last option relies on each row adding one, also a row that names no option.
       const auto& o = *r->options.back();
       return !r->clickThru && r->whiteList.empty() && r->voice.empty() && o.option.empty() && o.next.empty() &&
              !o.hiddenOption;
     },
     [] { hom::InteractiveSceneData::Instance()->Reload(); }, true},
    // ---- minigame transitions
    {"infos/minigame_transition.lua", "MinigameTransitions",
     [](const std::string& n, int m) { return "{ From = " + Q(n) + ", To = 'x'" + MarkedField("StartAnim", m) + " }"; },
     [](const std::string& n) { return "{ From = " + Q(n) + ", To = 'x', ForceClose = 'yes', StartAnim = 4 }"; },
     [] { return hom::MinigameTransitionData::Instance()->Count(); },
     [](const std::string& n) {
       // A transition is found by both ends. To is held at 'x' in this row, so the lookup must ask
       // for the same end.
       const auto* r = hom::MinigameTransitionData::Instance()->FindTransition(n, "x");
       return r ? Unmark(r->startAnim) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::MinigameTransitionData::Instance()->FindTransition(n, "x");
       // The repeat of a pair is refused in this table, so there is one record to look at and no
       // list.
       return r && !r->forceClose && !r->isTwoWay && r->startAnim.empty() && r->closeAnim.empty();
     },
     [] { hom::MinigameTransitionData::Instance()->Reload(); }, false},
    {"infos/minigame_transition_anim.lua", "MinigameTransitionAnim",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + ", Item = " + Q(m < 0 ? "i" : Mark(m)) + " }"; },
     [](const std::string& n) {
       // This is the row with keepsNameless set. A node without a name is not dropped but joins
       // the record of the empty name, so the skipping test counts three records here: "a", "b"
       // and the nameless one.
       return "{ Name = " + Q(n) + ", Alpha = 'clear', PosX = 'left', Duration = {}, RotateC = 'twice' }";
     },
     [] { return hom::MinigameOverlayAnimData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::MinigameOverlayAnimData::Instance()->Find(n);
       return r ? Unmark(r->nodes.front().item) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::MinigameOverlayAnimData::Instance()->Find(n);
       if (!r) return false;
       const auto& node = r->nodes.back();
       // PosX is present but mistyped, and hasPosition must stay false: the flag may follow only a
       // coordinate that was really read. posX alone could not show that the flag is right.
       return node.alpha == 1.0f && node.posX == 9999.0f && !node.hasPosition && node.duration == 0.5f &&
              node.rotateC == 0 && node.scaleX == 1.0f;
     },
     [] { hom::MinigameOverlayAnimData::Instance()->Reload(); }, true, true},
    {"infos/minigame_indicators.lua", "MinigameIndicators",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Target", m) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", MaxDistance = 'far', SpriteSet = 3, FadeIn = 'yes', ScaleIn = {} }";
     },
     [] { return hom::MinigameIndicatorData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::MinigameIndicatorData::Instance()->Find(n);
       return r ? Unmark(r->target) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::MinigameIndicatorData::Instance()->Find(n);
       // The near and far pulse rates are in neither entry, and ScaleIn = {} must give a parameter
       // set with nothing in it.
       return r && r->maxDistance == 1.0f && r->spriteSet.empty() && !r->fadeIn && r->scaleIn.Count() == 0 &&
              r->nearPulseRate == -1.0f && r->farPulseRate == -1.0f;
     },
     [] { hom::MinigameIndicatorData::Instance()->Reload(); }, false},
    {"infos/combilockdisplay.lua", "CombiLockDisplay",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("BaseItem", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", ShowCurrent = 'yes', BaseImage = 3 }"; },
     [] { return hom::CombiLockDisplayData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::CombiLockDisplayData::Instance()->Find(n);
       return r ? Unmark(r->baseItem) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::CombiLockDisplayData::Instance()->Find(n);
       return r && !r->showCurrent && r->baseImage.empty() && r->emptyImage.empty();
     },
     [] { hom::CombiLockDisplayData::Instance()->Reload(); }, false},
    // ---- effects and video
    {"infos/effects.lua", "Effects",
     [](const std::string& n, int m) {
       // Type is kept at 'particle' in both entries, so the row says nothing about an effect whose
       // type is left out.
       return "{ Name = " + Q(n) + ", Type = 'particle'" + MarkedField("File", m) + " }";
     },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", Type = 'particle', Duration = 'long', Items = 5, OffsetX = {} }";
     },
     [] { return hom::EffectData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::EffectData::Instance()->Find(n);
       return r ? Unmark(r->file) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::EffectData::Instance()->Find(n);
       // Effects gather repeats, but each of the two names here has a single row, so no variant
       // may turn up. One that did would mean the first row had been stored twice.
       return r && r->duration == -1.0f && r->items.empty() && r->offsetX == 0.0f && r->variants.empty() &&
              r->defaultParams.empty();
     },
     [] { hom::EffectData::Instance()->Reload(); }, true},
    {"infos/eyes.lua", "Eyes",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Pupil", m) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", MaxRangeH = 'wide', Duration = 'long', Offsets = 3, UseMask = 'yes' }";
     },
     [] { return hom::EyesFXData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::EyesFXData::Instance()->Find(n);
       return r ? Unmark(r->pupil) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::EyesFXData::Instance()->Find(n);
       // A range is a pair whose default runs from -1 to 1. 'wide' must leave both ends alone, and
       // not overwrite the first before failing on the second.
       return r && r->maxRangeH.x == -1.0f && r->maxRangeH.y == 1.0f && r->maxRangeV.x == -1.0f &&
              r->duration == 1.0f && r->offsets.empty() && !r->useMask;
     },
     [] { hom::EyesFXData::Instance()->Reload(); }, false},
    {"infos/videoanim.lua", "VideoAnim",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("Video", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", Frames = 5, Start = 'yes', Video = {} }"; },
     [] { return hom::VideoAnimData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::VideoAnimData::Instance()->Find(n);
       return r ? Unmark(r->video) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::VideoAnimData::Instance()->Find(n);
       // Start = 'yes' must not start anything, and Frames = 5 must not become a list holding one
       // frame.
       return r && r->frames.empty() && !r->start && !r->isBlocking && r->video.empty();
     },
     [] { hom::VideoAnimData::Instance()->Reload(); }, false},
    {"infos/video_overlay.lua", "VideoOverlay",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("UIPanel", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", EmbedLayer = 'top', DisableSkip = 'yes', Type = 3 }"; },
     [] { return hom::VideoOverlayData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::VideoOverlayData::Instance()->Find(n);
       return r ? Unmark(r->uiPanel) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::VideoOverlayData::Instance()->Find(n);
       return r && r->embedLayer == -1 && !r->disableSkip && !r->renderOverUI && r->type.empty();
     },
     [] { hom::VideoOverlayData::Instance()->Reload(); }, false},
    {"infos/video_sync.lua", "VideoSync",
     [](const std::string& n, int m) {
       // VideoObj and Target have texts in each form of the entry. The marker only replaces the
       // word "t", which Unmark reads as -1.
       return "{ Name = " + Q(n) + ", VideoObj = 'o', Target = " + Q(m < 0 ? "t" : Mark(m)) + " }";
     },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", VideoObj = 'o', Target = 't', AlignSrcX = 'mid', FrameFrom = 'start', "
              "SyncPos = 'yes', Parameters = 4 }";
     },
     [] { return hom::VideoSyncData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::VideoSyncData::Instance()->Find(n);
       return r ? Unmark(r->rules.front()->target) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::VideoSyncData::Instance()->Find(n);
       if (!r) return false;
       const auto& rule = *r->rules.back();
       // The alignment is 0.5 on both axes unless a number is given. The word 'mid' is refused
       // like any other text; the value stays at 0.5 because that is the default, not because the
       // word is understood.
       return rule.alignSrc.x == 0.5f && rule.alignSrc.y == 0.5f && rule.alignTarget.x == 0.5f &&
              rule.frameFrom == -1 && rule.frameTo == -1 && !rule.syncPos && rule.parameters.Count() == 0;
     },
     [] { hom::VideoSyncData::Instance()->Reload(); }, true},
    // ---- sounds
    {"infos/sounds.lua", "Sounds",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("OnUse", m) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", Type = 5, OnUse = {}, OnHover = 3, FromIdx = 'x', ToIdx = {}, Variation = 'many' }";
     },
     [] { return hom::ItemSoundData::Instance()->Count(); },
     [](const std::string& n) {
       // Sounds are looked up by name and kind of target together. The entries above give no Type,
       // so finding the record under kTargetItem also shows which kind is taken when the field is
       // absent.
       const auto* r = hom::ItemSoundData::Instance()->Find(n, hom::kTargetItem);
       if (!r) return -1;
       // The record has one slot per event, indexed by the event's constant. An empty slot gives 0
       // so that it is not mistaken for an absent record.
       const auto& use = r->events[hom::kOnUse].entries;
       return use.empty() ? 0 : Unmark(use.front().sound);
     },
     [](const std::string& n) {
       const auto* r = hom::ItemSoundData::Instance()->Find(n, hom::kTargetItem);
       // Type = 5 has to fall back to the item target and must not be used as a raw number, which
       // could name a kind that does not exist.
       if (!r || r->type != hom::kTargetItem) return false;
       // Walks every event slot and not only the ones in the junk entry, so a wrong value that
       // landed in another slot is noticed as well.
       for (const auto& slot : r->events)
         if (!slot.entries.empty() || slot.defaultIndex != -1) return false;
       return true;
     },
     [] { hom::ItemSoundData::Instance()->Reload(); }, false},
    {"infos/simple_soundmap.lua", "SimpleSoundmap",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("MapTo", m) + " }"; },
     [](const std::string& n) { return "{ Name = " + Q(n) + ", MapTo = 4 }"; },
     [] { return hom::SimpleSoundMapData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::SimpleSoundMapData::Instance()->Find(n);
       return r ? (r->mapTo.empty() ? 0 : Unmark(r->mapTo)) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::SimpleSoundMapData::Instance()->Find(n);
       // A name without a target maps to itself, so code that plays Map(name) still gets a sound
       // name. MapTo = 4 must not redirect it to "4".
       return r && r->mapTo.empty() && hom::SimpleSoundMapData::Instance()->Map(n) == n;
     },
     [] { hom::SimpleSoundMapData::Instance()->Reload(); }, false},
    {"infos/ambientsfx.lua", "AmbientSFX",
     [](const std::string& n, int m) { return "{ Name = " + Q(n) + MarkedField("AmbientLoop", m) + " }"; },
     [](const std::string& n) {
       return "{ Name = " + Q(n) + ", FootstepC = 'two', IntervalMin = 'soon', UpdateParent = 'yes', SFXSet = 3, "
              "SFX_1 = {} }";
     },
     [] { return hom::AmbientData::Instance()->Count(); },
     [](const std::string& n) {
       const auto* r = hom::AmbientData::Instance()->Find(n);
       // An empty loop gives 0, so a record without the field is not confused with no record at
       // all.
       return r ? (r->ambientLoop.empty() ? 0 : Unmark(r->ambientLoop)) : -1;
     },
     [](const std::string& n) {
       const auto* r = hom::AmbientData::Instance()->Find(n);
       // SFX_1 = {} must add nothing: the list is empty and sfxCount is zero. The intervals keep 5
       // and 10 even when only IntervalMin is mistyped, so the pair stays in order.
       return r && r->ambientLoop.empty() && r->footstep.empty() && r->footstepC == 0 && r->footstepInterval == 0.0f &&
              r->intervalMin == 5.0f && r->intervalMax == 10.0f && !r->updateParent && r->sfx.empty() &&
              r->sfxCount == 0;
     },
     [] { hom::AmbientData::Instance()->Reload(); }, false},
};

// Runs each rule once for every row of kCases. The usual order in a test is to write the file,
// open a LogCapture and only then ask the table something, because that first question builds the
// table, reads the file and writes the log lines being checked.
class TableRules : public data_test::TableTest, public ::testing::WithParamInterface<TableCase> {
 protected:
  // The global table of the case holding the entries, as one file.
  void WriteEntries(const std::vector<std::string>& entries) {
    // For the items row and Entry("a", 1) the file becomes Items = { { Name = "a", Description =
    // "m1" }, } spread over lines. Lua allows the comma behind the last entry, so no special case
    // is needed, and an empty list gives an empty table.
    std::string text = std::string(GetParam().global) + " = {\n";
    for (const std::string& e : entries) text += "  " + e + ",\n";
    Write(GetParam().file, text + "}\n");
  }
  // Without a marker this is the barest entry the table accepts, which the defaults test relies
  // on.
  std::string Entry(const std::string& name, int marker = -1) { return GetParam().entry(name, marker); }
};

TEST_P(TableRules, AMissingFileLeavesTheTableEmptyWithALogLine) {
  // Opened before the first count(), as the file is looked for at that moment. No file has been
  // written in this test.
  LogCapture log;
  EXPECT_EQ(GetParam().count(), 0);
  EXPECT_EQ(GetParam().marker("anything"), -1);
  EXPECT_TRUE(log.Contains(std::string("Unable to load Script from ") + GetParam().file)) << GetParam().file;
}

TEST_P(TableRules, ADamagedFileLeavesTheTableEmptyWithALogLine) {
  // Three kinds of damage: a table that is never closed fails to compile, a call of an undefined
  // name fails after the global has been filled, and the bytes ESC "Lua" open a precompiled chunk,
  // which must be refused. The second shows that records from a script that fails later are not
  // kept.
  const std::string global = GetParam().global;
  for (const std::string& text : {global + " = { " + Entry("a") + ", ",     // cut short
                                  global + " = { " + Entry("a") + " }\nundefined_call()",  // fails while running
                                  std::string("\x1bLua binary")}) {
    SCOPED_TRACE(text);
    // Without this the table built in the previous round would answer from memory and the new text
    // would not be read.
    hom::DestroyDesignTables();
    Write(GetParam().file, text);
    // Opened anew in each round, so that the log line checked below has to come from this round's
    // text.
    LogCapture log;
    EXPECT_EQ(GetParam().count(), 0);
    EXPECT_TRUE(log.Contains(std::string("Unable to load Script from ") + GetParam().file));
  }
}

TEST_P(TableRules, AGlobalThatIsNoTableGivesNoRecordsWithALogLine) {
  // Other holds a perfectly good entry under the wrong global. It must not be picked up in place
  // of the one the table is named after.
  Write(GetParam().file, std::string(GetParam().global) + " = 'nothing'\nOther = { " + Entry("a") + " }");
  LogCapture log;
  EXPECT_EQ(GetParam().count(), 0);
  // Asks for the bad-data level as well as the text: the script itself ran, and it is the content
  // that is wrong.
  EXPECT_TRUE(log.Contains(std::string("defines no table ") + GetParam().global, MSG_BADDATA));
}

TEST_P(TableRules, AnEmptyTableHasNoRecordsAndNoComplaint) {
  // Writes the global with nothing in it. This is legal content, in contrast to a global of
  // another type, which the test above expects to be reported.
  WriteEntries({});
  LogCapture log;
  EXPECT_EQ(GetParam().count(), 0);
  EXPECT_EQ(GetParam().marker("a"), -1);
  EXPECT_FALSE(log.Contains("", MSG_BADDATA));
}

TEST_P(TableRules, MissingAndMistypedFieldsTakeTheirDefaultsAndEachMistypedOneIsTold) {
  // The order matters: "junk" is the second entry, and the log lines below are expected to say row
  // 2.
  WriteEntries({Entry("bare"), GetParam().junk("junk")});
  LogCapture log;
  // Both rows must become records. A mistyped field costs only that field, not the entry it stands
  // in.
  EXPECT_EQ(GetParam().count(), 2);
  EXPECT_TRUE(GetParam().defaults("bare"));
  EXPECT_TRUE(GetParam().defaults("junk"));
  // A missing field is no fault; each mistyped one is a line that names the
  // file, the row and its name, and the default the field keeps.
  const std::string row = std::string(GetParam().file) + ", row 2 '";
  int told = 0;
  for (const LogCapture::Line& line : log.Lines()) {
    // Other levels may log what they like while the file is read; only bad-data lines have to
    // follow the form checked below.
    if (line.level != static_cast<uint32_t>(MSG_BADDATA)) continue;
    ++told;
    EXPECT_NE(line.text.find(row), std::string::npos) << line.text;
    // Naming the entry lets a designer find the place without counting rows. The word "bare"
    // belongs to row 1, so a complaint about its absent fields would fail here.
    EXPECT_NE(line.text.find("junk"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("; it keeps its default "), std::string::npos) << line.text;
  }
  // Works in both directions: a table with a mistyped field must report at least one line, and the
  // row with junkMistyped false must report none. The number of lines is not compared with the
  // number of wrong fields.
  EXPECT_EQ(told > 0, GetParam().junkMistyped);
}

TEST_P(TableRules, EntriesThatAreNoTablesAndEntriesWithoutKeyAreSkipped) {
  // Good entries stand between the bad ones, with "b" at the very end, so reading has to go on
  // after each skipped row. The others are a text, a number, a table without the key field and an
  // entry whose key is empty.
  WriteEntries({"'text'", Entry("a", 1), "5", "{ Unrelated = 'x' }", Entry("", 3), Entry("b", 2)});
  LogCapture log;
  // Two records are left, "a" and "b". Where nameless entries are kept, their shared record of the
  // empty name makes it three.
  EXPECT_EQ(GetParam().count(), GetParam().keepsNameless ? 3 : 2);
  EXPECT_EQ(GetParam().marker("a"), 1);
  EXPECT_EQ(GetParam().marker("b"), 2);
  EXPECT_FALSE(log.Contains("", MSG_BADDATA));
}

TEST_P(TableRules, ARepeatedKeyInAnotherCaseIsOneRecord) {
  WriteEntries({Entry("Key", 1), Entry("KEY", 2), Entry("other", 3)});
  LogCapture log;
  // "Key" and "KEY" fall together and "other" stands apart, which makes two records whether the
  // table gathers or refuses.
  EXPECT_EQ(GetParam().count(), 2);
  EXPECT_EQ(GetParam().marker("key"), 1) << "the first entry of a key stays first";
  EXPECT_EQ(GetParam().marker("OTHER"), 3);
  if (GetParam().gathers) {
    EXPECT_FALSE(log.Contains("Duplicate named set entry"));
  } else {
    // Asserted as exactly one, so that neither the first "Key" nor the unrelated third row is
    // reported too.
    ASSERT_EQ(log.Count("Duplicate named set entry: "), 1u);
    EXPECT_TRUE(log.Contains("Duplicate named set entry: KEY", MSG_BADDATA));
    // The quote is left open on purpose, because a key may go on behind the name: a combination is
    // kept under a joined key such as "Key_x".
    EXPECT_TRUE(log.Contains("'Key"));
    EXPECT_TRUE(log.Contains(GetParam().file));
  }
}

TEST_P(TableRules, TwoNamesOfOneHashCountAsOneKey) {
  WriteEntries({Entry(kCollisionA, 1), Entry(kCollisionB, 2)});
  LogCapture log;
  // Records are told apart by hash alone, so two different names with one hash cannot live side by
  // side in a table. The second is refused or gathered just like a repeat of the first.
  EXPECT_EQ(GetParam().count(), 1);
  EXPECT_EQ(GetParam().marker(kCollisionA), 1);
  if (!GetParam().gathers) {
    // The line names both: the refused name and the one that keeps the key.
    EXPECT_TRUE(log.Contains(std::string("Duplicate named set entry: ") + kCollisionB, MSG_BADDATA));
    EXPECT_TRUE(log.Contains(std::string("'") + kCollisionA));
  }
}

TEST_P(TableRules, ReadingTheFileAgainReplacesEveryRecord) {
  WriteEntries({Entry("a", 1), Entry("b", 2)});
  // This call builds the table from the first file. Left out, the reload below would have no older
  // records to replace.
  EXPECT_EQ(GetParam().count(), 2);
  WriteEntries({Entry("c", 3)});
  GetParam().reload();
  EXPECT_EQ(GetParam().count(), 1);
  // The old record must be gone and not merely joined by the new one.
  EXPECT_EQ(GetParam().marker("a"), -1);
  EXPECT_EQ(GetParam().marker("c"), 3);
  // Reading the same file twice does not double anything.
  GetParam().reload();
  EXPECT_EQ(GetParam().count(), 1);
  EXPECT_EQ(GetParam().marker("c"), 3);
  // A destroyed table reads its file again on its next use.
  WriteEntries({Entry("d", 4)});
  // Destroying replaces the reload here: the next lookup builds the table again and finds "d" in
  // the file written just before.
  hom::DestroyDesignTables();
  EXPECT_EQ(GetParam().marker("d"), 4);
}

// Gives tests readable names ending in the global, such as Items, instead of a running index.
std::string CaseName(const ::testing::TestParamInfo<TableCase>& info) { return info.param.global; }

INSTANTIATE_TEST_SUITE_P(EveryTable, TableRules, ::testing::ValuesIn(kCases), CaseName);

// A table whose script never ends is stopped at the data budget: the table
// stays empty, the log says why, and a fixed file loads on the next reload.
using TableBudget = data_test::TableTest;

TEST_F(TableBudget, AnEndlessTableScriptIsStoppedWithALogLine) {
  // One table stands for the rest here, since the script has to run until its budget is used up
  // each time.
  const TableCase& items = kCases[0];
  // The table is complete on the first line and the loop stands on the second, which is where the
  // ":2:" in the expected log line comes from. Although Items was filled before the loop, none of
  // it may be kept.
  Write(items.file, std::string(items.global) + " = { " + items.entry("a", 1) + " }\nwhile true do end\n");
  LogCapture log;
  EXPECT_EQ(items.count(), 0);
  EXPECT_TRUE(log.Contains(std::string(items.file) + ":2: script stopped: it ran past its budget of", MSG_SCRIPT))
      << items.file;
  EXPECT_TRUE(log.Contains(std::string("Unable to load Script from ") + items.file));
  Write(items.file, std::string(items.global) + " = { " + items.entry("a", 1) + " }\n");
  // The table object already exists with no records, so it takes a reload to make it read the
  // corrected text.
  items.reload();
  EXPECT_EQ(items.count(), 1);
}

// ---- one instance per table

using TableLifetime = data_test::TableTest;

TEST_F(TableLifetime, TablesAreBuiltOnFirstUseAndDestroyedTogether) {
  // Other state holders may be alive already, so the numbers below are compared with this starting
  // point and not with zero.
  const size_t liveBefore = script::StateHolder::GetAll().size();
  EXPECT_EQ(hom::BuiltDesignTableCount(), 0);
  hom::ItemData* items = hom::ItemData::Instance();
  // Asking again must return the same object, and the count below shows that no second one was
  // built.
  EXPECT_EQ(hom::ItemData::Instance(), items);
  EXPECT_EQ(hom::BuiltDesignTableCount(), 1);
  hom::LoadDesignTables();
  // Counts the tables built by the call together with the item table built before it, which must
  // not be built twice. The sum has to be changed, here and in the next check, when a table joins
  // or leaves LoadDesignTables.
  EXPECT_EQ(hom::BuiltDesignTableCount(), 50 + 5);
  // Each built table is registered as one state holder, so the list grows by the same number.
  EXPECT_EQ(script::StateHolder::GetAll().size(), liveBefore + 50 + 5);
  // No table keeps its Lua state once it has read its file.
  for (script::StateHolder* holder : script::StateHolder::GetAll()) EXPECT_FALSE(holder->HasState());
  hom::DestroyDesignTables();
  EXPECT_EQ(hom::BuiltDesignTableCount(), 0);
  // Destroying the tables must also take them off the list of holders, or the list would keep
  // pointers to objects that are gone.
  EXPECT_EQ(script::StateHolder::GetAll().size(), liveBefore);
  hom::DestroyTable<hom::RoomData>();  // destroying what is not built does nothing
}

TEST_F(TableLifetime, OneTableCanBeDestroyedAlone) {
  Write("infos/room.lua", "Room = { { Name = 'hall' } }");
  // Built only so that a second table is alive when the room table is destroyed; the count of 1
  // below is this one.
  hom::ItemData::Instance();
  // Makes sure the room table has been built from the first file, so that finding "garden" later
  // can only come from a second reading.
  ASSERT_NE(hom::RoomData::Instance()->Find("hall"), nullptr);
  Write("infos/room.lua", "Room = { { Name = 'garden' } }");
  hom::DestroyTable<hom::RoomData>();
  // Must be checked before the next line, since asking for the room table builds it again and
  // brings the count back to 2.
  EXPECT_EQ(hom::BuiltDesignTableCount(), 1);
  EXPECT_NE(hom::RoomData::Instance()->Find("garden"), nullptr);
}

// ---- small helpers

TEST(DesignTableHelpers, NumbersFromActionTexts) {
  // The fallback is for an empty text only. A text that holds no number, like "x", gives 0 and not
  // the fallback, so a typing error does not look like a field left blank.
  EXPECT_EQ(hom::ToIntOr("", 7), 7);
  EXPECT_EQ(hom::ToIntOr("x", 7), 0);
  EXPECT_EQ(hom::ToIntOr("-12", 7), -12);
  EXPECT_EQ(hom::ToFloatOr("2.5", 1.0f), 2.5f);
  EXPECT_EQ(hom::ToFloatOr("", 1.0f), 1.0f);
  // Follows the integer version: text that cannot be read gives 0 and not the fallback of 1.
  EXPECT_EQ(hom::ToFloatOr("x", 1.0f), 0.0f);
}

TEST(DesignTableHelpers, ListsAreTrimmedAndLoseEmptyItems) {
  // Every character of the second argument separates on its own. The text splits into " a ", "", "
  // b\t" and "c "; blanks and tabs are cut from the ends, and the empty piece is dropped.
  EXPECT_EQ(hom::SplitList(" a ,, b\t|c ", ",|"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(hom::SplitList("", ",").empty());
  // Items made only of blanks become empty by trimming and are dropped as well, so trimming has to
  // come before the test for empty.
  EXPECT_TRUE(hom::SplitList(" , ,", ",").empty());
}

TEST(DesignTableHelpers, DifficultyNames) {
  EXPECT_EQ(hom::DifficultyLevelIndex("easy"), 0);
  EXPECT_EQ(hom::DifficultyLevelIndex("Medium"), 1);
  EXPECT_EQ(hom::DifficultyLevelIndex("HARD"), 2);
  EXPECT_EQ(hom::DifficultyLevelIndex("insane"), 3);
  // An unknown name gives the same index as "easy", so the result alone cannot tell a misspelt
  // difficulty from the easiest one.
  EXPECT_EQ(hom::DifficultyLevelIndex("nightmare"), 0);
  EXPECT_EQ(hom::DifficultyLevelIndex(""), 0);
}

TEST(DesignTableHelpers, IndexedNamesFollowThePolicyObject) {
  // Each index is padded to three digits, and the second stands behind an underscore. A negative
  // index leaves out its part: -1 and 5 give "piece_005", 7 and -1 give "coin007".
  EXPECT_EQ(hom::IndexedName("piece", 2, 5), "piece002_005");
  EXPECT_EQ(hom::IndexedName("piece", -1, 5), "piece_005");
  EXPECT_EQ(hom::IndexedName("coin", 7, -1), "coin007");
  EXPECT_EQ(hom::IndexedName("coin", -1, -1), "coin");
  // Checked before the policy object below exists, as it and the names above are the answers given
  // without one.
  EXPECT_EQ(hom::DefaultSubgame(), "main");
  // While this object lives, the free functions ask it instead of using their built-in answers. It
  // goes away at the end of the test and so does its influence.
  struct Named : data_test::Policy {
    std::string FormatIndexedName(const std::string& base, int32_t a, int32_t) override {
      // Leaves out the second index and the padding, so "coin#7" cannot be confused with the
      // built-in "coin007".
      return base + "#" + std::to_string(a);
    }
  } policy;
  policy.subgame = "bonus";
  EXPECT_EQ(hom::IndexedName("coin", 7, -1), "coin#7");
  EXPECT_EQ(hom::DefaultSubgame(), "bonus");
  // The qualified call goes around the override and reaches the base version, which shows that the
  // base formats just like the built-in answer and that an override can fall back on it.
  EXPECT_EQ(policy.HOMSysOpt::FormatIndexedName("piece", 2, 5), "piece002_005");
}

}  // namespace
