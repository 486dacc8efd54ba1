/*
 * Builds a graph of which room leads to which and finds routes in it. LoadLinks reads the graph
 * from a room-link file, while Crawl discovers it: CrawlNode gathers the actions of a room's
 * items, combinations and triggers, RoomCrawlerActionParser resolves them to rooms, and AddLink
 * records the exits and entrances. Both begin with Reset and set built_ once there is a graph;
 * TraceRoomPath crawls by itself when it is not set, then lets HOMRoomPather search the nodes. The
 * parser is shared by all graphs and remembers tested actions in tested_, so one parse must finish
 * before another begins.
 */
#include "hom/play/room/hom_room_crawler.h"

#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/action_data.h"
#include "hom/data/chapter_data.h"
#include "hom/data/combination_data.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/action/hom_action_macro.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/play/script/hom_action_script.h"

namespace hom {

namespace {

std::string DefaultSubgameName() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy ? policy->GetDefaultSubgame() : std::string("main");
}

RoomInfo* FindRoomRecord(std::string_view name) {
  if (name.empty()) return nullptr;
  RoomData* rooms = RoomData::Instance();
  return rooms ? rooms->Find(name) : nullptr;
}

// Splits at spaces, commas, dots, semicolons and hyphens, and appends: "open_door, take_key" adds
// two names. An action name that contains one of these characters would be cut apart.
void ActionTokens(const std::string& text, std::vector<std::string>& out) {
  std::vector<std::string> tokens;
  util::Tokenize(tokens, text, " ,.;-");
  out.insert(out.end(), tokens.begin(), tokens.end());
}

}  // namespace

// ---------------------------------------------------------------- nodes

bool RoomCrawlerNode::HasEntrance(const RoomInfo* r) const {
  return std::find(entrances.begin(), entrances.end(), r) != entrances.end();
}

// Only the target is compared, not the item of the exit, so AddLink keeps a single exit per target
// room.
bool RoomCrawlerNode::HasExitTo(const RoomInfo* r) const {
  for (const auto& exit : exits)
    if (exit.first == r) return true;
  return false;
}

// ---------------------------------------------------------------- the action parser

RoomCrawlerActionParser& RoomCrawlerActionParser::Instance() {
  static RoomCrawlerActionParser parser;
  return parser;
}

// The low mask bits choose the arguments that matter: 1 for var1, 2 for var2, 4 for var3. A mask
// of 6 is 4 + 2 and reads var2 and var3; 3 reads var1 and var2. The high bit of START_CHAPTER lies
// outside these and selects no argument. The kind says how CollectRooms treats the arguments.
// Keywords missing from this table are ignored by the crawl.
RoomCrawlerActionParser::RoomCrawlerActionParser() {
  SetEntry("GO_ROOM", 1, kRooms);
  SetEntry("START_MINIGAME", 1, kMinigames);
  for (const char* keyword : {"ROOM_ACTION", "START_DIALOG", "START_DIALOG_HIDE", "START_STORY", "START_STORY_FADE",
                              "SET_ANIMATION", "CHANGE_ANIMATION", "PLAY_VIDEO"})
    SetEntry(keyword, 2, kActions);
  for (const char* keyword : {"TEST_KEYWORD", "TEST_KEYWORD_OR", "TEST_ITEM", "TEST_ITEM_OR", "TEST_INVENTORY",
                              "TEST_INVENTORY_OR", "TEST_PUZZLE", "TEST_STATE", "TEST_STATE_VOLUME", "TEST_VOLUME",
                              "TEST_ACHIEV", "TEST_VISIBLE", "TEST_ROTATION"})
    SetEntry(keyword, 6, kActions);
  SetEntry("TEST_TUTORIAL", 3, kActions);
  SetEntry("TEST_VERSION", 6, kActions);
  SetEntry("COMPLEX_LOGIC", 6, kActions);
  SetEntry("START_CHAPTER", 0x10001, kChapters);
  SetEntry("START_FUNCTION", 3, kFunction);
}

