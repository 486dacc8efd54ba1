#pragma once
// The text item: a line or block of text standing in a room (a sign, a
// label, a caption the player may hover). The scene layer gives the text
// (its image field holds the text, or its name is a localisation key) and
// the font (its parameter); the text-format table ("infos/itemtextformat.lua",
// table "ItemTextFormat"), keyed by the layer's name, gives justification,
// scale, rotation, colour and a hover colour.
//
// A hover colour component that is negative leaves the text colour's
// component alone, so a format can change only the opacity on hover.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/data/design_table.h"
#include "hom/play/item/hom_item.h"
#include "ui/widgets/ui_text.h"

namespace hom {

struct ItemTextFormatInfo {
  std::string Name;
  std::string HJust;
  std::string VJust;
  float Scale = 1.0f;
  // Degrees in [0, 360).
  float Rotation = 0.0f;
  // Each in [0, 1].
  math::Vec4 TextColor{1.0f, 1.0f, 1.0f, 1.0f};
  // Each in [-1, 1]; negative: the text colour's component.
  math::Vec4 HoverColor{-1.0f, -1.0f, -1.0f, -1.0f};
  bool PassiveHover = false;
};

// The text-format table, read on first use and kept until exit.
class ItemTextFormatData : public DesignTable<ItemTextFormatInfo> {
 public:
  static ItemTextFormatData* Instance();
  // Empties the table and reads the file again.
  void Load() override { LoadByEntries(); }
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  ItemTextFormatData();
};

class HOMItemText : public HOMItem {
 public:
  explicit HOMItemText(HOMRoom* owner);
  ~HOMItemText() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void OnHover(bool on) override;
  // The text becomes the UTF-8 name itself.
  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return "text"; }
  void* GetKindId() override { return &text; }
  // Sets the text and keeps its UTF-8 form as the item's image.
  virtual void SetTextW(const std::u16string& wide);

  // The colour the text is drawn in now: the hover components that are not
  // negative while hovered, else the text colour, times the item's colour
  // and alpha (its colour's own alpha is not used).
  uint32_t DrawColour() const;

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemText(owner); }

  ui::UIText text;
  math::Vec4 textColor{1.0f, 1.0f, 1.0f, 1.0f};
  math::Vec4 hoverColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool hovered = false;
  bool passiveHover = false;
};

}  // namespace hom
