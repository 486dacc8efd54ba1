// Loading a room: the record, the scene's layers made into items, the
// layout, the frame, the bounds, the music and the enter actions.

#include <chrono>

#include "app/game_application.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/data_files.h"
#include "core/state_cache.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_save_level.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/room_data.h"
#include "hom/play/hom_framework_ui_services.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/hom_tools_services.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/room/hom_ambient_sfx.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_layout.h"
#include "hom/data/presentation_data.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/action/hom_action_buffer.h"
#include "hom/play/room/hom_room_calls.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/play/room/hom_room_res_man.h"
#include "hom/play/room/hom_room_save_data.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

// Blend modes an item takes from its scene layer.
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendMultiply = 1;

// Without an active subgame the policy's default counts as the current one, so a room of the
// default subgame changes nothing. The old name is copied before SelectSubgame because the log
// line still needs it afterwards.
void SwitchSubgame(HOMRoom& room, const RoomInfo& info) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy || !policy->SwitchesSubgameOnEnter() || info.subgame.empty()) return;
  ProfileInfo* profile = HOMProfileData::Instance().GetCurrent();
  if (!profile) return;
  const std::string previous = profile->GetActive() ? profile->GetActive()->name : policy->GetDefaultSubgame();
  if (util::EqualsNoCase(previous, info.subgame)) return;
  profile->SelectSubgame(info.subgame);
  room.OnSubgameChanged();
  LOG(MSG_COMMENT) << "Changing profile mode from '" << previous << "' to '" << info.subgame
                   << "' when entering room '" << info.name << "' ...";
}

}  // namespace

// Both searches begin at index 1, so a slash or dot in first place does not count. "main" gives
// "layouts/main.lua", "main.lua" gives "layouts/main.lua" and "ui/main" gives "ui/main.lua".
std::string LayoutPath(const std::string& name) {
  const bool hasFolder = name.size() > 1 && name.find('/', 1) != std::string::npos;
  const bool hasExtension = name.size() > 1 && name.find('.', 1) != std::string::npos;
  return (hasFolder ? std::string() : std::string("layouts/")) + name + (hasExtension ? "" : ".lua");
}

// Finds out by really acquiring the scene, in the order Load uses: the language's folder first for
// a localised room, then the base folder. The state is released at once and no member of the room
// changes, so it can be asked before Load. True means a state was obtained, not that its tables
// hold usable layers.
bool HOMRoom::IsSceneReadable(const std::string& name) {
  RoomData* rooms = RoomData::Instance();
  const RoomInfo* info = rooms && !name.empty() ? rooms->Find(name) : nullptr;
  if (!info) return false;
  std::string baseFolder;
  std::string fileName = info->file;
  if (const size_t slash = info->file.find('/'); slash != std::string::npos) {
    baseFolder = info->file.substr(0, slash);
    fileName = info->file.substr(slash + 1);
  }
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = nullptr;
  if (info->localized)
    state = cache.Acquire(ScenePath(util::ToLower(ui::UIManager::Instance().GetLanguage()), fileName));
  if (!state) state = cache.Acquire(ScenePath(baseFolder, fileName));
  if (!state) return false;
  cache.Release(state);
  return true;
}

