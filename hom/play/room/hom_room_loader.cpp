/*
 * Turns a scene's Lua tables into plain layer records and answers from them what to read ahead for
 * a room and which picture stands for it. ParseRoomScene does the reading, and the other functions
 * wrap it with acquiring and releasing the state. Read-ahead passes through one replaceable
 * loader, which gets the files grouped by room name so that a group can later be kept while the
 * rest is cancelled. Room pictures come from a cache shared by all callers, then from the sprites,
 * and for thumbnails at last from the scene itself.
 */
#include "hom/play/room/hom_room_loader.h"

#include <algorithm>
#include <array>
#include <memory>

#include "base/log.h"
#include "core/data_files.h"
#include "core/named_set.h"
#include "core/screen_metrics.h"
#include "core/state_cache.h"
#include "core/string_util.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "platform/lua/object.h"
#include "core/path_util.h"
#include "res/background_loader.h"
#include "res/resman.h"
#include "res/vfs.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace hom {

bool RoomTestSwitches::imageData = false;
bool RoomTestSwitches::itemResources = false;
// When set, HOMRoom::Load passes the room to VerifyRoom, after the layout is loaded and before the
// bounds and frame are made.
bool RoomTestSwitches::roomTest = false;

namespace {

// The checks of a layer name that the item factory's grammar needs, on the
// lower-case name; the layer stays whatever they find.
void CheckLayerName(const std::string& name) {
  const std::string lower = util::ToLower(name);
  auto bad = [&](const char* text) { LOG(MSG_BADDATA) << name << text; };
  // front and back need a name that is not empty; ParseRoomScene drops nameless layers before it
  // gets here.
  if (lower.front() == '_') bad(": Leading underscore detected in name!!");
  if (lower.back() == '_') bad(": Trailing underscore detected in name!!");
  if (lower.find("__") != std::string::npos) bad(": Double underscore detected in name!!");
  if (lower.find(' ') != std::string::npos) bad(": Space detected in name!!");
  // A name such as "door copy" is reported twice, once for the space and once as a copy.
  if (lower.find(" copy") != std::string::npos) bad(": Item copy name detected!!");
  if (lower.find("_copy") != std::string::npos) bad(": Item copy name detected!!");
  const bool open = lower.find('[') != std::string::npos;
  const size_t close = lower.rfind(']');
  // "door[a]" passes, "door[a" lacks the closing bracket, "door[a]x" has text after it and "door]"
  // lacks the opening one. At most one of the three is reported.
  if (open && close == std::string::npos) bad(": Missing close bracket detected!!");
  else if (open && close != lower.size() - 1) bad(": Closing bracket is not the last character of item name!!");
  else if (!open && close != std::string::npos) bad(": Missing opening bracket detected!!");
}

// "a/b/c" gives "a" and "b/c"; without a "/" the folder is empty.
void SplitSceneFile(const std::string& file, std::string& folder, std::string& rest) {
  const size_t slash = file.find('/');
  if (slash == std::string::npos) {
    folder.clear();
    rest = file;
  } else {
    folder = file.substr(0, slash);
    rest = file.substr(slash + 1);
  }
}

// Keeps no state of its own: queueing goes to the background loader and searching to the file
// system. It serves as long as no other loader is installed.
class FileSystemPrecacheLoader : public RoomPrecacheLoader {
 public:
  bool IsEnabled() override { return vfs::BackgroundLoader::Instance().IsStarted(); }
  void CancelQueuedExcept(const std::vector<std::string>* keepGroups) override {
    vfs::BackgroundLoader::Instance().CancelQueuedExcept(keepGroups);
  }
  void QueueFiles(const std::vector<std::string>& names, const std::string& group) override {
    vfs::BackgroundLoader::Instance().QueueFiles(names, group);
  }
  void QueueFilesFirst(const std::vector<std::string>& names, const std::string& group) override {
    vfs::BackgroundLoader::Instance().QueueFilesFirst(names, group);
  }
  void FindFiles(std::vector<std::string>& out, const std::string& text, const std::string& extensions) override {
    vfs::FileSystem::Instance().FindFilesContaining(out, text, extensions);
  }
};

// Null stands for the built-in loader. The pointer is not owned and never deleted here, so whoever
// installs a loader must keep it alive until it is replaced.
RoomPrecacheLoader* gInstalledLoader = nullptr;

// The room images found so far, one record per room.
struct RoomImageCacheSet {
  struct Entry {
    std::string path;
    math::Vec2 uvMin{0.0f, 0.0f};
    math::Vec2 uvMax{1.0f, 1.0f};
    // Tells a stored entry from one that was never filled, since a record is made with all three
    // entries as soon as one kind is stored.
    bool valid = false;
  };
  std::string name;
  // Indexed directly by the image kind, so ValidKind has to pass before any access.
  std::array<Entry, 3> entries;

