/*
 * Runs a room change as two linked halves, each a timed transition. CreatePair looks the kind up
 * by name, makes both halves, links them and prepares the first; destroying the first then calls
 * OnFromCompleted on the second. The base class handles that link and a speed-up that one click
 * can use up, and the blackout adds per-item darkening and an optional scene. Its second half
 * starts empty and fills itself in Tick once the new room is loaded. Both halves keep a reference
 * to the record, which must outlive them.
 */
#include "hom/fx/hom_room_transition.h"

#include <algorithm>

#include "core/data_files.h"
#include "cutscene/video.h"
#include "gameflow/game_flow_manager.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_room_transition_kinds.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

void DrawScreenQuad(uint32_t colour) {
  Graphics* g = Graphics::Instance();
  if (!g) return;
  ScreenVertex* v = Graphics::GetScratchVertices();
  g->SetTexture(0, nullptr);
  BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, colour, v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

// The clamp comes before the cast because converting an out-of-range float to a byte is undefined.
// The result is truncated, so 0.5 gives 127.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

template <class T>
HOMRoomTransition* Make(const RoomTransitionInfo& record, const std::string& room, HOMRoomTransitionHost* host) {
  return new T(record, room, host);
}

HOMRoomTransition* MakeBlackout(const RoomTransitionInfo& record, const std::string& room,
                                HOMRoomTransitionHost* host) {
  return new HOMRoomTransitionBlackout(record, room, host, false);
}

HOMRoomTransition* MakeBlackoutReversed(const RoomTransitionInfo& record, const std::string& room,
                                        HOMRoomTransitionHost* host) {
  return new HOMRoomTransitionBlackout(record, room, host, true);
}

}  // namespace

// ---------------------------------------------------------------- the base

HOMRoomTransition::HOMRoomTransition(const RoomTransitionInfo& record, const std::string& room,
                                     HOMRoomTransitionHost* owner)
    : host(owner), roomName(room), info(record) {
  kindName = record.customTransitionName;
  if (record.duration > 0.0f) phase.Start(record.duration);
  // Clicks speed a half up only once the pair allows it.
  SetEnabled(false);
}

HOMRoomTransition::~HOMRoomTransition() {
  // An in half that goes first leaves its out half nothing to hand over to.
  if (fromHalf && fromHalf->toHalf == this) fromHalf->toHalf = nullptr;
  // The link is cleared before the call, so the hand-over happens once. The next half's fromHalf
  // still points here during the call, which the crossfade tests, but the derived part of this
  // object is already destroyed by then.
  if (toHalf) {
    HOMRoomTransition* next = toHalf;
    toHalf = nullptr;
    next->OnFromCompleted();
  }
}

float HOMRoomTransition::GetValue() const { return info.speedUp; }

void HOMRoomTransition::OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) {
  (void)button;
  (void)pointer;
  SpeedUp();
}

// Kinds that test fromHalf must do so before calling this. The in half starts to take clicks here;
// CreatePair does the same for the out half.
void HOMRoomTransition::OnFromCompleted() {
  fromHalf = nullptr;
  if (GetValue() > 0.0f) SetEnabled(true);
}

// One click uses the speed-up up, because the half is disabled afterwards. A value of 3 makes
// speed 3; a value of 0.5 enables the click, but the click leaves speed as it is.
void HOMRoomTransition::SpeedUp() {
  if (!IsEnabled()) return;
  if (GetValue() > 1.0f) speed = GetValue();
  SetEnabled(false);
}

// Both timers go below zero, so a hold has no time left to run after the phase.
void HOMRoomTransition::EndNow() {
  phase.remaining = -1.0f;
  hold.remaining = -1.0f;
}

// ---------------------------------------------------------------- fade

void HOMGameTransitionFade::RenderScene() { DrawScreenQuad(Colour(ToByte(GetProgress()))); }

// ---------------------------------------------------------------- blackout

HOMRoomTransitionBlackout::HOMRoomTransitionBlackout(const RoomTransitionInfo& record, const std::string& room,
                                                     HOMRoomTransitionHost* owner, bool reversedOrder)
    : HOMRoomTransition(record, room, owner), reversedOrder_(reversedOrder) {}

