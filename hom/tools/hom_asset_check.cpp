/*
 * Compares the image files on disk with what the room scenes use and collects the differences as
 * errors. The constructor does the whole check, room by room: it gathers files named after the
 * room, lets the scene's layers claim them, and reports the unclaimed ones as orphans. The
 * gathered assets are reset for each room that names a file, while the errors pile up until
 * LogErrors writes and clears them.
 */
#include "hom/tools/hom_asset_check.h"

#include <algorithm>

#include "base/file_io.h"
#include "base/log.h"
#include "core/file_list.h"
#include "core/path_util.h"
#include "core/string_util.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room_loader.h"

namespace hom {

namespace {

std::string Lower(std::string text) {
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // non-ASCII bytes.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool EqualNoCase(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// After the last "/" or "\", before the last ".".
std::string Stem(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  return stem;
}

std::string Joined(const std::vector<std::string>& files) {
  std::string text;
  for (const std::string& file : files) text += (text.empty() ? "" : ", ") + file;
  return text;
}

}  // namespace

HOMAssetCheck::HOMAssetCheck() {
  RoomData* rooms = RoomData::Instance();
  if (!rooms) return;
  for (const RoomInfo* room : rooms->GetRecords())
    if (room) CheckRoom(room);
}

// Returns the number of errors without the heading: two errors write three lines and return 2. The
// list is then empty, so a second call returns 0.
int32_t HOMAssetCheck::LogErrors(bool badData) {
  const uint32_t level = badData ? MSG_BADDATA : MSG_WARNING;
  int32_t logged = 0;
  for (const Error& error : errors_) {
    if (logged++ == 0) LOG(level) << "Room asset errors were detected !!";
    if (error.room) LOG(level) << error.room->name << " :: " << error.message;
    else LOG(level) << "error :: " << error.message;
  }
  errors_.clear();
  return logged;
}

HOMAssetCheck::RoomAssetInfo* HOMAssetCheck::FindAsset(const std::string& name) {
  const auto found = assetSet_.find(Lower(name));
  return found == assetSet_.end() ? nullptr : found->second.get();
}

void HOMAssetCheck::GatherAssets(const std::string& pattern) {
  util::FileList list;
  list.Scan(pattern);
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    if (list.IsFolder(i)) continue;
    const std::string name = Lower(list.GetTitle(i));
    const std::string path = Lower(list.GetPath(i));
    RoomAssetInfo* asset = FindAsset(name);
    // Files with the same title share one entry, which is how conflicts show up later. assetSet_
    // owns the entry under its lowercase name; assets_ keeps plain pointers in the order found, so
    // both must be cleared together.
    if (!asset) {
      auto made = std::make_unique<RoomAssetInfo>();
      made->name = name;
      asset = made.get();
      assetSet_.emplace(name, std::move(made));
      assets_.push_back(asset);
    }
    // Two patterns can match one file (a room named after its file's stem
    // plus a suffix); it is still one file, not a conflict.
    if (std::find(asset->files.begin(), asset->files.end(), path) == asset->files.end()) asset->files.push_back(path);
  }
}

void HOMAssetCheck::CheckRoom(const RoomInfo* room) {
  room_ = room;
  if (!room) return;
  if (room->file.empty()) {
    AddError("Missing file");
    return;
  }
  RoomScene scene;
  // A failed load is noted but does not end the check, which goes on with the layers the scene
  // holds.
  if (!LoadRoomScene(room->file, scene, false)) AddError("Failed to load file");
  roomFolder_ = util::GetDirectory(room->file);
  roomStem_ = Stem(room->file);
  assets_.clear();
  assetSet_.clear();
  std::vector<std::string> names{room->name};
  // A room "Hall_01" in a file with the stem "hall" is searched under both names; names that
  // differ only in case are searched once.
  if (!EqualNoCase(room->name, roomStem_)) names.push_back(roomStem_);
  for (const std::string& name : names) {
    // The wildcard follows the name directly, so "hall" finds "hall.png" as well as
    // "hall_door.png".
    for (const char* extension : {"*.png", "*.jpg"}) GatherAssets(roomFolder_ + "/" + name + extension);
    for (const char* extension : {"*.png", "*.jpg"}) GatherAssets("english/" + name + extension);
  }
  for (const RoomSceneLayer& layer : scene.layers) {
    if (!layer.image.empty()) CheckImage(layer.image);
    CheckLayerName(layer.name);
  }
  // This must come after the layer loop, as the used marks are complete only then.
  for (const RoomAssetInfo* asset : assets_)
    if (!asset->used) AddError("Orphaned assets = " + Joined(asset->files));
}

void HOMAssetCheck::CheckImage(const std::string& image) {
  if (RoomAssetInfo* asset = FindAsset(Stem(image))) {
    asset->used = true;
    const std::string lowered = Lower(image);
    // The entry was found by stem alone, so the extension is tested here. "Door.png" with only
    // "rooms/hall/door.jpg" on disk finds the entry but no matching path, and is reported as
    // missing with that file as the conflict.
    const bool matches = std::any_of(asset->files.begin(), asset->files.end(),
                                     [&](const std::string& file) { return file.find(lowered) != std::string::npos; });
    if (matches) {
      if (asset->files.size() >= 2) AddError("Conflicting assets = " + Joined(asset->files));
    } else {
      AddError("Missing asset for Image = " + image + ", Conflicts found = " + Joined(asset->files));
    }
    return;
  }
  // No entry means the gathering by room name did not find the image. If it still exists in either
  // folder, its name is at fault rather than the file.
  if (util::FileExists(roomFolder_ + "/" + image) || util::FileExists("english/" + image))
    AddError("Unconventional name for Image = " + image);
  else AddError("Missing asset for Image = " + image);
}

void HOMAssetCheck::CheckLayerName(const std::string& layerName) {
  std::string name;
  std::string inner;
  util::SplitBracket(layerName, name, inner, '[', ']');
  // Only a layer name with bracket text can claim files, such as "hall_door[x]" for the asset
  // "hall_door".
  if (inner.empty()) return;
  RoomAssetInfo* asset = FindAsset(name);
  // An asset already claimed is left alone, so its conflict is not reported a second time.
  if (!asset || asset->used) return;
  asset->used = true;
  if (asset->files.size() >= 2) AddError("Conflicting assets = " + Joined(asset->files));
}

}  // namespace hom
