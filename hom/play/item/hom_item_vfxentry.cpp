/*
 * Runs one cached effect as a room item, with Update as the centre of the flow. A new effect name
 * waits in pendingName until LoadPending swaps the entry and lets the virtual ApplyEntry and
 * ApplyParams set it up. Frame jumps wait in seekFrame in the same way, so restoring,
 * synchronising and rewinding all take effect at one place in Update. OnShow forces an update of
 * zero length, and the updating and showDeferred flags keep it from running inside another update.
 * The video part adds the scene's callbacks and reports an end even when no scene could be loaded.
 */
#include "hom/play/item/hom_item_vfxentry.h"

#include <algorithm>
#include <cstdlib>

#include "app/game_application.h"
#include "audio/audio_manager.h"
#include "audio/vo_helper.h"
#include "base/log.h"
#include "core/path_util.h"
#include "core/string_util.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_cache.h"
#include "cutscene/video.h"
#include "hom/data/effect_data.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_cutscene_bars.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "res/vfs.h"

namespace hom {

namespace {

constexpr float kSyncSoundTolerance = 0.1f;
constexpr float kMinDrawnAlpha = 0.001f;
constexpr int32_t kSaveTextParam = 8;

}  // namespace

// ---------------------------------------------------------------- effect entry

HOMItemVFXEntry::HOMItemVFXEntry(HOMRoom* owner, const std::string& typeName) : HOMItem(owner), typeName(typeName) {
  // Both events hold this item as the subscriber until the destructor unsubscribes it; otherwise
  // they would call into a deleted item.
  HOMRoomCache::Instance().activated.Subscribe(this, &HOMItemVFXEntry::OnRoomActivated);
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kRemoved).Subscribe(this, &HOMItemVFXEntry::OnItemRemoved);
}

HOMItemVFXEntry::~HOMItemVFXEntry() {
  HOMRoomCache::Instance().activated.Unsubscribe(this);
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kRemoved).Unsubscribe(this);
  // The entry belongs to the cache, so it is given back and never deleted here.
  cutscene::VFXEntryCache::Instance().Release(entry);
  entry = nullptr;
  SetBars(false);
  syncSound.reset();
}

bool HOMItemVFXEntry::IsEffectType(const std::string& name) {
  std::vector<std::string> names;
  cutscene::VFXEntry::ListTypeNames(names);
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return util::EqualsNoCase(n, name); });
}

void HOMItemVFXEntry::OnRoomActivated(HOMRoom* room, void* self, intptr_t) {
  auto* item = static_cast<HOMItemVFXEntry*>(self);
  // The event tells of whichever room was activated; an item of another room gives up its bars at
  // once instead of waiting for an update.
  if (room != item->Room) item->SetBars(false);
}

void HOMItemVFXEntry::OnItemRemoved(HOMItem* removed, void* self, intptr_t) {
  auto* item = static_cast<HOMItemVFXEntry*>(self);
  // The registry reports the removal of other items too, so the item looks for itself.
  if (removed == item && item->entry) item->SetBars(false);
}

int32_t HOMItemVFXEntry::CurrentFrame() const { return entry ? entry->GetCurrentFrame() : 0; }

bool HOMItemVFXEntry::IsSkippable() const { return entry && entry->canSkip; }

void HOMItemVFXEntry::ApplyParams() {
  if (!entry || !Info) return;
  const num::ParamSet& params = Info->properties;
  entry->canSkip = params.HasFlag("CanSkip");
  // With neither flag the entry keeps the looping value it was loaded with.
  if (params.HasFlag("ForceLoop"))
    entry->looping = true;
  else if (params.HasFlag("ForceNoLoop"))
    entry->looping = false;
}

cutscene::VFXEntry* HOMItemVFXEntry::AcquireEntry(const std::string& name) {
  return cutscene::VFXEntryCache::Instance().Acquire(typeName, name);
}

void HOMItemVFXEntry::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                           int32_t height, int32_t layer, const std::string& param) {
  // Must come before the base Init: a save parameter applied there replaces pendingName, and
  // naming the effect afterwards would discard the restored one. The first non-empty of param,
  // image and name wins.
  if (!ItemRooms().RoomTestRunning()) SetImage(!param.empty() ? param : !image.empty() ? image : name);
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  // A save parameter applied during Init has made the item persistent.
  if (!persistent) persistent = Info && Info->properties.HasFlag("Persistent");
}