// The scene goes back before the base destructor runs, so an out half has released it by the time
// the in half is told to take over.
HOMRoomTransitionBlackout::~HOMRoomTransitionBlackout() { ReleaseScene(); }

float HOMRoomTransitionBlackout::GetValue() const { return info.speedUp; }

// CreatePair calls this for the out half, whose room is already current. The in half does the same
// two steps from Tick when its wait ends.
void HOMRoomTransitionBlackout::Prepare() {
  CollectItems();
  LoadScene();
}

void HOMRoomTransitionBlackout::ReleaseScene() {
  if (scene_) cutscene::VideoProvider::Instance().Release(scene_);
  scene_ = nullptr;
}

void HOMRoomTransitionBlackout::LoadScene() {
  ReleaseScene();
  const std::string& name = info.intermediateSprite;
  if (name.empty()) return;
  // The out half looks for "_from" and the in half for "_to", falling back to one file shared by
  // both. This follows reversed, the half's direction, and not reversedOrder_, the order of the
  // items.
  std::string file = "cutscenes/" + name + (reversed ? "_to" : "_from") + ".lua";
  if (!util::GetDataFiles().Exists(file)) file = "cutscenes/" + name + ".lua";
  scene_ = cutscene::VideoProvider::Instance().Acquire(file);
  if (!scene_) return;
  // The length comes from the scene's keys.
  if (!scene_->prepared) scene_->Refresh(false, false, false);
  // A scene longer than the half stretches it.
  const float length = scene_->GetPlayLength();
  // With a phase of 1 second, a scene of 2.5 restarts it at 2.5, while a scene of 0.5 leaves it
  // alone.
  if (length > phase.start) phase.Start(length);
  scene_->canSkip = false;
}

void HOMRoomTransitionBlackout::CollectItems() {
  HOMRoom* room = host ? host->GetTransitionRoom() : nullptr;
  if (!room) return;
  if (waitingForRoom_) {
    // The in half waits for the new room to be current and loaded.
    if (room->IsLoading() || room->GetName() == oldRoomName_) return;
    waitingForRoom_ = false;
  }
  // The entries borrow the room's item pointers and own none of them.
  entries_.clear();
  for (HOMItem* item : room->GetItems().items)
    if (item && item->IsVisible()) entries_.push_back({item, 0.0f, 1.0f});
  const size_t n = entries_.size();
  // A single item keeps the default range 0 to 1 and so darkens over the whole half.
  if (n < 2) return;
  const float step = 1.0f / static_cast<float>(n);
  // Each item gets an equal share of the progress. With four items, item 1 runs from 0.25 to 0.5;
  // in reversed order it gets start 0.75 and end 0.5, and the last item has the lowest start.
  for (size_t i = 0; i < n; ++i) {
    const float k = static_cast<float>(i);
    if (reversedOrder_) {
      entries_[i].start = (static_cast<float>(n) - k) * step;
      entries_[i].end = (static_cast<float>(n) - k - 1.0f) * step;
    } else {
      entries_[i].start = k * step;
      entries_[i].end = (k + 1.0f) * step;
    }
  }
}

void HOMRoomTransitionBlackout::Tick(float dt) {
  // The phase keeps running during the wait. The scene is loaded before the base Tick, so a phase
  // it lengthens is already restarted when dt is taken off.
  if (waitingForRoom_) {
    CollectItems();
    if (!waitingForRoom_) LoadScene();
  }
  if (scene_) scene_->Tick(dt, false);
  HOMRoomTransition::Tick(dt);
}

// The old room is still current, so its name is noted here; CollectItems compares against it to
// tell when the room has changed.
void HOMRoomTransitionBlackout::OnFromCompleted() {
  HOMRoomTransition::OnFromCompleted();
  HOMRoom* room = host ? host->GetTransitionRoom() : nullptr;
  oldRoomName_ = room ? room->GetName() : std::string();
  waitingForRoom_ = true;
}