  static num::NamedSet<RoomImageCacheSet*>& Instance() {
    static num::NamedSet<RoomImageCacheSet*> set(true, true, false);
    return set;
  }
};

bool ValidKind(int32_t kind) { return kind >= kRoomThumbnail && kind <= kRoomPreview; }

// Callers that do not need the texture coordinates may pass null for them.
void CopyOut(const math::Vec2& from, math::Vec2* to) {
  if (to) *to = from;
}

bool HasSprite(const std::string& name) { return ui::SpriteSet::Instance().Find(name) != nullptr; }

// Queues the files but those whose texture is still made (a room left not
// long ago): read ahead, their pixels would only take room.
void QueueNotMade(RoomPrecacheLoader& loader, const std::vector<std::string>& names, const std::string& group,
                  bool first = false) {
  // IsAlive is asked before Instance is touched. With no texture manager alive, no file is held
  // back and the whole list is queued.
  const res::ResMan* textures = res::ResMan::IsAlive() ? &res::ResMan::Instance() : nullptr;
  std::vector<std::string> wanted;
  for (const std::string& name : names)
    if (!textures || (!textures->IsReady(name) && !textures->IsReady(util::StripExtensionLower(name) + ".dds")))
      wanted.push_back(name);
  if (wanted.empty()) return;
  if (first) loader.QueueFilesFirst(wanted, group);
  else loader.QueueFiles(wanted, group);
}

}  // namespace

// An empty folder adds no slash, so "attic.lua" stays as it is instead of becoming "/attic.lua".
std::string ScenePath(const std::string& folder, const std::string& file) {
  return folder.empty() ? file : folder + "/" + file;
}

// Adds to scene.layers without clearing it, so callers pass a fresh scene. Only a null state gives
// false; a scene without a Layers table succeeds with just its size. The state stays with the
// caller, who must release it.
bool ParseRoomScene(script::LuaState* state, RoomScene& scene, bool checkNames) {
  if (!state) return false;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const int32_t screenWidth = static_cast<int32_t>(screen.width);
  const int32_t screenHeight = static_cast<int32_t>(screen.height);
  const script::LuaObject info = script::GetGlobal(state, "Info");
  scene.width = screenWidth;
  scene.height = screenHeight;
  if (info.IsTable()) {
    scene.width = script::ReadInt(info, "Width", screenWidth);
    scene.height = script::ReadInt(info, "Height", screenHeight);
    // A size of zero or less falls back to the screen's. HOMRoom::Load divides by both numbers, so
    // this must not be relaxed.
    if (scene.width < 1) scene.width = screenWidth;
    if (scene.height < 1) scene.height = screenHeight;
  }
  const script::LuaObject layers = script::GetGlobal(state, "Layers");
  if (!layers.IsTable()) return true;
  const int count = layers.GetLength();
  // Lua arrays count from 1, hence the start at 1 and the inclusive end.
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = layers.GetByIndex(i);
    if (!entry.IsTable()) continue;
    RoomSceneLayer layer;
    layer.name = script::ReadString(entry, "Name", "");
    if (layer.name.empty()) {
      LOG(MSG_BADDATA) << "Nameless item found in room!!";
      continue;
    }
    layer.image = script::ReadString(entry, "Image", "");
    layer.blendMode = script::ReadString(entry, "BlendMode", "");
    layer.x = script::ReadInt(entry, "X", 0);
    layer.y = script::ReadInt(entry, "Y", 0);
    layer.width = script::ReadInt(entry, "Width", 0);
    layer.height = script::ReadInt(entry, "Height", 0);
    layer.imageWidth = script::ReadInt(entry, "ImageWidth", 0);
    layer.imageHeight = script::ReadInt(entry, "ImageHeight", 0);
    layer.layerId = script::ReadInt(entry, "LayerID", 0);
    layer.localized = script::ReadBool(entry, "Localized", false);
    // This is only a report and the layer is kept. A Width of 100 with no ImageWidth is also
    // reported, because the missing value reads as 0.
    if (layer.imageWidth < layer.width)
      LOG(MSG_BADDATA) << layer.name << ": Width = " << layer.width << " is greater than ImageWidth = "
                       << layer.imageWidth << ". Is this correct?";
    if (layer.imageHeight < layer.height)
      LOG(MSG_BADDATA) << layer.name << ": Height = " << layer.height << " is greater than ImageHeight = "
                       << layer.imageHeight << ". Is this correct?";
    if (checkNames) CheckLayerName(layer.name);
    layer.fromScene = true;
    // The move takes the contents out of layer, so it has to stay the last step of the loop.
    scene.layers.push_back(std::move(layer));
  }
  return true;
}

