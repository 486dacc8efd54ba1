#pragma once
// hom::HOMItemTransition: what happens on screen to an item when it is found,
// picked up or added to the inventory (its picture pops, flies to the
// inventory or to a list entry, shatters, drops, plays a scene or walks the
// item to a waypoint). Kinds are made by name through
// hom::HOMTransitionFactory and run by the one hom::HOMItemTransitionManager,
// which ticks, draws and deletes them and tells subscribers when one starts
// or ends. hom::HOMItemTransitionGenSprite is the flying picture most kinds
// are built on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/named_set.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMItemTransition {
 public:
  using DoneCallback = void (*)(HOMItemTransition* transition, void* userData);

  HOMItemTransition() = default;
  virtual ~HOMItemTransition();
  HOMItemTransition(const HOMItemTransition&) = delete;
  HOMItemTransition& operator=(const HOMItemTransition&) = delete;

  // Counts the timer down; once it has run out the transition ends.
  virtual void Tick(float dt);
  // Ends it now, with its end work and the done callback.
  virtual void Finish();
  virtual void Render(const math::Vec2& viewOffset, float scale) {
    (void)viewOffset;
    (void)scale;
  }
  virtual void Start() {}
  virtual void OnFinish() {}
  virtual bool BlocksInput() const { return true; }
  virtual bool GoesToInventory() const { return false; }
  virtual std::string GetName() const { return std::string(); }
  // Takes the found item out of the scene (and out of the room's saved
  // state).
  virtual void HideItem();

  // The record concerned: the one it was made for, else the item's.
  const ItemInfo* Record() const;
  // Ends the transition: end work, callback, finished.
  void End();

  HOMItem* item = nullptr;
  HOMRoom* owner = nullptr;
  const ItemInfo* info = nullptr;
  std::string params;
  math::Vec2 startPos{0.0f, 0.0f};
  math::Vec2 endPos{0.0f, 0.0f};
  bool finished = false;
  bool runsUnderPopups = false;
  // Drawn with its room by whoever draws that room above the scene (a
  // minigame's overlay), not in the scene pass beneath it.
  bool drawnWithOwner = false;
  math::Counter timer{1.0f, 1.0f};
  void* target = nullptr;
  int32_t count = 1;
  DoneCallback doneCallback = nullptr;
  void* doneUserData = nullptr;
};

// What GenSprite's drawing works out for one frame (the sprite's centre,
// size, turn and colour); visible false when nothing is drawn.
struct TransitionSpriteFrame {
  bool visible = false;
  math::Vec2 centre{0.0f, 0.0f};
  math::Vec2 size{0.0f, 0.0f};
  float angle = 0.0f;
  uint32_t colour = 0xFFFFFFFFu;
};

class HOMItemTransitionGenSprite : public HOMItemTransition {
 public:
  HOMItemTransitionGenSprite();
  ~HOMItemTransitionGenSprite() override;

  void Tick(float dt) override;
  void Render(const math::Vec2& viewOffset, float scale) override;
  void Start() override;
  void OnFinish() override;
  std::string GetName() const override { return sprite.name; }

  virtual std::string GetSpriteName(bool* usedIcon);
  // The end point follows the slot showing inventoryName.
  virtual void UpdateInventoryTarget();
  virtual float GetPopScale() const { return 0.6f; }
  virtual float GetBaseScale() const { return 1.0f; }
  virtual uint32_t GetTint() const { return 0xFFFFFFFFu; }
  virtual float GetArcHeight() const { return 0.0f; }
  virtual int32_t GetSpinCount() const { return 0; }
  virtual bool CropsToItem() const { return sprite.ownsImage; }
  virtual bool ClampsToScreen() const { return true; }
  virtual bool AddsToInventory() const { return false; }
  virtual int32_t GetInventoryCount() const { return 1; }
  virtual bool FollowsRoomView() const { return true; }
  virtual void OnDelayDone() {}

  // The picture's set-up: image, start and end points, pop and flight times
  // (a time not above 0 leaves that phase out).
  void SetUp(const std::string& imageName, const math::Vec2& start, const math::Vec2& end, float popTime,
             float flightTime);
  // Where and how large the picture is drawn this frame.
  TransitionSpriteFrame ComputeFrame(const math::Vec2& viewOffset, float scale) const;

