#pragma once
// Skins: frames that stretch to any size without distorting their corners.
// A skin has a look per mouse state (off, over, click): either a nine-part
// image (four fixed corners, four edges stretched along one axis, a centre
// stretched along both) or one stretched image. Skins come from a skin file
// (global table "Skin") that the loading screen loads; widgets name one in
// their "SkinElement" key and draw it behind their content.
//
// A skin file replaces every skin. Widgets keep their element across such a
// reload: an element holds the skin's name and finds the skin of that name
// again whenever the registry has been reloaded since it last looked, so it
// never touches a skin that is gone.

#include <cstdint>
#include <string>

#include "core/named_set.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace ui {

class UISkinData {
 public:
  static constexpr int32_t kStates = 3;  // MouseOff, MouseOver, MouseClick
  static constexpr int32_t kParts = 10;  // TL TC TR CL CC CR BL BC BR, then the single image
  static constexpr int32_t kSingle = 9;

  struct State {
    UISprite parts[kParts];
    bool single = false;
  };

  // The natural size of the state's single image when it is one, else of
  // its top-left part; (0, 0) without either.
  math::Vec2 GetPartSize(int32_t state) const;
  // The state shows something: its single image, or its top-left part.
  bool HasImage(int32_t state) const;

  std::string name;
  State states[kStates];
  bool clampSize = true;
};

// The registry of skins by name (owning, without regard to case).
class UISkin {
 public:
  static UISkin& Instance();

  // Replaces every skin by those of the file. A file that does not run logs
  // "Unable to load UI theme <path>!" and leaves the registry empty.
  static bool Load(UISkin& registry, const std::string& path);

  UISkinData* Find(const std::string& name) const { return skins_.Find(name); }
  int32_t Count() const { return skins_.Count(); }
  // Deletes every skin; elements find nothing until skins of their name come.
  void Clear();
  // Grows with every load or clear: elements compare it to find out that the
  // skins they point at are gone.
  uint32_t GetGeneration() const { return generation_; }

 private:
  UISkin() = default;
  num::NamedSet<UISkinData*> skins_{true, true, false};
  uint32_t generation_ = 0;
};

// A widget's use of a skin.
class UISkinElement {
 public:
  static UISkinElement* Create(const std::string& name, UISkin& registry);

  // Draws the state (MouseOff when the state has no image) in the rectangle;
  // nothing without a skin.
  void Draw(int32_t state, const math::Vec2& position, const math::Vec2& size, uint32_t colour);
  // The size a widget of that size takes when its skin snaps sizes to its
  // part grid.
  math::Vec2 FitSize(const math::Vec2& size);
  // The skin of the element's name in the registry now, or null.
  UISkinData* GetSkin();

  std::string name;

 private:
  UISkinElement(std::string skinName, UISkin& registry);
  UISkin* registry_;
  UISkinData* skin_ = nullptr;
  uint32_t generation_ = 0;
};

}  // namespace ui
