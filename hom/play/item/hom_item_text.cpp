/*
 * Shows a piece of localisable text as a room item, styled by a table entry looked up under the
 * layer's name. Init settles font, box, text and format before handing over to the base item.
 * After that Tick decides whether the item counts as hovered, and Draw turns that flag into a
 * colour and lays the text out again for the current offset and zoom.
 */
#include "hom/play/item/hom_item_text.h"

#include <algorithm>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "core/strman.h"
#include "core/utf.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

// Only the lower bound varies: colours pass 0, hover colours -1, so that a negative survives as
// "not set". With low -1, an entry of -3 gives -1 and 1.5 gives 1.
float Clamped(const script::LuaObject& e, std::string_view key, float defaultValue, float low) {
  return std::clamp(script::ReadFloat(e, key, defaultValue), low, 1.0f);
}

}  // namespace

// ---- the table

ItemTextFormatData::ItemTextFormatData() : DesignTable("infos/itemtextformat.lua", "ItemTextFormat") {
  Load();
  CloseState();
}

ItemTextFormatData* ItemTextFormatData::Instance() { return InstanceOf<ItemTextFormatData>(); }

void ItemTextFormatData::ReadEntry(const script::LuaObject& e) {
  auto* f = new ItemTextFormatInfo;
  f->Name = ReadText(e, "Name");
  f->HJust = ReadText(e, "HJust");
  f->VJust = ReadText(e, "VJust");
  f->Scale = script::ReadFloat(e, "Scale", 1.0f);
  f->Rotation = script::ReadFloat(e, "Rotation", 0.0f);
  math::NormalizeAngle(f->Rotation);
  f->TextColor = {Clamped(e, "TextColorR", 1.0f, 0.0f), Clamped(e, "TextColorG", 1.0f, 0.0f),
                  Clamped(e, "TextColorB", 1.0f, 0.0f), Clamped(e, "TextColorA", 1.0f, 0.0f)};
  f->HoverColor = {Clamped(e, "HoverColorR", -1.0f, -1.0f), Clamped(e, "HoverColorG", -1.0f, -1.0f),
                   Clamped(e, "HoverColorB", -1.0f, -1.0f), Clamped(e, "HoverColorA", -1.0f, -1.0f)};
  f->PassiveHover = ReadFlag(e, "PassiveHover");
  // Copied out first, so that the key does not refer into the entry being handed over.
  const std::string name = f->Name;
  Accept(name, f);
}

// ---- the item

HOMItemText::HOMItemText(HOMRoom* owner) : HOMItem(owner) {
  // Fonts and localised strings can be reloaded under a standing sign.
  if (ui::UIManagerAlive) ui::UIManager::Instance().RegisterText(&text);
}

HOMItemText::~HOMItemText() {
  // The manager was given the address of a member, which must not outlive this item there.
  if (ui::UIManagerAlive) ui::UIManager::Instance().UnregisterText(&text);
}

void HOMItemText::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                       int32_t height, int32_t layer, const std::string& param) {
  if (!param.empty()) {
    text.SetFont(param);
  } else {
    LOG(MSG_WARNING) << "Text layer " << name << " does not have a font specified; defaulting to smallfont";
    text.SetFont("smallfont");
  }
  // This first box is in fractions of the screen: x 512 on a width of 1024 gives 0.5. Draw sets a
  // new one each time.
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
  text.SetBox({static_cast<float>(x) / w, static_cast<float>(y) / h},
              {static_cast<float>(width) / w, static_cast<float>(height) / h});
  if (!image.empty()) {
    SetImage(image);
  } else if (!name.empty() && !lang::StrMan::Instance().GetText(name).empty()) {
    // The key itself: the block shows its localised text when it lays out,
    // and again after a language change.
    SetImage(name);
  }
  if (ItemTextFormatData* formats = ItemTextFormatData::Instance()) {
    if (const ItemTextFormatInfo* f = formats->Find(name)) {
      text.SetVertJustify(f->VJust);
      text.SetHorzJustify(f->HJust);
      text.SetScale(f->Scale);
      text.angle = f->Rotation;
      textColor = f->TextColor;
      hoverColor = f->HoverColor;
      passiveHover = f->PassiveHover;
    }
  }
  HOMItem::Init(name, image, x, y, width, height, layer, param);
}

void HOMItemText::Tick(float dt) {
  HOMItem::Tick(dt);
  if (!passiveHover) {
    // The room's hover call sets it again while the item is hovered.
    hovered = false;
    return;
  }
  // Raised for this one test and then put back, so other hit tests see the item's own setting.
  const bool saved = HitInactive;
  HitInactive = true;
  hovered = HitTest(input::Mouse::Instance().GetPosition(0));
  HitInactive = saved;
}

uint32_t HOMItemText::DrawColour() const {
  // Zero is a real hover value. Hover (-1, -1, -1, 0.5) over text (1, 0.8, 0.6, 1) gives (1, 0.8,
  // 0.6, 0.5).
  const auto pick = [&](float hover, float plain) { return hovered && hover >= 0.0f ? hover : plain; };
  const math::Vec4 c(pick(hoverColor.x, textColor.x), pick(hoverColor.y, textColor.y),
                     pick(hoverColor.z, textColor.z), pick(hoverColor.w, textColor.w));
  return math::PackColor(Color.x * c.x, Color.y * c.y, Color.z * c.z, Alpha * c.w);
}

void HOMItemText::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  text.colour = DrawColour();
  // The zoomed scale lasts for one draw; without the restore, zoom 2 would give 2, 4, 8 on
  // successive frames.
  const float savedScale = text.scale;
  text.scale = savedScale * zoom;
  text.SetBox((drawPos - offset) * zoom, Size * zoom);
  text.UpdateOrigin();
  text.Render({0.0f, 0.0f}, 1.0f);
  text.scale = savedScale;
}

void HOMItemText::OnHover(bool on) {
  // Leaving does not clear the flag here; the next Tick does.
  if (on) hovered = true;
  HOMItem::OnHover(on);
}

void HOMItemText::SetImage(const std::string& name) {
  text.SetText(util::ToWide(name));
  HOMItem::SetImage(name);
}

void HOMItemText::SetTextW(const std::u16string& wide) {
  text.SetText(wide);
  // Calls the base directly, since this class's own SetImage would convert and set the text a
  // second time.
  HOMItem::SetImage(util::ToUtf8(wide));
}

}  // namespace hom
