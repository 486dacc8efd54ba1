#pragma once
// What a hidden-object list minigame's hint is made of: the candidates it
// scores (a single item, a combination, or an activator that opens another
// minigame where a wanted item lies), the table of those slave activators
// ("infos/slave_activators.lua", global "SlaveActivators", one set per list
// minigame Name), and the item finder that tells whether a slave minigame
// still holds an item the list wants. So a hint can point at the door to a
// sub-scene when the wanted item lies behind it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/state_data.h"
#include "hom/core/hom_types.h"
#include "hom/minigame/ho/hom_minigame_ho.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// A slave hint: the activator item and what the hint shows.
struct HOSlaveHint {
  HOMItem* item = nullptr;
  std::string hintId;
};

// One candidate of a hint request. Execute hands the candidate's target to
// its minigame's callback; out, when given, asks for the target only (a
// click record of the object) instead of showing the hint.
class HOHintInfo {
 public:
  enum Kind : int32_t { kSingle = 0, kCombi = 1, kSlave = 2 };
  HOHintInfo(int32_t kind, HOMMinigameHO* minigame) : kind(kind), minigame(minigame) {}
  virtual ~HOHintInfo() = default;
  virtual void Execute(std::unique_ptr<HOMGameItem>* out) = 0;

  // The lower the better.
  int32_t priority = 0;
  int32_t kind;
  HOMMinigameHO* minigame;
};

class HOHintInfoSingle : public HOHintInfo {
 public:
  using Callback = void (*)(HOMMinigameHO* minigame, HOMItem* item, std::unique_ptr<HOMGameItem>* out);
  HOHintInfoSingle(HOMItem* item, HOMMinigameHO* minigame, Callback callback)
      : HOHintInfo(kSingle, minigame), item(item), callback(callback) {}
  void Execute(std::unique_ptr<HOMGameItem>* out) override;
  HOMItem* item;
  Callback callback;
};

class HOHintInfoCombi : public HOHintInfo {
 public:
  using Callback = void (*)(HOMMinigameHO* minigame, const HOMRoom::HintRecord& record,
                            std::unique_ptr<HOMGameItem>* out);
  HOHintInfoCombi(const HOMRoom::HintRecord& record, HOMMinigameHO* minigame, Callback callback)
      : HOHintInfo(kCombi, minigame), record(record), callback(callback) {}
  void Execute(std::unique_ptr<HOMGameItem>* out) override;
  HOMRoom::HintRecord record;
  Callback callback;
};

class HOHintInfoSlave : public HOHintInfo {
 public:
  using Callback = void (*)(HOMMinigameHO* minigame, const HOSlaveHint& hint, std::unique_ptr<HOMGameItem>* out);
  HOHintInfoSlave(const HOSlaveHint& hint, HOMMinigameHO* minigame, Callback callback)
      : HOHintInfo(kSlave, minigame), hint(hint), callback(callback) {}
  void Execute(std::unique_ptr<HOMGameItem>* out) override;
  HOSlaveHint hint;
  Callback callback;
};

struct SlaveActivator {
  std::string item;
  std::string minigame;
  std::string hintId;
  bool ignoreItems = false;
  bool disableVerify = false;
};

struct ActivatorSet {
  std::string name;
  std::vector<SlaveActivator> activators;
};

class HOSlaveActivatorData : public script::StateDataAbstract<ActivatorSet> {
 public:
  static constexpr const char* kFile = "infos/slave_activators.lua";
  // Loaded on first use; kept until exit.
  static HOSlaveActivatorData& Instance();
  // Reads the file again (tests and the developer's reload).
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // The slave hints of the list minigame's activators that are in reach and
  // lead to something still to find; false when the minigame has no
  // activators (or no record, room or room record). With autoDetect the
  // items of the list's room whose use leads into the room of other
  // minigames count as activators too (the rooms' graph, one step).
  bool CollectSlaveHints(HOMMinigameHO* list, std::vector<HOSlaveHint>& out, bool autoDetect);
};

class HOItemFinder {
 public:
  // Whether the slave minigame still holds an item the list minigame wants:
  // keywordsOnly counts it while it is not completed; strict checks the
  // items' visibility and prerequisites.
  static bool HasFindableItem(const std::string& slave, HOMMinigameHO* list, bool keywordsOnly, bool strict);
};

}  // namespace hom