// Brings the room up in a fixed order: flags, record, scene, items, layout, bounds, frame, enter
// actions, save. False means an unknown room or a scene that could not be acquired; by then
// roomInfo_ and the flags have already been replaced. A silent room gets its items and layout but
// no music, enter actions or save.
bool HOMRoom::Load(const std::string& name) {
  deactivated_ = false;
  precachePending_ = false;
  loading_ = true;
  RoomData* rooms = RoomData::Instance();
  roomInfo_ = rooms && !name.empty() ? rooms->Find(name) : nullptr;
  if (!roomInfo_) {
    LOG(MSG_ERROR) << "Unable to load room " << name;
    loading_ = false;
    return false;
  }
  const RoomInfo& info = *roomInfo_;
  name_ = name;
  sceneFolder_.clear();
  assetsManaged_ = !info.unmanagedAssets;
  ambientStopped_ = true;
  if (ambient_) ambient_->stopped = true;
  ClearHover();
  dragging_.fill(false);
  ticked_ = false;
  changed_ = true;
  itemStatesDirty_ = true;

  // The subgame changes before the scene is read, so the run-time layers, items and enter actions
  // that follow already work under the new one.
  if (!linkedBelow_ && !silent_) SwitchSubgame(*this, info);
  HOMRoomResMan::Instance().BeginRoom(this);

  // The scene: "folder/file", the folder replaced by the language's for a
  // localised room.
  std::string baseFolder;
  std::string fileName = info.file;
  // Only the first slash splits: "halls/attic.lua" gives "halls" and "attic.lua". Without a slash
  // the folder stays empty and the whole text is the file.
  if (const size_t slash = info.file.find('/'); slash != std::string::npos) {
    baseFolder = info.file.substr(0, slash);
    fileName = info.file.substr(slash + 1);
  }
  sceneFolder_ = info.localized ? util::ToLower(ui::UIManager::Instance().GetLanguage()) : baseFolder;
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.Acquire(ScenePath(sceneFolder_, fileName));
  if (!state && info.localized) {
    LOG(MSG_ERROR) << "Failed to load localized room, falling back to original base path '" << baseFolder << "'...";
    // sceneFolder_ has to follow the fallback, otherwise it would go on naming a language folder
    // the scene did not come from.
    sceneFolder_ = baseFolder;
    state = cache.Acquire(ScenePath(sceneFolder_, fileName));
  }
  if (!state) {
    loading_ = false;
    return false;
  }
  StartEnvironment(true);

  HOMGameState* gameState = HOMStateServices::Get().CurrentState();
  const bool itemDebug = HOMStateServices::Get().IsItemDebugOn(gameState);
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool checkNames = itemDebug || (!silent_ && policy && policy->ChecksRoomData());
  RoomScene scene;
  if (ParseRoomScene(state, scene, checkNames)) {
    // Run-time layers join the scene's list before the items are made, so both sorts go through
    // CreateSceneItems in one pass.
    if (HOMRoomSaveData* save = HOMRoomSaveData::Instance(); save && !silent_)
      save->AddRunTimeItemLayers(info.name, scene.layers);
    width_ = scene.width;
    height_ = scene.height;
    // ParseRoomScene replaces a width or height below 1 by the screen's, which keeps these
    // divisions away from a zero written in the scene file.
    inverseWidth_ = 1.0f / static_cast<float>(width_);
    inverseHeight_ = 1.0f / static_cast<float>(height_);
    aspect_ = static_cast<float>(width_) / static_cast<float>(height_);
    CreateSceneItems(scene);
  }
  // OnSceneParsed still reads from the Lua state, so it has to come before the Release below.
  OnSceneParsed(state);
  scene.layers.clear();
  cache.Release(state);

  SetRoomTagKeywords(true);
  // Links are resolved in a pass of their own once the scene's items are in the list, so an item
  // can refer to one that comes after it.
  for (HOMItem* item : items_.items)
    if (item) item->ResolveLinks();
  if (!info.layout.empty()) LoadLayout(info.layout);
  if (RoomTestSwitches::roomTest) HOMToolsServices::Get().VerifyRoom(this);
  ComputeBounds();
  const std::string frameName = GetFrameName();
  if (!frameName.empty()) CreateRoomFrame(frameName);
  if (!info.music.empty() && !silent_) HOMAudioManager::Instance().PlayMusic(info.music, "");
  HOMGameRMS* store = HOMGameRMS::Instance();
  keywordsDirty_ = store != nullptr;
  if (!silent_) {
    if (store) {
      // An enterKeyword of "seen" is handed over as "seen[+1]". This comes before both action
      // lists, so actions that look at the store find the call already made.
      if (!info.enterKeyword.empty()) store->SetKeywordList(info.enterKeyword + "[+1]", false, this, true);
      HOMRoomSaveData* save = HOMRoomSaveData::Instance();
      // On a first visit these actions run ahead of onEnter, and onEnter still follows; one does
      // not replace the other.
      if (!info.onFirstEnter.empty() && save && save->IsFirstVisit(info.name)) RunActions(info.onFirstEnter, "", true);
    }
    if (!info.onEnter.empty()) RunActions(info.onEnter, "", true);
    LoadDelayedActions();
    HOMActionBuffer::Instance().Flush(name_, this, true);
    HOMAudioManager::Instance().PlayRoomEvent(this, 14);
    HOMAudioManager::Instance().PlayRoomEvent(this, 9);
  }
  HOMRoomResMan::Instance().EndRoom(this);
  // Saving waits until the enter actions and delayed actions have run, so what they changed in the
  // store is included.
  if (!silent_ && GetSaveLevel() > 1 && store) store->Save();
  if (HOMSysOpt::IsTouchActive()) HOMFrameworkUIServices::Get().ResetTouchScroll();
  RunLoadActions();
  SortItemsByLayer(true);
  // loading_ drops only after the load actions and the sort, but before FireLoaded, so whatever
  // that call reaches finds the room marked as finished.
  loading_ = false;
  HOMRoomCache::Instance().FireLoaded(this);
  if (!silent_) LOG(MSG_COMMENT) << "Loaded room: " << name_;
  return true;
}