void RoomCrawlerActionParser::SetEntry(const std::string& keyword, uint32_t mask, int32_t kind) {
  // A keyword already in the table is changed in place, so setting it again replaces its mask and
  // kind.
  if (ActionParserInfo* present = entries_.Find(keyword)) {
    present->mask = mask;
    present->kind = kind;
    return;
  }
  entries_.Insert(keyword, new ActionParserInfo{keyword, mask, kind});
}

// Follows an action through everything it can start and appends the rooms reached, possibly with
// repeats. Outer callers pass reset as true; the nested calls pass false so that the whole chain
// shares one tested_ list. The returned flag covers rooms added by this call directly, while those
// found deeper show only in out.
bool RoomCrawlerActionParser::CollectRooms(const std::string& text, std::vector<RoomInfo*>& out, bool skipChapters,
                                           bool reset) {
  if (reset) tested_.DeleteAll();
  bool found = false;
  ActionMacroData* macros = ActionMacroData::Instance();
  const std::vector<std::string> entries =
      macros ? macros->Expand(text, "test") : std::vector<std::string>{text};
  for (const std::string& entry : entries) {
    if (entry.empty()) continue;
    // This is what ends cycles: when A starts B and B starts A, the second visit to A finds it
    // listed and goes no further. The entry is listed before it is expanded for the same reason.
    if (tested_.Find(entry)) {
      LOG(MSG_WARNING) << "Avoided re-parsing action: " << entry;
      continue;
    }
    tested_.Insert(entry, new TestedActionInfo{entry});
    std::vector<ActionInfo> rows;
    HOMActionFactory::Instance().ExpandGroup(entry, rows);
    for (const ActionInfo& row : rows) {
      const ActionParserInfo* parser = entries_.Find(row.action);
      if (!parser) continue;
      if (skipChapters && (parser->mask & kSkippedWithChapters)) continue;
      std::vector<std::string> args;
      // Conditions are not evaluated. A TEST_ITEM row with mask 6 yields both var2 and var3, and
      // both are followed, so the graph holds links that may be closed at a given moment in play.
      // Empty arguments are dropped.
      if ((parser->mask & 1) && !row.var1.empty()) args.push_back(row.var1);
      if ((parser->mask & 2) && !row.var2.empty()) args.push_back(row.var2);
      if ((parser->mask & 4) && !row.var3.empty()) args.push_back(row.var3);
      if (args.empty()) continue;
      switch (parser->kind) {
        case kRooms:
          for (const std::string& arg : args)
            if (RoomInfo* room = FindRoomRecord(arg)) {
              out.push_back(room);
              found = true;
            }
          break;
        case kMinigames:
          for (const std::string& arg : args) {
            // A minigame can lead to three places: its own room, the room named by nextGame, and
            // whatever its onComplete action reaches.
            MinigameData* games = MinigameData::Instance();
            const MinigameInfo* game = games ? games->Find(arg) : nullptr;
            if (!game) continue;
            if (RoomInfo* room = FindRoomRecord(game->room)) {
              out.push_back(room);
              found = true;
            }
            if (RoomInfo* next = FindRoomRecord(game->nextGame)) {
              out.push_back(next);
              found = true;
            }
            if (!game->onComplete.empty()) CollectRooms(game->onComplete, out, skipChapters, false);
          }
          break;
        case kActions:
          for (const std::string& arg : args) CollectRooms(arg, out, skipChapters, false);
          break;
        case kChapters:
          for (const std::string& arg : args) {
            ChapterData* chapters = ChapterData::Instance();
            const ChapterInfo* chapter = chapters ? chapters->Find(arg) : nullptr;
            if (!chapter) continue;
            if (RoomInfo* room = FindRoomRecord(chapter->room)) {
              out.push_back(room);
              found = true;
            }
          }
          break;
        case kFunction: {
          // What the function does, as its hint lines declare it.
          std::vector<std::string> lines;
          // args has at least one element here, since rows without arguments were skipped above;
          // the second one is optional.
          HOMActionScript::Instance().GetFunctionHints(args[0], args.size() > 1 ? args[1] : std::string(), lines,
                                                       nullptr, nullptr);
          for (const std::string& line : lines) CollectRooms(line, out, skipChapters, false);
          break;
        }
        default:
          break;
      }
    }
  }
  return found;
}

// ---------------------------------------------------------------- the graph

