// The panel-file form of a widget: the reader of the base keys of a widget
// table and the writer that saves a widget tree back as Lua text that loads
// into the same tree.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/log.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "core/write_lua.h"
#include "ui/ui_manager.h"
#include "ui/ui_skin.h"
#include "ui/ui_widget.h"

namespace ui {

namespace {

// The largest widget side a panel file may give, in screens.
constexpr float kLargestWidgetSize = 16.0f;

// Shared by all widgets and raised before use, so the first unnamed widget becomes Noname_widget1.
// Load never resets it, which keeps generated names distinct from one another across panels.
int32_t g_nonameCounter = 0;

// Case does not matter, and a word that is not listed gives kSnapNone without a message. "center"
// maps to kSnapHCenter here and to kSnapVCenter in the vertical reader, so the two functions
// cannot be merged into one lookup.
int32_t SnapHorzFromName(const std::string& name) {
  const std::string n = util::ToLower(name);
  if (n == "left") return UIWidget::kSnapLeft;
  if (n == "center") return UIWidget::kSnapHCenter;
  if (n == "right") return UIWidget::kSnapRight;
  return UIWidget::kSnapNone;
}

int32_t SnapVertFromName(const std::string& name) {
  const std::string n = util::ToLower(name);
  if (n == "top") return UIWidget::kSnapTop;
  if (n == "center") return UIWidget::kSnapVCenter;
  if (n == "bottom") return UIWidget::kSnapBottom;
  return UIWidget::kSnapNone;
}

// The inverse of SnapHorzFromName. The words must stay the ones that reader accepts, or a saved
// snap would load back as none.
const char* SnapHorzName(int32_t snap) {
  switch (snap) {
    case UIWidget::kSnapLeft: return "left";
    case UIWidget::kSnapHCenter: return "center";
    case UIWidget::kSnapRight: return "right";
    default: return "none";
  }
}

const char* SnapVertName(int32_t snap) {
  switch (snap) {
    case UIWidget::kSnapTop: return "top";
    case UIWidget::kSnapVCenter: return "center";
    case UIWidget::kSnapBottom: return "bottom";
    default: return "none";
  }
}

// An integer key: numbers only, truncated toward zero; any other value (a
// Lua boolean too) gives the default.
int32_t ReadIntKey(const script::LuaObject& t, const char* key, int32_t defaultValue) {
  return script::ReadInt(t, key, defaultValue);
}

// A channel byte as the fraction the file holds. The reader truncates
// fraction x 255, so the six decimals are rounded up: 127 is written as
// 0.498040 (not 0.498039, which would read back as 126).
float ChannelFraction(uint32_t byte) {
  // The two ends are exact: 0 gives 0 and 255 gives 1, so rounding up cannot push a channel above
  // 1.
  return static_cast<float>(std::ceil(static_cast<double>(byte) / 255.0 * 1e6) / 1e6);
}

// The packed value holds alpha in its top byte, while the file lists red, green, blue, alpha, the
// order in which Load hands the four numbers to SetColor. For example 0x80FF0000 is written as 1,
// 0, 0, 0.501961.
void WriteColour(WriteLua& w, const char* key, uint32_t argb) {
  w.WriteVec4(key, ChannelFraction((argb >> 16) & 0xFF), ChannelFraction((argb >> 8) & 0xFF),
              ChannelFraction(argb & 0xFF), ChannelFraction(argb >> 24));
}

}  // namespace

// Gives the text between the quotes of a Lua string, without the quotes themselves. The reserve is
// only a head start; text with many escapes grows past it.
std::string EscapePanelString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (const char c : text) {
    // Compared as an unsigned value: where char is signed, the bytes of UTF-8 sequences are
    // negative and would pass the test for control characters below.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          // Three digits, so that a digit after it cannot join the escape.
          char escape[8];
          // Lua reads these digits as decimal, not octal: 0x1F becomes \031 and 0x7F becomes \127.
          // With the fixed width, byte 1 followed by the character 2 is written \0012 and reads
          // back as those two characters.
          std::snprintf(escape, sizeof escape, "\\%03u", static_cast<unsigned>(byte));
          out += escape;
        } else {
          // Bytes of UTF-8 sequences stay as they are: Lua strings hold bytes.
          out += c;
        }
    }
  }
  return out;
}

