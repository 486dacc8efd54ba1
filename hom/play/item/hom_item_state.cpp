/*
 * Runs the state machine of one room item, where a state record sets the item's picture, angle,
 * offset, drag rules, timer and children. Clicks, signals, timers and animation ends only store a
 * name in pendingState; Tick picks it up and hands it to Load, which applies the record. Tick then
 * carries the change out in order: turn, glide, the change's actions, and only then dragging,
 * sounds and the timer. The current record, info, may be null, and actions may replace it, so it
 * is tested again after they run. GetSaveString and RestoreState carry a change across a save,
 * even a half-finished one.
 */
#include "hom/play/item/hom_item_state.h"

#include <cmath>
#include <cstdio>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/item_state_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/item/hom_item_registry.h"

namespace hom {

namespace {

// The record's integer "keep" mark as a float, so that Load can compare it with a rotation
// converted the same way.
constexpr float kKeepAngle = static_cast<float>(ItemStateInfo::kKeep);

// Null for an empty name, an unknown one, or when there is no table yet.
const ItemStateInfo* FindStateRecord(const std::string& name) {
  if (name.empty()) return nullptr;
  ItemStateData* table = ItemStateData::Instance();
  return table ? table->GetRecords().Find(name) : nullptr;
}

// Bridges the plain function pointer of the event to the object; owner is the pointer that
// WatchAnimationEnd subscribed.
void AnimationFinished(HOMItem* sender, void* owner, intptr_t) {
  static_cast<HOMItemState*>(owner)->OnItemAnimationFinished(sender);
}

// The angle from a to b the short way, in (-180, 180].
float ShortestTurn(float from, float to) {
  // From 350 to 10 the difference is -340, which becomes 20: forward through zero instead of
  // almost a full turn back.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// "+suffix" on the item's first image: a picture file takes the suffix
// before its extension (hall/door.png and +_open give hall/door_open.png),
// so that the convention serves file images as it serves image names.
std::string PlusImage(const std::string& initial, const std::string& suffix) {
  const size_t slash = initial.find_last_of('/');
  // A dot before the last slash belongs to a folder, so "set.2/door" with "_open" becomes
  // "set.2/door_open".
  const size_t dot = initial.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    return initial.substr(0, dot) + suffix + initial.substr(dot);
  return initial + suffix;
}

math::Vec2 PivotOf(const HOMItem* item) { return item->HasPivot ? item->GetPivot() : item->GetCenter(true); }

}  // namespace

// True whenever the angle was changed, the arriving step included; false only at rest. At 90
// degrees a second and dt 0.1, a turn from 350 to 10 first moves 9 degrees, to 359.
bool HOMItemState::Turn::Advance(float dt) {
  if (current == target) return false;
  const float d = ShortestTurn(current, target);
  const float step = speed * dt;
  // A remainder within one step lands exactly on the target, so the turn cannot swing past it and
  // back. Angles a whole turn apart, such as 0 and 360, have d = 0 and end here too.
  if (std::fabs(d) <= step || d == 0.0f) {
    current = target;
  } else {
    current += d > 0.0f ? step : -step;
    math::NormalizeAngle(current);
  }
  return true;
}

HOMItemState::HOMItemState(HOMItem* owner) : item(owner) {
  pointerPosition = input::Mouse::Instance().GetPosition(0);
  Slots().fill(nullptr);
}

HOMItemState::~HOMItemState() {
  ReleaseLoop();
  // The item is going: its cursor goes back without a save record.
  if (!savedCursor.empty() && item) item->CursorName = savedCursor;
  StopDragEffect(true);
  // The event holds a raw pointer to this object, so the subscription must end before the object
  // does.
  WatchAnimationEnd(false);
  ReleaseSlot();
  shake.reset();
  RemoveDragSession();
}

// ---- loading a state

void HOMItemState::SetState(const std::string& name, bool immediate) {
  if (name.empty()) return;
  // A deferred name is stored unchecked and a later one replaces it; a name that matches no record
  // is logged only when Tick comes to load it.
  if (!immediate) {
    pendingState = name;
    return;
  }
  const ItemStateInfo* record = FindStateRecord(name);
  if (!record) {
    LOG(MSG_BADDATA) << "Attempting to set invalid state " << name << " for item " << (item ? item->Name : "")
                     << " !!";
    return;
  }
  Load(record);
}

void HOMItemState::Load(const ItemStateInfo* record) {
  if (!record || !item) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  // Asking for the current state again changes nothing: its timer, picture and glide run on.
  if (record == info) return;
  // Marks the load that follows RestoreState. The mark is cleared at once, so it can affect this
  // load only.
  const bool restored = record == restoredInfo;
  restoredInfo = nullptr;
  // The drag ends while info is still the old record, so it closes under the rules it began with.
  EndDrag(false);
  // Kept because the rest of Load needs it: for undoing a "+" image, for detaching the old
  // children, and for choosing between a glide and a jump.
  previousInfo = info;
  info = record;
  RemoveDragSession();
  currentPath = firstPath = nullptr;

  // Any entry in the path or rotate set switches that kind of drag on.
  pathDrag = record->canDragPath.Count() > 0;
  rotateDrag = record->canDragRotate.Count() > 0;
  canDrag = pathDrag || rotateDrag || record->canDragX || record->canDragY;
  shakeEnabled = canDrag && record->canShake.Count() > 0;

  const num::ParamSet& constrains = record->dragConstrains;
  hasVolume = constrains.Has("vol");
  // Records count volumes from one, the code from zero: "vol" 3 gives index 2, and -1 means no
  // volume.
  volumeIndex = hasVolume ? constrains.GetInt("vol") - 1 : -1;
  // Room and screen limits hold unless the record lifts them; the parent limit holds only on
  // request.
  keepInRoom = !constrains.Has("noroom");
  keepOnScreen = !constrains.Has("noscreen");
  keepInParent = constrains.Has("parent");

  const num::ParamSet& rotate = record->canDragRotate;
  rotateMin = rotate.GetFloat("min", 0.0f);
  rotateMax = rotate.GetFloat("max", 360.0f);
  rotateSteps = rotate.GetInt("steps", 0);
  rotateDir = rotate.GetInt("dir", 0);
  rotateInvert = rotate.Has("invert");
  rotateSnap = rotate.Has("snap");
  // Held to 0 to 100: -2 becomes 0 and 500 becomes 100.
  rotateSpeed = std::fmin(std::fmax(rotate.GetFloat("speed", 1.0f), 0.0f), 100.0f);
  // The default 0 to 360 is left alone as a full circle. Given limits are normalised and then put
  // in order, so 90 and 40 become 40 and 90.
  if (rotate.Has("min") || rotate.Has("max")) {
    math::NormalizeAngle(rotateMin);
    math::NormalizeAngle(rotateMax);
    if (rotateMax < rotateMin) std::swap(rotateMin, rotateMax);
  }

  if (shakeEnabled) {
    const num::ParamSet& shaking = record->canShake;
    const int32_t count = shaking.GetInt("count", 5);
    const float time = shaking.GetFloat("time", 0.2f);
    const float mag = shaking.GetFloat("mag", 0.05f);
    // Each magnitude left out doubles the one before: 0.05, 0.1, 0.2 by default. Setting only mag2
    // to 0.3 makes mag3 0.6.
    const float mag2 = shaking.GetFloat("mag2", 2.0f * mag);
    const float mag3 = shaking.GetFloat("mag3", 2.0f * mag2);
    shakeSound = shaking.GetString("sound");
    if (shake)
      shake->Init(count, time, mag, mag2, mag3);
    else
      shake = std::make_unique<math::ShakeDetector>(count, time, mag, mag2, mag3);
  } else {
    shake.reset();
    shakeSound.clear();
  }

  pathJump = pathDrag && record->canDragPath.Has("jump");
  pathSnap = pathDrag && record->canDragPath.Has("snap");
  // A path drag reads these options from the path set, other drags from dragParams.
  floatWhileDragged = pathDrag ? record->canDragPath.Has("float") : canDrag && record->dragParams.Has("float");
  stayOnTop = pathDrag ? record->canDragPath.Has("stay_top") : canDrag && record->dragParams.Has("stay_top");
  savedLayer = item->Layer;
  clickDrag = record->dragParams.Has("click_drag");
  dragCursor = record->dragParams.GetString("cursor");
  rotateSound = rotate.GetString("sound");
  loopSound = record->dragParams.GetString("loop");
  dragEffectName = record->dragParams.GetString("effect");
  effectAtCursor = false;
  // "effect" wins when both are given; "effect_cursor" is read only without it and ties the effect
  // to the cursor.
  if (dragEffectName.empty()) {
    dragEffectName = record->dragParams.GetString("effect_cursor");
    effectAtCursor = !dragEffectName.empty();
  }
  if (stayOnTop) item->LayerSaved = true;

  if (record->timerEvents.Count() > 0) {
    timerLoop = record->timerEvents.Has("loop");
    timerPassive = record->timerEvents.Has("passive");
    // Reads its times from info, so it must come after info was set above. A state without timer
    // events stops the timer of the state before.
    ArmTimer();
  } else {
    timerLoop = timerPassive = false;
    timer.Stop();
  }

  // Image: "+suffix" appends to the item's first image; leaving such a state
  // for one without an image shows the first image again.
  if (!record->image.empty()) {
    // Listening stops before the picture changes, so that the end of the old animation does not
    // count for the new state. animationPending makes Tick listen again later.
    WatchAnimationEnd(false);
    animationPending = true;
    // A lone "+" has no suffix and is passed on as an ordinary name.
    if (record->image.size() >= 2 && record->image[0] == '+')
      item->SetImage(PlusImage(item->InitialImage, record->image.substr(1)));
    else
      item->SetImage(record->image);
  } else if (previousInfo && previousInfo->image.size() > 1 && previousInfo->image[0] == '+' &&
             !item->InitialImage.empty()) {
    WatchAnimationEnd(false);
    animationPending = true;
    item->SetImage(item->InitialImage);
  } else if (!watchingAnimation) {
    // The picture stays, so its running animation may end at any time and is listened to at once.
    WatchAnimationEnd(true);
    animationPending = false;
  }

  // Rotation and offset.
  const bool hasOffset = record->offsetX != ItemStateInfo::kKeep || record->offsetY != ItemStateInfo::kKeep;
  const float rotation = static_cast<float>(record->rotation);
  // A kept angle makes the item's present rotation the target, so nothing turns.
  turn.target = rotation == kKeepAngle ? item->Rotation : rotation;
  if (record->duration > 0.0f) {
    moveTimer.Start(record->duration);
    // The speed is set for a full circle within the duration, so smaller turns finish early: with
    // a duration of 2 the speed is 180, and a turn of 90 takes half a second.
    turn.speed = 360.0f / record->duration;
  }
  if (hasOffset) {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    const float ox = record->offsetX == ItemStateInfo::kKeep ? 0.0f : static_cast<float>(record->offsetX);
    const float oy = record->offsetY == ItemStateInfo::kKeep ? 0.0f : static_cast<float>(record->offsetY);
    // Measured from HomePosition, not from where the item stands, so offsets of successive states
    // do not add up. An axis marked "keep" counts as 0, its home. 96 pixels on a width of 1920 are
    // 0.05.
    moveTo = item->HomePosition + math::Vec2(ox * m.inverseWidth, oy * m.inverseHeight);
  }
  if (previousInfo) {
    // Without a distance to cover the timer started above is stopped; otherwise Tick would wait it
    // out before running the change's actions.
    if (hasOffset && !(moveTo == item->Position)) {
      moveFrom = item->Position;
    } else {
      moveTimer.Stop();
    }
    // Tells Tick to run onChangeTo once the turn and the glide are over.
    changing = true;
  } else {
    // A first state has nothing to move from, so the item jumps into place and no change actions
    // follow.
    moveTimer.Stop();
    // A restored state leaves the item's angle as it is, and the offset is not applied to a
    // draggable one, so it stays where the player left it.
    if (restored) turn.target = item->Rotation;
    turn.current = turn.target;
    item->SetRotation(turn.current, false);
    if (hasOffset && !(restored && canDrag)) item->SetPosition(moveTo, true);
    changing = false;
  }

  if (canDrag) dragSession = HOMMinigameServices::Get().StartItemDragSession(item);
  // Also releases the children of the previous state, through previousInfo.
  AttachChildren(record->children, true);
  // Saved once picture, angle and children are set; listeners hear of the state after the save.
  item->SaveState();
  HOMItemRegistry::Instance().Fire(HOMItemRegistry::kStateLoaded, item);
}

// ---- per frame

void HOMItemState::Tick(float dt) {
  if (!item) return;
  const bool visible = item->IsVisible();
  bool changed = false;
  // Keywords are tested only after something marked them dirty. The first set that matches wins
  // and replaces a state already waiting; it is loaded in this same tick.
  if (keywordsDirty) {
    keywordsDirty = false;
    HOMGameRMS* store = HOMGameRMS::Instance();
    if (info && !info->keywords.empty() && store) {
      for (const ItemStateInfo::KeywordState& set : info->keywords) {
        if (!store->TestKeywords(set.keywords, false, item->Room)) continue;
        pendingState = set.state;
        changed = true;
        break;
      }
    }
  }
  if (!pendingState.empty()) {
    std::string name;
    // Emptied before the load, so a state asked for while loading stays waiting for the next tick
    // instead of being lost.
    name.swap(pendingState);
    SetState(name, true);
    changed = true;
  }
  if (!info) return;
  // The tick that changed the state is passed over: listening starts in a later one, when the item
  // is visible and time has moved.
  if (animationPending && !changed && dt > 0.0f && visible) {
    WatchAnimationEnd(true);
    animationPending = false;
  }

  const float before = turn.current;
  const bool turned = turn.Advance(dt);
  if (turned) {
    const float old = item->Rotation;
    (void)before;
    item->SetRotation(turn.current, false);
    // Passes on the step just made, so linked children turn along with the item.
    Rotate(turn.current - old, false, info->linkRotation, info->linkRotatePos);
  }

  // While the glide runs, nothing below happens: no drag, no change actions, no timer. From 0.2 to
  // 0.6 at progress 0.25 the item stands at 0.3. The quiet setter serves the steps, the full one
  // the arrival.
  if (!moveTimer.IsExpired()) {
    moveTimer.Tick(dt);
    if (moveTimer.IsExpired())
      item->SetPosition(moveTo, true);
    else
      item->SetPositionQuiet(moveFrom + (moveTo - moveFrom) * moveTimer.GetProgress(), true);
    return;
  }
  // The arriving step counts as turned, so the change's actions run one tick after the angle is
  // reached.
  if (turned) return;

  if (!changing) {
    TickDrag(dt);
    if (IsDragged()) pointerPosition = input::Mouse::Instance().GetPosition(pointerIndex);
  } else {
    // Cleared before the actions run, so that a save made by them records the new state as settled
    // and the actions cannot run twice.
    changing = false;
    RunOnItem(info->onChangeTo);
    item->SaveState();
  }
  // The drag or the actions may have cleared the state.
  if (!info) return;
  if (!loopSound.empty()) {
    const bool held = IsDragged();
    // The loop sounds only while the item is held, and loopPlaying keeps it from being added again
    // each tick.
    if (held && !loopPlaying) {
      HOMAudioManager::Instance().AddActiveLoop(loopSound, item);
      loopPlaying = true;
    } else if (!held) {
      ReleaseLoop();
    }
  }
  if (dragEffect) {
    if (dragEffect->followMouse) dragEffect->position = pointerPosition;
    dragEffect->Tick(dt);
  }

  // The timer stands still while the item is dragged, and while it is hidden unless the state is
  // passive.
  if ((visible || timerPassive) && !timer.IsExpired() && !IsDragged()) {
    timer.Tick(dt);
    if (timer.IsExpired()) OnTimer();
  }
}

void HOMItemState::Click(const math::Vec2& point, bool primary) {
  (void)point;
  if (!info) return;
  // A click on a dragged item first tries to end the drag, and does nothing else if that succeeds.
  // While the pointer drags an item, other clicks are ignored.
  if (IsDragged() && EndDrag(true)) return;
  if (GetDraggedItem(false, nullptr, pointerIndex)) return;
  if (primary) {
    RunOnItem(info->onLeftClick);
    // Tested again because the actions may have cleared the state. Set after them, so the record's
    // own transition beats one the actions asked for.
    if (info && !info->leftClick.empty()) pendingState = info->leftClick;
  } else if (!info->rightClick.empty()) {
    pendingState = info->rightClick;
  }
}

// ---- rotation and children

void HOMItemState::SetRotation(float angle) {
  if (!item) return;
  // Without a state there are no link rules, so only the item itself turns.
  if (!info) {
    item->SetRotation(angle, false);
    return;
  }
  math::NormalizeAngle(angle);
  const float old = item->Rotation;
  item->SetRotation(angle, false);
  Rotate(angle - old, false, info->linkRotation, info->linkRotatePos);
}

void HOMItemState::Rotate(float delta, bool absolute, bool linkRotation, bool linkRotatePos) {
  if (!item || !(linkRotation || linkRotatePos)) return;
  // A copy, so the loop holds even if turning or moving a child changes the list.
  const std::vector<HOMItem*> children = item->Children;
  for (HOMItem* child : children) {
    // In absolute mode delta is the angle itself: children take it as it is, without factor or
    // orbit.
    if (absolute) {
      if (linkRotation) child->SetRotation(delta, false);
      continue;
    }
    float factor = 1.0f;
    // The record may set a factor by child name: 0.5 with a delta of 20 turns the child by 10, and
    // -1 turns it the other way. It scales the child's own turn; the orbit below uses the full
    // delta.
    if (info) factor = info->childRotation.GetFloat(child->Name, 1.0f);
    if (linkRotation) child->SetRotation(child->Rotation + factor * delta, false);
    if (linkRotatePos) {
      const math::Vec2 v = PivotOf(child) - PivotOf(item);
      // A child sharing the item's pivot has no orbit.
      if (v.x == 0.0f && v.y == 0.0f) continue;
      // Turned in pixels, so the orbit stays round on a wide screen.
      const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
      // On 1920 by 1080 a distance of 0.1 across is 192 pixels; after a quarter turn it is 192
      // pixels down or up, about 0.178 of the height.
      math::Vec2 pixels(v.x * static_cast<float>(m.width), v.y * static_cast<float>(m.height));
      pixels.Rotate(-delta);
      const math::Vec2 turnedV(pixels.x * m.inverseWidth, pixels.y * m.inverseHeight);
      // Moved by the difference, so the gap between the child's pivot and its Position is kept.
      child->SetPosition(child->Position + (turnedV - v), true);
    }
  }
}

HOMItem* HOMItemState::FindRoomItem(const std::string& name) const {
  for (HOMItem* other : HOMItemRegistry::Instance().GetLiveItems()) {
    // Names are unique enough only within a room, so the search stays in the item's own room,
    // ignores case and takes the first match.
    if (other != item && other->Room == item->Room && util::EqualsNoCase(other->Name, name)) return other;
  }
  return nullptr;
}

void HOMItemState::AttachChildren(const std::vector<std::string>& names, bool detachPrevious) {
  if (!item) return;
  // Detaching comes first: a child named by both states would otherwise be lost again.
  if (detachPrevious && previousInfo && !previousInfo->children.empty()) DetachChildren(previousInfo->children);
  for (const std::string& name : names) {
    if (HOMItem* child = FindRoomItem(name)) item->SetParent(child);
  }
}

void HOMItemState::DetachChildren(const std::vector<std::string>& names) {
  if (!item) return;
  for (const std::string& name : names) item->RemoveChildByName(name);
}

// ---- signals, timers, animation ends

void HOMItemState::SendSignal(const std::string& name) {
  if (!item) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  if (!info) return;
  // The actions run before the transition is looked up. If they load another state, the transition
  // comes from that new record; if they clear it, none follows.
  const std::string actions = info->signalActions.GetString(name);
  RunOnItem(actions);
  if (!info) return;
  const std::string next = info->signalTransitions.GetString(name);
  if (!next.empty()) pendingState = next;
}

void HOMItemState::ArmTimer() {
  if (!info) return;
  const num::ParamSet& events = info->timerEvents;
  const float time = events.GetFloat("time", 15.0f);
  const num::ParamSet::ParamSetData* random = events.Find("random");
  float value = time;
  // A number gives the other end of the range: time 5 with random 8 waits between 5 and 8. As a
  // bare flag it waits between just above zero and time.
  if (random && random->type == num::ParamSet::kNumber) {
    value = num::Random::Global().RangeFloat(time, random->value);
  } else if (random && random->type == num::ParamSet::kFlag) {
    value = num::Random::Global().RangeFloat(0.00001f, time);
  }
  timer.Start(value);
}

void HOMItemState::OnTimer() {
  if (!info) return;
  // Armed before the actions, so they can still stop the timer or change state.
  if (timerLoop) ArmTimer();
  // Held because the actions may replace info: the transition comes from the record whose timer
  // ran out.
  const ItemStateInfo* record = info;
  RunOnItem(record->timerEvents.GetString("Actions"));
  const std::string next = record->timerEvents.GetString("ToState");
  if (!next.empty()) pendingState = next;
}

void HOMItemState::WatchAnimationEnd(bool on) {
  // The flag keeps repeated calls from subscribing twice.
  if (on == watchingAnimation) return;
  num::NotifyEvent<HOMItem>& event = HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kAnimationFinished);
  if (on)
    event.Subscribe(this, &AnimationFinished);
  else
    event.Unsubscribe(this);
  watchingAnimation = on;
}

void HOMItemState::OnItemAnimationFinished(HOMItem* sender) {
  // The event reports the animations of other items too.
  if (sender != item) return;
  if (item->State != this) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  OnAnimationEnd();
}

void HOMItemState::OnAnimationEnd() {
  if (!info) return;
  const ItemStateInfo* record = info;
  RunOnItem(record->onAnimEnd);
  if (record->animationEnd.empty()) return;
  // The animation may end before the change is finished. The next state would then skip
  // onChangeTo, so it runs now.
  if (changing) {
    changing = false;
    RunOnItem(record->onChangeTo);
  }
  pendingState = record->animationEnd;
}

// Actions can change or clear the state, so callers test info again or hold the record they need.
void HOMItemState::RunOnItem(const std::string& actions) {
  if (!actions.empty() && item) item->RunActions(actions);
}

// ---- saving and clearing

std::string HOMItemState::GetSaveString() const {
  if (!info) return std::string();
  // A change under way saves both names: going from closed to open gives "open[closed]". A settled
  // state gives "open".
  if (changing && previousInfo) return info->name + "[" + previousInfo->name + "]";
  return info->name;
}

void HOMItemState::RestoreState(const std::string& saved) {
  std::string name, inner;
  util::SplitBracket(saved, name, inner, '[', ']');
  // Cleared before the lookup, so a name that matches no record leaves the item without a state.
  Clear();
  const ItemStateInfo* record = FindStateRecord(name);
  if (!record) {
    LOG(MSG_BADDATA) << "Warning!! Could not restore item state " << saved << " !!";
    return;
  }
  // A change saved half-way replays from its first state; a settled state
  // loads as a first state, over what the record brought back.
  const ItemStateInfo* from = FindStateRecord(inner);
  // "open[closed]" makes closed the current record and open the pending one, so Load sees a
  // previous state and plays the change. Plain "open" leaves info null, and Load puts the item
  // straight into place.
  if (from) info = from;
  restoredInfo = from ? nullptr : record;
  // Loaded by the next Tick, not here.
  pendingState = record->name;
}

void HOMItemState::Clear() {
  if (IsDragged()) {
    RaiseForDrag(false);
    StopDragEffect(false);
    ReleaseSlot();
    dragging = false;
  }
  // Done while info still names the children, before it is set to null.
  if (info && !info->children.empty()) DetachChildren(info->children);
  WatchAnimationEnd(false);
  animationPending = false;
  info = previousInfo = nullptr;
  currentPath = firstPath = nullptr;
  pendingState.clear();
  moveTimer.Stop();
  // Stops a running turn where it stands.
  turn.target = turn.current;
  changing = keywordsDirty = false;
  restoredInfo = nullptr;
  pathDrag = rotateDrag = shakeEnabled = canDrag = pathJump = floatWhileDragged = stayOnTop = false;
  savedLayer = 0;
  clickDrag = false;
  dragCursor.clear();
  pathSnap = false;
  timerLoop = timerPassive = false;
  timer.Stop();
}

// ---- questions

std::string HOMItemState::GetStateName() const { return info ? info->name : std::string(); }

std::string HOMItemState::GetDebugText() const {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "State: \n%s\nrot dir: %.3f", GetStateName().c_str(),
                static_cast<double>(turnDirection));
  return buffer;
}