math::Vec4 HOMRoomTransitionBlackout::ItemColour(const math::Vec4& colour, const Entry& entry, float p) {
  if (p < entry.start) return colour;
  math::Vec4 c = colour;
  if (p > entry.end) {
    c.x = c.y = c.z = 0.0f;
    return c;
  }
  // With start above end (the reversed order) p lies inside only at a
  // switch point, where the item is still lit.
  const float span = entry.end - entry.start;
  const float f = span > 0.0f ? 1.0f - (p - entry.start) / span : 1.0f;
  c.x *= f;
  c.y *= f;
  c.z *= f;
  return c;
}

// The last tenth is stretched to the full range: 0.9 gives 0, 0.95 gives 0.5 and 1 gives 1.
float HOMRoomTransitionBlackout::CoverAlpha(float p) { return p > 0.9f ? 1.0f - (1.0f - p) * 10.0f : 0.0f; }

void HOMRoomTransitionBlackout::RenderScene() {
  const float p = GetProgress();
  for (const Entry& e : entries_) {
    if (!e.item) continue;
    // The tint is written into the live item just for this draw and then put back, so the room's
    // own data does not stay darkened.
    const math::Vec4 kept = e.item->Color;
    e.item->Color = ItemColour(kept, e, p);
    e.item->Render({0.0f, 0.0f}, 1.0f);
    e.item->Color = kept;
  }
  if (scene_) scene_->Render({0.0f, 0.0f}, 1.0f);
  if (p > 0.9f) DrawScreenQuad(static_cast<uint32_t>(ToByte(CoverAlpha(p))) << 24);
}

// ---------------------------------------------------------------- the registry

HOMRoomTransitionFactory& HOMRoomTransitionFactory::Instance() {
  static HOMRoomTransitionFactory factory;
  return factory;
}

// RegisterRoomTransitionKinds gets this object as an argument. It must not call Instance, whose
// static is still being constructed at this point.
HOMRoomTransitionFactory::HOMRoomTransitionFactory() {
  Add("fade", &Make<HOMGameTransitionFade>, nullptr, false);
  Add("blackout", &MakeBlackout, nullptr, false);
  Add("blackout_r", &MakeBlackoutReversed, nullptr, false);
  RegisterRoomTransitionKinds(*this);
}

void HOMRoomTransitionFactory::Add(const std::string& name, Creator out, Creator in, bool replace) {
  if (name.empty()) return;
  if (TRANSITION_DATA* kept = kinds_.Find(name)) {
    if (!replace) return;
    kept->out = out;
    kept->in = in;
    return;
  }
  auto* data = new TRANSITION_DATA{name, out, in};
  // An entry the set refuses has no owner, so it is freed here.
  if (!kinds_.AddOrReplace(name, data, false)) delete data;
}

bool HOMRoomTransitionFactory::CreatePair(const RoomTransitionInfo& record, const std::string& oldRoom,
                                          const std::string& newRoom, HOMRoomTransitionHost* host,
                                          std::unique_ptr<HOMRoomTransition>& out,
                                          std::unique_ptr<HOMRoomTransition>& in) {
  const TRANSITION_DATA* kind = kinds_.Find(record.customTransitionName);
  if (!kind || !kind->out) return false;
  std::unique_ptr<HOMRoomTransition> o(kind->out(record, oldRoom, host));
  std::unique_ptr<HOMRoomTransition> i((kind->in ? kind->in : kind->out)(record, newRoom, host));
  // The halves are not linked yet, so dropping one here triggers no hand-over.
  if (!o || !i) return false;
  gameflow::TransitionManager* runner = &gameflow::GameFlowManager::Instance().GetTransitions();
  for (HOMRoomTransition* t : {o.get(), i.get()}) {
    t->runner = runner;
    t->red = t->green = t->blue = 0;
  }
  // The directions must be set before Prepare, which chooses the blackout's scene file by them.
  o->reversed = false;
  i->reversed = true;
  if (o->GetValue() > 0.0f) o->SetEnabled(true);
  o->toHalf = i.get();
  i->fromHalf = o.get();
  o->Prepare();
  // Assigning out destroys whatever half it held. If that one was still linked, it hands over to
  // its own in half, which is still alive because in is replaced second.
  out = std::move(o);
  in = std::move(i);
  return true;
}

}  // namespace hom
