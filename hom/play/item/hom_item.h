#pragma once
// hom::HOMItem: any object that lives in a room or a minigame. Every scene
// layer of a room becomes one item, made by the item factory from the
// layer's name (hom_item_factory.h); minigames and effects make further items
// of their own. The base holds what every kind shares: identity and design
// record, the rectangle and its transform, the visibility and activity
// rules, parent and child links, the glow effects, the optional hotspot
// shape and state machine. Kinds derive from it and override its virtual
// operations; the base draws nothing itself.
//
// Positions and sizes are fractions of the virtual screen; the rectangle is
// absolute also for a child. The owning room creates its items while it
// loads, calls Init on each, ticks, draws and hit-tests them every frame and
// deletes them when it unloads; an item made by a minigame or an effect
// belongs to whoever made it.
//
// The fields are public: rooms, minigames, item animations and actions read
// and drive them directly, as the item kinds do.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "hom/audio/hom_sound_owners.h"
#include "hom/core/hom_types.h"

namespace num {
class StringSet;
}
namespace ui {
class UISprite;
}

namespace hom {

struct CombinationInfo;
struct RoomLoadItem;
class HOMAction;
class HOMHotspot;
class HOMItemGlow;

class HOMItem : public HOMSoundItem {
 public:
  // A point that turns with the item: its offset from Position, and that
  // offset turned by the item's rotation.
  struct AttachedPoint {
    math::Vec2 local;
    math::Vec2 rotated;
  };
  using CombinationPair = std::pair<const CombinationInfo*, const ItemInfo*>;

  explicit HOMItem(HOMRoom* room);
  ~HOMItem() override;
  HOMItem(const HOMItem&) = delete;
  HOMItem& operator=(const HOMItem&) = delete;

  // ---- the virtual operations, in slot order

