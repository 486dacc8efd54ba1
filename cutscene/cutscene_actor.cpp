/*
 * Turns a cutscene script into actors with lists of frames and plays them. Load makes an element
 * for an actor through the factory and fills its frames. Tick then takes the actor's current frame
 * through IsReady, StartFrame, AdvanceFrame and FinishFrame, which move its state from waiting to
 * running, done and finished and step frameIndex on. Actors wait for one another through the
 * shared events set, which FinishFrame fills and IsReady reads. Render sorts the actor list itself
 * by draw order, and so also sets the order in which Tick visits the actors.
 */
#include "cutscene/cutscene_actor.h"

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "audio/vo_helper.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "cutscene/cutscene_biped.h"
#include "cutscene/cutscene_character.h"

namespace cutscene {

namespace {

// Shared by elements inside and outside scenes, so a later element is drawn over an earlier one
// until SetSort changes a key.
int32_t gElementCount = 0;

// A waypoint number, or {x, y} in pixels (truncated); anything else unset.
// A frame's position field: a waypoint number or { x, y } in pixels; any
// other value counts as none and is told on a line that begins with place.
Cutscene::Position ReadPosition(const script::LuaObject& frame, std::string_view key, const std::string& place) {
  // { 512, 300 } gives x 512 and y 300 and leaves waypoint at -1; the number 3 gives waypoint 3
  // and leaves x and y at -1. Nil is simply an absent field, so it passes without a log line.
  const script::LuaObject value = script::GetField(frame, key);
  Cutscene::Position p;
  if (value.IsNumber()) {
    p.waypoint = script::LuaObjectToInt(value, -1);
  } else if (value.IsTable() && value.CountEntries() == 2 && value.GetByIndex(1).IsNumber() &&
             value.GetByIndex(2).IsNumber()) {
    p.x = script::LuaObjectToInt(value.GetByIndex(1), -1);
    p.y = script::LuaObjectToInt(value.GetByIndex(2), -1);
  } else if (!value.IsNil()) {
    LOG(MSG_BADDATA) << place << ": " << key << " is " << script::ValueText(value)
                     << ", not a waypoint number or a table of 2 numbers; it keeps no position";
  }
  return p;
}

}  // namespace

float CurrentVoiceLevel() {
  if (voiceLevelSource) return voiceLevelSource();
  return audio::VOHelper::Current() ? audio::VOHelper::GetCurrentLevel() : -1.0f;
}

// ---- the element base and the registry ----

CutsceneElement::CutsceneElement(Cutscene* owner) : cutscene(owner), sort(static_cast<float>(NextSortKey())) {}

int32_t CutsceneElement::NextSortKey() { return gElementCount++; }

CutsceneElementFactory& CutsceneElementFactory::Instance() {
  static CutsceneElementFactory* factory = [] {
    auto* made = new CutsceneElementFactory;
    made->Register("character", [](Cutscene* owner) -> CutsceneElement* { return new CutsceneCharacter(owner); });
    made->Register("biped", [](Cutscene* owner) -> CutsceneElement* { return new CutsceneBiped(owner); });
    made->Register("decal", [](Cutscene* owner) -> CutsceneElement* { return new CutsceneDecal(owner); });
    return made;
  }();
  return *factory;
}

// ---- the scene ----

math::Vec2 Cutscene::Position::ToScreen() const {
  // A waypoint wins over pixels. Otherwise one coordinate above 0 is enough and both are scaled:
  // with an inverseWidth of 0.001, x 250 becomes 0.25.
  if (waypoint >= 0) return {0.0f, 0.0f};
  if (x > 0 || y > 0) {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    return {static_cast<float>(x) * m.inverseWidth, static_cast<float>(y) * m.inverseHeight};
  }
  return {0.0f, 0.0f};
}

Cutscene::Cutscene() = default;

Cutscene::~Cutscene() {
  // An actor holds its element as a plain pointer, so clearing the list would not free it. The
  // elements go first, while the actor can still tell whether its element is external.
  for (auto& actor : actors)
    if (!actor->external || (actor->element && actor->element->DeletedWithScene())) delete actor->element;
  actors.clear();
  events.DeleteAll();
}

// Ignores case and returns the first match, so with two actors of one name the answer depends on
// the list order, which Render can change. The pointer outlives sorting, since that moves the
// unique_ptrs and not the actors.
Cutscene::Actor* Cutscene::FindActor(const std::string& actorName) const {
  for (const auto& actor : actors)
    if (util::EqualsNoCase(actor->name, actorName)) return actor.get();
  return nullptr;
}

// A failure in the script or its outer tables returns false before an actor is added. After that,
// bad entries are logged and skipped, so true can come back with fewer actors than the script
// lists, or none.
bool Cutscene::Load(const std::string& file) {
  path = file;
  script::LuaState* state = script::CreateLuaState(false);
  std::string whyNot;
  if (!state || !script::LoadScriptFile(state, file, &whyNot)) {
    LOG(MSG_ERROR) << "Unable to load cutscene data " << file << "! (" << (whyNot.empty() ? "no script state" : whyNot)
                   << ")";
    script::CloseLuaState(state);
    return false;
  }
  // A field of the wrong kind keeps its default and is told on a line that
  // names the file, the actor and the frame.
  script::FieldTypeLog watch(file + ", Cutscene");
  const script::LuaObject root = script::GetGlobal(state, "Cutscene");
  if (!root.IsTable()) {
    LOG(MSG_ERROR) << "Unable to parse cutscene data " << file << "! (it defines no table Cutscene)";
    script::CloseLuaState(state);
    return false;
  }
  music = script::ReadString(root, "Music", "");
  waypoints = script::ReadString(root, "Waypoints", "");
  nextCutscene = script::ReadString(root, "NextCutscene", "");
  const script::LuaObject list = script::GetField(root, "Actors");
  if (!list.IsTable()) {
    LOG(MSG_ERROR) << "Unable to parse actor data " << file << "! (its table Cutscene has no list Actors)";
    script::CloseLuaState(state);
    return false;
  }
  const int32_t count = list.GetLength();
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject entry = list.GetByIndex(i);
    if (!entry.IsString()) {
      LOG(MSG_BADDATA) << file << ": Actors entry " << i << " is " << script::ValueText(entry)
                       << ", not the name of an actor's table; it is left out";
      continue;
    }
    const std::string actorName = script::LuaObjectToString(entry, "");
    const script::LuaObject table = script::GetGlobal(state, actorName);
    if (!table.IsTable()) {
      LOG(MSG_BADDATA) << file << ": the actor " << actorName << " has no table of that name; it is left out";
      continue;
    }
    watch.SetPlace(file + ", actor " + actorName);
    const script::LuaObject frames = script::GetField(table, "Frames");
    if (!frames.IsTable()) {
      LOG(MSG_BADDATA) << "Actor contains no frames! Unable to load " << actorName << " (in " << file << ")";
      continue;
    }
    const std::string type = script::ReadString(table, "Type", "");
    const std::string fromData = script::ReadString(table, "FromData", "");
    CutsceneElement* element = CutsceneElementFactory::Instance().Create(type, this);
    if (!element) {
      LOG(MSG_BADDATA) << "Invalid Type/FromData: Unable to load actor " << actorName << " (Type '" << type << "' in "
                       << file << ")";
      continue;
    }
    auto actor = std::make_unique<Actor>();
    actor->cutscene = this;
    actor->name = actorName;
    actor->element = element;
    actor->external = element->IsExternal();
    // Moving the unique_ptr into the list leaves the Actor where it is, so this pointer stays good
    // while the frames are added.
    Actor* added = actor.get();
    actors.push_back(std::move(actor));
    element->SetData(fromData);
    const int32_t frameCount = frames.GetLength();
    for (int32_t f = 1; f <= frameCount; ++f) {
      const script::LuaObject t = frames.GetByIndex(f);
      if (!t.IsTable()) {
        LOG(MSG_BADDATA) << file << ", actor " << actorName << ": frame " << f << " is " << script::ValueText(t)
                         << ", not a table; it is left out";
        continue;
      }
      watch.SetPlace(file + ", actor " + actorName + ", frame " + std::to_string(f));
      auto frame = std::make_unique<ActorFrame>();
      // The defaults switch a step off: a DelayTime of -1 is not waited for, an empty name
      // triggers nothing, SetSort 0 keeps the current sort and a Duration of -1 leaves the move
      // time to MoveSpeed.
      frame->delayTime = script::ReadFloat(t, "DelayTime", -1.0f);
      frame->delayEvent = script::ReadString(t, "DelayEvent", "");
      frame->delayAnimation = script::ReadBool(t, "DelayAnimation", false);
      frame->setAnimation = script::ReadString(t, "SetAnimation", "");
      frame->triggerEvent = script::ReadString(t, "TriggerEvent", "");
      frame->triggerAudio = script::ReadString(t, "TriggerAudio", "");
      frame->triggerVFX = script::ReadString(t, "TriggerVFX", "");
      frame->customAction = script::ReadString(t, "CustomAction", "");
      frame->customTarget = script::ReadString(t, "CustomTarget", "");
      frame->roomAction = script::ReadString(t, "RoomAction", "");
      frame->setSort = script::ReadInt(t, "SetSort", 0);
      frame->moveSpeed = script::ReadFloat(t, "MoveSpeed", 1.0f);
      frame->duration = script::ReadFloat(t, "Duration", -1.0f);
      frame->toDelete = script::ReadBool(t, "ToDelete", false);
      frame->flip = script::ReadBool(t, "Flip", false);
      const std::string place = file + ", actor " + actorName + ", frame " + std::to_string(f);
      frame->to = ReadPosition(t, "To", place);
      frame->from = ReadPosition(t, "From", place);
      added->frames.push_back(std::move(frame));
    }
  }
  script::CloseLuaState(state);
  return true;
}