void HOMItemVFXEntry::SetImage(const std::string& name) { pendingName = name; }

void HOMItemVFXEntry::MarkResort() {
  if (Room) ItemRooms().MarkRefresh(Room);
}

void HOMItemVFXEntry::SetBars(bool show) {
  // Keeps Add and Remove paired, so callers may ask for the same state on every update.
  if (show == barsShown) return;
  barsShown = show;
  if (show)
    CutsceneBars().Add(this, barsInfo);
  else
    CutsceneBars().Remove(this);
}

// Swaps the effect: everything tied to the old one goes first, then the new entry is set up in an
// order that matters. After a failed load pendingName stays empty, so nothing is retried until a
// new name is given.
void HOMItemVFXEntry::LoadPending() {
  const std::string name = pendingName;
  pendingName.clear();
  loadFailed = false;
  SetBars(false);
  barsInfo = nullptr;
  syncSound.reset();
  if (name.empty()) return;
  // The base version is named explicitly because this class's SetImage would only fill pendingName
  // again and cause another load on the next update.
  HOMItem::SetImage(name);
  cutscene::VFXEntryCache::Instance().Release(entry);
  entry = AcquireEntry(name);
  loadFailed = entry == nullptr;
  if (!entry) return;
  // A partner's frame replaces a seekFrame restored from the save data; without a partner the
  // restored one stays.
  if (CanSync()) Synchronise();
  ApplyEntry();
  barsInfo = CutsceneBars().FindScene(name);
  // Must precede SetUpSyncSound, which passes the final looping flag on to the sound.
  ApplyParams();
  SetUpSyncSound();
  PrecacheResources();
  MarkResort();
}

void HOMItemVFXEntry::SetUpSyncSound() {
  // An image with the file title "door" looks for the sound "door_sync"; without such a sound the
  // effect simply has none.
  const std::string sound = util::GetFileTitle(Image) + "_sync";
  if (!audio::AudioManager::Instance().HasSound(sound)) return;
  syncSound = std::make_unique<audio::SyncSound>(std::string(), kSyncSoundTolerance);
  syncSound->SetSound(sound, entry->looping, true);
}

void HOMItemVFXEntry::Synchronise() {
  HOMItemVFXEntry* partner = nullptr;
  // A "SyncTo" that names no usable effect item is logged and ends the attempt; it does not fall
  // back to the parent. Only an item without the property tries its parent, and then silently.
  if (Info && Info->properties.Has("SyncTo")) {
    const std::string partnerName = Info->properties.GetString("SyncTo");
    HOMItem* found = Room ? Room->GetItems().FindByName(partnerName) : nullptr;
    if (found && found != this && IsEffectType(found->GetTypeName())) partner = dynamic_cast<HOMItemVFXEntry*>(found);
    if (!partner) {
      LOG(MSG_BADDATA) << "Unabled to sync vfx item '" << Name << "' with item '" << partnerName << "' !!";
      return;
    }
  } else {
    partner = dynamic_cast<HOMItemVFXEntry*>(Parent);
    if (!partner) return;
  }
  // The partner may not have loaded its own effect yet; this item then keeps its own time.
  if (!partner->entry || !entry) return;
  // The next Update applies this and puts the effect at the start of the partner's frame: frame 12
  // with a frameTime of 0.04 gives 0.48. The time copied below serves whoever reads it before
  // then.
  seekFrame = partner->entry->GetCurrentFrame();
  entry->time = partner->entry->time;
}

