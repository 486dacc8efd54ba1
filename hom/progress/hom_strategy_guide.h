#pragma once
// hom::HOMStrategyGuide: the framework's strategy guide over the engine's
// (dialog/guide_manager.h). Opened without a panel name it picks the entry
// that fits where the player is: by the checkpoint due now (the entries'
// "LocationData" names checkpoints and ranges of them, "from:to"), by the
// room the player stands in (the entries' "LocationInfo" names chapters and
// rooms, their "LocationData" a keyword condition), or along a linear
// walkthrough; with nothing that fits it opens the contents. It remembers
// the entry last read in the profile's named strings, shows its panels as
// popups of the popup manager and follows the "set" and "page" links of
// body lines. The game derives its guide from it and makes the one
// instance.

#include <string>
#include <string_view>
#include <vector>

#include "dialog/guide_manager.h"

namespace checkpoint {
struct CheckpointInfo;
}

namespace hom {

struct ChapterInfo;

class HOMStrategyGuide : public guide::GuideManager {
 public:
  static constexpr const char* kStorageKey = "_HOMSGuide";
  static constexpr const char* kLastAccessKey = "LastAccess";

  // The location text of an entry read as its chapters and rooms.
  struct Location {
    std::vector<std::string> chapters;
    std::vector<std::string> rooms;
  };
  static Location ParseLocation(std::string_view locationInfo);

  HOMStrategyGuide();
  ~HOMStrategyGuide() override;
  // The guide the game made, or null.
  static HOMStrategyGuide* Instance();

  // With a panel name the engine opens it (a page remembers its entry);
  // with none the guide picks the entry.
  bool Open(const std::string& panelName, const std::string& entryName) override;
  // The panels show and hide as popups of the popup manager.
  void OnPanelShown(guide::GuideUI* panel, bool shown) override;
  void OnLink(const std::string& command, const std::string& argument) override;
  // A page that steps to another entry remembers it.
  void OnEntryChanged(guide::GuideUI* panel) override;
  guide::GuideUI* CreatePanel(const std::string& panelName, const std::string& kind) override;

  // The top room of the current in-game state, or with outermost the room
  // below which it lies; empty without a room.
  virtual std::string GetCurrentRoomName(bool outermost);
  // An empty key switches the last access off.
  virtual std::string GetStorageKey() { return kStorageKey; }
  // Room mode may fall back to an entry whose condition failed.
  virtual bool UseKeywordFallback() { return true; }
  // With no room, the guide opens at the last access.
  virtual bool UseLastAccessWithoutRoom() { return false; }
  virtual bool IsLinear() { return false; }
  virtual bool LinearFromEnd() { return true; }
  // Whether an entry without a location matches.
  virtual bool MatchesEmptyLocation() { return IsLinear(); }
  // Checkpoint mode asks whether a checkpoint is still open instead of
  // whether it is due now.
  virtual bool UseReachedTest() { return false; }
  // Anchors the panels to their exit buttons (not offered by this popup
  // manager; the framework's answer is no).
  virtual bool AnchorPopups() { return false; }

  // The entry that fits where the player is, or null.
  guide::GuideEntryInfo* ChooseEntry();
  // The name of the entry last read, empty when none is kept.
  std::string GetLastAccess();
  // The entries that fit by checkpoint, by room (fallbacks allowed or not)
  // and along the walkthrough.
  guide::GuideEntryInfo* FindByCheckpoint();
  guide::GuideEntryInfo* FindByRoom(const std::string& room, bool allowFallback);
  guide::GuideEntryInfo* FindLinear();
  bool MatchesLocation(const guide::GuideEntryInfo* entry, const std::string& room);

 protected:
  void SetLastAccess(const std::string& name);
  // The last access when it names an available entry.
  guide::GuideEntryInfo* LastAccessEntry();
  // One item of a checkpoint entry's "LocationData": a name or a range.
  bool CheckpointItemHolds(const std::string& item);
  bool CheckpointHolds(checkpoint::CheckpointInfo* checkpoint);
  bool ConditionHolds(const std::string& condition);
  static const ChapterInfo* CurrentChapter();
};

}  // namespace hom