// An unmet condition returns early, so the delay time starts to count once the event has been
// triggered. With DelayTime 1.0 and ticks of 0.4 the sum goes 0.4, 0.8, 1.2 and the frame starts
// on the third tick. The animation is tested last: with 12 frames, it must stand on frame 11 in
// that very tick.
bool Cutscene::IsReady(Actor& actor, ActorFrame& frame, float dt) {
  CutsceneElement* element = actor.element;
  if (!element) return false;
  if (!frame.delayEvent.empty() && !events.Contains(frame.delayEvent)) return false;
  if (frame.delayTime > 0.0f) {
    // The delay counts the owner's time step, so a scene held by its owner
    // (ticked with a zero step while the game is paused) waits too.
    actor.delayElapsed += dt;
    if (frame.delayTime > actor.delayElapsed) return false;
  }
  if (frame.delayAnimation) {
    // An element that reports no animation frames (a decal, a character, a
    // room item) would hold the frame, and the scene, for ever: its wait is
    // over at once.
    if (element->animFrameCount > 0 && element->animFrame != element->animFrameCount - 1) return false;
  }
  return true;
}

void Cutscene::StartFrame(Actor& actor, ActorFrame& frame) {
  CutsceneElement* element = actor.element;
  frame.state = ActorFrame::kRunning;
  actor.delayElapsed = 0.0f;
  // Render leaves an actor out until this is set, so it stays hidden while its first frame waits.
  actor.started = true;
  if (frame.from.IsSet()) element->SetPosition(frame.from.ToScreen());
  // Read after From has been applied, or the move would begin at the old place.
  actor.moveStart = actor.movePos = element->pos;
  float moveTime = 0.0f;
  if (frame.to.IsSet()) {
    actor.moveTarget = frame.to.ToScreen();
    // Duration wins over MoveSpeed. By speed, a move from (0.2, 0.5) to (0.5, 0.9) covers a
    // distance of 0.5 and at MoveSpeed 0.25 takes 2.0. A speed of 0 or less cannot be divided by
    // and gets a time of 1.
    if (frame.duration > 0.0f) {
      moveTime = frame.duration;
    } else if (frame.moveSpeed > 0.0f) {
      const math::Vec2 d = actor.moveTarget - actor.moveStart;
      moveTime = std::sqrt(d.x * d.x + d.y * d.y) / frame.moveSpeed;
    } else {
      moveTime = 1.0f;
    }
  } else {
    actor.moveTarget = element->pos;
  }
  // Without a To the time is 0, and AdvanceFrame ends the frame in this same tick.
  actor.moveTimer.Start(moveTime);
  // Set here as well as in AdvanceFrame, which returns before its own SetFlip when the frame has
  // no move time.
  element->SetFlip(frame.flip);
  if (!frame.setAnimation.empty()) element->SetAnimation(frame.setAnimation);
  if (!frame.triggerAudio.empty()) audio::Audio::Instance().PlaySound(frame.triggerAudio, 1.0f);
}

