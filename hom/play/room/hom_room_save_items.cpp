// The run-time items of a room's save data: made into scene layers when the
// room loads, captured from the room whenever a reference to it is
// released.

#include <memory>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/play/room/hom_room_save_data.h"
#include "res/vfs.h"

namespace hom {

namespace {

// The room's newest item of that name (any case), or null.
HOMItem* NewestItem(HOMRoom& room, const std::string& name) {
  const auto& items = room.GetItems().items;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (*it && util::EqualsNoCase((*it)->Name, name)) return *it;
  return nullptr;
}

bool StillSaved(const HOMItem* item) { return item && !item->Deleted && item->ShouldSaveState(); }

}  // namespace

void HOMRoomSaveData::AddRunTimeItemLayers(std::string_view room, std::vector<RoomSceneLayer>& layers) {
  RoomSaveInfo* record = GetRoomInfo(room, false);
  if (!record) return;
  for (const RoomLoadItem* item : record->ItemList()) {
    // A save is outside input: its image name may only reach data files.
    if (!item->Image.empty() && !vfs::FileSystem::IsSafeDataPath(item->Image)) {
      LOG(MSG_WARNING) << "Saved item '" << item->Name << "' of room '" << room << "' names an unsafe image path: "
                       << item->Image;
      continue;
    }
    RoomSceneLayer layer;
    layer.name = item->Name;
    if (!item->ClassID.empty()) {
      layer.name += "[" + item->ClassID;
      if (!item->Param.empty()) layer.name += ":" + item->Param;
      layer.name += "]";
    }
    layer.image = item->Image;
    layer.blendMode = "BlendMode.NORMAL";
    layer.x = layer.y = layer.width = layer.height = layer.imageWidth = layer.imageHeight = -1;
    layer.layerId = item->LayerID;
    layer.localized = false;
    layer.fromScene = false;
    layer.position = item->Pos;
    layer.size = item->Size;
    layers.push_back(std::move(layer));
  }
}

void HOMRoomSaveData::CaptureRoomItems(HOMRoom* room) {
  if (!room || room->IsSilent() || !room->GetRoomInfo()) return;
  RoomSaveInfo* record = GetRoomInfo(room->GetRoomInfo()->name, true);
  if (!record) return;
  if (record->isNew) {
    record->isNew = false;
    record->enterCount = 1;
  }
  const std::vector<RoomLoadItem*> saved = record->ItemList();
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
    if (!StillSaved(NewestItem(*room, (*it)->Name))) record->RemoveItem((*it)->Name);
  }
  for (HOMItem* item : room->GetItems().items) {
    if (!item || item->LayerFlagA || !item->RunTime || !StillSaved(item)) continue;
    if (RoomLoadItem* present = record->FindItem(item->Name)) {
      if (!item->FillSaveRecord(*present)) record->RemoveItem(item->Name);
      continue;
    }
    auto made = std::make_unique<RoomLoadItem>();
    made->Name = item->Name;
    if (item->FillSaveRecord(*made)) record->AddItem(std::move(made));
  }
}

}  // namespace hom