HOMRoomCrawler::HOMRoomCrawler() : num::NamedSet<RoomCrawlerNode*>(true, true, false) {}

HOMRoomCrawler::~HOMRoomCrawler() { DeleteAll(); }

// Only what belongs to the graph is cleared. verbose and depthLimit stay as they are, and
// TraceRoomPath depends on that, as it sets them before Crawl resets the graph.
void HOMRoomCrawler::Reset() {
  DeleteAll();
  linksPath_.clear();
  subgameId_.clear();
  defaultSubgame_ = false;
  built_ = false;
}

// False means the script state could not be had. A file without a RoomLinks table returns true
// with an empty graph and an empty sub-game id, so callers must look at the id as well.
bool HOMRoomCrawler::LoadLinks(const std::string& path) {
  Reset();
  linksPath_ = path;
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.Acquire(path);
  if (!state) return false;
  const script::LuaObject links = script::GetGlobal(state, "RoomLinks");
  if (links.IsTable()) {
    const std::string defaultName = DefaultSubgameName();
    defaultSubgame_ = script::ReadBool(links, "DefaultSubgame", false);
    // The DefaultSubgame flag outranks SubgameID. With neither given, the id falls back to the
    // default name, and the comparison then sets the flag as well.
    if (defaultSubgame_) {
      subgameId_ = defaultName;
    } else {
      subgameId_ = script::ReadString(links, "SubgameID", defaultName);
      defaultSubgame_ = util::EqualsNoCase(subgameId_, defaultName);
    }
    ItemData* items = ItemData::Instance();
    const int n = links.GetLength();
    // Lua arrays count from 1, hence the inclusive upper bound.
    for (int i = 1; i <= n; ++i) {
      const script::LuaObject entry = links[i];
      if (!entry.IsTable()) continue;
      const std::string name = script::ReadString(entry, "Name", "");
      // The first entry for a room wins; a later one with the same name is skipped along with its
      // exits.
      if (name.empty() || Find(name)) continue;
      RoomInfo* room = FindRoomRecord(name);
      if (!room) continue;
      auto* node = new RoomCrawlerNode;
      node->room = room;
      // Exits from a file are taken as complete, so the node is marked as needing no crawl.
      node->crawled = true;
      Insert(room->name, node);
      const script::LuaObject exits = entry["Exits"];
      if (!exits.IsTable()) continue;
      const int count = exits.GetLength();
      for (int k = 1; k <= count; ++k) {
        const script::LuaObject exit = exits[k];
        if (!exit.IsTable()) continue;
        RoomInfo* target = FindRoomRecord(script::ReadString(exit, "Name", ""));
        if (!target) continue;
        const std::string itemName = script::ReadString(exit, "FromItem", "");
        // An item that is unnamed or unknown does not cost the link: the exit is kept with a null
        // item.
        ItemInfo* item = itemName.empty() || !items ? nullptr : items->Find(itemName);
        // Exits are not checked for repeats, so one room may be reached through several items,
        // each with its own exit. TraceRoomPath chooses among them.
        node->exits.emplace_back(target, item);
      }
    }
  }
  cache.Release(state);
  // Entrances wait until all nodes exist, because an exit may name a room whose own entry comes
  // later in the file.
  BuildEntrances();
  built_ = true;
  return true;
}

// Mirrors every exit as an entrance of its target. Exits to rooms that have no node in this graph
// are passed over, and several exits from one room make a single entrance.
void HOMRoomCrawler::BuildEntrances() {
  for (RoomCrawlerNode* node : *this)
    for (const auto& exit : node->exits)
      if (RoomCrawlerNode* target = Find(exit.first->name))
        if (!target->HasEntrance(node->room)) target->entrances.push_back(node->room);
}