// Only the value is escaped, so the key must already be a valid Lua name. A string_view need not
// end in a zero byte, hence the explicit length for the key. The value goes in as an argument, not
// as the format, so a percent sign in it does no harm.
void WritePanelString(WriteLua& w, std::string_view key, std::string_view value) {
  const std::string escaped = EscapePanelString(value);
  w.PrintLine("%.*s = \"%s\",", static_cast<int>(key.size()), key.data(), escaped.c_str());
}

// Writes up to two top-level tables. System appears when at least one asset dimension is nonzero
// and then carries both; Panel holds the whole tree through the recursion in Write. A null panel
// writes nothing, not even System.
void WritePanel(WriteLua& w, UIWidget* panel, int32_t assetWidth, int32_t assetHeight) {
  if (!panel) return;
  if (assetWidth != 0 || assetHeight != 0) {
    w.BeginTable("System");
    w.WriteInt("AssetWidth", assetWidth);
    w.WriteInt("AssetHeight", assetHeight);
    w.EndTable(false);
  }
  w.BeginTable("Panel");
  panel->Write(w);
  w.EndTable(false);
}

// The last number handed out, or 0 before the first unnamed widget has loaded.
int32_t UIWidget::GetNonameCounter() { return g_nonameCounter; }

// ------------------------------------------------------------ the reader

