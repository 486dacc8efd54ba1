/*
 * Plays the transitions of items that are found or handed over: flights to a HUD button, the
 * journal or the inventory, and a show for collectibles. Register ties each name to functions that
 * build the object and fill in its item or record and its room. Start then chooses pictures and
 * end points, Tick moves the timers and particles on, Render draws the current stage, and OnFinish
 * does the work due at the end, such as running an action or completing an inventory arrival.
 * Particle systems come from a shared cache and go back to it in the destructors.
 */
#include "game/fx/pz2_item_transitions.h"

#include <algorithm>
#include <cmath>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/object_edge.h"
#include "core/script_constants.h"
#include "game/ui/pz2_game_ui.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_fx_effects.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"
#include "vfx/vfx_shatter.h"

namespace pz2 {

namespace {

float g_maxIconScale = 1.0f;

// A burst or an outline never asks for more particles than this, whatever
// its file says.
constexpr int32_t kMaxSpawn = 4096;

math::Vec2 Mouse() { return input::Mouse::Instance().GetPosition(0); }

bool HaveInventory() { return hom::HOMProgressServices::Get().HasInventory(); }

// Null for an empty name as well as for missing item data, so callers have to expect no record.
const hom::ItemInfo* FindRecord(const std::string& name) {
  hom::ItemData* items = hom::ItemData::Instance();
  return items && !name.empty() ? items->Find(name) : nullptr;
}

std::string LargeIconOf(const hom::HOMItem* item) {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (policy) return policy->GetItemIconLargeForItem(item);
  // Without a policy the name is built from the record, or from the item when it has none: "key"
  // becomes "icon_key_lg".
  return item ? "icon_" + (item->Info ? item->Info->name : item->Name) + "_lg" : std::string();
}

uint32_t White(float alpha) {
  // The clamp keeps the alpha within one byte, so it can't run past the top of the colour word.
  // 0.5 becomes 128, giving 0x80FFFFFF.
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  return (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
}

void ReleaseSystem(part2d::Part2DSystem*& system) {
  if (!system) return;
  // A system goes back to the cache while that exists and is deleted directly once it is gone. The
  // pointer is cleared, so a second call does nothing.
  if (part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(system);
  else delete system;
  system = nullptr;
}

// The constructor's arguments are template arguments, which makes every combination a plain
// function whose address the factory can take. The item is filled in after construction, so a
// constructor can't use it.
template <class Kind, auto... Args>
hom::HOMItemTransition* ForItem(hom::HOMItem* item, hom::HOMRoom* owner) {
  auto* t = new Kind(Args...);
  t->item = item;
  t->owner = owner;
  return t;
}

template <class Kind, auto... Args>
hom::HOMItemTransition* ForInfo(const hom::ItemInfo* info, hom::HOMRoom* owner) {
  auto* t = new Kind(Args...);
  t->info = info;
  t->owner = owner;
  return t;
}

hom::HOMItemTransition* FoundToUIForItem(hom::HOMItem* item, hom::HOMRoom* owner) {
  // Has a maker of its own because this constructor needs the item at once, to choose which way
  // the flight bows.
  auto* t = new PZ2ItemTransitionFoundToUI(item);
  t->item = item;
  t->owner = owner;
  return t;
}

}  // namespace

// ------------------------------------------------------------------ registration

float PZ2ItemTransitions::MaxIconScale() { return g_maxIconScale; }
void PZ2ItemTransitions::SetMaxIconScale(float scale) { g_maxIconScale = scale; }

void PZ2ItemTransitions::Register() {
  // Read once, at registration; SetMaxIconScale can replace it afterwards.
  g_maxIconScale = script::GetConstantFloat("ITEM_TRANSITION_MAX_SCALE", 1.0f);
  hom::HOMTransitionFactory& factory = hom::HOMTransitionFactory::Instance();
  // The first function builds from an item in a room, the second from a bare record. Kinds with
  // nullptr in second place have no maker for a record alone.
  factory.Add("go_map", &ForItem<PZ2ItemTransitionGoMap>, nullptr, false);
  factory.Add("go_hint", &ForItem<PZ2ItemTransitionGoHint>, nullptr, false);
  factory.Add("go_locket", &ForItem<PZ2ItemTransitionGoLocket>, nullptr, false);
  factory.Add("found_gem", &ForItem<PZ2ItemTransitionFoundGem>, nullptr, false);
  factory.Add("collectible", &ForItem<PZ2ItemTransitionCollectible>, nullptr, false);
  factory.Add("found_item_ui", &FoundToUIForItem, nullptr, true);
  // The two journal names share one class and differ only in the flag passed to its constructor.
  factory.Add("go_to_journal", &ForItem<PZ2ItemTransitionGoToJournal, true>,
              &ForInfo<PZ2ItemTransitionGoToJournal, true>, false);
  factory.Add("add_to_journal", &ForItem<PZ2ItemTransitionGoToJournal, false>,
              &ForInfo<PZ2ItemTransitionGoToJournal, false>, false);
  factory.Add("go_inv", &ForItem<PZ2ItemTransitionGoInv>, &ForInfo<PZ2ItemTransitionGoInv>, true);
  // The same class as "go_inv" under a second name.
  factory.Add("default", &ForItem<PZ2ItemTransitionGoInv>, &ForInfo<PZ2ItemTransitionGoInv>, true);
}

// ------------------------------------------------------------------ to a HUD button

math::Vec2 PZ2ItemTransitionGoHudButton::FindTarget() const {
  // Used when the HUD can't give the button's position: bottom middle for the locket, bottom right
  // for the others. A value that is neither kHint nor kLocket is looked up as the map button.
  math::Vec2 target = button == kLocket ? math::Vec2{0.5f, 0.95f} : math::Vec2{0.95f, 0.95f};
  PZ2GameUI& hud = PZ2GameUI::Instance();
  math::Vec2 centre;
  const bool found = button == kHint     ? hud.GetHintButtonPos(centre, true)
                     : button == kLocket ? hud.GetLocketButtonPos(centre, true)
                                         : hud.GetMapButtonPos(centre, true);
  return found ? centre : target;
}

void PZ2ItemTransitionGoHudButton::Start() {
  if (!item || !item->Info) {
    // Nothing to show: the first tick ends it.
    hasDelay = false;
    hasFlight = false;
    timer.remaining = -1.0f;
    return;
  }
  SetUp(LargeIconOf(item), hom::ItemCentre(item), FindTarget(), PZ2ItemTransitions::kPopTime,
        PZ2ItemTransitions::kFlightTime);
  HideItem();
}

// ------------------------------------------------------------------ to the journal

PZ2ItemTransitionGoToJournal::~PZ2ItemTransitionGoToJournal() { delete trail; }

void PZ2ItemTransitionGoToJournal::Start() {
  std::string image;
  // The pointer is the start only for a transition without an item; an item's centre replaces it
  // below. With neither item nor record the image name stays empty.
  math::Vec2 start = Mouse();
  if (item) {
    image = LargeIconOf(item);
    start = hom::ItemCentre(item);
    if (hideSource) item->RunActions("HIDE_ITEM");
  } else if (info) {
    if (hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance()) image = policy->GetItemIconLarge(info);
    else image = "icon_" + info->name + "_lg";
  }
  math::Vec2 target{0.5f, 0.9f};
  math::Vec2 button;
  // The fixed point near the bottom middle stays the target unless the HUD knows the button.
  if (PZ2GameUI::Instance().GetJournalButtonPos(button, true)) target = button;
  SetUp(image, start, target, PZ2ItemTransitions::kPopTime, PZ2ItemTransitions::kFlightTime);
  // Comes after SetUp because it takes the start position and image size of the flight. The effect
  // may be missing, so every later use checks for null.
  trail = hom::HOMEffectFactory::Instance().CreateByName(kTrailEffect, startPos, imageSize, false, 0, item, nullptr);
  if (trail) {
    // This flight places the trail itself every frame.
    trail->followOwner = false;
    trail->followMouse = false;
    trail->Start();
  }
  hom::HOMItemTransitionGenSprite::Start();
}

void PZ2ItemTransitionGoToJournal::Tick(float dt) {
  hom::HOMItemTransitionGenSprite::Tick(dt);
  if (!trail) return;
  // While the initial delay runs, the trail is held at the start; after that it shares the
  // flight's timer and keeps level with the picture.
  const float p = hasDelay && !delayTimer.IsExpired() ? 0.0f : timer.GetProgress();
  trail->position = startPos + (endPos - startPos) * p - trail->target * 0.5f;
  trail->Tick(dt);
}

void PZ2ItemTransitionGoToJournal::Render(const math::Vec2& viewOffset, float scale) {
  hom::HOMItemTransitionGenSprite::Render(viewOffset, scale);
  if (trail) trail->Render(viewOffset, scale);
}

void PZ2ItemTransitionGoToJournal::OnFinish() {
  if (trail) {
    trail->Stop(true);
    delete trail;
    // Cleared because the destructor deletes the trail too, for a flight that ends without coming
    // through here.
    trail = nullptr;
  }
  hom::HOMItemTransitionGenSprite::OnFinish();
}

// ------------------------------------------------------------------ found flights

PZ2ItemTransitionFoundToUI::PZ2ItemTransitionFoundToUI(const hom::HOMItem* source) {
  // Bows towards the side of the screen's middle the item lies on.
  if (source && source->GetWorldPosition(true).x + source->Size.x * 0.5f > 0.5f) arc = 0.1f;
}

void PZ2ItemTransitionFoundGem::OnFinish() {
  hom::HOMItemTransitionFoundToUI::OnFinish();
  if (!sprite.HasImage()) return;
  // For a picture named "gem" this reads shatter[image['gem']]. The effect is given a corner,
  // hence half the size taken off the centre.
  const std::string spec = "shatter[image['" + sprite.name + "']]";
  // It breaks where it was last drawn: at the list's entry it flew to, or,
  // with no list to fly to, where it popped.
  hom::HOMFxEffects::Get().StartRoomEffect(owner, spec, 1.0f, ShatterCentre() - imageSize * 0.5f, imageSize);
}

// ------------------------------------------------------------------ the collectible's show

PZ2ItemTransitionCollectible::PZ2ItemTransitionCollectible() : phases{0.0f, 0.2f, 0.8f, 1.0f} {}

PZ2ItemTransitionCollectible::~PZ2ItemTransitionCollectible() {
  ReleaseSystem(burst);
  delete shards;
}

int32_t PZ2ItemTransitionCollectible::PhaseAt(float p) const {
  // The inner bounds 0.2 and 0.8 split the show into three phases: progress 0.1 is phase 1, 0.5 is
  // phase 2, and 0.8 is already phase 3.
  int32_t index = 1;
  for (size_t i = 1; i + 1 < phases.size(); ++i)
    if (p >= phases[i]) index = static_cast<int32_t>(i) + 1;
  return index;
}

float PZ2ItemTransitionCollectible::LocalProgress(float p) const {
  // The clamp keeps both bounds inside the array whatever `phase` holds. In phase 2, overall
  // progress 0.5 gives (0.5 - 0.2) / 0.6 = 0.5; a phase with no length counts as complete.
  const size_t i = static_cast<size_t>(std::clamp(phase, 1, static_cast<int32_t>(phases.size()) - 1));
  const float lower = phases[i - 1];
  const float upper = phases[i];
  if (upper - lower <= 0.00001f) return 1.0f;
  return std::clamp((p - lower) / (upper - lower), 0.0f, 1.0f);
}

void PZ2ItemTransitionCollectible::Start() {
  if (!item) {
    LOG(MSG_WARNING) << "Collectible transition has no valid item!!";
    finished = true;
    return;
  }
  if (!hom::HOMItem::LoadSprite(sprite, item, false)) {
    LOG(MSG_WARNING) << "Collectible transition failed to create image " << item->GetImagePath(nullptr);
    finished = true;
    return;
  }
  burst = part2d::Part2DCache::Instance().Acquire(kBurst);
  // Phase 1 carries the item's own picture from where it lies to the middle of the screen.
  from = hom::ItemCentre(item);
  to = {0.5f, 0.5f};
  phase = 1;
  timer.Start(kLength);
  HideItem();
}

void PZ2ItemTransitionCollectible::Tick(float dt) {
  timer.Tick(dt);
  if (timer.IsExpired()) End();
  // Burst and shards are updated before the check for the end, so the tick that finishes the show
  // still moves them.
  if (burst) burst->Update(dt);
  if (shards) shards->Update(dt);
  if (finished) return;
  const int32_t now = PhaseAt(timer.GetProgress());
  // What follows runs only on the tick that enters a new phase, which keeps the shatter and the
  // burst from repeating every frame.
  if (now == phase) return;
  // The order matters here: the shards are set up from the item's picture, cut three by three, and
  // only then does the sprite load kIcon, which is drawn for the rest of the show.
  if (now == 2) {
    from = to = {0.5f, 0.5f};
    math::Vec2 size;
    sprite.GetImageSize(size, 1.0f);
    sprite.pos = from - size * 0.5f;
    sprite.size = size;
    delete shards;
    shards = new vfx::VFXShatterRectFX(true);
    shards->SetSprite(sprite, 3, 3);
    // Centred where the picture was drawn.
    shards->position = sprite.pos;
    shards->SetParticles(kShatterParticles);
    shards->Explode({0.4f, 0.6f}, {1.5f, 2.0f}, {45.0f, 90.0f}, {0.0f, 0.0f});
    sprite.Load(kIcon, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    if (burst && sprite.HasImage()) {
      const int32_t n = std::min(burst->GetCapacity(false), kMaxSpawn);
      sprite.GetImageSize(size, 1.0f);
      // With the sprite at the origin, the outline's points are relative to its corner. Adding the
      // screen centre less half the size puts the particles around the icon.
      sprite.pos = {0.0f, 0.0f};
      sprite.size = size;
      sprite.BuildMask();
      edge.BuildFromSprite(sprite, 2.0f, 0.0f, true, math::ObjectEdge::kRadial);
      for (int32_t i = 0; i < n; ++i) burst->SpawnOne(from - size * 0.5f + edge.GetRandomPoint());
      burstSpawned += n;
    }
  } else if (now == 3) {
    // The last phase sends the icon from the middle to the top edge.
    from = {0.5f, 0.5f};
    to = {0.5f, 0.0f};
  }
  phase = now;
}

void PZ2ItemTransitionCollectible::ComputeSprite(math::Vec2& position, float& scale, float& rotation) const {
  const float f = LocalProgress(timer.GetProgress());
  position = from + (to - from) * f;
  scale = 1.0f;
  rotation = 0.0f;
  // The icon grows in while making two turns, then settles. At f = 0.25 it has scale 0.625 and 360
  // degrees, at 0.5 scale 1.25 and 720 degrees, at 1 scale 1. Dropping the rotation to 0 after the
  // half doesn't show, since 720 degrees is upright, and phase 3 takes over at the same scale.
  if (phase == 2) {
    if (f > 0.5f) {
      scale = 1.25f - (f - 0.5f) * 2.0f * 0.25f;
    } else {
      scale = f * 2.0f * 1.25f;
      rotation = f * 2.0f * 720.0f;
    }
  } else if (phase == 3) {
    rotation = f * 720.0f;
  }
}

void PZ2ItemTransitionCollectible::Render(const math::Vec2& viewOffset, float scale) {
  if (phase == 0) return;
  math::Vec2 position;
  float s = 1.0f;
  float r = 0.0f;
  ComputeSprite(position, s, r);
  if (shards) shards->Render(viewOffset, scale);
  if (sprite.HasImage()) {
    math::Vec2 size;
    sprite.GetImageSize(size, 1.0f);
    // Holds the picture's centre, as DrawRotated turns it about this point; no half size is taken
    // off.
    sprite.pos = (position - viewOffset) * scale;
    sprite.size = size * (scale * s);
    sprite.angle = r;
    sprite.DrawRotated();
  }
  if (burst) burst->Render(viewOffset, scale);
}

void PZ2ItemTransitionCollectible::OnFinish() {
  // `params` is the action the show exists to run, so an empty one leaves only the warning.
  if (params.empty()) {
    LOG(MSG_WARNING) << "Warning!! Collectible item transition ended without executing any achievement action!!";
    return;
  }
  // The item may have been destroyed while the show played. Its pointer is looked up among the
  // live items before it is used, and the room runs the action when it isn't there.
  if (item && hom::HOMItemRegistry::ContainsPointer(hom::HOMItemRegistry::Instance().GetLiveItems(), item)) {
    item->RunActions(params);
  } else if (owner) {
    owner->RunActions(params, std::string(), false);
  } else {
    LOG(MSG_FATAL) << "Unable to add action '" << params << "' to either item or room!!";
  }
}

// ------------------------------------------------------------------ into the inventory

PZ2ItemTransitionGoInv::PZ2ItemTransitionGoInv() { timer.Start(kHoldTime); }

PZ2ItemTransitionGoInv::~PZ2ItemTransitionGoInv() {
  ReleaseSystem(outlineParticles);
  ReleaseSystem(trailParticles);
}

void PZ2ItemTransitionGoInv::Start() {
  imageSource = item;
  if (!imageSource && info && owner) {
    std::vector<hom::HOMItem*> made;
    // With only a record, the room's items made from it are searched. Just a single match lends
    // its picture and place; with none or several, the start comes from the pointer.
    if (owner->CollectItemsByInfo(info, &made, true) == 1 && made.size() == 1) imageSource = made.front();
  }
  if (item) {
    startPos = hom::ItemCentre(item);
    if (item->Info) info = item->Info;
  } else if (imageSource) {
    startPos = hom::ItemCentre(imageSource);
  } else {
    startPos = Mouse();
    // Each axis is corrected by itself: a pointer at (0.1, 0.6) starts the flight at (0.5, 0.6),
    // away from the screen's edges.
    if (startPos.x < 0.25f || startPos.x > 0.75f) startPos.x = 0.5f;
    if (startPos.y < 0.25f || startPos.y > 0.75f) startPos.y = 0.5f;
  }
  endPos = kDefaultTarget;
  if (info) {
    // A record may put a different entry into the inventory than itself; the icons below follow
    // the same choice.
    entryName = info->addInventory.empty() ? info->name : info->addInventory;
    hom::HOMInventory* inventory = HaveInventory() ? hom::HOMInventory::Instance() : nullptr;
    // The unit is added once, here, as arriving: neither shown nor counted
    // as spare until the landing, and its slot is there to fly to.
    if (inventory && inventory->CanAdd(entryName) && inventory->AddItem(entryName, false, std::max(count, 1))) {
      accepted = true;
      math::Vec2 slot;
      // Without a slot the flight keeps the default target set above.
      if (inventory->GetSlotRectForItem(slot, FindRecord(entryName), true, nullptr)) endPos = slot;
    }
  }
  if (imageSource) hom::HOMItem::LoadSprite(itemImage, imageSource, false);
  if (info) {
    const hom::ItemInfo* iconRecord = info->addInventory.empty() ? info : FindRecord(info->addInventory);
    const std::string& name = info->addInventory.empty() ? info->name : info->addInventory;
    hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
    std::string large, small;
    if (iconRecord && iconRecord->useIndexedIcon && policy) {
      large = policy->GetItemIconLargeCounted(iconRecord, -1);
      small = policy->GetItemIconSmallCounted(iconRecord, -1);
    } else if (policy) {
      large = policy->GetLargeIconName(name);
      small = policy->GetSmallIconName(name);
    } else {
      large = "icon_" + name + "_lg";
      small = "icon_" + name + "_sm";
    }
    // Parameters replace only the large icon; the small one that it fades into still comes from
    // the record.
    if (!params.empty()) large = params;
    icon.Load(large, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    endIcon.Load(small, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  }
  if (icon.HasImage()) {
    math::Vec2 size;
    icon.GetImageSize(size, 1.0f);
    // Placed at the origin so that the outline's points are measured from the icon's own corner.
    icon.pos = {0.0f, 0.0f};
    icon.size = size;
    icon.BuildMask();
    hom::HOMObjectEdge outline;
    outline.BuildFromSprite(icon, 4.0f, 0.0f, true, math::ObjectEdge::kRadialRev);
    outlinePoints = outline.Points();
    const float d = std::sqrt(size.x * size.x + size.y * size.y);
    // Small icons are enlarged towards a diagonal of 0.33. A size of 0.12 by 0.16 has the diagonal
    // 0.2 and asks for 1.65, which the configured maximum then limits; with the default of 1 it
    // stays as it is. The next line keeps an icon from ever shrinking.
    if (d > 0.0f && d < 0.33f) scale = std::min(0.33f / d, g_maxIconScale);
    scale = std::max(scale, 1.0f);
    outlineOffset = {scale * size.x * 0.5f, scale * size.y * 0.5f};
  }
  if (endIcon.HasImage()) endScale = 1.05f;
  outlineParticles = part2d::Part2DCache::Instance().Acquire(kParticles);
  trailParticles = part2d::Part2DCache::Instance().Acquire(kParticles);
  // All three timers are started here, but Tick advances one at a time: the reveal, then the
  // flight, then the hold.
  revealTimer.Start(kRevealTime);
  flightTimer.Start(kFlightTime);
  timer.Start(kHoldTime);
  // An item that is already hidden is left alone, and no flag is written for it to the save data.
  if (item && item->IsVisible()) {
    HideItem();
    if (hom::HOMItemSaveData* save = hom::HOMItemSaveData::Instance()) save->SetFlag(item, 1, 0);
  }
}

void PZ2ItemTransitionGoInv::Tick(float dt) {
  // The stages are tested from the last to the first, so one timer moves per tick. Time left over
  // when a stage ends isn't carried into the next.
  if (flightTimer.IsExpired()) {
    timer.Tick(dt);
    if (timer.IsExpired()) End();
  } else if (revealTimer.IsExpired()) {
    flightTimer.Tick(dt);
    if (trailParticles) {
      math::Vec2 size;
      icon.GetImageSize(size, 1.0f);
      const math::Vec2 at = startPos + (endPos - startPos) * flightTimer.GetProgress();
      bool more = trailParticles->Emit(dt, at, size * scale, false);
      // The first call passes the frame's time; the repeats pass none and only fetch particles
      // still due. The guard ends the loop even if the system keeps reporting more.
      for (int32_t guard = 0; more && guard < kMaxSpawn; ++guard) more = trailParticles->Emit(0.0f, at, size * scale, false);
    }
  } else {
    revealTimer.Tick(dt);
    if (outlineParticles && outlinePoints.size() >= 2) {
      // The factor lets the outline close at 80 percent of the reveal. With 101 points, progress
      // 0.4 gives q = 0.5 and reaches point 50.
      const float q = std::clamp(revealTimer.GetProgress() * 1.25f, 0.0f, 1.0f);
      const int32_t last = math::RoundToInt(static_cast<float>(outlinePoints.size() - 1) * q);
      for (int32_t i = nextPoint; i <= last; ++i) {
        outlineParticles->SpawnOne(startPos - outlineOffset + outlinePoints[static_cast<size_t>(i)] * scale);
        ++outlineSpawned;
      }
      // Remembers how far the outline has come, so each point is spawned once however the frames
      // fall.
      nextPoint = std::max(nextPoint, last + 1);
    }
  }
  // Both systems are updated in every stage, so particles released earlier live on through the
  // flight and the hold.
  if (outlineParticles) outlineParticles->Update(dt);
  if (trailParticles) trailParticles->Update(dt);
}

void PZ2ItemTransitionGoInv::FlightFrame(float t, math::Vec2& position, float& s, float& rotation) const {
  position = startPos + (endPos - startPos) * t;
  // The scale passes evenly from the large icon's to the small one's. Both icons are drawn with
  // this same frame, so they stay aligned as one fades into the other, and two whole turns bring
  // them upright at the slot.
  s = scale + (endScale - scale) * t;
  rotation = t * 720.0f;
}

// `z` is the view's scale; `scale` in here is the member that holds the icon's enlargement.
void PZ2ItemTransitionGoInv::Render(const math::Vec2& viewOffset, float z) {
  if (trailParticles) trailParticles->Render(viewOffset, z);
  math::Vec2 size;
  if (Revealing()) {
    const float p = revealTimer.GetProgress();
    // The item's picture is gone by the halfway point while the icon gains strength throughout: at
    // p = 0.25 the picture has alpha 0.5 and the icon 0.25.
    if (p < 0.5f && itemImage.HasImage()) {
      itemImage.GetImageSize(size, 1.0f);
      itemImage.pos = (startPos - size * 0.5f - viewOffset) * z;
      itemImage.size = size * z;
      itemImage.angle = 0.0f;
      itemImage.colour = White((0.5f - p) * 2.0f);
      itemImage.Draw();
    }
    if (icon.HasImage()) {
      icon.GetImageSize(size, 1.0f);
      icon.pos = (startPos - size * (scale * 0.5f) - viewOffset) * z;
      icon.size = size * (scale * z);
      icon.angle = 0.0f;
      icon.colour = White(p);
      icon.additive = false;
      icon.Draw();
      if (p > 0.5f) {
        // A second, additive pass brightens the icon in the latter half. The flag is put back
        // because the flight draws the same sprite.
        icon.additive = true;
        icon.Draw();
        icon.additive = false;
      }
    }
  } else if (Flying()) {
    const float t = flightTimer.GetProgress();
    // Stays at 0 for the first half of the flight, then rises to 1: at t = 0.75 it is 0.5, and
    // both icons are half transparent.
    const float t2 = t > 0.5f ? (t - 0.5f) * 2.0f : 0.0f;
    math::Vec2 position;
    float s = 1.0f;
    float rotation = 0.0f;
    FlightFrame(t, position, s, rotation);
    if (icon.HasImage()) {
      icon.GetImageSize(size, 1.0f);
      // The centre of the icon, unlike the corner that Draw is given during the reveal.
      icon.pos = (position - viewOffset) * z;
      icon.size = size * (s * z);
      icon.angle = rotation;
      icon.colour = White(1.0f - t2);
      icon.DrawRotated();
    }
    if (t2 > 0.0f && endIcon.HasImage()) {
      endIcon.GetImageSize(size, 1.0f);
      endIcon.pos = (position - viewOffset) * z;
      endIcon.size = size * (s * z);
      endIcon.angle = rotation;
      endIcon.colour = White(t2);
      endIcon.DrawRotated();
    }
  }
  // Drawn in every stage and after the icons, so the outline lies over them while the trail lies
  // beneath. During the hold only the particles are left to draw.
  if (outlineParticles) outlineParticles->Render(viewOffset, z);
}

void PZ2ItemTransitionGoInv::OnFinish() {
  hom::HOMInventory* inventory = HaveInventory() ? hom::HOMInventory::Instance() : nullptr;
  if (!inventory) return;
  hom::HOMAudioManager::Instance().PlayItemDataEvent(FindRecord(entryName), hom::kItemSoundToInventory);
  // The landing that the unit added in Start has been waiting for. It uses the same entry name,
  // which may differ from the record's own.
  inventory->SetArrival(entryName, true, false);
  if (owner) owner->ShowFoundText(entryName);
}

}  // namespace pz2
