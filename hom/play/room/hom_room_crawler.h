#pragma once
// hom::HOMRoomCrawler: which rooms lead to which. A node per room, each with
// its exits (the target room and the item whose use leads there, or none
// when the room itself does, through an action trigger). The graph is read
// from a room-links file (LoadLinks) or crawled from the game data (Crawl):
// the room's scene, its items' actions, combinations and triggers are
// searched for actions that change the room. TraceRoomPath finds the route
// with the fewest room changes for the hint that shows the way.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/named_set.h"
#include "platform/path/path_search.h"

namespace hom {

struct RoomInfo;
struct ItemInfo;

struct RoomCrawlerNode {
  bool HasEntrance(const RoomInfo* room) const;
  bool HasExitTo(const RoomInfo* room) const;

  RoomInfo* room = nullptr;
  std::vector<RoomInfo*> entrances;
  std::vector<std::pair<RoomInfo*, ItemInfo*>> exits;
  bool crawled = false;
};

// The action keywords the crawl follows and how their arguments lead to
// rooms.
class RoomCrawlerActionParser {
 public:
  enum Kind : int32_t { kRooms = 0, kMinigames = 1, kActions = 2, kChapters = 3, kFunction = 4 };
  struct ActionParserInfo {
    std::string keyword;
    uint32_t mask = 0;
    int32_t kind = 0;
  };
  struct TestedActionInfo {
    std::string text;
  };
  static constexpr uint32_t kSkippedWithChapters = 0x10000;

  static RoomCrawlerActionParser& Instance();
  void SetEntry(const std::string& keyword, uint32_t mask, int32_t kind);
  const ActionParserInfo* Find(const std::string& keyword) const { return entries_.Find(keyword); }
  bool CollectRooms(const std::string& text, std::vector<RoomInfo*>& out, bool skipChapters, bool reset);

 private:
  RoomCrawlerActionParser();
  num::NamedSet<ActionParserInfo*> entries_{true, true, false};
  num::NamedSet<TestedActionInfo*> tested_{true, true, false};
};

class HOMRoomCrawler : public num::NamedSet<RoomCrawlerNode*> {
 public:
  using Step = std::pair<RoomInfo*, ItemInfo*>;
  using Filter = bool (*)(const ItemInfo* item, const RoomInfo* room, void* context);

  HOMRoomCrawler();
  ~HOMRoomCrawler();
  HOMRoomCrawler(const HOMRoomCrawler&) = delete;
  HOMRoomCrawler& operator=(const HOMRoomCrawler&) = delete;

  void Reset();
  bool LoadLinks(const std::string& path);
  bool Crawl(const std::string& startRoom, bool skipChapters, bool ignoreSubgame);
  bool HasRoom(const RoomInfo* room, bool needsExits) const;
  int32_t GetLinkedRoomNames(const RoomInfo* room, std::vector<std::string>& out, bool all) const;
  int32_t GetLinks(const std::string& roomName, std::vector<Step>& out, bool all) const;
  bool SubgameMatches(const RoomInfo* room) const;
  bool TraceRoomPath(const std::string& from, const std::string& to, std::vector<Step>& route, Filter filter,
                     void* context);

  const std::string& GetLinksPath() const { return linksPath_; }
  const std::string& GetSubgameId() const { return subgameId_; }
  bool IsDefaultSubgame() const { return defaultSubgame_; }
  bool IsBuilt() const { return built_; }

  int32_t depthLimit = -1;
  bool verbose = true;

 private:
  bool CrawlNode(RoomCrawlerNode* node, int32_t depth, bool skipChapters, bool ignoreSubgame);
  RoomCrawlerNode* AddLink(RoomCrawlerNode* from, RoomInfo* target, ItemInfo* item, bool ignoreSubgame);
  void BuildEntrances();

  std::string linksPath_;
  std::string subgameId_;
  bool defaultSubgame_ = false;
  bool built_ = false;
};

// The room graph as the A* sees it: nodes are states, every exit costs 1.
class HOMRoomPather : public platform::path::Graph {
 public:
  explicit HOMRoomPather(HOMRoomCrawler* crawler) : crawler_(crawler) {}
  float EstimateCost(platform::path::State a, platform::path::State b) override;
  void GetAdjacent(platform::path::State state, std::vector<platform::path::StateCost>& out);
  void ListAdjacent(platform::path::State state, std::vector<platform::path::StateCost>& out) override {
    GetAdjacent(state, out);
  }
  bool Solve(RoomCrawlerNode* start, RoomCrawlerNode* end, std::vector<RoomCrawlerNode*>& out);

 private:
  HOMRoomCrawler* crawler_;
};

}  // namespace hom