// The start is the named room, else the room of the start chapter, else the first room record. The
// result is true only when the start room itself yields a link; a lone room returns false although
// its node is in the graph.
bool HOMRoomCrawler::Crawl(const std::string& startRoom, bool skipChapters, bool ignoreSubgame) {
  Reset();
  RoomInfo* start = FindRoomRecord(startRoom);
  if (!start) {
    ChapterData* chapters = ChapterData::Instance();
    const ChapterInfo* chapter = chapters ? chapters->GetStartChapter(false) : nullptr;
    if (chapter) start = FindRoomRecord(chapter->room);
  }
  if (!start) {
    RoomData* rooms = RoomData::Instance();
    start = rooms ? rooms->GetRecords().GetAt(0) : nullptr;
  }
  if (!start) return false;
  subgameId_ = start->subgame;
  defaultSubgame_ = util::EqualsNoCase(subgameId_, DefaultSubgameName());
  if (verbose) {
    LOG(MSG_COMMENT) << "============================";
    LOG(MSG_COMMENT) << "    Starting Room Crawler...";
    LOG(MSG_COMMENT) << "    start room                : " << start->name;
    LOG(MSG_COMMENT) << "    subgame id                : " << subgameId_;
    LOG(MSG_COMMENT) << "    default subgame?          : " << (defaultSubgame_ ? "Y" : "N");
    LOG(MSG_COMMENT) << "----------------------------";
  }
  auto* node = new RoomCrawlerNode;
  node->room = start;
  Insert(start->name, node);
  // Set before crawling, so a graph that turns out to have no links still counts as built and
  // TraceRoomPath will not crawl again.
  built_ = true;
  return CrawlNode(node, 0, skipChapters, ignoreSubgame);
}

bool HOMRoomCrawler::CrawlNode(RoomCrawlerNode* node, int32_t depth, bool skipChapters, bool ignoreSubgame) {
  // Marked before its links are followed, so a room that leads back here is not crawled a second
  // time.
  node->crawled = true;
  int32_t links = 0;
  std::vector<RoomCrawlerNode*> next;
  RoomCrawlerActionParser& parser = RoomCrawlerActionParser::Instance();
  auto follow = [&](const std::vector<std::string>& names, ItemInfo* item) {
    if (names.empty()) return;
    std::vector<RoomInfo*> rooms;
    // tested_ is reset for each action name, so an action shared by two items gives its rooms to
    // both instead of being skipped for the second.
    for (const std::string& name : names) parser.CollectRooms(name, rooms, skipChapters, true);
    for (RoomInfo* room : rooms) {
      RoomCrawlerNode* target = AddLink(node, room, item, ignoreSubgame);
      if (!target) continue;
      // Counts every accepted target, including a link that was known already.
      ++links;
      // Targets are only gathered here; the descent waits until all links of this room are
      // recorded.
      if (!target->crawled && std::find(next.begin(), next.end(), target) == next.end()) next.push_back(target);
    }
  };

  RoomScene scene;
  // A scene that does not load leaves the room in the graph without exits.
  if (LoadRoomScene(node->room->file, scene, false)) {
    ItemData* items = ItemData::Instance();
    CombinationData* combinations = CombinationData::Instance();
    ActionTriggerData* triggers = ActionTriggerData::Instance();
    for (const RoomSceneLayer& layer : scene.layers) {
      std::string name;
      std::string inner;
      // The part before the bracket names the item: a layer called lamp[on] is looked up as lamp.
      // Layers that match no item are skipped.
      util::SplitBracket(layer.name, name, inner, '[', ']');
      ItemInfo* item = items ? items->Find(name) : nullptr;
      if (!item) continue;
      std::vector<std::string> actions;
      // An item in the scene can lead on by being used or combined, an inventory item by being
      // picked up. Triggers tied to the item count for both.
      if (!item->isInventory) {
        ActionTokens(item->onUse, actions);
        if (const CombosByItem* combos = combinations ? combinations->FindCombos(item->name) : nullptr)
          for (const CombinationInfo* combo : combos->combinations) ActionTokens(combo->action, actions);
      } else {
        ActionTokens(item->onPickup, actions);
      }
      if (triggers)
        for (const ActionTriggerInfo* trigger : triggers->GetTriggers())
          if (util::EqualsNoCase(trigger->item, item->name)) ActionTokens(trigger->action, actions);
      follow(actions, item);
    }
    std::vector<std::string> roomActions;
    if (triggers)
      for (const ActionTriggerInfo* trigger : triggers->GetTriggers())
        if (util::EqualsNoCase(trigger->room, node->room->name)) ActionTokens(trigger->action, roomActions);
    // Room triggers come after the items on purpose of order: AddLink keeps the first exit to a
    // room, so an exit found through an item keeps that item instead of a null one.
    follow(roomActions, nullptr);
  }
  if (verbose) LOG(MSG_COMMENT) << "    - added " << links << " links from node " << node->room->name;
  // A limit below 1 means no limit. With a limit of 2, the start at depth 0 and rooms at depths 1
  // and 2 are crawled, while those at depth 3 become nodes without exits of their own. The crawled
  // flag is tested again because an earlier branch may have reached the room meanwhile.
  if (depthLimit < 1 || depth < depthLimit)
    for (RoomCrawlerNode* target : next)
      if (!target->crawled) CrawlNode(target, depth + 1, skipChapters, ignoreSubgame);
  return links > 0;
}

