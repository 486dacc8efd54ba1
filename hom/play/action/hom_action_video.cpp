/*
 * Two actions tie the game to a video: one hands it to the policy's video state and leaves the
 * current state, the other copies an object's motion into its own fields at each update. The
 * second works in stages: Run finds the room's video item, then Attach, tried at once and again
 * from Update, swaps that item for the scene and object behind it. One event subscription guards
 * each stage, as the pointers held are raw.
 */
#include "hom/play/action/hom_action_video.h"

#include <string>
#include <utility>

#include "base/log.h"
#include "core/string_util.h"
#include "cutscene/vfx_entry_cache.h"
#include "cutscene/video.h"
#include "cutscene/vidobj_base.h"
#include "gameflow/game_flow_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// ---- PLAY_VIDEO ----

void HOMActionPlayVideo::Run() {
  // Set before the checks, so the action ends in this call on every path, early returns included.
  done = true;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " play_video action requires at least Var1 set!";
    return;
  }
  HOMSysOpt* policy = HOMSysOpt::Instance();
  HOMVideoState* state = policy ? policy->GetVideoActionHook() : nullptr;
  if (!state) return;
  HOMStateServices& states = HOMStateServices::Get();
  if (states.LoadVideo(state, Var1())) {
    // True goes with a loaded video, false with the fallback at the end, so a failed load still
    // runs the list.
    if (room && !Var2().empty()) room->RunActions(Var2(), std::string(), true);
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    // Read before TransitionTo, while the flow still names the state to come back to.
    states.SetVideoReturnState(state, flow.GetCurrentStateName());
    flow.TransitionTo("", states.VideoStateName(state), "", {});
    return;
  }
  if (room && !Var2().empty()) room->RunActions(Var2(), std::string(), false);
}

// ---- SYNC_TO_VIDEO ----

HOMActionSyncToVideo::~HOMActionSyncToVideo() { Unsubscribe(); }

// The flags make a second call harmless. The destructor needs this call because both events hold a
// raw pointer to the action.
void HOMActionSyncToVideo::Unsubscribe() {
  if (watchingItems_) HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
  if (watchingCache_) cutscene::VFXEntryCache::Instance().released.Unsubscribe(this);
  watchingItems_ = watchingCache_ = false;
}

void HOMActionSyncToVideo::Run() {
  if (!item) {
    LOG(MSG_BADDATA) << RowName() << " video sync action must have a valid ItemID!!";
    done = true;
    return;
  }
  if (!room) {
    LOG(MSG_BADDATA) << RowName() << " video sync action must be in a valid room!!";
    done = true;
    return;
  }
  if (Var1().empty() || Var2().empty()) {
    LOG(MSG_BADDATA) << RowName() << " video sync action must have valid VAR1, VAR2!!";
    done = true;
    return;
  }
  videoItem = room->FindItem(Var1());
  if (!videoItem) {
    LOG(MSG_BADDATA) << RowName() << " video sync could not find item '" << Var1() << "' in room!!";
    done = true;
    return;
  }
  if (!util::EqualsNoCase(videoItem->GetTypeName(), "video")) {
    LOG(MSG_BADDATA) << RowName() << " item '" << Var1() << "' is not a valid video object!!";
    videoItem = nullptr;
    done = true;
    return;
  }
  // Must precede Attach, which drops this subscription again if the scene is already there.
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &OnItemDestroyed);
  watchingItems_ = true;
  Attach();
}

void HOMActionSyncToVideo::Attach() {
  // A video item answers its effect entry as its kind id; the entry comes
  // once the item has loaded its scene.
  auto* entry = static_cast<cutscene::VFXEntry*>(videoItem->GetKindId());
  // videoItem stays set here, so the next Update tries again.
  if (!entry) return;
  // The type is checked before the downcast to Video; another kind of entry ends the action
  // without a message.
  if (entry->GetEntryType() != "video") {
    videoItem = nullptr;
    done = true;
    return;
  }
  auto* scene = static_cast<cutscene::Video*>(entry);
  object = scene->FindObject(Var2());
  if (object) {
    video = scene;
    // From here the pointers lead into the scene and no longer to the item, so the watch moves
    // from the item's destruction to the entry's release.
    cutscene::VFXEntryCache::Instance().released.Subscribe(this, &OnEntryReleased);
    watchingCache_ = true;
    if (watchingItems_) HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
    watchingItems_ = false;
  } else {
    LOG(MSG_BADDATA) << RowName() << " video sync could not find video object '" << Var2() << "' in the video!!";
    video = nullptr;
    done = true;
  }
  // Cleared whether or not the object was found, which stops Update from attaching again.
  videoItem = nullptr;
}

void HOMActionSyncToVideo::Update(float dt) {
  HOMAction::Update(dt);
  if (videoItem) Attach();
  if (!object) return;
  // The top byte of the colour is the opacity: 0x40FFFFFF gives 64 / 255, about 0.25.
  alpha = static_cast<float>(object->colour >> 24) / 255.0f;
  rotation = object->rotation;
  scale = object->GetScreenScale().x;
  const math::Vec2 own = item ? item->Size : math::Vec2(0.0f, 0.0f);
  // Half the size difference centres the item on the object: at x 100 with widths 60 and 20, the
  // offset is 100 + 20 = 120.
  offset = object->GetScreenPos() + (object->size - own) * 0.5f;
}

void HOMActionSyncToVideo::OnItemDestroyed(HOMItem* gone, void* self, intptr_t) {
  auto* action = static_cast<HOMActionSyncToVideo*>(self);
  if (!action->videoItem || gone != action->videoItem) return;
  action->videoItem = nullptr;
  action->done = true;
}

// Clearing object makes the Affects methods answer false and Update return before it reads the
// released scene.
void HOMActionSyncToVideo::OnEntryReleased(cutscene::VFXEntry* entry, void* self, intptr_t) {
  auto* action = static_cast<HOMActionSyncToVideo*>(self);
  if (!action->video || entry != action->video) return;
  action->video = nullptr;
  action->object = nullptr;
  action->done = true;
}

HOMAction* CreatePlayVideo(HOMItem* t, ActionInfo* r, HOMRoom* m) { return new HOMActionPlayVideo(t, r, m); }
HOMAction* CreateSyncToVideo(HOMItem* t, ActionInfo* r, HOMRoom* m) { return new HOMActionSyncToVideo(t, r, m); }

}  // namespace hom
