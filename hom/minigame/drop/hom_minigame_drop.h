#pragma once
// hom::HOMMinigameDropBase: the drop minigames. Some items of the minigame's
// room are sources, each carrying a property (a word such as a colour); the
// player picks a source and clicks targets, each click giving the target
// the source's property. A target is right when it carries the property it
// asks for, and the minigame is solved when every target is right. Each
// entry of the item list with CustomData makes one source or target:
// "source[red]" (also "src[...]" or "s[...]") a source, "pane[red]" or
// "red" a target asking for red, "red,blue" one asking for red that starts
// blue.
//
// hom::HOMMinigameColorDropper ("colordrop") shows a property as a colour
// tint ("ColorOnly") or as a picture, and the picked source on the cursor.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMMinigameDropBase : public HOMMinigameBase, public HOMDropSaveTarget {
 public:
  struct DROP_ITEMSET {
    HOMItem* item = nullptr;
    const ItemListEntry* entry = nullptr;
    std::string property;
    std::string current;
    std::string startProperty;
    bool isSource = false;
    bool isCorrect = false;
  };

  explicit HOMMinigameDropBase(HOMRoom* owner) : HOMMinigameBase(owner) { familyCode = kFamilyDrop; }

  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void UpdateUI() override;
  void Solve() override;
  void Reset(bool flag) override;
  void RenderMain(const math::Vec2& origin, float value) override;
  int32_t OnItemClick(HOMGameItem* item) override;
  int32_t OnItemRelease(HOMGameItem* item) override;
  void OnEmptyClick() override;
  int32_t GiveHint(int32_t kind) override;
  bool GetItemState(HOMItem* item, int32_t& flags) override;

  // ---- the family's own operations
  virtual void SetupItems();
  virtual bool ParseCustomData(DROP_ITEMSET& set, const std::string& customData);
  virtual bool Matches(const DROP_ITEMSET& set, const std::string& property);
  virtual void CheckDrop(DROP_ITEMSET& target, const std::string& property);
  virtual void OnTargetWithoutSource(DROP_ITEMSET& target) { (void)target; }
  virtual void Scramble();
  virtual bool FindItem(DROP_ITEMSET& set) = 0;
  virtual void ApplyProperty(DROP_ITEMSET& set, const std::string& property) = 0;
  virtual void RenderSelected(DROP_ITEMSET* set, float dt) = 0;
  virtual void Select(DROP_ITEMSET* set);
  // Whether the sets built from the item list give the player something
  // to do: at least one source and one target.
  virtual bool HasPlayableSets() const;
  virtual bool CanHint(const DROP_ITEMSET& set) {
    (void)set;
    return true;
  }

  // The set of the item (first in list order), null when none.
  DROP_ITEMSET* FindSet(const HOMItem* item);

  // ---- HOMDropSaveTarget: the save record's view of the sets
  std::vector<Piece>& Pieces() override;
  void RebuildPieces() override;
  void ApplyColour(Piece& piece, const std::string& colour) override;
  bool IsCorrectColour(const Piece& piece, const std::string& colour) override;

  std::vector<std::unique_ptr<DROP_ITEMSET>> itemSets;
  DROP_ITEMSET* selected = nullptr;
  bool lockCorrect = false;
  bool keepCursor = false;
  bool enableFX = false;
  bool highlightHint = false;
  bool hideSelected = false;

 private:
  // Refreshed from the sets whenever the save record asks.
  std::vector<Piece> pieces_;
};

class HOMMinigameColorDropper : public HOMMinigameDropBase {
 public:
  explicit HOMMinigameColorDropper(HOMRoom* owner) : HOMMinigameDropBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameColorDropper(room); }

  // The tint of a colour name (ignoring case); white for a name not known.
  static math::Vec4 NamedColour(const std::string& name);

  void ReadOptions() override;
  void SignalCorrect(HOMItem* item, bool sound) override;
  void OnItemWrong(HOMItem* item) override;
  bool FindItem(DROP_ITEMSET& set) override;
  void ApplyProperty(DROP_ITEMSET& set, const std::string& property) override;
  void RenderSelected(DROP_ITEMSET* set, float dt) override;

  DROP_ITEMSET* shownSource = nullptr;
  ui::UISprite sourceIcon;
  bool colorOnly = false;
  bool useCursor = false;
  bool colorCorrectOnly = false;
  bool propertyAsImage = false;
};

}  // namespace hom
