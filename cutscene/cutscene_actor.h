#pragma once
// The actor cutscene: a short scripted scene played inside a room. Each actor
// (a character, a bone-animated biped, an image decal or an item of the room
// itself) works through its own list of frames: a frame waits (for a time,
// for an event another actor triggered, for its animation's last frame),
// then switches the animation, flips the actor, moves it in a set time or at
// a set speed, plays a sound, and when it is done triggers an event, asks
// the owner to run a custom action or removes the actor. The scene is over
// when every actor has run out of frames or has been removed.
//
// The scene reads "Cutscene" = { Music, Waypoints, NextCutscene, Actors =
// { "table", ... } } from a data script; each named global table is one
// actor { Type, FromData, Frames = { { ... }, ... } }. Actor kinds are made
// by type name through CutsceneElementFactory.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/meta_factory.h"
#include "core/named_set.h"
#include "core/vec.h"

namespace cutscene {

class Cutscene;

// The level of the voice-over sounding now when a voice-over player is
// current, else -1. Tests replace where the level comes from.
float CurrentVoiceLevel();
inline float (*voiceLevelSource)() = nullptr;

// The base of every actor kind. Positions are fractions of the virtual
// screen; a point p is drawn at (p - view position) x view scale.
class CutsceneElement {
 public:
  static constexpr int32_t kKindCharacter = 0;
  static constexpr int32_t kKindBiped = 1;
  static constexpr int32_t kKindDecal = 2;
  static constexpr int32_t kKindBase = 4;

  // The scene may be null: dialogs make elements outside a scene.
  explicit CutsceneElement(Cutscene* owner);
  virtual ~CutsceneElement() = default;
  CutsceneElement(const CutsceneElement&) = delete;
  CutsceneElement& operator=(const CutsceneElement&) = delete;

  virtual void Tick(float dt) = 0;
  virtual void Render(const math::Vec2& viewPos, float viewScale) = 0;
  // Sets the element up from data of that name (character, base animation,
  // image or room item, by kind).
  virtual void SetData(const std::string& name) = 0;
  virtual bool HitTest(const math::Vec2& point) {
    (void)point;
    return false;
  }
  // Owned and ticked by someone else (the scene neither ticks nor deletes it).
  virtual bool IsExternal() { return false; }
  // An external element that nobody else owns: the scene is not its ticker
  // but still deletes it with itself.
  virtual bool DeletedWithScene() { return false; }
  virtual void SetAnimation(const std::string& name) = 0;
  virtual void SetScale(float value) { scale = value; }
  virtual void SetPosition(const math::Vec2& value) { pos = value; }
  virtual void SetFlip(bool value) { flip = value; }
  virtual void SetSpeed(float value) { speed = value; }
  virtual void SetAlpha(float value) { alpha = value; }
  virtual void SetSort(float value) { sort = value; }
  // A kind calls it when its animation ends or wraps.
  virtual void OnAnimationEnd() {}
  virtual void SetLooping(bool value) { looping = value; }
  virtual void SetTalking(bool on) { SetLooping(on); }
  virtual bool HasTalk() { return false; }
  virtual void SetPartVisible(const std::string& part, bool visible) {
    (void)part;
    (void)visible;
  }
  virtual bool IsPartVisible(const std::string& part) {
    (void)part;
    return true;
  }
  virtual bool HitTestPart(const math::Vec2& point, std::string* part) {
    (void)point;
    (void)part;
    return false;
  }
  virtual void ReleaseImages() {}

  // The number given to the next element made (its first draw-order key).
  static int32_t NextSortKey();

  Cutscene* cutscene;
  int32_t kind = kKindBase;
  std::string name;
  math::Vec2 pos{0.0f, 0.0f};
  math::Vec2 size{0.0f, 0.0f};
  float scale = 1.0f;
  float speed = 1.0f;
  float sort;
  float alpha = 1.0f;
  bool flip = false;
  int32_t animFrame = 0;
  int32_t animFrameCount = 0;
  bool looping = false;
};

// The actor kinds by type name: "character", "biped", "decal" (and the
// framework's "roomitem", added where the item registry is built).
class CutsceneElementFactory : public num::MetaFactory1<CutsceneElement, Cutscene*> {
 public:
  static CutsceneElementFactory& Instance();
};

class Cutscene {
 public:
  struct Actor;

  struct TriggeredEvent {
    std::string name;
    Actor* actor = nullptr;
  };

  // A waypoint number or a pixel position of the virtual screen; -1 unset.
  struct Position {
    int32_t waypoint = -1;
    int32_t x = -1;
    int32_t y = -1;
    bool IsSet() const { return waypoint >= 0 || x > 0 || y > 0; }
    // In fractions of the virtual screen; a waypoint resolves to (0, 0).
    math::Vec2 ToScreen() const;
  };

  struct ActorFrame {
    static constexpr int32_t kWaiting = 0;
    static constexpr int32_t kRunning = 1;
    static constexpr int32_t kDone = 2;
    static constexpr int32_t kFinished = 3;

    int32_t state = kWaiting;
    float delayTime = -1.0f;
    std::string delayEvent;
    bool delayAnimation = false;
    std::string setAnimation;
    std::string triggerEvent;
    std::string triggerAudio;
    std::string triggerVFX;
    std::string roomAction;
    std::string customAction;
    std::string customTarget;
    int32_t setSort = 0;
    Position from;
    Position to;
    float duration = -1.0f;
    float moveSpeed = 1.0f;
    bool toDelete = false;
    bool flip = false;
  };

  struct Actor {
    Cutscene* cutscene = nullptr;
    std::string name;
    bool started = false;
    bool external = false;
    bool deleted = false;
    CutsceneElement* element = nullptr;
    std::vector<std::unique_ptr<ActorFrame>> frames;
    int32_t frameIndex = 0;
    math::Counter moveTimer;
    math::Vec2 moveStart;
    math::Vec2 moveTarget;
    math::Vec2 movePos;
    float delayElapsed = 0.0f;
  };

  using CustomActionCallback = void (*)(const std::string& action, const std::string& target, Actor* actor,
                                        void* userData);

  Cutscene();
  // Deletes every element that is not external (or is deleted with the
  // scene all the same), then the actors.
  virtual ~Cutscene();
  Cutscene(const Cutscene&) = delete;
  Cutscene& operator=(const Cutscene&) = delete;

  virtual void Tick(float dt);
  virtual void Render(const math::Vec2& viewPos, float viewScale);
  // Appends the actors of the file; false when the file does not run, has
  // no "Cutscene" table or its "Actors" is not a table.
  virtual bool Load(const std::string& file);

  bool HasEvent(const std::string& eventName) const { return events.Contains(eventName); }
  Actor* FindActor(const std::string& actorName) const;

  num::NamedSet<TriggeredEvent*> events{true, true, false};
  CustomActionCallback customActionCallback = nullptr;
  void* userData = nullptr;
  std::string path;
  std::string music;
  std::string waypoints;
  std::string nextCutscene;
  std::vector<std::unique_ptr<Actor>> actors;
  bool finished = false;

 private:
  bool IsReady(Actor& actor, ActorFrame& frame, float dt);
  void StartFrame(Actor& actor, ActorFrame& frame);
  void AdvanceFrame(Actor& actor, ActorFrame& frame, float dt);
  void FinishFrame(Actor& actor, ActorFrame& frame);
};

}  // namespace cutscene
