#pragma once
// User-interface panels standing in a room as room objects.
//
// The widget item loads a ".ui" panel ("ui/" + name + ".ui") and runs it in
// the room: it owns the panel (taken out of the UI manager's list), feeds it
// the mouse, ticks it and draws it at the item's place, and shows, hides,
// enables and disables it with the item.
//
// The indicator is a widget item whose panel holds one gauge named
// "indicator" (a progress bar, a slider or a dial) showing a level from 0 to
// 1; the indicator set collects every gauge of its panel under the gauge's
// name, so that several gauges of one panel can be driven by name. Setting a
// level plays the item record's change sounds ("ChangeSound",
// "ChangeUpSound", "ChangeDownSound" in its Properties) unless it is
// instant; "StartProgress" gives the level the gauges start at.

#include <cstdint>
#include <string>

#include "core/named_set.h"
#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_animation.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMItemWidget : public HOMItem {
 public:
  explicit HOMItemWidget(HOMRoom* owner);
  ~HOMItemWidget() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void SetImage(const std::string& name) override;
  void Tick(float dt) override;
  void PreDraw(const math::Vec2& offset, float zoom) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  void OnShow() override;
  void SetActive(bool active) override;
  bool CountsForRoomBounds() const override { return false; }
  bool UsesBaseHitTest() const override { return false; }
  void* GetKindId() override { return widget; }
  std::string GetTypeName() const override { return "widget"; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemWidget(owner); }

  // How a gauge's value reads and is written, by its widget kind: a
  // progress bar, a slider, a vertical slider or a dial. Any other kind
  // reads 0 and ignores writes.
  static bool IsGauge(const ui::UIWidget* gauge);
  static float GetGaugeValue(const ui::UIWidget* gauge);
  static void SetGaugeValue(ui::UIWidget* gauge, float value, bool instant);
  // The level with the record's change sounds unless instant.
  void SetGaugeLevel(ui::UIWidget* gauge, float value, bool instant);
  // The record's "StartProgress", or -1.
  float StartProgress() const;

  // Sounds go through the framework audio manager by name; tests listen in.
  using SoundPlayer = void (*)(const std::string& name);
  static void SetSoundPlayer(SoundPlayer player);

  // The panel, owned; null until a panel loaded.
  ui::UIWidget* widget = nullptr;
  math::Vec2 lastMouse;
  bool wasPressed = false;

 protected:
  // Called once a panel loaded (or failed to: widget is then null).
  virtual void OnPanelLoaded(const std::string& name) { (void)name; }

 private:
  void DeletePanel();
};

// A level item, so that the map shows an area's progress on it.
class HOMItemIndicator : public HOMItemWidget, public HOMLevelItem {
 public:
  using HOMItemWidget::HOMItemWidget;

  std::string GetTypeName() const override { return "indicator"; }
  // Nothing without a gauge.
  void SetLevel(float value, bool instant) override;

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemIndicator(owner); }

  // The gauge named "indicator" in the panel, not owned; null when missing.
  ui::UIWidget* indicator = nullptr;

 protected:
  void OnPanelLoaded(const std::string& name) override;
};

class HOMItemIndicatorSet : public HOMItemWidget {
 public:
  struct IndicatorNode {
    ui::UIWidget* gauge = nullptr;
  };

  explicit HOMItemIndicatorSet(HOMRoom* owner) : HOMItemWidget(owner) {}

  std::string GetTypeName() const override { return "indicatorset"; }
  void* GetKindId() override { return &indicators; }
  // The gauge of that name; the first one whatever the name when the set
  // holds only one or the name is empty. Nothing when none is found.
  void SetLevel(const std::string& name, float value, bool instant);
  ui::UIWidget* FindGauge(const std::string& name) const;

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemIndicatorSet(owner); }

  num::NamedSet<IndicatorNode*> indicators{true, true, false};
  bool single = false;

 protected:
  void OnPanelLoaded(const std::string& name) override;
};

}  // namespace hom