// The order is load, jump, tick, deferred show, bars. With force the effect ticks even when the
// item is paused, which lets OnShow bring up the right frame. An update without elapsed time takes
// the bars away.
void HOMItemVFXEntry::Update(float dt, bool force) {
  // Ticking the effect can run room actions that show or hide this very item; the flag makes
  // OnShow wait until the tick is over.
  updating = true;
  if (!pendingName.empty()) LoadPending();
  if (!entry) {
    SetBars(false);
    syncSound.reset();
    // Left set, the flag would make later calls of OnShow wait instead of run.
    updating = false;
    return;
  }
  // A negative value means that no jump is waiting; it is put back to -1 after use so that the
  // effect plays on from there.
  if (seekFrame >= 0) {
    entry->SetTime(entry->frameTime * static_cast<float>(seekFrame));
    seekFrame = -1;
    MarkResort();
  }
  if (force || !Paused) {
    // Taken before the tick so that a refresh of the room is asked for only when the frame has
    // changed, unless forced or redrawn every frame.
    const int32_t before = entry->GetCurrentFrame();
    entry->Tick(dt, force);
    if (syncSound) syncSound->Sync(entry->time, false);
    if (force || RedrawsEveryFrame() || entry->GetCurrentFrame() != before) MarkResort();
  } else {
    // A paused effect holds the start of its current frame.
    const int32_t frame = entry->GetCurrentFrame();
    entry->Tick(0.0f, false);
    entry->SetTime(entry->frameTime * static_cast<float>(frame));
    if (syncSound) syncSound->Sync(entry->time, true);
  }
  if (showDeferred) {
    // Both flags must be cleared before the call, or OnShow would only defer itself again.
    showDeferred = false;
    updating = false;
    OnShow();
  }
  updating = false;
  // OnShow may have run an update of its own that dropped the effect.
  if (barsInfo && entry) SetBars(!Paused && dt > 0.0f && !entry->IsAtEnd());
}

void HOMItemVFXEntry::Tick(float dt) {
  // A hidden item is not updated, so a waiting effect name is not loaded by Tick until the item
  // shows. A borrowed item keeps running although it is temporarily invisible.
  if ((TempInvisible && !Borrowed) || !Visible)
    SetBars(false);
  else
    Update(dt, false);
  HOMItem::Tick(dt);
}

// Runs for hiding as well as showing. Either way it ends in a forced update, which loads a waiting
// effect and applies seekFrame.
void HOMItemVFXEntry::OnShow() {
  // Several calls during one update collapse into a single deferred one.
  if (updating || showDeferred) {
    showDeferred = true;
    return;
  }
  showDeferred = false;
  HOMItem::OnShow();
  if (TempInvisible || !Visible) {
    if (entry) {
      // A hidden effect starts over when it is next shown, unless a partner or a saved frame puts
      // it elsewhere.
      entry->Restart();
      entry->ReleaseImages();
    }
    if (syncSound) syncSound->Stop(false);
  } else {
    // A partner takes precedence over the saved frame. While a name is waiting, this step is left
    // to LoadPending, since the present entry is about to be replaced.
    if (CanSync() && entry && pendingName.empty())
      Synchronise();
    else if (persistent && savedFrame >= 0)
      seekFrame = savedFrame;
  }
  Update(0.0f, true);
  // Stored after the update so that the frame written is the one the effect has jumped to.
  if (persistent) StoreSaveParam();
}

void HOMItemVFXEntry::StoreSaveParam() {
  if (HOMItemSaveData* save = HOMItemSaveData::Instance()) save->SetText(this, kSaveTextParam, GetSaveParam());
}

void HOMItemVFXEntry::FlushActions() {
  HOMItem::FlushActions();
  if (persistent) StoreSaveParam();
  if (syncSound) syncSound->Stop(true);
}

std::string HOMItemVFXEntry::GetSaveParam() {
  if (!persistent || !entry) return std::string();
  // The effect's name is the one the item loaded it by.
  const std::string& name = Image;
  if (name.empty()) return std::string();
  // While a restored frame is still waiting in seekFrame, the effect has not reached it. After
  // restoring "door[12]" both fields hold 12 and the entry may stand on 0; reporting the entry's
  // frame would lose the saved one.
  const int32_t frame = savedFrame >= 1 && savedFrame == seekFrame ? savedFrame : entry->GetCurrentFrame();
  if (frame < 0) return name;
  savedFrame = frame;
  return name + "[" + std::to_string(frame) + "]";
}

void HOMItemVFXEntry::ApplySaveParam(const std::string& param) {
  if (param.empty()) return;
  std::string name, frame;
  // "door[12]" splits into "door" and "12"; a bare "door" leaves the frame empty, which becomes
  // -1, no jump.
  util::SplitBracket(param, name, frame, '[', ']');
  // The name comes from the save file: it may only name a file below the
  // data folder.
  if (name.empty() || !vfs::FileSystem::IsSafeDataPath(name)) {
    LOG(MSG_BADDATA) << "Item '" << Name << "' ignores the saved effect name '" << name << "' !!";
    return;
  }
  pendingName = name;
  persistent = true;
  // Text that is not a number gives 0, the first frame, and a negative number causes no jump.
  savedFrame = frame.empty() ? -1 : std::atoi(frame.c_str());
  // An item that is shown from the start gets no OnShow to jump to the
  // restored frame: the first update does it.
  seekFrame = savedFrame;
}