// Without a state these questions answer false, down to IsPassive, which answers true.
bool HOMItemState::IsCorrect() const { return info && info->isCorrect; }
bool HOMItemState::IsMinigameWrong() const { return info && info->minigameWrong; }
bool HOMItemState::CanHint() const { return info && info->canHint; }
bool HOMItemState::IsDisableHint() const { return info && info->disableHint; }
bool HOMItemState::AllowsMinigameClick() const { return info && info->allowMinigameClick; }
bool HOMItemState::IsDisableCombination() const { return info && info->disableCombination; }
bool HOMItemState::HasCorrectVolume() const { return info && info->correctVolume > 0; }
// Stored from one, with 0 for none: 3 gives index 2, and no volume gives -1.
int32_t HOMItemState::GetCorrectVolumeIndex() const { return HasCorrectVolume() ? info->correctVolume - 1 : -1; }
bool HOMItemState::IsPassive() const { return !info || info->passiveState; }

bool HOMItemState::IsClickable(bool primary) const {
  if (!info) return false;
  // Mirrors Click: the secondary button can do no more than follow a transition, while the primary
  // one also serves dragging and actions.
  if (!primary) return !info->rightClick.empty();
  return canDrag || !info->onLeftClick.empty() || !info->leftClick.empty();
}

}  // namespace hom