  ui::UISprite sprite;
  math::Counter delayTimer{0.7f, 0.7f};
  std::string inventoryName;
  float zoom = 1.0f;
  bool hasDelay = true;
  bool hasFlight = false;
  bool tracksInventorySlot = false;
  // The picture's size at scale 1 (the item's size when cropped to it).
  math::Vec2 imageSize{0.0f, 0.0f};
};

// A start request for an item record.
struct ItemTransitionRequest {
  std::string spec;
  const ItemInfo* info = nullptr;
  HOMRoom* owner = nullptr;
  void* target = nullptr;
  int32_t count = 1;
};

class HOMTransitionFactory {
 public:
  using ItemCreator = HOMItemTransition* (*)(HOMItem* item, HOMRoom* owner);
  using InfoCreator = HOMItemTransition* (*)(const ItemInfo* info, HOMRoom* owner);
  struct CreateActionCB {
    std::string name;
    ItemCreator itemCreator = nullptr;
    InfoCreator infoCreator = nullptr;
  };

  // Built with the framework's kinds on first use.
  static HOMTransitionFactory& Instance();

  // An existing name keeps its creators unless replace is set.
  void Add(const std::string& name, ItemCreator itemCreator, InfoCreator infoCreator, bool replace);
  bool Has(const std::string& name) const { return kinds_.Find(name) != nullptr; }
  HOMItemTransition* CreateForItem(const std::string& name, HOMItem* item, HOMRoom* owner) const;
  HOMItemTransition* CreateForInfo(const std::string& name, const ItemInfo* info, HOMRoom* owner) const;

 private:
  HOMTransitionFactory();
  const CreateActionCB* Lookup(const std::string& name) const;
  num::NamedSet<CreateActionCB*> kinds_;
};

class HOMItemTransitionManager {
 public:
  static HOMItemTransitionManager& Instance();
  ~HOMItemTransitionManager();
  HOMItemTransitionManager(const HOMItemTransitionManager&) = delete;
  HOMItemTransitionManager& operator=(const HOMItemTransitionManager&) = delete;

  HOMItemTransition* StartForItem(const std::string& spec, HOMItem* item, HOMRoom* owner, void* target);
  HOMItemTransition* Start(const ItemTransitionRequest& request);
  void Tick(float dt);
  void Render(const math::Vec2& viewOffset, float scale);
  // The transitions drawn with their room, for that room's drawing.
  void RenderWithOwner(const HOMRoom* room, const math::Vec2& viewOffset, float scale);
  // Ends the transitions of the room and item at once (null matches all)
  // without their callbacks or the finished event.
  void Stop(HOMRoom* room, HOMItem* item);
  bool IsBusy() const { return !running_.empty() || !pendingAdds_.empty(); }
  bool IsBlockingInput() const;
  bool IsGoingToInventory() const;
  bool FindActive(HOMItem* item, const ItemInfo* info, HOMItem* connectedItem,
                  std::vector<HOMItemTransition*>* out) const;
  bool IsActiveFor(HOMItem* item) const { return FindActive(item, nullptr, nullptr, nullptr); }
  // Whether this transition still runs (it may have been deleted since).
  bool IsActiveFor(const HOMItemTransition* transition) const;
  // A hidden-object list entry by its fields: its name, its kind (1 an item
  // record, 2 a room item), its record and its item.
  bool IsActiveForEntry(const std::string& entryName, int32_t entryKind, const ItemInfo* entryInfo, HOMItem* entryItem,
                        bool byName) const;
  const std::vector<HOMItemTransition*>& Running() const { return running_; }

  num::NotifyEvent<HOMItemTransition> startedEvent;
  num::NotifyEvent<HOMItemTransition> finishedEvent;

 private:
  HOMItemTransitionManager();
  HOMItemTransition* Launch(HOMItemTransition* transition, const std::string& params, void* target, int32_t count);
  void RemoveFinished();
  // No overlay covers the room.
  static bool NothingCovers();

  std::vector<HOMItemTransition*> running_;
  std::vector<HOMItemTransition*> pendingAdds_;
  bool walking_ = false;
};

// The record's inventory entry name: its alternative name when it has one.
std::string InventoryNameOf(const ItemInfo* record);
// The item's centre on screen (absolute position plus half its size).
math::Vec2 ItemCentre(const HOMItem* item);

}  // namespace hom