// Makes one item per layer and hands it to items_. Until items_.Add the item belongs to this loop,
// which must delete it itself if it is dropped.
void HOMRoom::CreateSceneItems(RoomScene& scene) {
  const bool timed = HOMStateServices::Get().IsItemDebugOn(HOMStateServices::Get().CurrentState());
  HOMItemFactory& factory = HOMItemFactory::Instance();
  for (const RoomSceneLayer& layer : scene.layers) {
    const auto started = std::chrono::steady_clock::now();
    std::string itemName;
    std::string kind;
    std::string param;
    // The factory takes the layer name apart and fills itemName and param, which Init receives
    // instead of the raw name. A null result means the layer gives no item and is skipped.
    HOMItem* item = factory.CreateItem(layer.name, this, itemName, kind, param);
    if (!item) continue;
    // These flags are set ahead of the Init calls so that initialising an item can already depend
    // on them.
    item->Localized = layer.localized;
    item->LayerFlagA = layer.fromScene;
    item->RunTime = !layer.fromScene;
    if (silent_) item->SavesState = false;
    // Only a negative width selects fractions. A scene layer with no Width entry is read as 0 and
    // therefore takes the pixel branch.
    if (layer.width < 0) {
      // A run-time layer read back from the save data (or a scene layer
      // without a pixel rectangle): placed by fractions.
      if (layer.fromScene) item->LayerFlagB = true;
      item->InitFromFractions(itemName, layer.image, layer.position, layer.size, layer.layerId, param);
    } else {
      item->Init(itemName, layer.image, layer.x, layer.y, layer.width, layer.height, layer.layerId, param);
    }
    // An item can come out of Init marked as deleted. It is not in items_ yet, so it can be
    // destroyed here without leaving a dangling entry in the list.
    if (item->Deleted) {
      delete item;
      continue;
    }
    // The comparison is exact, and any other text, the empty one included, leaves the item's blend
    // mode as it was.
    if (layer.blendMode == "BlendMode.NORMAL") item->BlendMode = kBlendNormal;
    else if (layer.blendMode == "BlendMode.MULTIPLY") item->BlendMode = kBlendMultiply;
    items_.Add(item);
    if (timed) {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      LOG(MSG_COMMENT) << "   * " << seconds << " : Loaded item " << layer.name;
    }
  }
}

// The layered items are taken out while the layout still exists. Clearing the pointer makes a
// second call do nothing.
void HOMRoom::DeleteLayout() {
  if (!layout_) return;
  layout_->RemoveAllLayeredItems();
  delete layout_;
  layout_ = nullptr;
}

// The old layout goes first, so a false result leaves the room with no layout rather than the
// previous one. An empty name therefore simply removes it.
bool HOMRoom::LoadLayout(const std::string& name) {
  DeleteLayout();
  if (name.empty()) return false;
  const std::string path = LayoutPath(name);
  // The new layout stays in a local until Load succeeds, so layout_ never points at one that
  // failed, and is null while loading.
  auto* layout = new HOMLayout(this, false);
  if (!util::GetDataFiles().Exists(path) || !layout->Load(path)) {
    LOG(MSG_BADDATA) << "Room could not load layout " << name << " from " << path << " !!";
    delete layout;
    return false;
  }
  layout_ = layout;
  if (const LayoutItemLinkData* links = LayoutItemLinkData::Instance())
    if (const LayoutItemLinkInfo* found = links->FindLinks(name, name_)) layout_->ApplyItemLinks(found);
  return true;
}

