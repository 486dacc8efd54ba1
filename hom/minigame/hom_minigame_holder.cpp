#include "hom/minigame/hom_minigame_holder.h"

#include <set>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/play/room/hom_room_res_man.h"
#include "hom/progress/hom_drag_item.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// What the player reads when a minigame cannot be played.
constexpr const char* kCannotPlayKey = "MINIGAME_CANNOT_PLAY";

// Some layer of the room's scene shows nothing for want of its picture.
bool MissesPictures(HOMRoom* room) {
  for (HOMItem* item : room->GetItems().items)
    if (const auto* sprite = dynamic_cast<const HOMItemSprite*>(item); sprite && sprite->IsPictureMissing()) return true;
  return false;
}

}  // namespace

const MinigameInfo* HOMMinigameHolder::FindData(const std::string& name) {
  MinigameData* table = MinigameData::Instance();
  return table && !name.empty() ? table->Find(name) : nullptr;
}

std::string HOMMinigameHolder::NameOf(const std::string& text) {
  std::string name, params;
  util::SplitBracket(text, name, params, '[', ']');
  return util::Trim(name);
}

bool HOMMinigameHolder::IsCompleted(const std::string& keywords) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && !keywords.empty() && store->TestKeywords(keywords, false, nullptr);
}

HOMMinigameHolder::HOMMinigameHolder(HOMRoom* parent) : parentRoom(parent) {
  WatchRoomCache();
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &OnItemDestroyed);
}

HOMMinigameHolder::~HOMMinigameHolder() {
  // A minigame that goes without being deactivated lets its item go too:
  // the next one the player meets must not find it locked on the cursor.
  if (active && data && !data->lockMouseItem.empty())
    if (HOMDragItem* held = HOMDragItem::IfMade()) held->locked = false;
  HOMRoomCache::Instance().Unsubscribe(this);
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
  HOMInteractionQueue::Instance().RemoveHolderEntry(this);
  const std::vector<HOMMinigameBase*>& open = MinigameRegistry::Instance().GetStack();
  if (minigame && open.size() == 1 && open.front() == minigame)
    if (HOMGameRMS* store = HOMGameRMS::Instance()) store->ExpireTemporaryKeywords(nullptr, true, false, false);
  Close();
}

void HOMMinigameHolder::WatchRoomCache() { HOMRoomCache::Instance().Subscribe(this, &OnRoomReleased, 0); }

void HOMMinigameHolder::OnRoomReleased(HOMRoom* released, void* owner, intptr_t) {
  auto* self = static_cast<HOMMinigameHolder*>(owner);
  if (!released || released != self->parentRoom) return;
  self->parentRoom = released->GetLinkedRoomBelow();
  if (self->room && self->room != released) self->room->SetLinkedRoom(self->parentRoom);
}

void HOMMinigameHolder::OnItemDestroyed(HOMItem* item, void* owner, intptr_t) {
  auto* self = static_cast<HOMMinigameHolder*>(owner);
  if (!item) return;
  if (item == self->statusItem) {
    self->statusItem = nullptr;
  } else if (item == self->exitItem) {
    self->exitItem = nullptr;
  } else if (item == self->triggerItem) {
    self->triggerItem = nullptr;
  } else {
    for (auto it = self->resetItems.begin(); it != self->resetItems.end(); ++it) {
      if ((*it)->item != item) continue;
      self->resetItems.erase(it);
      break;
    }
  }
  // A round item that goes takes no further part in the rounds.
  for (const auto& record : self->roundItems)
    if (record->item == item) record->item = nullptr;
}

// ---------------------------------------------------------------- opening

const MinigameInfo* HOMMinigameHolder::ResolveCompleted(const MinigameInfo* info) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const MinigameInfo* found = nullptr;
  if (!policy || !policy->StopsAtCompletedMinigames()) {
    // Each name is looked up without its brackets; a chain that comes back
    // to a name it met is cut there, so a ring of completed minigames ends.
    std::set<std::string> met{util::ToLower(info->name)};
    std::string current = info->nextGame;
    while (!current.empty()) {
      const std::string name = NameOf(current);
      current.clear();
      if (!met.insert(util::ToLower(name)).second) {
        LOG(MSG_BADDATA) << "Minigame " << info->name << ": the NextGame chain comes back to " << name
                         << ", it stops there!!";
        found = nullptr;
        break;
      }
      found = FindData(name);
      if (found && !found->completionKeyword.empty() && IsCompleted(found->completionKeyword)) {
        current = found->nextGame;
        found = nullptr;
      }
    }
  }
  if (found) return found;
  if (!previousData && !info->completedMessage.empty() && parentRoom)
    parentRoom->ShowMessage(info->completedMessage, kMessageSeconds, -1);
  LOG(MSG_COMMENT) << "Not opening minigame " << info->name << " because it was already completed.";
  return nullptr;
}