bool LoadRoomScene(const std::string& path, RoomScene& scene, bool checkNames) {
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.Acquire(path);
  if (!state) return false;
  // The result is held in a variable so that the state is released whether or not parsing
  // succeeded.
  const bool parsed = ParseRoomScene(state, scene, checkNames);
  cache.Release(state);
  return parsed;
}

RoomPrecacheLoader& RoomPrecacheLoader::Get() {
  static FileSystemPrecacheLoader fileSystem;
  // The installed loader is looked up on each call, so Install takes effect from the next Get
  // without any restart.
  return gInstalledLoader ? *gInstalledLoader : fileSystem;
}

void RoomPrecacheLoader::Install(RoomPrecacheLoader* loader) { gInstalledLoader = loader; }

void PrecacheRooms(const std::vector<std::string>& roomNames, bool cancelOthers) {
  RoomPrecacheLoader& loader = RoomPrecacheLoader::Get();
  if (!loader.IsEnabled()) return;
  // Cancelling happens once, with the whole list as the groups to keep. The calls below pass false
  // because a cancel for each room would throw out what was just queued for the rooms before it.
  if (cancelOthers) loader.CancelQueuedExcept(&roomNames);
  for (const std::string& name : roomNames) PrecacheRoom(name, false);
}

namespace {

// The room's scene as its file gives it and the folder of its pictures;
// false for an unknown room or a scene file that is not there.
bool ReadAheadScene(const std::string& roomName, RoomScene& scene, std::string& folder) {
  RoomData* rooms = RoomData::Instance();
  const RoomInfo* info = rooms ? rooms->Find(roomName) : nullptr;
  if (!info) return false;
  std::string rest;
  SplitSceneFile(info->file, folder, rest);
  script::StateCache& cache = script::StateCache::Instance();
  // Reading ahead is a guess: a room whose scene file is not there yet
  // (one the designers have still to make) is told when the player enters
  // it, not each time a room next to it reads ahead.
  util::DataFiles& data = util::GetDataFiles();
  // Either the source or the compiled name will do: for "halls/attic.lua" also "halls/attic.luac".
  // Acquire is skipped when neither exists.
  const bool sceneThere = !info->file.empty() && (data.Exists(info->file) || data.Exists(info->file + "c"));
  script::LuaState* state = sceneThere ? cache.Acquire(info->file) : nullptr;
  if (!state) return false;
  ParseRoomScene(state, scene, false);
  cache.Release(state);
  return true;
}

}  // namespace

// Appends to files and leaves it unchanged if the scene cannot be read. With language "en" and
// folder "halls", a localised "sign.png" becomes "en/sign.png" and any other "halls/sign.png".
void RoomScenePictures(const std::string& roomName, std::vector<std::string>& files) {
  RoomScene scene;
  std::string folder;
  if (!ReadAheadScene(roomName, scene, folder)) return;
  const std::string& language = ui::UIManager::Instance().GetLanguage();
  for (const RoomSceneLayer& layer : scene.layers) {
    if (layer.image.empty()) continue;
    files.push_back(ScenePath(layer.localized ? language : folder, layer.image));
  }
}