// Works out two rectangles: the scroll bounds enclose all counting items, the view bounds are
// those of the frontmost one clipped to the viewport. With items at x 0 to 1 on layer 5 and 1 to
// 1.5 on layer 2, scroll runs from 0 to 1.5 and view from 0 to 1.
void HOMRoom::ComputeBounds() {
  // The limits start inside out so that the first item sets all four. If no item counts they would
  // stay that way, which is why the else branch below puts in the unit square.
  scrollMin_ = viewMin_ = {9999.9f, 9999.9f};
  scrollMax_ = viewMax_ = {-9999.9f, -9999.9f};
  const HOMItem* front = nullptr;
  for (HOMItem* item : items_.items) {
    if (!item || !item->CountsForRoomBounds()) continue;
    math::Vec2 pos;
    math::Vec2 size;
    item->GetPosition(&pos, &size);
    scrollMin_.x = std::min(scrollMin_.x, pos.x);
    scrollMin_.y = std::min(scrollMin_.y, pos.y);
    scrollMax_.x = std::max(scrollMax_.x, pos.x + size.x);
    scrollMax_.y = std::max(scrollMax_.y, pos.y + size.y);
    // The strict comparison keeps the earliest item in the list when several share the highest
    // layer.
    if (!front || item->Layer > front->Layer) front = item;
  }
  if (front) {
    math::Vec2 pos;
    math::Vec2 size;
    const_cast<HOMItem*>(front)->GetPosition(&pos, &size);
    viewMin_ = pos;
    viewMax_ = {pos.x + size.x, pos.y + size.y};
  } else {
    scrollMin_ = viewMin_ = {0.0f, 0.0f};
    scrollMax_ = viewMax_ = {1.0f, 1.0f};
  }
  float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
  if (GameApp* app = GameApp::Instance())
    if (WindowHandler* handler = app->GetHandler()) handler->GetViewportRect(left, top, right, bottom);
  // Only the view is clipped; the scroll bounds may reach past the viewport. A view from -0.2 to
  // 1.3 in a viewport from 0 to 1 becomes 0 to 1.
  viewMin_ = {std::max(viewMin_.x, left), std::max(viewMin_.y, top)};
  viewMax_ = {std::min(viewMax_.x, right), std::min(viewMax_.y, bottom)};
  if (frame_) HOMFrameworkUIServices::Get().ComputeFrameBounds(frame_);
}

// The first marker's Param wins over the frame in the room's record, which serves when there is no
// marker or its Param is empty. This is more than a getter: surplus markers are deleted on the
// way.
std::string HOMRoom::GetFrameName() {
  std::vector<HOMItem*> markers;
  for (HOMItem* item : items_.items)
    if (item && (item->GetTypeName() == "framemarker" || util::EqualsNoCase(item->KindName, "framemarker")))
      markers.push_back(item);
  std::string candidate;
  if (!markers.empty()) {
    candidate = markers.front()->Param;
    if (markers.size() > 1) {
      LOG(MSG_BADDATA) << "Room has more than one frame layer!!";
      for (size_t i = 1; i < markers.size(); ++i) {
        // SaveState has to follow SetDeleted, so that the state it saves is the deleted one.
        markers[i]->SetDeleted(true);
        markers[i]->SaveState();
      }
    }
  }
  if (!candidate.empty()) return candidate;
  return roomInfo_ ? roomInfo_->frame : std::string();
}

// The old frame is removed whatever the name is. An empty name counts as success with no frame,
// while false means the named one could not be made.
bool HOMRoom::CreateRoomFrame(const std::string& frameName) {
  DeleteFrame();
  if (frameName.empty()) return true;
  frame_ = HOMFrameworkUIServices::Get().CreateRoomFrame(this, frameName);
  if (!frame_) {
    LOG(MSG_WARNING) << "Failed to load room frame " << frameName;
    return false;
  }
  sortPending_ = true;
  return true;
}

}  // namespace hom
