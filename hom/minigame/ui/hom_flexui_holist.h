#pragma once
// The list objects a hidden-object module of the flexible UI hands its list
// to: one for each presentation, made at the module's activation. Each shows
// exactly the entries the module marked as shown, in the colour it chose: a
// scrolling list of item widgets (names, or icons), a list widget of rows
// and columns with a found effect over the cell found last (or one row of
// icons), or one text block with the names in their colours. The entries
// are copied: the widgets point at the list object's copies, which stay put
// until the next fill.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "ui/ui_sprite.h"

namespace ui {
class UIListWidget;
class UIScrollList;
class UIWidget;
struct ListCell;
}  // namespace ui

namespace hom {

class HOMFlexUIHOModule;

class HOMMinigameFlexUIHOList {
 public:
  explicit HOMMinigameFlexUIHOList(HOMFlexUIHOModule* owner) : module(owner) {}
  virtual ~HOMMinigameFlexUIHOList() = default;
  HOMMinigameFlexUIHOList(const HOMMinigameFlexUIHOList&) = delete;
  HOMMinigameFlexUIHOList& operator=(const HOMMinigameFlexUIHOList&) = delete;

  // Notes the presentation's font and applies the module's font record.
  virtual void Init(ui::UIWidget* panel);
  virtual void Fill(HOListEntry* entries, int32_t count, bool sorted) = 0;
  virtual bool HasEntry(const std::string& name) = 0;
  virtual bool GetEntryPos(const std::string& name, math::Vec2& position) = 0;
  virtual bool GetEntrySize(const std::string& name, math::Vec2& size) {
    (void)name;
    (void)size;
    return false;
  }
  virtual void Tick(float dt) { (void)dt; }
  // Puts the presentation's own font and scale back.
  virtual void Deactivate();
  virtual void ScrollTo(const std::string& name) { (void)name; }
  virtual void OnFound(HOMItem* item, const std::string& group) {
    (void)item;
    (void)group;
  }
  virtual void SetFont(const std::string& name) { (void)name; }
  virtual std::string GetFontName() { return std::string(); }
  virtual void SetFontScale(float scale) { (void)scale; }
  virtual float GetFontScale() { return 0.0f; }

  HOMFlexUIHOModule* module;
  std::string panelFont;
  std::string appliedFont;
  float panelScale = 0.0f;
  float appliedScale = 0.0f;

 protected:
  HOMMinigameBase* Game() const;
  // The object's copy of the entry at index, at the same address for later
  // fills.
  HOListEntry* CopyEntry(int32_t index, const HOListEntry& entry);
  std::vector<std::unique_ptr<HOListEntry>> copies_;
};

class HOMMinigameFlexUIHOScrollList : public HOMMinigameFlexUIHOList {
 public:
  HOMMinigameFlexUIHOScrollList(HOMFlexUIHOModule* owner, ui::UIScrollList* list);
  ~HOMMinigameFlexUIHOScrollList() override;

  void Fill(HOListEntry* entries, int32_t count, bool sorted) override;
  bool HasEntry(const std::string& name) override;
  bool GetEntryPos(const std::string& name, math::Vec2& position) override;
  bool GetEntrySize(const std::string& name, math::Vec2& size) override;
  void Tick(float dt) override { UpdateAutoScroll(dt); }
  void Deactivate() override;
  void ScrollTo(const std::string& name) override;
  void OnFound(HOMItem* item, const std::string& group) override;
  void SetFont(const std::string& name) override;
  std::string GetFontName() override;
  void SetFontScale(float scale) override;
  float GetFontScale() override;

  // Shows the entry in an item widget of the list.
  virtual void FillScrollItem(ui::UIWidget* item, const HOListEntry& entry);
  virtual void UpdateAutoScroll(float dt);

  ui::UIScrollList* scrollList;
  bool firstFill = true;
  float scrollDelay = 0.0f;

 private:
  ui::UIWidget* SampleText();
  static void OnItemShown(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* user);
};

class HOMMinigameFlexUIHOSpriteScrollList : public HOMMinigameFlexUIHOScrollList {
 public:
  using HOMMinigameFlexUIHOScrollList::HOMMinigameFlexUIHOScrollList;
  void FillScrollItem(ui::UIWidget* item, const HOListEntry& entry) override;
};

class HOMMinigameFlexUIHOListWidget : public HOMMinigameFlexUIHOList {
 public:
  HOMMinigameFlexUIHOListWidget(HOMFlexUIHOModule* owner, ui::UIListWidget* list);
  ~HOMMinigameFlexUIHOListWidget() override;

  void Fill(HOListEntry* entries, int32_t count, bool sorted) override;
  bool HasEntry(const std::string& name) override;
  bool GetEntryPos(const std::string& name, math::Vec2& position) override;
  bool GetEntrySize(const std::string& name, math::Vec2& size) override;
  void Tick(float dt) override;
  void Deactivate() override;
  void OnFound(HOMItem* item, const std::string& group) override;
  void SetFont(const std::string& name) override;
  std::string GetFontName() override;
  void SetFontScale(float scale) override;
  float GetFontScale() override;

  // Whether the found effect draws over the cell, and where.
  bool PlaceFoundFX(const ui::ListCell* cell, const math::Vec2& position, const math::Vec2& size);

  ui::UIListWidget* listWidget;
  bool relayout = true;
  // Only kind and ref are used: the item or group found last.
  HOListEntry lastFound;
  ui::UISprite foundFX;
  math::Counter foundFXTimer{0.0f, 0.0f};
  int32_t panelColumns = -1;
  // The rows the last layout counted.
  int32_t layoutRows = 0;

 private:
  static void DrawFoundFX(ui::ListCell* cell, const math::Vec2& position, const math::Vec2& size,
                          ui::UIListWidget* list, void* user);
};

class HOMMinigameFlexUIHOSpriteListWidget : public HOMMinigameFlexUIHOListWidget {
 public:
  using HOMMinigameFlexUIHOListWidget::HOMMinigameFlexUIHOListWidget;
  void Fill(HOListEntry* entries, int32_t count, bool sorted) override;
};

class HOMMinigameFlexUIHOTextWidget : public HOMMinigameFlexUIHOList {
 public:
  HOMMinigameFlexUIHOTextWidget(HOMFlexUIHOModule* owner, ui::UIWidget* widget);

  void Fill(HOListEntry* entries, int32_t count, bool sorted) override;
  // Looks for the text the fill shows for the name: its translation, else
  // the name itself.
  bool HasEntry(const std::string& name) override;
  bool GetEntryPos(const std::string& name, math::Vec2& position) override;
  void Deactivate() override;
  void SetFont(const std::string& name) override;
  std::string GetFontName() override;
  void SetFontScale(float scale) override;
  float GetFontScale() override;

  ui::UIWidget* textWidget;
  std::u16string separator;
  math::Vec2 textBoxSize{0.0f, 0.0f};
};

}  // namespace hom