void Cutscene::AdvanceFrame(Actor& actor, ActorFrame& frame, float dt) {
  CutsceneElement* element = actor.element;
  if (frame.state != ActorFrame::kRunning || !element) return;
  if (!(actor.moveTimer.start > 0.0f)) {
    frame.state = ActorFrame::kDone;
    return;
  }
  actor.moveTimer.Tick(dt);
  const float t = actor.moveTimer.GetProgress();
  if (actor.moveTimer.remaining < 0.0f) {
    frame.state = ActorFrame::kDone;
    return;
  }
  element->SetFlip(frame.flip);
  if (frame.setSort != 0) element->SetSort(static_cast<float>(frame.setSort));
  // Worked out from the fixed start and not the last position, so rounding does not build up: from
  // 0.2 to 0.6 at t 0.25 gives 0.3.
  actor.movePos = actor.moveStart + (actor.moveTarget - actor.moveStart) * t;
  element->SetPosition(actor.movePos);
}

// An event keeps the actor that triggered it first; a later trigger of the same name adds nothing.
// The callback runs before deleted and frameIndex change, so it still sees the actor on this
// frame.
void Cutscene::FinishFrame(Actor& actor, ActorFrame& frame) {
  if (frame.state == ActorFrame::kFinished) return;
  frame.state = ActorFrame::kFinished;
  if (!frame.triggerEvent.empty() && !events.Contains(frame.triggerEvent))
    events.Insert(frame.triggerEvent, new TriggeredEvent{frame.triggerEvent, &actor});
  if (customActionCallback && !frame.customAction.empty())
    customActionCallback(frame.customAction, frame.customTarget, &actor, userData);
  if (frame.toDelete) actor.deleted = true;
  ++actor.frameIndex;
}

