#pragma once
// Small pieces the widget kinds that draw themselves share: the base's
// visibility test of a render pass, the drawn-widget statistics, an image
// slot placed over a rectangle, the children drawn with the pass's offset
// and scale, and the keys every kind reads and writes.

#include <string>
#include <string_view>
#include <vector>

#include "core/scripthelper.h"
#include "core/write_lua.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui {

// False when an unforced pass skips the widget: hidden, or being dragged.
inline bool PassesRenderTest(const UIWidget& w, bool force) {
  if (force) return true;
  if (!w.IsVisible()) return false;
  return !(UIManagerAlive && UIManager::Instance().dragWidget == &w);
}

inline void CountWidgetDrawn() {
  if (UIManagerAlive) ++UIManager::Instance().widgetsDrawn;
}

// The sprite placed over the rectangle in the pass's space and drawn.
inline bool DrawSpriteOver(UIWidget& w, UISprite& sprite, const math::Vec2& position, const math::Vec2& size,
                           uint32_t colour) {
  w.DrawSpriteScaled(sprite, position, size, w.GetRotation(), 1.0f, colour);
  return sprite.Draw();
}

inline void RenderChildren(UIWidget& w, bool force) {
  for (int32_t i = 0; i < w.GetChildCount(); ++i)
    if (UIWidget* c = w.GetChild(i)) c->RenderAt(w.GetRenderOffset(), w.GetRenderScale(), force);
}

// An array of strings: entries 1 .. n, those that are not strings skipped.
inline std::vector<std::string> ReadStringList(const script::LuaObject& table, std::string_view key) {
  std::vector<std::string> out;
  const script::LuaObject list = script::GetField(table, key);
  if (!list.IsTable()) return out;
  const int n = list.GetLength();
  for (int i = 1; i <= n; ++i) {
    const script::LuaObject v = list.GetByIndex(i);
    if (v.IsString()) out.push_back(v.ToString());
  }
  return out;
}

// A table of strings, one escaped line each, so that any text reads back
// as it was and none can break out of its quotes.
inline void WriteStringList(WriteLua& w, std::string_view key, const std::vector<std::string>& items) {
  w.BeginTable(key);
  for (const std::string& item : items) w.PrintLine("\"%s\",", EscapePanelString(item).c_str());
  w.EndTable(true);
}

}  // namespace ui
