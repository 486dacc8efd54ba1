#pragma once
// hom::HOMMinigameHOReverse ("ho_reverse") and
// hom::HOMMinigameHOReverseUISet ("ho_reverse_uiset"): hidden-object lists
// played backwards. The listed objects start hidden; the player picks one
// (from the list, or holds it as the inventory item) and clicks where it
// belongs, and a click close enough to its place puts it back there. The
// "uiset" kind places only what was picked from the list.
//
// Options (numbers, on when above 0): ReturnOnFail (a click that places
// nothing sends the picked object back to the list), IconClickOffset (the
// click point moves by the held item's grab offset less its icon offset),
// UseIcons (the picture under the cursor is always the record's large icon).
//
// Saved state: the list as the plain kind saves it; placed objects come
// back visible and the rest hidden.

#include <cstdint>
#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/minigame/ho/hom_minigame_ho.h"
#include "ui/ui_sprite.h"

namespace hom {

struct ItemInfo;

class HOMMinigameHOReverse : public HOMMinigameHO {
 public:
  using HOMMinigameHO::HOMMinigameHO;
  static HOMMinigameBase* Create(HOMRoom* room);

  // ---- the base's and the list's operations
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Solve() override;
  bool IsSolved() override;
  void ShowListItem(HOMItem* item) override;
  void HideListItem(HOMItem* item) override;
  void OnItemFound(HOMItem* item, HO_GROUP* group) override;
  int32_t OnExternalEntry(const std::string& name, HOMItem* item) override;
  void OnEmptyClick() override;
  // With FindHidden: before a click only the objects of the picked (or
  // held) record can be hit, and after it every unplaced one is hidden
  // again.
  void HideItems() override;
  void ShowItems() override;
  void RenderTop(const math::Vec2& origin, float value) override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  void HintItem(HOMItem* item, std::unique_ptr<HOMGameItem>* out) override;
  void CollectHintCandidates(HintList& list) override;
  bool AcceptsSlaveList() override { return false; }
  bool SupportsGroups() override { return false; }
  bool SupportsExternals() override { return false; }
  bool KeepsFoundHidden() override { return false; }

  // ---- the kind's own operations
  virtual std::string GetPlaceEffectName() { return "vfx_hint"; }
  virtual bool RequiresListSelection() { return false; }
  // Picking the current entry again drops it.
  virtual bool TogglesSelection() { return true; }
  // Lets go of the held item when it is the current record; nothing current.
  virtual void ClearSelection();
  // The record current and the picture under the cursor made for it.
  virtual void SetCurrent(const ItemInfo* record, HOMItem* object);
  virtual void DrawCursorIcon(const math::Vec2& origin, float value);
  virtual void ShowPlaceEffect(HOMItem* object);
  // Whether a click at the point (screen fractions) puts the object back.
  virtual bool HitsTarget(HOMItem* object, const math::Vec2& point);

  const ItemInfo* current = nullptr;
  ui::UISprite cursorIcon;
  // Where the cursor icon was drawn last, and its size.
  math::Vec2 iconPosition{0.0f, 0.0f};
  math::Vec2 iconSize{0.0f, 0.0f};
  bool iconShown = false;
  bool objectImage = false;
  bool useIcons = false;
  bool returnOnFail = false;
  bool iconClickOffset = false;
  bool solved = false;
};

class HOMMinigameHOReverseUISet : public HOMMinigameHOReverse {
 public:
  using HOMMinigameHOReverse::HOMMinigameHOReverse;
  static HOMMinigameBase* Create(HOMRoom* room);
  bool RequiresListSelection() override { return true; }
};

}  // namespace hom
