#pragma once
// The one reader of room scene files ("hom_room_loader"). A scene file is a
// Lua script with two globals: Info (the scene size in pixels) and Layers
// (the picture's layers, back to front as the artist stacked them; each
// layer's name is also the name and kind of the item the room makes of it).
// Around the reader: loading a scene by path, queueing a room's images on
// the background loader before the room is entered, a room's thumbnail,
// icon or preview for the user interface (cached per room), the three
// developer test switches and the developer room test that loads every room
// and writes the data verifier's report to "test_room.log".

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/scripthelper.h"
#include "core/vec.h"

namespace hom {

class HOMRoom;

struct RoomSceneLayer {
  std::string name;
  std::string image;
  std::string blendMode;
  int32_t x = 0;
  int32_t y = 0;
  // A negative width marks a run-time layer, placed by position and size.
  int32_t width = 0;
  int32_t height = 0;
  int32_t imageWidth = 0;
  int32_t imageHeight = 0;
  int32_t layerId = 0;
  bool localized = false;
  // Set for every layer read from a scene file; clear for the run-time
  // layers the room save data appends.
  bool fromScene = false;
  // Fractions of the screen, for run-time layers only.
  math::Vec2 position;
  math::Vec2 size;
};

struct RoomScene {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<RoomSceneLayer> layers;
};

// A file of a scene's folder; without a folder the file stands in the data
// folder itself, never at the file system's root.
std::string ScenePath(const std::string& folder, const std::string& file);

// Fills the scene from a loaded scene script; false only without a script
// (the scene is then untouched). With checkNames, badly formed layer names
// are logged (the layers stay).
bool ParseRoomScene(script::LuaState* state, RoomScene& scene, bool checkNames);
// Acquires the script from the script state cache, parses and releases it;
// false when the script cannot be had.
bool LoadRoomScene(const std::string& path, RoomScene& scene, bool checkNames);

// The background loader as the precaching sees it (tests give a fake).
class RoomPrecacheLoader {
 public:
  virtual ~RoomPrecacheLoader() = default;
  virtual bool IsEnabled() = 0;
  // Null or empty: every queued group goes.
  virtual void CancelQueuedExcept(const std::vector<std::string>* keepGroups) = 0;
  virtual void QueueFiles(const std::vector<std::string>& names, const std::string& group) = 0;
  // Queued before every other group's, as for the room about to be entered.
  virtual void QueueFilesFirst(const std::vector<std::string>& names, const std::string& group) {
    QueueFiles(names, group);
  }
  // Archive files whose name holds the text, with one of the extensions
  // ("a|b").
  virtual void FindFiles(std::vector<std::string>& out, const std::string& text, const std::string& extensions) = 0;

  // The installed loader, else the file system's background loader.
  static RoomPrecacheLoader& Get();
  static void Install(RoomPrecacheLoader* loader);
};

// Queues the images of a room's scene under the room's name.
void PrecacheRoom(const std::string& roomName, bool cancelPending);
// The pictures of a room's scene layers (in the language's folder when a
// layer is localized), added to files; nothing for an unknown room or a
// scene file that is not there.
void RoomScenePictures(const std::string& roomName, std::vector<std::string>& files);
// Queues the pictures of a room's scene not made now before every other
// file: the room is about to be entered (or, just left, likely to be
// entered again), and its pictures decoded on the main thread would stall
// its first frames.
void PrecacheRoomFirst(const std::string& roomName);
void PrecacheRooms(const std::vector<std::string>& roomNames, bool cancelOthers);
// What a room's scene pictures take decoded, as its scene file gives their
// sizes; 0 for an unknown room or a scene file that is not there.
size_t RoomScenePictureBytes(const std::string& roomName);
// The room is the room of a row of the minigame table.
bool IsMinigameRoom(const std::string& roomName);
// Orders a room's read-ahead list, whose first `named` rooms are the ones
// its data names and the rest those its links lead to: the named rooms
// first, minigame rooms before the others, then the linked minigame rooms,
// the largest first, then the other linked rooms, each kept in its order.
// Under the read-ahead's bound the first ones are those read: a click on a
// minigame's trigger has nothing to hide its room's decoding behind, while
// a door's change makes the next room's pictures as the old room's half of
// its transition plays.
void OrderReadAheadRooms(std::vector<std::string>& rooms, size_t named);

// Kinds of room images.
enum RoomImageKind : int32_t { kRoomThumbnail = 0, kRoomIcon = 1, kRoomPreview = 2 };

// The room's image of that kind and the part of it to show; either uv place
// may be null.
bool GetRoomImage(const std::string& roomName, std::string& path, int32_t kind, math::Vec2* uvMin,
                  math::Vec2* uvMax);
bool FindCachedRoomImage(const std::string& roomName, std::string& path, int32_t kind, math::Vec2* uvMin,
                         math::Vec2* uvMax);
void StoreRoomImage(const std::string& roomName, const std::string& path, int32_t kind, const math::Vec2& uvMin,
                    const math::Vec2& uvMax);
// Forgets every cached room image: the thumbnails of localised rooms come
// from the language's folder, so a language change empties the cache.
void ClearRoomImageCache();

// The developer test switches, false outside the room test.
struct RoomTestSwitches {
  // Sprites are registered without their image data.
  static bool imageData;
  // Items skip their heavy resources.
  static bool itemResources;
  // A room's load hands the room and its items to the data verifier.
  static bool roomTest;
};

// The developer room test: loads every room of the room table and writes
// the data verifier's report to "test_room.log".
class HOMRoomTest {
 public:
  virtual ~HOMRoomTest() = default;
  // Runs while the report file is open; a game adds its own checks.
  virtual void RunExtraTests() {}

  static HOMRoomTest& Instance();
  void Run();
};

}  // namespace hom