// Walks the list from the end: an event triggered by index 2 can release a waiting frame of index
// 0 in this tick, while one from index 0 reaches index 2 in the next. An actor handles at most one
// frame per tick. One that has run out of frames still has its own element ticked, but no longer
// keeps the scene going.
void Cutscene::Tick(float dt) {
  bool playing = false;
  for (size_t i = actors.size(); i-- > 0;) {
    Actor& actor = *actors[i];
    if (actor.deleted) continue;
    // Comes before IsReady, so DelayAnimation is judged on the animation frame reached in this
    // tick.
    if (actor.element && !actor.external) actor.element->Tick(dt);
    if (actor.frameIndex < static_cast<int32_t>(actor.frames.size())) {
      ActorFrame& frame = *actor.frames[static_cast<size_t>(actor.frameIndex)];
      if (frame.state == ActorFrame::kWaiting) {
        if (IsReady(actor, frame, dt)) StartFrame(actor, frame);
      }
      AdvanceFrame(actor, frame, dt);
      if (frame.state == ActorFrame::kDone) FinishFrame(actor, frame);
      // Set even when the frame has just finished, so finished turns true one tick after the last
      // frame ends.
      playing = true;
    }
  }
  if (!playing) finished = true;
}

void Cutscene::Render(const math::Vec2& viewPos, float viewScale) {
  // A stable sort keeps actors with equal keys in their order, so they do not swap places between
  // draws.
  std::stable_sort(actors.begin(), actors.end(), [](const auto& a, const auto& b) {
    return a->element && b->element && a->element->sort < b->element->sort;
  });
  for (const auto& actor : actors)
    if (!actor->deleted && actor->element && actor->started) actor->element->Render(viewPos, viewScale);
}

}  // namespace cutscene
