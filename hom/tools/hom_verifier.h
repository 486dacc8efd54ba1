#pragma once
// The developer's data test: the findings the room test collects while it
// loads every room and checks every minigame, and the report it writes.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace hom {

class HOMItem;
struct ItemInfo;
struct RoomInfo;

class HOMVerifier {
 public:
  enum Category : int32_t {
    kMissingRoom = 0,
    kUnplacedItem = 1,
    kMissingSprite = 2,
    kMissingCutscene = 3,
    kMinigameCheck = 4,
    kMissingText = 5,
    kItemNameNotRoom = 6,
    kMissingIcons = 7,
    kMissingLayout = 8,
  };
  struct Finding {
    std::string text;
    int32_t category = 0;
  };

  static HOMVerifier& Instance();

  void SetPrefix(const std::string& prefix) { prefix_ = prefix; }
  const std::string& GetPrefix() const { return prefix_; }

  void AddFinding(int32_t category, const std::string& text);
  void ReportMinigameError(const std::string& text) { AddFinding(kMinigameCheck, text); }
  // An item that some data names: it counts as placed.
  void MarkItemUsed(const std::string& itemName);
  // A room's items after its load; a room already checked is skipped.
  void CheckRoomItems(const RoomInfo* room, const std::vector<HOMItem*>& items, const std::string& roomFolder);
  void ReportUnloadableRoom(const RoomInfo* room);
  // Leaves the English table loaded while it checks; the table the player
  // had comes back at the end.
  void CheckLocalisation();
  void CheckUnusedItems();
  // Journal pages, guide entries and help topics whose layout names no
  // panel file ("ui/" + layout + ".ui").
  void CheckLayouts();
  void WriteReport() const;

  // Empties every record, for a fresh run (tests; the game keeps them).
  void ForgetState();

  const std::vector<Finding>& GetFindings() const { return findings_; }
  static const char* Heading(int32_t category);
  // The room File's stem: after the last "/" or "\", before the last ".".
  static std::string FileStem(const std::string& file);

 private:
  std::vector<Finding> findings_;
  std::string prefix_;
  std::unordered_set<const ItemInfo*> itemsSeen_;
  std::unordered_set<const RoomInfo*> roomsSeen_;
  std::vector<std::string> namesUsed_;
};

}  // namespace hom