void HOMItemVFXEntry::PreDraw(const math::Vec2& offset, float zoom) {
  if (entry) entry->Layout(offset, zoom);
}

void HOMItemVFXEntry::Draw(const math::Vec2&, const math::Vec2& offset, float zoom) {
  if (TempInvisible || !Visible || !entry) return;
  // Set on each draw from the item's current values; a colour alpha of 0.5 with an item Alpha of
  // 0.5 draws at 0.25.
  entry->colour = {Color.x, Color.y, Color.z, Color.w * Alpha};
  entry->Render(offset, zoom);
}

void HOMItemVFXEntry::DrawDebug(const math::Vec2& offset, float zoom, bool full) {
  HOMItem::DrawDebug(offset, zoom, full);
  if (entry) entry->RenderDebug(offset, zoom);
}

bool HOMItemVFXEntry::HitTest(const math::Vec2& point) {
  if (!entry) return false;
  // A hotspot replaces the effect's own shape altogether.
  if (HasHotspot()) return HOMItem::HitTest(point);
  if (TempInvisible || !Visible || (!Active && !HitInactive) || Alpha < kMinDrawnAlpha) return false;
  const math::Vec2 roomPoint = Room ? ItemRooms().ToRoomPoint(Room, point) : point;
  // Asks the virtual IsSkippable, not canSkip, so a derived item can choose the kind of hit test
  // without becoming skippable by click.
  return entry->HitTest(roomPoint, IsSkippable());
}

void HOMItemVFXEntry::Click(const math::Vec2& point) {
  // Tests the flag itself: a video switch answers true to IsSkippable but keeps canSkip off, so
  // its click goes on to the item.
  if (entry && entry->canSkip) {
    entry->skipRequested = true;
    return;
  }
  HOMItem::Click(point);
}

bool HOMItemVFXEntry::GetAnimTime(float* outLength, float* outTime) {
  // Loads at once so that a caller asking right after SetImage gets the length of the new effect,
  // not the old one.
  if (!pendingName.empty()) {
    LoadPending();
    if (entry) entry->Tick(0.0f, false);
  }
  // The output values are left untouched in this case.
  if (!entry) return false;
  if (outLength) *outLength = entry->GetPlayLength();
  if (outTime) *outTime = entry->time;
  return true;
}

void HOMItemVFXEntry::SetAnimTime(float time) {
  if (!entry) return;
  entry->SetTime(std::clamp(time, 0.0f, entry->GetPlayLength()));
}

bool HOMItemVFXEntry::IsAnimatedAsk(bool askLoop) const {
  // An effect at its end counts as not animated, even when asked about looping.
  if (!entry || entry->IsAtEnd()) return false;
  return askLoop ? entry->looping : true;
}

void HOMItemVFXEntry::AddResources(std::vector<std::string>& list) {
  if (entry) list.push_back(Image + "[" + typeName + "]");
}

// ---------------------------------------------------------------- video

HOMItemVideo::HOMItemVideo(HOMRoom* owner) : HOMItemVFXEntry(owner, "video") {}

// Runs before the base destructor gives the entry back, so the scene is still held here. The entry
// can live on in the cache, hence every pointer to this item must be taken out of it now.
HOMItemVideo::~HOMItemVideo() {
  videoSync.reset();
  if (cutscene::Video* video = GetVideo()) {
    video->finished.Unsubscribe(this);
    // Clears the callback only if it is still this item's own.
    if (video->triggerUser == this) {
      video->triggerCallback = nullptr;
      video->triggerUser = nullptr;
    }
  }
  lipSyncLevels.reset();
}

// Gives null without an entry as well as for an entry of another kind.
cutscene::Video* HOMItemVideo::GetVideo() const { return dynamic_cast<cutscene::Video*>(entry); }

bool HOMItemVideo::RedrawsEveryFrame() const {
  const cutscene::Video* video = GetVideo();
  return video && video->IsMaskActive();
}

bool HOMItemVideo::PlaceholdersAllowed() {
  // The value is shared by all video items: -1 is undecided, 0 is no and 1 is yes. Without an
  // application object placeholders are allowed.
  if (placeholders_ < 0) {
    GameApp* app = GameApp::Instance();
    placeholders_ = app && app->SuppressesTempVideo() ? 0 : 1;
  }
  return placeholders_ > 0;
}