bool UIWidget::Load(const script::LuaObject& t) {
  // While this flag is set, GetStateIndex ignores active_ and highlighted_. Without it the images
  // of an inactive widget would all go to the disabled slot. The earlier value is put back near
  // the end.
  const bool savedAssigning = assigningImages_;
  assigningImages_ = true;

  math::Vec2 pos = script::ReadVec2(t, "Pos", {0.0f, 0.0f});
  math::Vec2 size = script::ReadVec2(t, "Size", {0.0f, 0.0f});
  {
    // Sizes are fractions of the screen: one of many screens draws a block
    // over everything, and a huge one overflows and vanishes; either way the
    // designer needs a line.
    const math::Vec2 given = size;
    // The clamp is symmetric because the sign carries meaning: a negative side is a mirrored axis.
    // NaN needs its own branch, as it compares false with both bounds and would come through
    // std::clamp unchanged.
    for (float* v : {&size.x, &size.y}) {
      if (std::isnan(*v)) *v = 0.0f;
      else *v = std::clamp(*v, -kLargestWidgetSize, kLargestWidgetSize);
    }
    // Reports only a size that was changed: {20, 0.5} is logged and taken as {16, 0.5}, while {-2,
    // 1} passes silently.
    if (size.x != given.x || size.y != given.y || std::isnan(given.x) || std::isnan(given.y)) {
      // The name in the message comes from the table, because Rename runs much later in this
      // method and name_ is not yet set from the file.
      const std::string& file = UIManager::PanelFileBeingRead();
      char text[160];
      std::snprintf(text, sizeof text, " has the Size {%g, %g}, beyond %g screens; it is taken as {%g, %g}",
                    given.x, given.y, kLargestWidgetSize, size.x, size.y);
      LOG(MSG_ERROR) << (file.empty() ? std::string("A panel") : file) << ": widget "
                     << script::ReadString(t, "Name", "") << text;
    }
  }
  const bool useMask = script::ReadBool(t, "UseMask", false);
  const std::string imageOver = script::ReadString(t, "MouseOver", "");
  const std::string imageOff = script::ReadString(t, "MouseOff", "");
  const std::string imageClick = script::ReadString(t, "MouseClick", "");
  // The indices are off, over and click in that order; StartEventFontAnim picks its animation by
  // the same numbers.
  SetFontAnimName(0, script::ReadString(t, "FontAnimOff", ""));
  SetFontAnimName(1, script::ReadString(t, "FontAnimOver", ""));
  SetFontAnimName(2, script::ReadString(t, "FontAnimClick", ""));
  snapHorz_ = SnapHorzFromName(script::ReadString(t, "SnapToHorz", "none"));
  snapVert_ = SnapVertFromName(script::ReadString(t, "SnapToVert", "none"));

  // A negative size mirrors that axis; the file's position is then the far
  // edge.
  if (size.x < 0.0f) {
    // For example Pos.x 0.8 with Size.x -0.3 becomes a mirrored widget 0.3 wide at 0.5. Write
    // reverses this with the flag, giving 0.8 and -0.3 again.
    mirroredX_ = true;
    size.x = -size.x;
    pos.x -= size.x;
  }
  if (size.y < 0.0f) {
    mirroredY_ = true;
    size.y = -size.y;
    pos.y -= size.y;
  }
  // These keep the position and size as the file gave them, after the mirroring but before a skin
  // or a default changes the size below.
  layoutPos_ = pos;
  layoutSize_ = size;
  SetPos(pos);

  // Read ahead of the images, since every sprite loaded below takes this texture rectangle.
  uv1_ = script::ReadVec2(t, "UV1", {0.0f, 0.0f});
  uv2_ = script::ReadVec2(t, "UV2", {1.0f, 1.0f});
  playSoundEvent_ = script::ReadBool(t, "PlaySoundEvent", true);
  disableOverSound_ = script::ReadBool(t, "DisableOverSound", false);
  disableClickSound_ = script::ReadBool(t, "DisableClickSound", false);
  clickSound_ = script::ReadString(t, "ClickSound", "");
  overSound_ = script::ReadString(t, "OverSound", "");
  cursorName_ = script::ReadString(t, "Cursor", "");
  nextLink_ = script::ReadString(t, "Next", "");
  isPassword_ = script::ReadBool(t, "IsPassword", false);
  textBlock_.SetPassword(isPassword_);
  blockAll_ = script::ReadBool(t, "BlockAll", false);
  const math::Vec4 colour = script::ReadVec4(t, "Color", {1.0f, 1.0f, 1.0f, 1.0f});
  const math::Vec4 textColour = script::ReadVec4(t, "TextColor", {1.0f, 1.0f, 1.0f, 1.0f});
  SetColor(colour.x, colour.y, colour.z, colour.w);

  SetRotation(script::ReadFloat(t, "Rotation", 0.0f));
  // The skin has to be set before the size is settled further down, where skin_ may adjust it.
  const std::string skin = script::ReadString(t, "SkinElement", "");
  if (!skin.empty()) SetSkinElement(skin);

  useMask_ = useMask;
  // The array index is used as the state number, so the order must match normal, over, click.
  const std::string* names[3] = {&imageOff, &imageOver, &imageClick};
  for (int32_t state = 0; state < 3; ++state) {
    // A missing image leaves its slot untouched, and ContainsPoint can then fall back to the
    // normal slot's mask.
    if (names[state]->empty()) continue;
    UISprite& s = sprites_[GetStateIndex(state)];
    s.Load(*names[state], uv1_, uv2_, false);
    if (useMask_) s.BuildMask();
  }
  const std::string disabled = script::ReadString(t, "DisabledImg", "");
  if (!disabled.empty()) sprites_[kSlotDisabled].Load(disabled, uv1_, uv2_, false);

  // Must follow the image loading, because the normal image may supply the size. The fallback
  // applies only when both sides are close to zero: {0.5, 0} has length 0.5 and is kept as it is.
  // With no image either, the widget becomes 0.3 by 0.3.
  if (skin_) size = skin_->FitSize(size);
  if (size.Length() < 0.00001f) {
    if (SlotShows(kSlotNormal)) size = sprites_[kSlotNormal].size;
    else size = {0.3f, 0.3f};
  }
  SetSize(size);

  std::string name = script::ReadString(t, "Name", "");
  if (name.empty()) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Noname_widget%i", ++g_nonameCounter);
    name = buffer;
  }
  Rename(name);
  textBlock_.SetFont(script::ReadString(t, "Font", manager_->defaultFont));
  SetFontScale(script::ReadFloat(t, "FontScale", 1.0f));
  textBlock_.border = script::ReadVec2(t, "BorderSize", {0.005f, 0.005f});
  fitText_ = script::ReadBool(t, "FitText", false);
  textBlock_.localize = script::ReadBool(t, "Localize", true);

  // Empty justification words and a MaxInput of zero or less leave the text block's own settings
  // in place.
  const std::string hJust = script::ReadString(t, "HJust", "");
  const std::string vJust = script::ReadString(t, "VJust", "");
  const int32_t maxInput = ReadIntKey(t, "MaxInput", 0);
  const bool canEdit = script::ReadBool(t, "CanEdit", false);
  const bool canEditMultiline = script::ReadBool(t, "CanEditMultiline", false);
  SetTextColor(textColour.x, textColour.y, textColour.z, textColour.w);
  if (!hJust.empty()) textBlock_.SetHorzJustify(hJust);
  if (!vJust.empty()) textBlock_.SetVertJustify(vJust);
  if (maxInput > 0) textBlock_.maxInput = maxInput;
  if (canEdit) textBlock_.SetEditable(true);
  if (canEditMultiline) textBlock_.SetMultiline(true);

  SetText(script::ReadString(t, "Text", ""));
  textBlock_.underline = script::ReadBool(t, "Underline", false);
  SetAdditive(script::ReadBool(t, "Additive", false));

  // A script is taken only from a string value; a Lua function or number under an event name is
  // ignored.
  for (int32_t id = 0; id < kEventCount; ++id) {
    const script::LuaObject value = script::GetField(t, EventName(id));
    if (value.IsString()) SetEventScript(id, script::LuaObjectToString(value, ""));
  }

  // Numbers are expected for these three keys. Visible = 0 hides the widget, while Visible = false
  // gives the default 1 and leaves it shown. Active and Visible need exactly 1, so 2 turns them
  // off, whereas CanDrag accepts any nonzero number.
  canDrag_ = ReadIntKey(t, "CanDrag", 0) != 0;
  active_ = ReadIntKey(t, "Active", 1) == 1;
  visible_ = ReadIntKey(t, "Visible", 1) == 1;
  floating_ = script::ReadBool(t, "Floating", false);
  tiled_ = script::ReadBool(t, "Tiled", false);
  tip_ = script::ReadString(t, "Tip", "");
  SetTags(script::ReadString(t, "Tags", ""));
  // The default of -1 means no cross-fade: ChangeState switches at once when the time is zero or
  // less.
  stateFadeTime_ = script::ReadFloat(t, "StateFadeTime", -1.0f);

  const script::LuaObject children = script::GetField(t, "Children");
  if (children.IsTable()) {
    // Lua arrays count from 1. A child that cannot be created is skipped with a warning and its
    // siblings still load.
    const int count = children.GetLength();
    for (int i = 1; i <= count; ++i) {
      UIWidget* child = manager_->CreateWidgetFromTable(children.GetByIndex(i), this);
      if (!child) {
        LOG(MSG_WARNING) << "Unable to create child!";
        continue;
      }
      if (!AddChild(child)) {
        // A second child of one name would be lost to the tree.
        LOG(MSG_BADDATA) << "Duplicate widget name " << child->GetName() << " in " << name_ << "!";
        // A refused child does not belong to the tree, so it is freed here, after the message has
        // used its name.
        delete child;
      }
    }
  }
  // Restored before on_load fires, so that a handler or script sees the slots chosen by the real
  // active and highlighted state.
  assigningImages_ = savedAssigning;
  // Kept as the last step: the event may delete this widget, and nothing after it touches a
  // member.
  FireEvent(kEventOnLoad);
  return true;
}

