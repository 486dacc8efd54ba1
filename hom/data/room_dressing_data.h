#pragma once
// Five small tables that dress a room. The room-transition table
// ("infos/transitions.lua", "Transitions") says how the screen changes
// between two given rooms, filed under the two room names joined. The
// room-frame table ("infos/room_frame.lua", "RoomFrame") gives the images
// and offsets of the frame drawn around a room view. The scroll table
// ("infos/scroll.lua", "ScrollLayers") gives scrolling image layers with
// timed actions; the zoom table ("infos/zoom.lua", "Zoom") the zoom views of
// items; the snow table ("infos/snow.lua", "Snow") the snow layers of rooms.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/param_set.h"
#include "core/vec.h"
#include "hom/data/design_table.h"

namespace hom {

// ---- room transitions

struct RoomTransitionInfo {
  // RoomFrom followed by RoomTo, the key.
  std::string name;
  std::string roomFrom;
  std::string roomTo;
  std::string customTransitionName;
  // Where the row was read, "infos/transitions.lua, row 2"; the way
  // back of a two-way row keeps its row.
  std::string source;
  std::string sound;
  std::string intermediateSprite;
  // Seconds; 0 or less keeps the kind's own time.
  float duration = -1.0f;
  float speedUp = -1.0f;
  bool isTwoWay = false;
  num::ParamSet params;
};

class RoomTransitionData : public DesignTable<RoomTransitionInfo> {
 public:
  static RoomTransitionData* Instance();
  void Load() override;

  // The transition from the room left to the room entered, or null.
  RoomTransitionInfo* FindTransition(std::string_view roomFrom, std::string_view roomTo) const;

 private:
  template <class T>
  friend T* InstanceOf();
  RoomTransitionData();
  // Files the record under its name; a refused one is reported by both
  // room pairs and deleted.
  bool File(RoomTransitionInfo* record);
};

// ---- room frames

struct RoomFrameInfo {
  std::string name;
  std::string topLeft;
  std::string topRight;
  std::string bottomLeft;
  std::string bottomRight;
  std::string left;
  std::string right;
  std::string top;
  std::string bottom;
  std::string midLeft;
  std::string midRight;
  std::string midTop;
  std::string midBottom;
  std::string exitName;
  std::string exitImage;
  std::string exitOverImage;
  std::string exitAlignment;
  // The layer drawn on when the room's frame text names none.
  std::string defaultLayer;
  int32_t cornerOffsetX = 0;
  int32_t cornerOffsetY = 0;
  int32_t exitOffsetX = 0;
  int32_t exitOffsetY = 0;
  int32_t borderX = 0;
  int32_t borderY = 0;
};

class RoomFrameData : public DesignTable<RoomFrameInfo> {
 public:
  static RoomFrameData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  RoomFrameData();
};

// ---- scroll layers

struct ScrollAction {
  float time = 0.0f;
  std::string actions;
};

struct ScrollInfo {
  // Screen widths (heights) a second, either way: a faster scroll is a blur
  // at any frame rate; the table holds it here.
  static constexpr float kMaxSpeed = 100.0f;

  std::string name;
  std::string image;
  math::Vec2 speed;
  float duration = 0.0f;
  // Timed action lists, in file order.
  std::vector<ScrollAction> actions;
  std::string endActions;
};

class ScrollData : public DesignTable<ScrollInfo> {
 public:
  static ScrollData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  ScrollData();
};

// ---- zoom views

struct ZoomInfo {
  static constexpr float kMinScale = 0.1f;
  static constexpr float kMaxScale = 16.0f;

  std::string name;
  std::string image;
  std::string mask;
  math::Vec2 scale{1.0f, 1.0f};
  float distortion = 0.0f;
  bool useNoRender = false;
  std::vector<std::string> hiddenItems;
  std::vector<std::string> hideItems;
};

class ZoomData : public DesignTable<ZoomInfo> {
 public:
  static ZoomData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  ZoomData();
};

// ---- snow

struct SnowInfo {
  std::string name;
  std::vector<std::string> sprites;
  math::Vec2 windDirection;
  int32_t intensity = 0;
  // Seconds the effect is advanced, in steps of 0.1 s, as soon as it starts.
  float startTime = 0.0f;
  float speed = 0.1f;
};

class SnowData : public DesignTable<SnowInfo> {
 public:
  static SnowData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  SnowData();
};

// ---- water

// A water surface of the water table ("infos/water.lua", "Water").
struct WaterInfo {
  std::string name;
  // The picture under the waves, or the plain surface where the renderer
  // cannot run waves.
  std::string surface;
  // The tint, 0 to 255 (the table gives 0 to 1).
  float colorR = 127.5f;
  float colorG = 127.5f;
  float colorB = 127.5f;
  float wavePowerPressed = 100.0f;
  float wavePowerIdle = 10.0f;
  int32_t width = 60;
  int32_t height = 60;
  // Seconds between two idle waves, drawn in the range.
  float intervalMin = -1.0f;
  float intervalMax = -1.0f;
  bool randomWave = false;
};

class WaterData : public DesignTable<WaterInfo> {
 public:
  static WaterData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  WaterData();
};

}  // namespace hom
