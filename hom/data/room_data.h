#pragma once
// The room table ("infos/room.lua", table "Room"): one record per room of the
// game, walkable rooms and the scenes minigames play in alike: its scene and
// layout files, the action lists run when it is loaded and entered, its
// music, ambience, frame and scrolling, the keyword it raises on entry and
// the sub-game it belongs to. The first room of the file is the default room.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/data/design_table.h"
#include "hom/data/str_keyword_set.h"

namespace hom {

// Where the rooms keep their scene files; a row's "File" named without a
// folder is looked for here.
inline constexpr const char* kRoomSceneFolder = "rooms";

struct RoomInfo {
  static constexpr float kDefaultScrollSpeed = 1.5f;
  static constexpr float kDefaultScrollThreshold = 0.1f;

  std::string name;
  // "base folder/scene file".
  std::string file;
  std::string layout;
  std::string onLoad;
  std::string onEnter;
  std::string music;
  std::string ambient;
  StrKeywordSet ambientSet;
  std::string footstep;
  std::string subgame;
  // "frame" or "frame[layer or item]".
  std::string frame;
  // One plain keyword, raised by one on every entry.
  std::string enterKeyword;
  std::string onFirstLoad;
  std::string onFirstEnter;
  std::string environment;
  bool unmanagedAssets = false;
  bool disableGenericSound = false;
  bool localized = false;
  bool canScroll = false;
  bool canMouseScroll = false;
  bool enableFailMsg = false;
  bool enableCombiHints = false;
  float scrollSpeed = kDefaultScrollSpeed;
  float scrollThreshold = kDefaultScrollThreshold;
  std::vector<std::string> precache;
  std::vector<std::string> roomTags;

  // The ambience the room sets up now: the keyword set's choice, else Ambient.
  std::string ResolveAmbient() const;
};

class RoomData : public DesignTable<RoomInfo> {
 public:
  static RoomData* Instance();
  void Load() override;

  // The first room kept from the file, or null.
  RoomInfo* GetDefaultRoom() const { return defaultRoom_; }

 private:
  template <class T>
  friend T* InstanceOf();
  RoomData();

  RoomInfo* defaultRoom_ = nullptr;
};

}  // namespace hom