// ------------------------------------------------------------ the writer

bool UIWidget::Write(WriteLua& w) {
  // Some keys are always written, others only when they differ from what Load assumes for a
  // missing key. Changing a default in Load therefore also changes the meaning of saved files that
  // leave the key out.
  WritePanelString(w, "Name", name_);
  WritePanelString(w, "Font", textBlock_.GetFontName());
  w.WriteFloat("FontScale", textBlock_.scale);
  WritePanelString(w, "Text", GetText());
  w.WriteInt("Underline", textBlock_.underline ? 1 : 0);
  w.WriteInt("BlockAll", blockAll_ ? 1 : 0);
  if (skin_) WritePanelString(w, "SkinElement", skin_->name);
  if (useMask_) w.WriteInt("UseMask", 1);
  w.WriteVec2("BorderSize", textBlock_.border);
  // The position is written relative to the parent, as SetPos takes it in Load. The mirroring is
  // then undone on local copies, so saving does not alter the widget.
  math::Vec2 pos = GetRelativePos();
  math::Vec2 size = size_;
  if (mirroredX_) {
    pos.x += size.x;
    size.x = -size.x;
  }
  if (mirroredY_) {
    pos.y += size.y;
    size.y = -size.y;
  }
  w.WriteVec2("Pos", pos);
  w.WriteVec2("Size", size);
  w.WriteVec2("UV1", uv1_);
  w.WriteVec2("UV2", uv2_);
  WriteColour(w, "Color", colour_);
  w.WriteInt("Additive", FirstImageSlot() ? 1 : 0);
  w.WriteFloat("Rotation", rotation_);
  if (!nextLink_.empty()) WritePanelString(w, "Next", nextLink_);
  WritePanelString(w, "HJust", UIText::JustifyName(textBlock_.horzJustify, false));
  WritePanelString(w, "VJust", UIText::JustifyName(textBlock_.vertJustify, true));
  // Left out at the default, which Load keeps when the key is missing.
  if (textBlock_.maxInput != UIText::kDefaultMaxInput) w.WriteInt("MaxInput", textBlock_.maxInput);
  if (textBlock_.editable) w.WriteInt("CanEdit", 1);
  if (textBlock_.multiline) w.WriteInt("CanEditMultiline", 1);
  if (canDrag_) w.WriteInt("CanDrag", 1);
  if (!active_) w.WriteInt("Active", 0);
  if (!visible_) w.WriteInt("Visible", 0);
  if (floating_) w.WriteInt("Floating", 1);
  if (isPassword_) w.WriteInt("IsPassword", 1);
  if (tiled_) w.WriteInt("Tiled", 1);
  if (!playSoundEvent_) w.WriteInt("PlaySoundEvent", 0);
  if (disableOverSound_) w.WriteInt("DisableOverSound", 1);
  if (disableClickSound_) w.WriteInt("DisableClickSound", 1);
  if (!clickSound_.empty()) WritePanelString(w, "ClickSound", clickSound_);
  if (!overSound_.empty()) WritePanelString(w, "OverSound", overSound_);
  if (!cursorName_.empty()) WritePanelString(w, "Cursor", cursorName_);
  WriteColour(w, "TextColor", textBlock_.colour);
  if (fitText_) w.WriteInt("FitText", 1);
  if (!textBlock_.localize) w.WriteInt("Localize", 0);
  WritePanelString(w, "Type", GetKindName());
  // The two arrays run in parallel: a key and its slot must stay at the same index. Slots that
  // show nothing write no key.
  const char* imageKeys[4] = {"MouseOff", "MouseOver", "MouseClick", "DisabledImg"};
  const int32_t imageSlots[4] = {kSlotNormal, kSlotOver, kSlotClick, kSlotDisabled};
  for (int32_t i = 0; i < 4; ++i)
    if (SlotShows(imageSlots[i])) WritePanelString(w, imageKeys[i], sprites_[imageSlots[i]].name);
  if (!fontAnims_[0].empty()) WritePanelString(w, "FontAnimOff", fontAnims_[0]);
  if (!fontAnims_[1].empty()) WritePanelString(w, "FontAnimOver", fontAnims_[1]);
  if (!fontAnims_[2].empty()) WritePanelString(w, "FontAnimClick", fontAnims_[2]);
  if (snapHorz_ != kSnapNone) WritePanelString(w, "SnapToHorz", SnapHorzName(snapHorz_));
  if (snapVert_ != kSnapNone) WritePanelString(w, "SnapToVert", SnapVertName(snapVert_));
  // Called while the widget's table is still open, so its keys land beside the base ones, ahead of
  // the events and the children.
  WriteOwn(w);
  // Only scripts are saved. Handlers bound with SetEventHandler are code and must be bound again
  // after a load.
  for (int32_t id = 0; id < kEventCount; ++id)
    if (!scripts_[id].empty()) WritePanelString(w, EventName(id), scripts_[id]);
  if (tags_.Count() > 0) WritePanelString(w, "Tags", GetTagsText());
  if (stateFadeTime_ > 0.0f) w.WriteFloat("StateFadeTime", stateFadeTime_);
  // Children are written in list order, which is also the order Load adds them in. Since the last
  // child is drawn on top, that order is part of the panel's look.
  if (children_.Count() > 0) {
    w.BeginTable("Children");
    for (int32_t i = 0; i < children_.Count(); ++i) {
      // Lua reads the name line as a comment: the entries form an array.
      w.BeginTable("-- Child entry");
      children_.GetAt(i)->Write(w);
      w.EndTable(true);
    }
    w.EndTable(true);
  }
  return true;
}

// The base adds the tip here, and only when there is one, since Load reads a missing Tip as empty.
bool UIWidget::WriteOwn(WriteLua& w) {
  if (!tip_.empty()) WritePanelString(w, "Tip", tip_);
  return true;
}

}  // namespace ui
