#pragma once
// The minigame table ("infos/minigames.lua", table "Minigames"): one record
// per minigame, read by the minigame holder when it opens a minigame by name:
// its kind, room, layout, user interface, item list, rounds, options,
// animations, the action lists of its events, the keywords that say whether
// it is complete, and its trigger, exit, reset and status items. The table
// also keeps the minigames of each room in file order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/param_set.h"
#include "hom/data/design_table.h"

namespace hom {

struct MinigameInfo {
  static constexpr int32_t kNoTooltipPriority = -9999;

  std::string name;
  std::string type;
  // Where the row was read, "infos/minigames.lua, row 7", for the lines
  // about it that come after the load; empty for a record made at run time.
  std::string source;
  std::string room;
  std::string layout;
  std::string uiType;
  std::string uiPanel;
  std::string itemList;
  int32_t itemC = 0;
  int32_t rounds = 1;
  std::string startAnim;
  std::string closeAnim;
  std::string itemAnim;
  std::string itemAnimLayer;
  std::string shadowFX;
  // "item[count]" items separated by "," ";" or "|".
  std::string rewardItem;
  std::string nextGame;
  std::string onStart;
  std::string onHint;
  std::string onWinGame;
  std::string onSkipGame;
  std::string onWinNoHint;
  std::string onResetGame;
  std::string onComplete;
  std::string onClose;
  int32_t clearTooltip = kNoTooltipPriority;
  std::string completionKeyword;
  std::string completedMessage;
  std::string completedKeyword;
  std::string hintID;
  // "video" or "video[type]".
  std::string hintVideo;
  std::string blackList;
  std::string customData;
  std::string appData;
  std::string rules;
  std::string endDelayFX = "default";
  std::string winRoundFX;
  float winDelay = -1.0f;
  bool clickContinue = false;
  bool fastSkip = false;
  bool clearMouseItem = false;
  std::string triggerItem;
  std::string onTriggerFailed;
  std::string exitItem;
  std::string exitCursor;
  std::string forceCursor;
  std::string lockMouseItem;
  std::string resetItem;
  std::string bgItems;
  // "item[parameters]".
  std::string statusItem;
  std::string multiSkip;
  bool disableGenericSound = false;
  bool disableTouchScroll = false;
  bool disableSaveData = false;
  // "Parameters", then the numbered "Param%i"/"Value%i" pairs up to the
  // first gap; a name given earlier keeps its value.
  num::ParamSet options;
};

// The minigames that play in one room, in file order (not owned).
struct MinigameRoomInfo {
  std::string name;
  std::vector<MinigameInfo*> minigames;
};

class MinigameData : public DesignTable<MinigameInfo> {
 public:
  static MinigameData* Instance();
  void Load() override;

  // The minigames of a room, or null when none plays there.
  MinigameRoomInfo* FindRoom(std::string_view room) const { return byRoom_.Find(room); }
  // Files a record made at run time (the cheat panel's copies); refused,
  // the record deleted, when its name is present. Not entered by room.
  bool Add(std::unique_ptr<MinigameInfo> record);

 private:
  template <class T>
  friend T* InstanceOf();
  MinigameData();

  num::NamedSet<MinigameRoomInfo*> byRoom_{true, true, false};
};

}  // namespace hom
