#pragma once
// hom::HOMRoomTransition: one half of the pair of screen transitions that
// plays when the player goes from one room to another: the out half runs
// over the old room, the in half over the new one. The pair is chosen by
// the room-transition record of the two rooms, whose kind name is looked up
// in hom::HOMRoomTransitionFactory. Deleting the out half hands over to the
// in half (OnFromCompleted), while the old room is still current: that is
// where kinds take their picture of the old room. A click during a half
// speeds it up by the record's SpeedUp.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "gameflow/transition.h"
#include "hom/core/hom_types.h"

namespace cutscene {
class Video;
}

namespace hom {

struct RoomTransitionInfo;

// What a room transition asks of the in-game state that runs its pair.
class HOMRoomTransitionHost {
 public:
  virtual ~HOMRoomTransitionHost() = default;
  // The room now current (the old one until the change, then the new one).
  virtual HOMRoom* GetTransitionRoom() = 0;
  virtual math::Vec2 GetTransitionViewOffset() { return {0.0f, 0.0f}; }
  virtual float GetTransitionViewScale() { return 1.0f; }
  // The state's whole scene, into whatever is the target.
  virtual void RenderTransitionScene() {}
};

class HOMRoomTransition : public gameflow::GameTransition, public input::MouseListener {
 public:
  HOMRoomTransition(const RoomTransitionInfo& record, const std::string& room, HOMRoomTransitionHost* host);
  // Hands over to the in half, when this is an out half that still has one;
  // an in half deleted first unlinks itself.
  ~HOMRoomTransition() override;

  float GetValue() const override;
  bool RunsUnderPopups() const override { return false; }
  void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) override;

  // Called on the out half once the pair is linked.
  virtual void Prepare() {}
  // The out half of the pair has ended; the old room is still current.
  virtual void OnFromCompleted();

  // The speed-up a click asks for (the in-game state's click handling too):
  // a SpeedUp above 1 becomes the speed factor, once.
  void SpeedUp();
  // Ends the half at once (a picture that could not be had).
  void EndNow();

  HOMRoomTransitionHost* host = nullptr;
  std::string roomName;
  HOMRoomTransition* fromHalf = nullptr;
  HOMRoomTransition* toHalf = nullptr;
  const RoomTransitionInfo& info;
};

// The plain fade to black and back; the engine's fade in the room's terms.
class HOMGameTransitionFade : public HOMRoomTransition {
 public:
  using HOMRoomTransition::HOMRoomTransition;
  void RenderScene() override;
};

// The items of the room go dark one after another (in list order for
// "blackout", reversed and switching at once for "blackout_r"), optionally
// over the record's scene (which may lengthen the half), and the screen fades to black in the last tenth.
class HOMRoomTransitionBlackout : public HOMRoomTransition {
 public:
  struct Entry {
    HOMItem* item = nullptr;
    float start = 0.0f;
    float end = 1.0f;
  };
  HOMRoomTransitionBlackout(const RoomTransitionInfo& record, const std::string& room, HOMRoomTransitionHost* host,
                            bool reversedOrder);
  ~HOMRoomTransitionBlackout() override;

  bool KeepsStateRunning() const override { return false; }
  bool DrawsScene() const override { return false; }
  bool EngineSwitch() const override { return false; }
  float GetValue() const override;
  void Prepare() override;
  void Tick(float dt) override;
  void OnFromCompleted() override;
  void RenderScene() override;

  // The colour an item of that colour shows at progress p for an entry.
  static math::Vec4 ItemColour(const math::Vec4& colour, const Entry& entry, float progress);
  // The alpha of the black over the screen at progress p.
  static float CoverAlpha(float progress);

  const std::vector<Entry>& GetEntries() const { return entries_; }
  bool IsWaitingForRoom() const { return waitingForRoom_; }
  cutscene::Video* GetScene() const { return scene_; }

 private:
  void CollectItems();
  // The record's scene for this half, which may lengthen it.
  void LoadScene();
  void ReleaseScene();

  std::vector<Entry> entries_;
  cutscene::Video* scene_ = nullptr;
  std::string oldRoomName_;
  bool reversedOrder_;
  bool waitingForRoom_ = false;
};

class HOMRoomTransitionFactory {
 public:
  using Creator = HOMRoomTransition* (*)(const RoomTransitionInfo& record, const std::string& room,
                                         HOMRoomTransitionHost* host);
  struct TRANSITION_DATA {
    std::string name;
    Creator out = nullptr;
    Creator in = nullptr;
  };

  // Built with the framework's kinds on first use.
  static HOMRoomTransitionFactory& Instance();

  // An empty name is ignored; a name taken changes only with replace (both
  // creators then overwritten). A single creator makes both halves.
  void Add(const std::string& name, Creator out, Creator in, bool replace);
  const TRANSITION_DATA* Find(const std::string& name) const { return kinds_.Find(name); }
  // The pair for the record; false (nothing made) when the kind is unknown
  // or has no out creator. The caller owns both halves.
  bool CreatePair(const RoomTransitionInfo& record, const std::string& oldRoom, const std::string& newRoom,
                  HOMRoomTransitionHost* host, std::unique_ptr<HOMRoomTransition>& out,
                  std::unique_ptr<HOMRoomTransition>& in);
  int Count() const { return kinds_.Count(); }

 private:
  HOMRoomTransitionFactory();
  num::NamedSet<TRANSITION_DATA*> kinds_{true, true, false};
};

}  // namespace hom