  // name, image and param are texts; the rectangle is in whole pixels of the
  // scene (or of the virtual screen).
  virtual void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                    int32_t height, int32_t layer, const std::string& param);
  virtual void ResolveLinks() {}
  // Home rectangle, rotation 0, the record's flags again; the save data
  // forgets the item.
  virtual void Reset();
  // After a language change.
  virtual void ReloadImage() {}
  // A placement record for the room save data; always true.
  virtual bool FillSaveRecord(RoomLoadItem& record);
  // Most kinds keep nothing of their own here but the picture a room effect
  // turned them to (KeptImage); the kinds with a parameter of their own keep
  // that instead.
  virtual std::string GetSaveParam() { return KeptImage; }
  virtual void ApplySaveParam(const std::string& param);
  virtual void Tick(float dt);
  // The developer overlay.
  virtual void DrawDebug(const math::Vec2& offset, float zoom, bool full);
  virtual void PreDraw(const math::Vec2& offset, float zoom) {
    (void)offset;
    (void)zoom;
  }
  virtual void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) = 0;
  virtual void DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
    (void)drawPos;
    (void)offset;
    (void)zoom;
  }
  // point in screen fractions, as the pointer reports it.
  virtual bool HitTest(const math::Vec2& point);
  virtual void OnHover(bool on);
  virtual void Click(const math::Vec2& point);
  virtual void OnShow();
  virtual void OnActivate();
  // Completes the queued actions (not for a deleted item).
  virtual void FlushActions();
  virtual void OnRoomActivated() {}
  virtual void OnRoomSuspended() {}
  virtual bool IsInteractive() { return false; }
  virtual bool CanQueueInteraction() { return false; }
  virtual bool IsInteractionReady() { return true; }
  virtual void SetPosition(const math::Vec2& pos, bool absolute);
  virtual void GetPosition(math::Vec2* outPosition, math::Vec2* outSize) const;
  virtual void SetActive(bool active);
  virtual void SetRotation(float degrees, bool viaState);
  virtual void SetImage(const std::string& path);
  // Appends resource names, each followed by its kind in square brackets.
  virtual void AddResources(std::vector<std::string>& list) { (void)list; }
  // The picture shown: a file path (with the room's folder) or an image
  // name; isImageName is set for an image name.
  virtual std::string GetImagePath(bool* isImageName);
  virtual bool IsHintable(int32_t kind);
  virtual bool CanHint();
  virtual bool GetAnimTime(float* outLength, float* outTime) {
    (void)outLength;
    (void)outTime;
    return false;
  }
  virtual void SetAnimTime(float time) { (void)time; }
  virtual bool GetFrameRect(math::Vec2* outUV1, math::Vec2* outUV2) {
    (void)outUV1;
    (void)outUV2;
    return false;
  }
  // flag 0 asks for the primary button, any other value for the secondary.
  virtual bool IsClickable(int32_t flag);
  // kind 0 the item's own cursor; 1, 2, 3 the held-item cursors of its
  // record.
  virtual std::string GetCursor(int32_t kind) const;
  virtual std::string GetCursorName() const { return CursorName; }
  virtual std::string GetTypeName() const { return std::string(); }
  // The kind's drawable (a sprite's ui::UISprite), or null.
  virtual void* GetKindId() { return nullptr; }
  virtual bool MatchesSpriteSet(const std::string& name) const {
    (void)name;
    return false;
  }
  virtual void* FindSubImage(const std::string& name) {
    (void)name;
    return nullptr;
  }
  virtual bool CountsForRoomBounds() const { return true; }
  virtual bool UsesBaseHitTest() const { return true; }
  virtual bool NeedsRenderPass() const { return false; }
  virtual bool IsPlaying() const { return false; }
  virtual bool IsAnimated() const { return false; }
  virtual bool IsDataless() const { return false; }
  virtual bool KeepDeletedOnReset() const { return false; }
  virtual void DumpDebug();
  virtual void SetTag(uint8_t tag) { Tag = tag; }
  // HitTest without the visibility, activity and alpha checks.
  virtual bool HitTestRaw(const math::Vec2& point);
  // Samples the rectangle on a grid; the number of samples that hit.
  virtual int32_t BuildHitMask(std::vector<math::Vec2>* outPoints, int32_t stepPixels, int32_t minSamples,
                               int32_t maxSamples);
  virtual void OnKeywordsApplied() {}
  virtual void OnDeletedChanged() {}

  // What the framework audio asks of a sound-making object.
  const std::string& GetName() const override { return Name; }
  const ItemInfo* GetItemInfo() const override { return Info; }

  // ---- set-up

  // A fractional rectangle converted to pixels of the virtual screen.
  void InitFromFractions(const std::string& name, const std::string& image, const math::Vec2& position,
                         const math::Vec2& size, int32_t layer, const std::string& param);
  // Position, HomePosition, Size and HomeSize from pixels, scaled by the
  // scene's size while the room loads (and adapted to the screen's shape).
  void SetPixelRect(int32_t x, int32_t y, int32_t width, int32_t height);

  // ---- visibility and activity

  // Visible, not TempInvisible, and the parent (if any) visible.
  bool IsVisible() const;
  void SetVisible(bool visible);
  void SetDeleted(bool deleted);
  // With now false and a room, only the room's changed-items flag is set;
  // the room calls again with now true.
  void UpdateVisibility(bool now);
  void UpdateActive(bool now);

  // ---- transform, layers, parent and children

  math::Vec2 GetWorldPosition(bool absolute) const;
  math::Vec2 GetCenter(bool absolute) const;
  // Size, or the axis-aligned bounds of the rotated rectangle.
  math::Vec2 GetBounds() const;
  bool IsRotated() const;
  void SetPivot(bool has, const math::Vec2& point);
  math::Vec2 GetPivot() const { return Pivot; }
  void SetLayer(int32_t layer, bool alsoBase);
  // SetPosition and SetRotation with the save data's recording off.
  void SetPositionQuiet(const math::Vec2& pos, bool absolute);
  void SetRotationQuiet(float degrees, bool viaState);
  // Called on the parent; refuses links that would join one tree anew.
  void SetParent(HOMItem* child);
  void RemoveChild(HOMItem* child);
  void RemoveChildByName(const std::string& name);
  void RemoveAllChildren();
  bool HasChild(const HOMItem* item) const;
  void AddAttachedPoint(const math::Vec2& point, bool clearFirst, bool requireInside);
  // A negative or out-of-range index updates every point.
  void UpdateAttachedPoints(int32_t index);
  void GetWorldPoints(std::vector<math::Vec2>& list) const;

  // ---- design data

  bool IsInventoryItem() const;
  // The current state's Description when it has one, else the record's.
  std::string GetDescription() const;
  bool HasTags() const;
  int32_t GetTagCount() const;
  std::string GetTag(int32_t n) const;
  bool HasTag(const std::string& tag, bool firstOnly) const;
  bool IsInGroup(const std::string& group, bool firstOnly) const;
  float GetClickTolerance() const;
  float GetConstrainTolerance() const;
  bool ShouldSaveState() const;
  bool ShouldRestoreState() const;
  // The explicit priority, else 3 for an inventory item, 2 for an item
  // something at hand in the inventory can be used on, else 1 (each through
  // the policy object).
  int32_t GetHintPriority() const;
  // Whether an item of a room is there (visible, active, usable: as asked)
  // without the room being loaded: a loaded room's item answers itself,
  // otherwise its save record and design record decide.
  static bool IsItemAvailable(const std::string& roomName, const std::string& itemName, bool needVisible,
                              bool needActive, bool needUsable);

  // ---- cursor, image, state, hotspot

  void SetCursorName(const std::string& name);
  void ResetCursorName();
  // The key's text of the set (the set's default for a missing key); false
  // for an empty result.
  bool SetImageIfChanged(const num::StringSet& set, const std::string& key, bool force);
  // A path with an extension placed in the room's folder, or in the
  // language's localised folder for a Localized item.
  std::string ResolveImagePath(const std::string& path) const;
  // AddResources' names registered with the room's resources.
  void PrecacheResources();
  void SetState(const std::string& name, int32_t flag);
  void SetHotspot(const std::string& name);
  bool HasHotspot() const;
  // The hit shape's view offset; false without a shape.
  bool GetHitShapeOffset(math::Vec2& offset) const;
  void SetSelected(bool selected);
  bool IsSelected() const;
  // The room's name, "_" and Name.
  std::string GetSaveKey() const;
  void SaveState();
  // The item record's keyword rules applied to the item's flags.
  void ApplyKeywords();
  // Runs an action list on the item: expanded through the macros, made by
  // the action factory for the item's room, each action queued on its
  // target; the transforms take effect in the same frame.
  void RunActions(const std::string& actions);
  // Puts an action into its target's queue (this item's when it has none).
  void QueueAction(HOMAction* action, bool startNow, bool applyNow);
  // Advances the queue and applies the actions' alpha, scale, rotation and
  // position.
  void TickQueuedActions(float dt);
  void FinishQueuedActions();
  bool HasBlockingAction() const;
  // Flags every queued alpha action done; whether there was one.
  bool CancelAlphaActions();
  void SetGlow(bool on, bool select, bool keepGlowActions, const std::string& effectName);
  // The new value of a flag governed by an on/off pair of keyword
  // conditions (mode bit 0: the hint and sparkle pairs; bit 1: keyword
  // levels by maximum).
  static bool ResolveKeywordPair(const std::string& onCondition, const std::string& offCondition, bool current,
                                 bool defaultValue, int32_t mode, const HOMRoom* room);
  // One of the item's sound events; ownOnly leaves the generic sound out.
  void PlaySoundEvent(int32_t event, bool ownOnly);

  // ---- drawing and hit testing

  // Draws the item with its glow effect, in screen fractions (position -
  // offset) * zoom.
  void Render(const math::Vec2& offset, float zoom);
  // Draws a sprite for an item kind at the item's rectangle; the sprite's
  // size, colour, rotation, position and blending are restored afterwards.
  void DrawImage(ui::UISprite& sprite, const math::Vec2& drawPos, const math::Vec2& size, float rotation,
                 float scale, uint32_t colour, bool additive, const math::Vec2& offset, float zoom,
                 bool usePivot);
  // The item's display image into a sprite; false when nothing shows.
  static bool LoadSprite(ui::UISprite& sprite, HOMItem* item, bool useGlowImage);
  std::string GetDisplayImage(bool useGlowImage);
  bool HitTestPoint(const math::Vec2& point);
  // The point of the hit shape nearest to a point (both as HitTest takes
  // them); false when the shape gives none (a mask, a rotated rectangle, no
  // room).
  bool NearestShapePoint(const math::Vec2& point, math::Vec2* out);
  bool HitTestWithMask(const math::Vec2& point, bool useShape);
  void TickGlow(float dt);
  bool WantsHint(int32_t kind);
  // Whether the rectangle sticks out of the area, and the push that brings
  // it back.
  static bool ConstrainRect(const math::Vec2& topLeft, const math::Vec2& bottomRight, const math::Vec2& areaMin,
                            const math::Vec2& areaMax, math::Vec2* outPush, float tolerance);
  static bool ConstrainToArea(const HOMItem* item, const math::Vec2& areaMin, const math::Vec2& areaMax,
                              math::Vec2* outPush);
  // While set, inactive items can be hit (the minigame hit test holds it).
  static bool HitInactive;

  // ---- the fields

  HOMRoom* Room = nullptr;
  const ItemInfo* Info = nullptr;
  HOMItemState* State = nullptr;
  HOMHotspot* Hotspot = nullptr;
  math::Vec2 HomePosition;
  math::Vec2 Position;
  math::Vec2 HomeSize;
  math::Vec2 Size;
  math::Vec2 Pivot;
  math::Vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
  float Rotation = 0.0f;
  bool TempInvisible = false;
  bool Visible = true;
  bool Active = true;
  bool Deleted = false;
  bool Hint = false;
  bool Sparkle = false;
  bool Glowing = false;
  bool SavesState = true;
  bool RestoresState = true;
  bool KeywordsFrozen = false;
  bool Paused = false;
  bool LayerSaved = false;
  bool OwnLayer = false;
  bool Localized = false;
  // Set by the room from the scene layer; its save data reads them.
  bool LayerFlagA = false;
  bool LayerFlagB = false;
  // Made during play rather than read from the scene file: the room save
  // data keeps it and makes it again when the room loads.
  bool RunTime = false;
  bool HasPivot = false;
  int32_t BaseLayer = 0;
  int32_t Layer = 0;
  int32_t InitialLayer = 0;
  std::string Name;
  std::string Image;
  std::string InitialImage;
  // A picture the item was turned to for good (a page flip's), saved with
  // the item's record so that it outlasts a restart; empty when the item
  // shows what its row and states give it.
  std::string KeptImage;
  std::string Param;
  std::string CursorName;
  // 1 for a multiply-blended scene layer, drawn additively.
  int32_t BlendMode = 0;
  float Alpha = 1.0f;
  float Scale = 1.0f;
  // 1 a plain layer, 0 with design data or once made active, 2 a
  // background scene.
  int32_t TypeCode = 1;
  int32_t HintPriority = -1;
  bool HitMode = false;
  bool Borrowed = false;
  bool ExternallyDrawn = false;
  HOMItemGlow* CurrentGlow = nullptr;
  HOMItemGlow* Glow = nullptr;
  HOMItemGlow* SelectedGlow = nullptr;
  HOMItemGlow* OverrideGlow = nullptr;
  bool ForcedGlow = false;
  HOMItem* Parent = nullptr;
  std::vector<HOMItem*> Children;
  std::vector<AttachedPoint> AttachedPoints;
  bool LastVisible = false;
  bool LastActive = false;
  uint8_t Tag = 0;
  std::vector<CombinationPair> CombinationPairs;
  bool InUpdateVisibility = false;
  bool InUpdateActive = false;
  bool InInit = false;
  std::string KindName;
  // The actions queued on the item, in queue order; the item owns them.
  std::vector<HOMAction*> ActionQueue;
  // The item's place in its room's draw order (the first drawn has the
  // highest), set when the room sorts its items.
  int32_t DrawIndex = 0;

 protected:
  // A hit test that needs room coordinates without a room: the assert line,
  // no hit.
  bool ReportMissingRoom() const;

 private:
  // Visible, active, free of blocking actions, allowed by the prerequisites
  // and not blocked by the interaction manager.
  bool IsOpenToPlayer();
  void ApplyRecordFlags();
  void DeleteGlows();
  // Rectangle test in room coordinates with the click tolerance and the
  // rotation.
  bool HitTestRect(const math::Vec2& point) const;
  // A hotspot suspended by HitTestWithMask or BuildHitMask.
  HOMHotspot* suspendedHotspot_ = nullptr;
};

}  // namespace hom