// Estimates four bytes a pixel over the full image, not just the part the layer shows: 1024 by 512
// counts as 2097152. An unreadable scene gives 0, as does one without sized pictures.
size_t RoomScenePictureBytes(const std::string& roomName) {
  RoomScene scene;
  std::string folder;
  if (!ReadAheadScene(roomName, scene, folder)) return 0;
  size_t bytes = 0;
  for (const RoomSceneLayer& layer : scene.layers)
    if (!layer.image.empty() && layer.imageWidth > 0 && layer.imageHeight > 0)
      bytes += size_t{4} * static_cast<size_t>(layer.imageWidth) * static_cast<size_t>(layer.imageHeight);
  return bytes;
}

bool IsMinigameRoom(const std::string& roomName) {
  const MinigameData* games = MinigameData::Instance();
  return games && !roomName.empty() && games->FindRoom(roomName) != nullptr;
}

// Sorts rooms into four tiers, where the first "named" entries come before the rest and minigames
// lead within each half. For A, B, C, D with named 2 and B and D minigames, the tiers are 1, 0, 3,
// 2 and the result is B, A, D, C.
void OrderReadAheadRooms(std::vector<std::string>& rooms, size_t named) {
  struct Entry {
    std::string name;
    size_t tier = 0;
    size_t bytes = 0;
    size_t index = 0;
  };
  std::vector<Entry> entries;
  entries.reserve(rooms.size());
  for (size_t i = 0; i < rooms.size(); ++i) {
    const bool minigame = IsMinigameRoom(rooms[i]);
    Entry e{rooms[i], (i < named ? 0u : 2u) + (minigame ? 0u : 1u), 0, i};
    // Only unnamed minigames are weighed, because finding the size means reading the room's scene.
    if (e.tier == 2) e.bytes = RoomScenePictureBytes(rooms[i]);
    entries.push_back(std::move(e));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.tier != b.tier) return a.tier < b.tier;
    // Larger rooms go first within this tier; equal sizes fall through to the original position.
    if (a.tier == 2 && a.bytes != b.bytes) return a.bytes > b.bytes;
    return a.index < b.index;
  });
  // The entries hold copies of the names, so writing over rooms in the new order loses none.
  for (size_t i = 0; i < entries.size(); ++i) rooms[i] = std::move(entries[i].name);
}

// Queues two batches under the room's name: the pictures its scene lists, then image files whose
// path contains folder and room name, such as "halls/attic". An unknown room queues nothing,
// though a requested cancel has already happened by then.
void PrecacheRoom(const std::string& roomName, bool cancelPending) {
  RoomPrecacheLoader& loader = RoomPrecacheLoader::Get();
  if (!loader.IsEnabled()) return;
  if (cancelPending) loader.CancelQueuedExcept(nullptr);
  RoomData* rooms = RoomData::Instance();
  const RoomInfo* info = rooms ? rooms->Find(roomName) : nullptr;
  if (!info) return;
  std::string folder;
  std::string rest;
  SplitSceneFile(info->file, folder, rest);
  std::vector<std::string> files;
  RoomScenePictures(roomName, files);
  QueueNotMade(loader, files, roomName);
  std::vector<std::string> images;
  loader.FindFiles(images, ScenePath(folder, roomName), "dds|png|dds|tga");
  QueueNotMade(loader, images, roomName);
}

// Puts only the scene's own pictures at the head of the queue. It neither searches for further
// files nor cancels what is waiting.
void PrecacheRoomFirst(const std::string& roomName) {
  RoomPrecacheLoader& loader = RoomPrecacheLoader::Get();
  if (!loader.IsEnabled()) return;
  std::vector<std::string> files;
  RoomScenePictures(roomName, files);
  QueueNotMade(loader, files, roomName, true);
}

// On false the path and coordinates are left untouched, which lets GetRoomImage go on to its other
// sources.
bool FindCachedRoomImage(const std::string& roomName, std::string& path, int32_t kind, math::Vec2* uvMin,
                         math::Vec2* uvMax) {
  if (!ValidKind(kind)) return false;
  RoomImageCacheSet* set = RoomImageCacheSet::Instance().Find(roomName);
  if (!set || !set->entries[kind].valid) return false;
  const RoomImageCacheSet::Entry& entry = set->entries[kind];
  path = entry.path;
  CopyOut(entry.uvMin, uvMin);
  CopyOut(entry.uvMax, uvMax);
  return true;
}

