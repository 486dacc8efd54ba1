/*
 * Turns a minigame's show and hide requests into timed flights, each kept as a record with the
 * piece, the two ends of its path and its timers. In the directional version Begin makes the
 * record at once, Tick moves the piece, and PutDown settles it whether the flight runs out or is
 * cut short. The central version first collects records and lays out all paths together on the
 * next Tick, because each path depends on the centre of the whole group. Init reads params, so
 * they have to be set before it runs, and it may change the direction the flights use.
 */
#include "hom/minigame/anim/hom_item_anim_fly.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/random.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/item/hom_item.h"

namespace hom {

namespace {

constexpr float kPi = 3.14159f;

// Works through the temporary flag and leaves Visible as it is, so a piece waiting for its flight
// still counts as visible in its own state.
void SetHidden(HOMItem* item, bool hidden) {
  if (!item) return;
  item->TempInvisible = hidden;
  item->UpdateVisibility(true);
}

}  // namespace

// ---- the fly table

FlyAnimData::FlyAnimData() : DesignTable("infos/flyanim.lua", "FlyAnim") {
  Load();
  CloseState();
}

FlyAnimData* FlyAnimData::Instance() { return InstanceOf<FlyAnimData>(); }

void FlyAnimData::Load() { LoadByEntries(); }

// An entry without a name is dropped, and the fallback numbers are the same as the defaults of
// FlyAnimInfo's fields.
void FlyAnimData::ReadEntry(const script::LuaObject& e) {
  const std::string name = ReadText(e, "Name");
  if (name.empty()) return;
  auto info = std::make_unique<FlyAnimInfo>();
  info->name = name;
  info->duration = script::ReadFloat(e, "Duration", 0.5f);
  info->delay = script::ReadFloat(e, "Delay", 0.1f);
  info->playOnStart = ReadFlag(e, "PlayOnStart");
  info->playOnEnd = ReadFlag(e, "PlayOnEnd");
  info->rotationCount = script::ReadInt(e, "RotationCount", 1);
  info->layout = ReadText(e, "Layout");
  info->minArcMultiplier = script::ReadFloat(e, "MinArcMultiplier", 1.0f);
  info->maxArcMultiplier = script::ReadFloat(e, "MaxArcMultiplier", 1.0f);
  info->arcScale = script::ReadFloat(e, "ArcScale", 0.1f);
  // Accept tells whether the table took the record. Only then is the pointer released, so a
  // refused record is freed here.
  if (Accept(name, info.get())) info.release();
}

// ---- fly_top ... fly_layout

HOMMinigameFlyAnim::HOMMinigameFlyAnim(HOMMinigameBase* minigame, int32_t dir)
    : HOMMinigameItemAnim(minigame), direction(dir) {}
HOMMinigameFlyAnim::~HOMMinigameFlyAnim() {
  // The record's lists point into the layout that goes with this animation.
  if (info && layout) {
    info->layoutWaypoints.clear();
    info->layoutVolumes.clear();
  }
}

HOMMinigameItemAnim* HOMMinigameFlyAnim::CreateTop(HOMMinigameBase* m) { return new HOMMinigameFlyAnim(m, kTop); }
HOMMinigameItemAnim* HOMMinigameFlyAnim::CreateBottom(HOMMinigameBase* m) { return new HOMMinigameFlyAnim(m, kBottom); }
HOMMinigameItemAnim* HOMMinigameFlyAnim::CreateLeft(HOMMinigameBase* m) { return new HOMMinigameFlyAnim(m, kLeft); }
HOMMinigameItemAnim* HOMMinigameFlyAnim::CreateRight(HOMMinigameBase* m) { return new HOMMinigameFlyAnim(m, kRight); }
HOMMinigameItemAnim* HOMMinigameFlyAnim::CreateSurround(HOMMinigameBase* m) {
  return new HOMMinigameFlyAnim(m, kSurround);
}
HOMMinigameItemAnim* HOMMinigameFlyAnim::CreateLayout(HOMMinigameBase* m) { return new HOMMinigameFlyAnim(m, kLayout); }

// Each failure on the way to a layout is logged and changes the direction to kBottom, so the
// flights still have a side to come from. With info null, Begin uses its own delay of 0.1 and
// duration of 0.5.
void HOMMinigameFlyAnim::Init() {
  if (!params.empty()) info = FlyAnimData::Instance()->Find(params);
  if (direction != kLayout) return;
  if (!info) {
    LOG(MSG_BADDATA) << "No custom data set for fly_layout itemanim";
    direction = kBottom;
    return;
  }
  std::string name = info->layout;
  // An entry without a layout name uses the minigame's own, so a minigame called pipes loads
  // layouts/pipes.lua.
  if (name.empty() && minigame) name = minigame->GetName();
  layout = std::make_unique<HOMLayout>(minigame ? minigame->GetRoom() : nullptr, false);
  if (!layout->Load("layouts/" + name + ".lua")) {
    layout.reset();
    LOG(MSG_BADDATA) << "Failed to load layout " << name << " for fly_layout itemanim";
    direction = kBottom;
    return;
  }
  std::vector<WaypointInfo*> waypoints;
  std::vector<HOMLayout::Volume*> volumes;
  layout->GetWaypoints(waypoints, -1, nullptr);
  layout->GetVolumes(volumes, -1);
  if (waypoints.empty() && volumes.empty()) {
    LOG(MSG_BADDATA) << "Layout " << name << " doesn't contain any waypoints or volumes";
    direction = kBottom;
    return;
  }
  info->layoutWaypoints = waypoints;
  info->layoutVolumes = volumes;
}

// The screen spans 0 to 1 on both axes and pos is the piece's upper left corner, so a piece clears
// the top or left edge only at minus its own size. A piece of 0.1 by 0.2 at (0.4, 0.5) gets (0.4,
// -0.2) for kTop and (1.0, 0.5) for kRight.
math::Vec2 HOMMinigameFlyAnim::OffScreen(int32_t used, const math::Vec2& pos, const math::Vec2& size) const {
  num::Random& random = num::Random::Global();
  switch (used) {
    case kTop:
      return {pos.x, -size.y};
    case kBottom:
      return {pos.x, 1.0f};
    case kLeft:
      return {-size.x, pos.y};
    case kRight:
      return {1.0f, pos.y};
    case kSurround:
      // One side is drawn at random, then a spot along it. The range begins at minus the size so
      // that a piece can also come from just around the corner.
      switch (random.Next() % 4) {
        case 0:
          return {random.RangeFloat(-size.x, 1.0f), -size.y};
        case 1:
          return {random.RangeFloat(-size.x, 1.0f), 1.0f};
        case 2:
          return {-size.x, random.RangeFloat(-size.y, 1.0f)};
        default:
          return {1.0f, random.RangeFloat(-size.y, 1.0f)};
      }
    case kLayout:
      // Waypoints win over volumes when a layout has both. A waypoint places the piece by its
      // size, whereas a volume gives a random point between its two corners.
      if (info && !info->layoutWaypoints.empty()) {
        const WaypointInfo* waypoint = info->layoutWaypoints[random.Next() % info->layoutWaypoints.size()];
        return waypoint->GetPlacement(size);
      }
      if (info && !info->layoutVolumes.empty()) {
        const HOMLayout::Volume* volume = info->layoutVolumes[random.Next() % info->layoutVolumes.size()];
        return random.RangeVec2(volume->From, volume->To);
      }
      return {0.0f, 0.0f};
    default:
      return pos;
  }
}

// For the four sides the offset follows half a sine wave, about 0 at both ends and 0.1 at t = 0.5,
// so it does not disturb the start or the target. It goes by direction, not by the reversed side
// Begin uses for flying out. kSurround has no sway and flies straight.
math::Vec2 HOMMinigameFlyAnim::Sway(const FlightRecord& flight, float t) const {
  const float s = 0.1f * std::sin(t * kPi);
  switch (direction) {
    case kTop:
      return {s, 0.0f};
    case kBottom:
      return {-s, 0.0f};
    case kLeft:
      return {0.0f, -s};
    case kRight:
      return {0.0f, s};
    case kLayout: {
      const math::Vec2 d = flight.to - flight.from;
      const float length = d.Length();
      // A flight whose ends coincide has no sideways direction, and the division below would be by
      // zero.
      if (length <= 0.0f) return {};
      const float a = std::sin(flight.arcMultiplier * t * kPi + flight.arcPhase) * (info ? info->arcScale : 0.1f) *
                      static_cast<float>(flight.spin);
      // Swapping the parts of d and negating one gives the sideways direction, and dividing by the
      // length makes a the real offset. With d = (0.3, 0.4) the length is 0.5, and a = 0.1 gives
      // (-0.08, 0.06), which is 0.1 long.
      return math::Vec2{-d.y, d.x} * (a / length);
    }
    default:
      return {};
  }
}

// Answers false without a piece, or when the entry switches this way of flying off; without an
// entry both ways play. A piece has at most one flight, because a second request replaces the
// first.
bool HOMMinigameFlyAnim::Begin(HOMItem* item, bool in) {
  if (!item) return false;
  if (info && !(in ? info->playOnStart : info->playOnEnd)) return false;
  num::Random& random = num::Random::Global();
  auto flight = std::make_unique<FlightRecord>();
  flight->item = item;
  math::Vec2 here = item->GetWorldPosition(true);
  float baseRotation = item->Rotation;
  // A piece asked to fly again mid-flight (a restored round shows its
  // pieces once more) keeps its place: taking where the first flight has it
  // now would land it off the screen.
  for (size_t i = 0; i < flights.size(); ++i)
    if (flights[i]->item == item) {
      // Home is the start of an outward flight and the end of an inward one. The angle comes from
      // the old record too, since the piece may be in the middle of a spin.
      here = flights[i]->hiddenAfter ? flights[i]->from : flights[i]->to;
      baseRotation = flights[i]->baseRotation;
      flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  int32_t used = direction;
  if (!in) {
    // Sides are reversed on the way out, so a piece that came from the left leaves on the right.
    // kSurround and kLayout have no opposite and pick a new place.
    static constexpr int32_t kOpposite[] = {kBottom, kTop, kRight, kLeft};
    if (used >= kTop && used <= kRight) used = kOpposite[used];
  }
  const math::Vec2 away = OffScreen(used, here, item->Size);
  flight->to = in ? here : away;
  flight->from = in ? away : here;
  flight->baseRotation = baseRotation;
  flight->spin = (random.Next() & 1u) ? 1 : -1;
  flight->hiddenAfter = in ? 0 : 1;
  flight->arcMultiplier = info ? random.RangeFloat(info->minArcMultiplier, info->maxArcMultiplier) : 1.0f;
  flight->arcPhase = random.RangeFloat(0.0f, kPi);
  // Each flight waits behind those still in the list: with a delay of 0.1 the first piece waits 0,
  // the second 0.1 and the third 0.2. The new record is pushed only afterwards, or it would count
  // itself.
  flight->delayTimer.Start((info ? info->delay : 0.1f) * static_cast<float>(flights.size()));
  flight->flightTimer.Start(info ? info->duration : 0.5f);
  item->SetPosition(flight->from, true);
  if (in) {
    // The minigame hands the showing over: a piece it had hidden (a later
    // round's) must end the flight shown, not only drawn.
    if (!item->Visible) {
      item->SetVisible(true);
      item->UpdateVisibility(false);
      item->SaveState();
    }
    // Stays hidden until Tick takes its first step after the delay. A piece flying out is not
    // hidden while it waits.
    SetHidden(item, true);
  }
  flights.push_back(std::move(flight));
  return true;
}

// A non-zero flag declines the flight.
bool HOMMinigameFlyAnim::AddItem(HOMItem* item, int32_t flag, void*) { return flag ? false : ShowItem(item, 0); }
bool HOMMinigameFlyAnim::FinishItem(HOMItem* item, int32_t, void*) { return HideItem(item, 0); }
bool HOMMinigameFlyAnim::ShowItem(HOMItem* item, int32_t) { return Begin(item, true); }
bool HOMMinigameFlyAnim::HideItem(HOMItem* item, int32_t) { return Begin(item, false); }

// The record is moved out before the erase, so it is still alive for PutDown. Erasing shifts the
// later indices, which is why Tick walks from the back.
void HOMMinigameFlyAnim::Land(size_t index) {
  std::unique_ptr<FlightRecord> flight = std::move(flights[index]);
  flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(index));
  if (!flight->item) return;
  PutDown(*flight);
}

void HOMMinigameFlyAnim::PutDown(const FlightRecord& flight) {
  // A piece that has flown out waits hidden at its own place: the room's
  // saved state must not send it off the screen for the next visit.
  flight.item->SetPosition(flight.hiddenAfter ? flight.from : flight.to, true);
  // The last step drawn can fall short of a whole turn, so the angle the piece began with is set
  // again.
  flight.item->SetRotation(flight.baseRotation, false);
  SetHidden(flight.item, flight.hiddenAfter != 0);
}

void HOMMinigameFlyAnim::Tick(float dt) {
  for (size_t i = flights.size(); i-- > 0;) {
    FlightRecord& flight = *flights[i];
    // A remaining time of exactly 0 still counts as waiting, which is why Flush writes -1.
    if (flight.delayTimer.remaining >= 0.0f) {
      flight.delayTimer.Tick(dt);
      flight.item->SetPosition(flight.from, true);
      continue;
    }
    flight.flightTimer.Tick(dt);
    if (flight.flightTimer.IsExpired()) {
      Land(i);
      continue;
    }
    const float t = flight.flightTimer.GetProgress();
    const float turns = static_cast<float>(info ? info->rotationCount : 1);
    // spin is 1 or -1 and picks the sense of rotation. With one turn, t = 0.25, spin -1 and a base
    // of 30 the angle is -90 + 30 = -60.
    flight.item->SetRotation(t * static_cast<float>(flight.spin) * 360.0f * turns + flight.baseRotation, false);
    flight.item->SetPosition(flight.from + (flight.to - flight.from) * t + Sway(flight, t), true);
    SetHidden(flight.item, false);
  }
}

void HOMMinigameFlyAnim::Flush() {
  // Flights still waiting for their turn land too: a save must find every
  // piece at its place, not off the screen.
  for (auto& flight : flights) {
    flight->delayTimer.remaining = -1.0f;
    flight->flightTimer.remaining = -1.0f;
  }
  // A step of no time is enough, and it sends the pieces through Land as a normal finish would.
  Tick(0.0f);
}

// Puts the pieces down without using the timers. PutDown leaves the list alone, so the loop can
// run over it and clear it afterwards.
void HOMMinigameFlyAnim::Stop() {
  for (auto& flight : flights)
    if (flight->item) PutDown(*flight);
  flights.clear();
}

bool HOMMinigameFlyAnim::IsItemBusy(HOMItem* item, int32_t) {
  if (!item) return false;
  for (const auto& flight : flights)
    if (flight->item == item) return true;
  return false;
}

// Drops the flight without putting the piece down, so the piece keeps its present place, angle and
// visibility. Stopping at the first match is enough, as Begin keeps one flight per piece.
void HOMMinigameFlyAnim::ForgetItem(HOMItem* item, int32_t) {
  for (size_t i = 0; i < flights.size(); ++i)
    if (flights[i]->item == item) {
      flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// ---- fly_central

HOMMinigameItemAnim* HOMMinigameFlyCentralAnim::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameFlyCentralAnim(minigame);
}

void HOMMinigameFlyCentralAnim::Init() {
  if (!params.empty()) info = FlyAnimData::Instance()->Find(params);
}

// Only notes the piece and hides it. Clearing prepared makes the next Tick lay out the whole list
// again, including records already there.
void HOMMinigameFlyCentralAnim::Request(HOMItem* item, bool out) {
  auto record = std::make_unique<CentralRecord>();
  record->item = item;
  records.push_back(std::move(record));
  SetHidden(item, true);
  (out ? outRequested : inRequested) = true;
  prepared = false;
}

bool HOMMinigameFlyCentralAnim::AddItem(HOMItem* item, int32_t flag, void*) {
  if (!item || flag || (info && !info->playOnStart)) return false;
  Request(item, false);
  return true;
}

bool HOMMinigameFlyCentralAnim::FinishItem(HOMItem* item, int32_t, void*) { return HideItem(item, 0); }

bool HOMMinigameFlyCentralAnim::HideItem(HOMItem* item, int32_t) {
  // Unlike AddItem, which also plays without an entry, flying out needs one that asks for it.
  if (!item || !info || !info->playOnEnd) return false;
  Request(item, true);
  return true;
}

// Two passes are needed: the centre is averaged over the pieces' middles before this method moves
// any of them.
void HOMMinigameFlyCentralAnim::Prepare() {
  prepared = true;
  math::Vec2 sum;
  for (const auto& record : records) sum += record->item->GetWorldPosition(true) + record->item->Size * 0.5f;
  centre = records.empty() ? math::Vec2{} : sum * (1.0f / static_cast<float>(records.size()));
  const float seconds = info ? info->duration : 0.5f;
  for (auto& record : records) {
    math::Vec2 d = record->item->GetWorldPosition(true) - centre;
    d.Normalize();
    record->to = record->item->GetWorldPosition(true);
    // d has length 1, so the far end lies a full screen away from home, outward from the centre.
    // With the centre at (0.5, 0.5) and a piece at (0.8, 0.5), d is (1, 0) and the flight starts
    // at (1.8, 0.5).
    record->from = record->to + d;
    // The flag holds for the whole list: once it is set, each record runs from home to the far
    // end.
    if (outRequested) std::swap(record->from, record->to);
    record->timer.Start(seconds);
    record->item->SetPosition(record->from, true);
    SetHidden(record->item, false);
  }
}

void HOMMinigameFlyCentralAnim::Tick(float dt) {
  if (!inRequested && !outRequested) return;
  if (!prepared) {
    Prepare();
    // This call only sets the pieces at their starts; movement begins with a later one.
    return;
  }
  if (records.empty()) return;
  HOMMinigameUIBase* ui = minigame ? minigame->GetUI() : nullptr;
  // A busy interface holds the timers, so the pieces stay where they have got to.
  if (ui && ui->IsBusy()) return;
  for (size_t i = records.size(); i-- > 0;) {
    CentralRecord& record = *records[i];
    record.timer.Tick(dt);
    if (record.timer.IsExpired()) {
      record.item->SetPosition(record.to, true);
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    record.item->SetPosition(record.from + (record.to - record.from) * record.timer.GetProgress(), true);
  }
}

void HOMMinigameFlyCentralAnim::Flush() {
  // A save in the middle of the gathering writes the pieces' final places.
  if (records.empty()) return;
  // Gives each record the end that Stop will put its piece at; without it Stop would only show the
  // pieces again.
  if (!prepared && (inRequested || outRequested)) Prepare();
  Stop();
}

void HOMMinigameFlyCentralAnim::Stop() {
  for (auto& record : records) {
    if (!record->item) continue;
    if (!prepared) {
      // Never prepared: the piece has not left its place.
      SetHidden(record->item, false);
      continue;
    }
    record->item->SetPosition(record->to, true);
  }
  records.clear();
}

// Prepare and Tick use the item pointer unchecked, so a piece has to be taken out here before it
// is destroyed.
void HOMMinigameFlyCentralAnim::ForgetItem(HOMItem* item, int32_t) {
  if (!item) return;
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i]->item == item) {
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

}  // namespace hom