void HOMItemVideo::ResetPlaceholders() { placeholders_ = -1; }

cutscene::VFXEntry* HOMItemVideo::AcquireEntry(const std::string& name) {
  cutscene::VFXEntry* acquired = HOMItemVFXEntry::AcquireEntry(name);
  if (!acquired && PlaceholdersAllowed()) {
    acquired = HOMItemVFXEntry::AcquireEntry("temp_video");
    if (!acquired) placeholders_ = 0;
  }
  // A loaded placeholder counts as present, so its own end is waited for; only when nothing at all
  // was loaded does Update report the end.
  missing = acquired == nullptr;
  return acquired;
}

void HOMItemVideo::OnSceneTrigger(cutscene::VidObjBase*, const cutscene::VidKeyframe* keyframe, void* user) {
  auto* self = static_cast<HOMItemVideo*>(user);
  if (!self || !keyframe || keyframe->triggerEvent.empty() || !self->Room) return;
  self->Room->RunActions(keyframe->triggerEvent, std::string(), false);
}

void HOMItemVideo::OnSceneFinished(cutscene::Video* video, void* self, intptr_t) {
  auto* item = static_cast<HOMItemVideo*>(self);
  // An end reported by a scene that is no longer the item's entry is ignored.
  if (item && video && video == item->entry) item->OnFinished();
}

// Called by LoadPending for each newly loaded entry, because the callbacks and the lip-sync are
// bound to the scene and not to the item.
void HOMItemVideo::ApplyEntry() {
  cutscene::Video* video = GetVideo();
  if (!video) return;
  video->triggerCallback = &HOMItemVideo::OnSceneTrigger;
  video->triggerUser = this;
  video->finished.Subscribe(this, &HOMItemVideo::OnSceneFinished);
  // A lip-sync requested earlier, even before any scene was loaded, is carried over to the new
  // scene with its levels reset.
  if (lipSyncLevels) {
    lipSyncLevels->Reset();
    video->SetLipSync(lipSyncObject, lipSyncLevels.get(), lipSyncSound);
  }
  videoSync.reset();
  const VideoSyncData* table = VideoSyncData::Instance();
  // Image already holds the new name, since LoadPending sets it before it acquires the entry.
  const VideoSyncSet* set = table && !Image.empty() ? table->Find(Image) : nullptr;
  if (set) {
    videoSync = std::make_unique<HOMVideoSync>();
    if (!videoSync->Setup(this, set)) videoSync.reset();
  }
}

void HOMItemVideo::Update(float dt, bool force) {
  HOMItemVFXEntry::Update(dt, force);
  if (videoSync) {
    // Comes after the base update, so the following items take positions from the frame just
    // reached.
    videoSync->Update();
    if (videoSync->IsCleared()) videoSync.reset();
  }
  // The zero-length update made by OnShow does not count; the end is reported on the first update
  // with elapsed time while visible.
  if (missing && dt > 0.0f && IsVisible()) {
    // Whatever waits for the end of a video that is not there goes on.
    missing = false;
    // The flag is cleared first, so handlers that update the item again do not get a second
    // report.
    OnFinished();
  }
}

void HOMItemVideo::OnFinished() {
  HOMItemRegistry::Instance().Fire(HOMItemRegistry::kAnimationFinished, this);
  // A missing scene has no video to pass on, so only the registry hears of its end.
  if (cutscene::Video* video = GetVideo()) onFinished.Fire(video);
}

void HOMItemVideo::SetLipSync(const std::string& soundName, const std::string& objectSpec, int32_t levelCount) {
  cutscene::Video* video = GetVideo();
  // The scene holds a plain pointer to the levels and must let go of it before they are deleted.
  if (video) video->SetLipSync(std::string(), nullptr, std::string());
  lipSyncLevels.reset();
  lipSyncSound.clear();
  lipSyncObject.clear();
  // An empty name or fewer than two levels switches the lip-sync off, which the lines above have
  // already done.
  if (soundName.empty() || objectSpec.empty() || levelCount <= 1) return;
  auto levels = std::make_unique<audio::LipSyncLevels>();
  if (!levels->Setup(levelCount)) return;
  lipSyncLevels = std::move(levels);
  lipSyncSound = soundName;
  lipSyncObject = objectSpec;
  // Without a scene the stored values wait for ApplyEntry.
  if (video) video->SetLipSync(lipSyncObject, lipSyncLevels.get(), lipSyncSound);
}

}  // namespace hom