// Returns the target's node even when the link was there already, and null only when the sub-game
// rules it out. That check applies to new nodes alone: a room already in the graph is linked
// whatever its sub-game.
RoomCrawlerNode* HOMRoomCrawler::AddLink(RoomCrawlerNode* from, RoomInfo* target, ItemInfo* item,
                                         bool ignoreSubgame) {
  RoomCrawlerNode* node = Find(target->name);
  if (!node) {
    if (!ignoreSubgame && !SubgameMatches(target)) {
      if (verbose)
        LOG(MSG_COMMENT) << "Ignoring link due to subgame id: " << from->room->name << " x--x " << target->name;
      return nullptr;
    }
    node = new RoomCrawlerNode;
    node->room = target;
    Insert(target->name, node);
  }
  bool added = false;
  // The first item found to lead to a room stays with the exit; later ones are not recorded.
  if (!from->HasExitTo(target)) {
    from->exits.emplace_back(target, item);
    added = true;
  }
  if (!node->HasEntrance(from->room)) {
    node->entrances.push_back(from->room);
    added = true;
  }
  if (added && verbose) LOG(MSG_COMMENT) << "Added link: " << from->room->name << " ---> " << target->name;
  return node;
}

// With needsExits false, a room known only as a dead end counts too.
bool HOMRoomCrawler::HasRoom(const RoomInfo* room, bool needsExits) const {
  const RoomCrawlerNode* node = room ? Find(room->name) : nullptr;
  return node && (!needsExits || !node->exits.empty());
}

bool HOMRoomCrawler::SubgameMatches(const RoomInfo* room) const {
  if (!room) return false;
  // A blank id matches only another blank one; it is not taken for the default sub-game here.
  if (room->subgame.empty() || subgameId_.empty()) return room->subgame.empty() && subgameId_.empty();
  return util::EqualsNoCase(room->subgame, subgameId_);
}

int32_t HOMRoomCrawler::GetLinkedRoomNames(const RoomInfo* room, std::vector<std::string>& out, bool all) const {
  const RoomCrawlerNode* node = room ? Find(room->name) : nullptr;
  if (!node) return 0;
  // Repeats are looked for only when out held names on entry, so a caller merging several lists
  // gets no name twice, while a fresh list takes the exits as they stand.
  const bool check = !out.empty();
  int32_t count = 0;
  for (const auto& exit : node->exits) {
    if (!all && !SubgameMatches(exit.first)) continue;
    if (check && std::find(out.begin(), out.end(), exit.first->name) != out.end()) continue;
    out.push_back(exit.first->name);
    ++count;
  }
  return count;
}

// Unlike GetLinkedRoomNames, a repeat here means the same room and the same item, so two items
// leading to one room stay two steps.
int32_t HOMRoomCrawler::GetLinks(const std::string& roomName, std::vector<Step>& out, bool all) const {
  const RoomCrawlerNode* node = Find(roomName);
  if (!node) return 0;
  const bool check = !out.empty();
  int32_t count = 0;
  for (const auto& exit : node->exits) {
    if (!all && !SubgameMatches(exit.first)) continue;
    if (check && std::find(out.begin(), out.end(), exit) != out.end()) continue;
    out.push_back(exit);
    ++count;
  }
  return count;
}

// ---------------------------------------------------------------- routes

float HOMRoomPather::EstimateCost(platform::path::State, platform::path::State) { return 1.0f; }