void StoreRoomImage(const std::string& roomName, const std::string& path, int32_t kind, const math::Vec2& uvMin,
                    const math::Vec2& uvMax) {
  if (!ValidKind(kind)) return;
  num::NamedSet<RoomImageCacheSet*>& all = RoomImageCacheSet::Instance();
  RoomImageCacheSet* set = all.Find(roomName);
  if (!set) {
    auto made = std::make_unique<RoomImageCacheSet>();
    made->name = roomName;
    set = made.get();
    // The unique_ptr owns the record until the set accepts it. If Insert refuses, the record is
    // freed on return and nothing is stored; release comes only after success, so there is one
    // owner at each moment.
    if (!all.Insert(roomName, set)) return;
    made.release();
  }
  set->entries[kind] = {path, uvMin, uvMax, true};
}

void ClearRoomImageCache() { RoomImageCacheSet::Instance().DeleteAll(); }

// Tries the cache, then a sprite named after the room, then the scene. Only a thumbnail taken from
// the scene is stored here, since that is the path that has to read a file; sprites are looked up
// again on each call.
bool GetRoomImage(const std::string& roomName, std::string& path, int32_t kind, math::Vec2* uvMin,
                  math::Vec2* uvMax) {
  if (FindCachedRoomImage(roomName, path, kind, uvMin, uvMax)) return true;
  RoomData* rooms = RoomData::Instance();
  const RoomInfo* info = rooms ? rooms->Find(roomName) : nullptr;
  if (!info || !ValidKind(kind)) return false;
  if (kind != kRoomThumbnail) {
    const std::string sprite = roomName + (kind == kRoomIcon ? "_icon" : "_preview");
    // Icons and previews have no fallback to the scene, so "attic_icon" must exist as a sprite or
    // the answer is false.
    if (!HasSprite(sprite)) return false;
    path = sprite;
    CopyOut({0.0f, 0.0f}, uvMin);
    CopyOut({1.0f, 1.0f}, uvMax);
    return true;
  }
  const std::string thumbnail = roomName + "_thumbnail";
  if (HasSprite(thumbnail)) {
    path = thumbnail;
    CopyOut({0.0f, 0.0f}, uvMin);
    CopyOut({1.0f, 1.0f}, uvMax);
    return true;
  }
  const size_t slash = info->file.find('/');
  // The slash is kept in the folder, so the image name can be appended directly.
  const std::string folder = slash == std::string::npos ? std::string() : info->file.substr(0, slash + 1);
  RoomScene scene;
  if (!LoadRoomScene(info->file, scene, false)) return false;
  const RoomSceneLayer* chosen = nullptr;
  for (const RoomSceneLayer& layer : scene.layers) {
    // Layers without a positive image size are passed over because the coordinates below divide by
    // it. Of the others the highest layerId wins, and the first one on a tie.
    if (layer.image.empty() || layer.imageWidth <= 0 || layer.imageHeight <= 0) continue;
    if (!chosen || layer.layerId > chosen->layerId) chosen = &layer;
  }
  if (!chosen) return false;
  std::string found = folder + chosen->image;
  // The picture may be larger than the part in use: a width of 800 in an image 1024 wide gives
  // 0.78125, so the padding is not shown.
  math::Vec2 foundMax{static_cast<float>(chosen->width) / static_cast<float>(chosen->imageWidth),
                      static_cast<float>(chosen->height) / static_cast<float>(chosen->imageHeight)};
  const size_t first = found.find('/');
  const size_t dot = found.rfind('.');
  if (first != std::string::npos && dot != std::string::npos && dot > first) {
    // Drops the first folder and the extension: "halls/attic/back.png" is looked up as the sprite
    // "attic/back". A sprite is used whole, so its coordinates go back to 1.
    const std::string candidate = found.substr(first + 1, dot - first - 1);
    if (HasSprite(candidate)) {
      found = candidate;
      foundMax = {1.0f, 1.0f};
    }
  }
  StoreRoomImage(roomName, found, kRoomThumbnail, {0.0f, 0.0f}, foundMax);
  path = found;
  CopyOut({0.0f, 0.0f}, uvMin);
  CopyOut(foundMax, uvMax);
  return true;
}

}  // namespace hom