bool HOMMinigameHolder::OpenMinigame(const std::string& name) {
  if (name.empty()) return false;
  data = FindData(name);
  if (!data) {
    LOG(MSG_BADDATA) << "Could not find minigame data " << name << " !!!";
    return false;
  }
  if (MinigameRegistry::Instance().IsOpen(data)) {
    LOG(MSG_WARNING) << "Minigame " << name << " is already open!!!";
    data = nullptr;
    return false;
  }
  if (!developerOpen && !data->completionKeyword.empty() && HOMGameRMS::Instance() &&
      IsCompleted(data->completionKeyword)) {
    data = ResolveCompleted(data);
    if (!data) return false;
  }
  exitCursor = data->exitCursor;
  forceCursor = data->forceCursor;
  if (exitCursor.empty())
    if (HOMSysOpt* policy = HOMSysOpt::Instance()) exitCursor = policy->GetMinigameExitCursor();
  room = LoadRoom(data);
  if (!room) return false;
  // A board whose pictures are missing opens blank and cannot be played:
  // the player is told so and stays in the room (the pictures are named in
  // the log as the scene loads).
  if (room != parentRoom && MissesPictures(room)) {
    LOG(MSG_WARNING) << "Minigame " << data->name << " does not open: pictures of its room " << data->room
                     << " are missing";
    if (parentRoom) parentRoom->ShowMessage(kCannotPlayKey, kMessageSeconds, -1);
    return false;
  }
  if (data->disableSaveData && room != parentRoom) room->ResetRoom();
  triggerItem = FindTriggerItem(data);
  exitItem = FindExitItem(data);
  SetupResetItems(data);
  SetupStatusItem();
  SetupRoundItems();
  minigame = CreateMinigame(data, room);
  if (!minigame) return false;
  if (!minigame->IsResetEnabled()) resetItems.clear();
  ui = CreateUI(data, minigame);
  MinigameRegistry::Instance().Opened.Fire(minigame, nullptr);
  return true;
}

HOMRoom* HOMMinigameHolder::LoadRoom(const MinigameInfo* info) {
  if (!info) return nullptr;
  HOMRoomCache& cache = HOMRoomCache::Instance();
  if (info->room.empty() ||
      (parentRoom && parentRoom->GetRoomInfo() && util::EqualsNoCase(parentRoom->GetName(), info->room))) {
    if (!parentRoom) return nullptr;
    cache.AddRef(parentRoom);
    return parentRoom;
  }
  HOMRoom* made = cache.AcquireRoom(nullptr, false);
  if (!made) {
    LOG(MSG_BADDATA) << "Could not load room for minigame " << info->name << " !!!";
    return nullptr;
  }
  made->SetLinkedRoom(parentRoom);
  // Once a minigame is chosen, the pictures read ahead for the others are
  // let go before its own are made, the costliest moment of an opening;
  // the room below asks for them again when the minigame closes.
  if (RoomPrecacheLoader& loader = RoomPrecacheLoader::Get(); loader.IsEnabled()) {
    const std::vector<std::string> keep{info->room};
    loader.CancelQueuedExcept(&keep);
  }
  if (made->Load(info->room)) {
    // The data's item list keeps its items out of the minigame room.
    if (!info->blackList.empty()) made->ApplyItemList(info->blackList);
    return made;
  }
  made->SetLinkedRoom(nullptr);
  cache.ReleaseRoom(made);
  LOG(MSG_BADDATA) << "Could not load room for minigame " << info->name << " !!!";
  return nullptr;
}