// Every link costs 1 and the estimate is the same for all rooms, so the cheapest route is the one
// with the fewest links. Exits to rooms without a node and links back to the same room are left
// out.
void HOMRoomPather::GetAdjacent(platform::path::State state, std::vector<platform::path::StateCost>& out) {
  auto* node = static_cast<RoomCrawlerNode*>(state);
  for (const auto& exit : node->exits) {
    RoomCrawlerNode* target = crawler_->Find(exit.first->name);
    if (target && target != node) out.push_back({target, 1.0f});
  }
}

// A room has no route to itself, so equal ends give false. Nodes are appended to out only after
// the path is checked, so a failure leaves it untouched.
bool HOMRoomPather::Solve(RoomCrawlerNode* start, RoomCrawlerNode* end, std::vector<RoomCrawlerNode*>& out) {
  if (!start || !end || start == end) return false;
  auto solver = platform::path::CreateAStarSolver(*this, static_cast<size_t>(crawler_->Count()));
  std::vector<platform::path::State> path;
  float cost = 0.0f;
  if (solver->Solve(start, end, path, cost) != platform::path::SolveResult::kSolved) return false;
  if (path.size() < 2 || path.front() != start || path.back() != end) return false;
  for (platform::path::State state : path) out.push_back(static_cast<RoomCrawlerNode*>(state));
  return true;
}

// Appends one step per room, start included. For hall, cellar, vault the steps are hall with no
// item, cellar with the item in the hall that leads there, and vault with the item in the cellar.
// On failure nothing is appended.
bool HOMRoomCrawler::TraceRoomPath(const std::string& from, const std::string& to, std::vector<Step>& route,
                                   Filter filter, void* context) {
  // A graph not yet built is crawled now from the starting room, silently, without depth limit,
  // across sub-games and without chapter starts. Both settings are restored before the result is
  // tested, so a failed crawl does not leave them changed.
  if (!built_) {
    const bool wasVerbose = verbose;
    const int32_t wasDepth = depthLimit;
    verbose = false;
    depthLimit = -1;
    const bool crawled = Crawl(from, true, true);
    verbose = wasVerbose;
    depthLimit = wasDepth;
    if (!crawled) return false;
  }
  if (verbose) {
    LOG(MSG_COMMENT) << "=================";
    LOG(MSG_COMMENT) << "TRACING ROOM PATH";
    LOG(MSG_COMMENT) << "    From : " << from;
    LOG(MSG_COMMENT) << "    To   : " << to;
    LOG(MSG_COMMENT) << "=================";
    LOG(MSG_COMMENT) << " ";
  }
  // A room unknown to the graph gives null, which counts as no route.
  RoomCrawlerNode* start = Find(from);
  RoomCrawlerNode* end = Find(to);
  std::vector<RoomCrawlerNode*> nodes;
  HOMRoomPather pather(this);
  if (start && end && pather.Solve(start, end, nodes)) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      ItemInfo* item = nullptr;
      if (i > 0) {
        // The item comes from the previous room's exits: the first one to this room that has an
        // item and passes the filter. The filter does not alter the route; if it refuses every
        // candidate, the step stays with a null item.
        for (const auto& exit : nodes[i - 1]->exits) {
          if (exit.first != nodes[i]->room || !exit.second) continue;
          if (filter && !filter(exit.second, nodes[i - 1]->room, context)) continue;
          item = exit.second;
          break;
        }
      }
      if (verbose) {
        // Used for logging only; snprintf cuts a longer line to fit. The third room is numbered
        // 03.
        char line[512];
        if (item)
          std::snprintf(line, sizeof(line), " %.2i)\t%s [%s]", static_cast<int>(i + 1), nodes[i]->room->name.c_str(),
                        item->name.c_str());
        else
          std::snprintf(line, sizeof(line), " %.2i)\t%s", static_cast<int>(i + 1), nodes[i]->room->name.c_str());
        LOG(MSG_COMMENT) << line;
      }
      route.emplace_back(nodes[i]->room, item);
    }
    if (verbose) LOG(MSG_COMMENT) << "   --- === Room tracing OK !! === ---";
    return true;
  }
  if (verbose) LOG(MSG_COMMENT) << "   --- === Room tracing FAILED !! === ---";
  return false;
}

}  // namespace hom
