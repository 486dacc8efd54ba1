#pragma once
// hom::HOMMinigameCollection: the common base of the collection minigames,
// where the player picks matching pieces out of a scene ("col_allpair",
// "col_oddone", "col_onlypair", "col_memory", "col_memoryswap",
// "col_grouppair"). A piece is one item placed on one waypoint ("slot") of
// the minigame's layout; two pieces with the same key belong together.
//
// The base owns what the kinds share: the slots (layout waypoints of type 0,
// plus the types "RoundWP" or the record's CustomData name), the found slots
// (type 1) that found pieces fly to, the placed pieces, the two-step click
// (first pick, second pick, match or mismatch), the hover glow, a found
// pair's handling, the rebuilding of a round, the finished test and the list
// handed to the UI. The kinds build their rounds and say what matches.
//
// Options (numbers, flags on when above 0): RoundScaling and MaxScaling
// (pieces added per round, and their bound), UseFoundIcon, EnableAnimation,
// ShuffleIncorrect (a wrong pick builds a new board), DisableToggle (the
// first pick cannot be deselected), EnableFX, LimitedSlots, DistantPairs (a
// pair's second piece goes to the free slot farthest from the first) and
// RoundWP ("2,3:4|5": per round, the first pieces' and the second pieces'
// waypoint types, each number one above the layout's type).

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {

struct WaypointInfo;
struct ItemListEntry;
class HOMItem;
class HOMGameItem;
class HOMMinigameCollection;

struct CollectionPiece {
  int32_t key = 0;
  // Null once the item has been handed over or removed.
  HOMItem* item = nullptr;
  WaypointInfo* slot = nullptr;
  bool done = false;
};

struct CollectionRoundWaypoints {
  std::vector<int32_t> firstTypes;
  std::vector<int32_t> secondTypes;
  // Counted from 1.
  int32_t round = 0;
};

struct CollectionSwapFlight {
  math::Vec2 from;
  math::Vec2 to;
  float angleFrom = 0.0f;
  float angleTo = 0.0f;
  // 0 while the two pieces meet, 1 on the way to the found slot.
  int32_t phase = 0;
};

// The flight of a found piece: the two pieces meet half-way (0.3 s), rest
// (0.4 s) and the survivor flies to its found slot (0.7 s) with a full turn.
// Without a found slot the piece ends at the meeting point and is deleted
// with the animation.
class HOMCollectionSwapAnim {
 public:
  static constexpr float kFlightTime = 0.7f;
  static constexpr float kJoinTime = 0.3f;
  static constexpr float kPauseTime = 0.4f;

  using Creator = HOMCollectionSwapAnim* (*)(HOMMinigameCollection* owner, HOMItem* item, WaypointInfo* target,
                                             WaypointInfo* firstSlot, WaypointInfo* secondSlot);
  // The process-wide hook that makes the flights; it makes this standard one.
  static Creator& CreatorHook();
  static HOMCollectionSwapAnim* CreateStandard(HOMMinigameCollection* owner, HOMItem* item, WaypointInfo* target,
                                               WaypointInfo* firstSlot, WaypointInfo* secondSlot);

  HOMCollectionSwapAnim(HOMMinigameCollection* owner, HOMItem* item, WaypointInfo* target, WaypointInfo* firstSlot,
                        WaypointInfo* secondSlot);
  HOMCollectionSwapAnim(const HOMCollectionSwapAnim&) = delete;
  HOMCollectionSwapAnim& operator=(const HOMCollectionSwapAnim&) = delete;
  virtual ~HOMCollectionSwapAnim();
  virtual void Start();
  virtual void Finish();
  virtual void Tick(float dt);
  virtual void Render(const math::Vec2& origin, float value);

  // Where the flights of the current phase have the item, and its angle;
  // false when no flight of that phase exists.
  bool GetPose(math::Vec2& position, float& angle) const;

  HOMMinigameCollection* owner;
  HOMItem* item;
  WaypointInfo* target;
  WaypointInfo* firstSlot;
  WaypointInfo* secondSlot;
  math::Counter flightTimer{kFlightTime, kFlightTime};
  math::Counter joinTimer{kJoinTime, kJoinTime};
  math::Counter pauseTimer{kPauseTime, kPauseTime};
  int32_t spins = 1;
  bool ownsItem = false;
  bool effects = false;
  std::vector<CollectionSwapFlight> flights;

 private:
  void PlayEffect(const std::string& suffix, const math::Vec2& position);
};

class HOMMinigameCollection : public HOMMinigameBase {
 public:
  // The lock class a kind that locks the cursor would hold; it also stops
  // room clicks, so it is not taken (the pieces are clicked in the room).
  static constexpr int32_t kCursorLock = 7;
  // While held, clicks on pieces are not handled.
  static constexpr int32_t kClickLock = 6;
  enum ClickAnswer : int32_t { kNotHandled = 0, kHandled = 1, kBlocked = 3 };
  // GetItemState's flags.
  enum PieceFlag : int32_t { kPieceShown = 1, kPieceDone = 2, kPieceInGroup = 4, kPieceSelected = 8 };
  // The key of a piece that is right on its own, or the only pair.
  static constexpr int32_t kOddKey = -1;

  explicit HOMMinigameCollection(HOMRoom* room);
  ~HOMMinigameCollection() override;

  // ---- the base's operations
  bool CanForceWin() override;
  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void UpdateUI() override;
  void Solve() override;
  void RenderMain(const math::Vec2& origin, float value) override;
  bool IsLastRound() override;
  int32_t OnItemClick(HOMGameItem* click) override;
  int32_t OnItemAltClick(int32_t pointer, HOMGameItem* click) override;
  void OnRoundWon(bool last, bool sound) override;
  bool IsBusy() override;
  bool GetItemState(HOMItem* item, int32_t& flags) override;

  // ---- the collection's operations
  virtual bool AllowsSelection() { return true; }
  virtual bool EndsRoundOnFind() { return false; }
  virtual bool MovesFoundPieces() { return true; }
  virtual bool RemovesFoundPieces() { return true; }
  virtual bool LocksCursor() { return true; }
  virtual bool AlwaysCreatesEndEffect() { return false; }
  virtual int32_t GetRequiredCount() = 0;
  virtual void BuildRound(bool next) = 0;
  // second may be null.
  virtual bool IsMatch(CollectionPiece* first, CollectionPiece* second) = 0;
  virtual bool CanSelect(CollectionPiece* piece) {
    (void)piece;
    return true;
  }
  virtual void OnMismatch(CollectionPiece* first, CollectionPiece* second) {
    (void)first;
    (void)second;
  }
  virtual bool CanFinish() { return true; }
  virtual bool IsBoardSolved() { return true; }
  virtual void OnItemEntry(const ItemListEntry* entry) { (void)entry; }
  // The round's usable entries of the item list, static ones apart; either
  // list may be null.
  virtual void CollectItemEntries(std::vector<const ItemListEntry*>* normal,
                                  std::vector<const ItemListEntry*>* statics);
  // Places count pieces of the image name on free slots of the types (any
  // slot when empty); true when all were placed.
  virtual bool PlaceItems(const std::string& name, const std::string& itemName, int32_t key, int32_t count,
                          std::vector<WaypointInfo*>& freeSlots, const std::vector<int32_t>& types);
  virtual bool PlaceItemsOfType(const std::string& name, const std::string& itemName, int32_t key, int32_t count,
                                std::vector<WaypointInfo*>& freeSlots, int32_t type);
  virtual bool PlaceItemsIn(const std::string& name, int32_t key, int32_t count, std::vector<WaypointInfo*>& freeSlots,
                            const std::vector<int32_t>& types);
  virtual bool PlaceItemsOfTypeNamed(const std::string& name, int32_t key, int32_t count,
                                     std::vector<WaypointInfo*>& freeSlots, int32_t type);
  virtual void OnPieceAdded(CollectionPiece* piece) { (void)piece; }
  // second may be null.
  virtual void OnPairFound(CollectionPiece* first, CollectionPiece* second);
  virtual WaypointInfo* FindFreeFoundSlot();
  virtual void GetSlots(std::vector<WaypointInfo*>& out);

  // ---- helpers for the kinds
  // The waypoint types of the current round's first (or second) pieces;
  // empty for any slot.
  std::vector<int32_t> GetRoundTypes(bool second);
  // Every layered item removed (released from the item animation first),
  // the pieces deleted, no first pick and nothing hovered.
  void ClearBoard();
  // The pieces deleted, no first pick and nothing hovered.
  void DeletePieces();
  CollectionPiece* FindPiece(const HOMItem* item, bool notDoneOnly) const;
  void SetPieceGlow(CollectionPiece* piece, bool on, bool selected);
  // The holder's round counted from 0; 0 without a holder.
  int32_t RoundIndex() const;
  // The layout's name for messages: its file name, or fallback without one.
  std::string LayoutName(const char* fallback) const;
  // The minigame's item-list entries' item names are the pieces' names.
  static std::vector<CollectionRoundWaypoints> ParseRoundWaypoints(const std::string& text);
  // CustomData "name[a,b]": the two extra types a-1 and b-1, taken only when
  // a-1 is above 0 and b-1 above 1.
  static bool ParseExtraTypes(const std::string& customData, int32_t& first, int32_t& second);

  // ---- the fields
  std::vector<CollectionRoundWaypoints> roundWaypoints;
  std::vector<WaypointInfo*> slots;
  std::vector<WaypointInfo*> foundSlots;
  std::vector<CollectionPiece*> pieces;
  CollectionPiece* selected = nullptr;
  CollectionPiece* hovered = nullptr;
  int32_t foundCount = 0;
  int32_t requiredCount = 1;
  int32_t roundScaling = 0;
  int32_t maxScaling = 0;
  bool useFoundIcon = false;
  bool enableAnimation = false;
  bool shuffleIncorrect = false;
  bool disableToggle = false;
  bool enableFX = false;
  bool limitedSlots = false;
  bool distantPairs = false;
  int32_t extraFirstType = -1;
  int32_t extraSecondType = -1;
  CollectionPiece* lastDeselected = nullptr;
  std::vector<HOMCollectionSwapAnim*> swapAnims;
  // Found pieces' items out of the room that an item animation may still
  // carry (a mover without a found slot, a partner it brings to meet the
  // mover): the game owns them from then on and deletes them once the
  // animation is idle; their pieces may name them until then.
  std::vector<HOMItem*> departing;
  bool roundOver = false;

 protected:
  // The hover glow follows the pointer; a finished round is rebuilt once
  // everything is idle.
  void UpdateHover();
  // Deletes the departing pieces once the item animation is idle, or at
  // once when forced (the animation is told to let them go first).
  void ReleaseDeparting(bool force);
  // Adds the item to departing once.
  void Depart(HOMItem* item);
};

}  // namespace hom