HOMItem* HOMMinigameHolder::FindTriggerItem(const MinigameInfo* info) {
  if (!room || !info || info->triggerItem.empty()) return nullptr;
  HOMItem* item = room->GetItems().FindByName(info->triggerItem);
  if (item) item->SetActive(false);
  return item;
}

HOMItem* HOMMinigameHolder::FindExitItem(const MinigameInfo* info) {
  if (!room || !info || info->exitItem.empty()) return nullptr;
  HOMItem* item = room->GetItems().FindByName(info->exitItem);
  if (item) item->SetActive(false);
  return item;
}

void HOMMinigameHolder::SetupResetItems(const MinigameInfo* info) {
  if (!room || !info || info->resetItem.empty()) return;
  std::vector<std::string> pieces;
  util::Tokenize(pieces, info->resetItem, ",|;", true, "[]");
  for (const std::string& piece : pieces) {
    std::string name, params;
    util::SplitBracket(piece, name, params, '[', ']');
    HOMItem* item = room->GetItems().FindByName(util::Trim(name));
    if (!item) continue;
    item->SetActive(false);
    if (!item->Info) LOG(MSG_BADDATA) << "Reset item doesn't have gamedata entry.";
    auto record = std::make_unique<ResetRecord>();
    record->item = item;
    if (!params.empty()) record->params.Parse(params);
    resetItems.push_back(std::move(record));
  }
}

void HOMMinigameHolder::SetupStatusItem() {
  if (!data || data->statusItem.empty() || !room) return;
  std::string name, params;
  util::SplitBracket(data->statusItem, name, params, '[', ']');
  if (params.empty()) {
    LOG(MSG_BADDATA) << "Status item '" << data->statusItem << "' does not have any valid parameters!!";
    return;
  }
  HOMItem* item = room->GetItems().FindByName(util::Trim(name));
  if (!item) return;
  statusItem = item;
  statusParams.Parse(params, true);
}

HOMMinigameBase* HOMMinigameHolder::CreateMinigame(const MinigameInfo* info, HOMRoom* inRoom) {
  if (!info) return nullptr;
  HOMMinigameBase* made = HOMMinigameFactory::Instance().Create(info->type, info, inRoom, this);
  if (!made) {
    LOG(MSG_BADDATA) << "Could not create minigame type " << info->type << " !!!";
    return nullptr;
  }
  if (made->setupFailed) {
    // The kind named what it could not set up; the player is told that it
    // cannot be played and stays where they are.
    delete made;
    if (parentRoom) parentRoom->ShowMessage(kCannotPlayKey, kMessageSeconds, -1);
    return nullptr;
  }
  return made;
}

HOMMinigameUIBase* HOMMinigameHolder::CreateUI(const MinigameInfo* info, HOMMinigameBase* forMinigame) {
  if (!info || !forMinigame) return nullptr;
  std::string kind = info->uiType;
  const std::string forced = forMinigame->GetForcedUIType();
  if (!forced.empty()) {
    kind = forced;
    LOG(MSG_COMMENT) << "Minigame " << info->name << " forcing UI type to " << kind;
  }
  if (kind.empty()) return nullptr;
  ui::UIWidget* panel = nullptr;
  if (!info->uiPanel.empty() && ui::UIManagerAlive) {
    ui::UIManager& manager = ui::UIManager::Instance();
    panel = manager.FindPanel(info->uiPanel);
    if (!panel) {
      panel = manager.LoadPanel("ui/" + info->uiPanel + ".ui");
      if (panel) panel->SetVisible(false);
    }
  }
  HOMMinigameUIBase* made = HOMMinigameUIFactory::Instance().Create(kind, forMinigame->GetRoom(), panel, false);
  if (!made) {
    // A mistyped kind would leave the minigame without its panel and the
    // designer without a clue.
    LOG(MSG_BADDATA) << "Minigame '" << info->name << "'" << (info->source.empty() ? "" : " (" + info->source + ")")
                     << ": UIType '" << kind << "' is no minigame UI kind; the minigame runs without its panel";
    return nullptr;
  }
  made->holder = this;
  made->minigame = forMinigame;
  made->Init();
  forMinigame->SetUI(made);
  return made;
}

// ---------------------------------------------------------------- switching data

bool HOMMinigameHolder::ChangeData(const std::string& name, bool activate) {
  const MinigameInfo* record = FindData(name);
  if (!record) {
    LOG(MSG_WARNING) << "Warning!!! Could not change to data " << name << " because it doesn't exist!!!";
    return false;
  }
  endHandled = false;
  if (record == data) {
    Close();
    WatchRoomCache();
    return OpenMinigame(name);
  }
  data = record;
  if (!record->exitCursor.empty()) exitCursor = record->exitCursor;
  if (!record->forceCursor.empty()) forceCursor = record->forceCursor;
  if (!record->room.empty() && (!room || !room->GetRoomInfo() || !util::EqualsNoCase(room->GetName(), record->room))) {
    if (room) HOMRoomCache::Instance().ReleaseRoom(room);
    room = nullptr;
    room = LoadRoom(record);
    if (!room) {
      if (ui) ui->minigame = nullptr;
      if (minigame) minigame->SetUI(nullptr);
      delete ui;
      ui = nullptr;
      delete minigame;
      minigame = nullptr;
      return false;
    }
  }
  HOMMinigameBase* old = minigame;
  minigame = CreateMinigame(record, room);
  if (!minigame) {
    if (ui) ui->minigame = nullptr;
    if (old) old->SetUI(nullptr);
    delete old;
    delete ui;
    ui = nullptr;
    return false;
  }
  std::string kind = record->uiType;
  const std::string forced = minigame->GetForcedUIType();
  if (!forced.empty()) {
    std::vector<std::string> kinds;
    util::Tokenize(kinds, forced, ",|", true);
    kind = kinds.empty() ? std::string() : kinds.front();
    for (const std::string& k : kinds)
      if (util::EqualsNoCase(k, record->uiType)) kind = k;
  }
  if (ui && kind.empty() && !ui->kindName.empty()) {
    if (old) old->SetUI(nullptr);
    delete ui;
    ui = nullptr;
  }
  if (!ui && !kind.empty()) ui = CreateUI(record, minigame);
  if (ui) {
    ui->minigame = minigame;
    minigame->SetUI(ui);
  }
  if (old) old->SetUI(nullptr);
  delete old;
  closeRequested = false;
  if (activate) Activate();
  return true;
}

// ---------------------------------------------------------------- closing

void HOMMinigameHolder::Close() {
  if (ui) ui->minigame = nullptr;
  if (minigame) minigame->SetUI(nullptr);
  delete minigame;
  minigame = nullptr;
  delete ui;
  ui = nullptr;
  resetItems.clear();
  if (!room) return;
  HOMRoomCache& cache = HOMRoomCache::Instance();
  // The parent room that no game state holds stays where it is.
  // The parent room stays when the cache holds no reference of ours on it:
  // a room held outside any game state (or outside the cache) would be
  // deleted by the release.
  const bool keep = room == parentRoom && (room->IsUnmanaged() || !cache.Contains(room));
  if (!keep) {
    cache.Unsubscribe(this);
    const bool own = room != parentRoom;
    // The release may delete the room.
    const std::string name = own && room->GetRoomInfo() ? room->GetName() : std::string();
    if (own) room->SetLinkedRoom(nullptr);
    cache.ReleaseRoom(room);
    // A closed minigame's pictures wait for nothing: an opening that comes
    // back loads them again.
    HOMRoomResMan::Instance().ReleaseRoom(name);
    // What the game's room below read ahead of its other minigames may
    // have found no room before this one's pictures were taken.
    if (own && parentRoom) parentRoom->RequestPrecache();
  }
  room = nullptr;
}

// ---------------------------------------------------------------- animations and items

std::string HOMMinigameHolder::GetOpenAnim() const {
  if (!openAnim.empty() || !data) return openAnim;
  return data->startAnim;
}

std::string HOMMinigameHolder::GetCloseAnim() const {
  if (!closeAnim.empty() || !data) return closeAnim;
  return data->closeAnim;
}

std::string HOMMinigameHolder::GetNextGame(const MinigameInfo* info) const {
  if (!nextGameOverride.empty() && (!info || info == data)) return nextGameOverride;
  return info ? info->nextGame : std::string();
}

HOMMinigameHolder::ResetRecord* HOMMinigameHolder::FindResetRecord(const HOMItem* item) const {
  for (const auto& record : resetItems)
    if (record->item == item) return record.get();
  return nullptr;
}

}  // namespace hom
