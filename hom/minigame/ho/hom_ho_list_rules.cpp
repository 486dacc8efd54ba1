/*
 * Free functions that colour, compare and find the entries of a hidden-object list and adjust the
 * widgets showing them. They keep no state of their own, but TextPart can extend the font's colour
 * list, and the last two functions change the list widget they are given. Entries hang on cells
 * and list items as untyped pointers that are cast back here, so whoever fills those widgets must
 * store HOListEntry objects and keep them alive.
 */
#include "hom/minigame/ho/hom_ho_list_rules.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/string_util.h"
#include "core/strman.h"
#include "core/utf.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/play/item/hom_item.h"
#include "ui/fonts/font.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom::holist {

uint32_t Pack(const math::Vec4& c) {
  // Clamping keeps a channel from spilling into its neighbour, and adding 0.5 rounds to the
  // nearest step: 0.5 gives 128, so (0.5, 0.5, 0.5, 1) packs to 0xff808080, with w on top.
  auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (q(c.w) << 24) | (q(c.x) << 16) | (q(c.y) << 8) | q(c.z);
}

math::Vec4 Unpack(uint32_t c) {
  auto f = [](uint32_t v) { return static_cast<float>(v & 0xffu) / 255.0f; };
  return math::Vec4(f(c >> 16), f(c >> 8), f(c), f(c >> 24));
}

uint32_t EntryColour(const HOListEntry& entry, bool shownFound) {
  // An entry's own colour wins even when it is shown as found. Since -1 means none, opaque white
  // (0xffffffff) cannot be set this way.
  if (entry.color != -1) return static_cast<uint32_t>(entry.color);
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (shownFound) return Pack(policy ? policy->GetHOListFoundColor() : math::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
  return Pack(policy ? policy->GetHOListTextColor() : math::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
}

std::u16string LocalisedText(const std::u16string& text) {
  if (text.empty()) return text;
  std::u16string localised = lang::StrMan::Instance().GetText(text);
  // A text without a translation is shown as it stands instead of leaving the entry blank.
  return localised.empty() ? text : localised;
}

bool IsEntryInFlight(const HOListEntry& entry) {
  for (const HOMItemTransition* t : HOMItemTransitionManager::Instance().Running()) {
    if (!t || t->finished) continue;
    const ItemInfo* record = t->Record();
    // The pointer comparison works when ref points at the name inside the very same item record;
    // the name comparison covers entries without such a ref.
    if (record && ((entry.ref && entry.ref == &record->name) || util::EqualsNoCase(record->name, entry.name)))
      return true;
    if (t->item && (util::EqualsNoCase(t->item->Name, entry.name) ||
                    (entry.ref && t->item->Info && entry.ref == &t->item->Info->name)))
      return true;
  }
  return false;
}

bool SameEntry(const HOListEntry& a, const HOListEntry& b) {
  // Entries of kind kNone equal nothing, not even themselves, so empty places are not taken for
  // one another.
  if (a.kind == HOListEntry::kNone || a.kind != b.kind) return false;
  if (a.ref && a.ref == b.ref) return true;
  const std::string& left = a.ref ? *a.ref : a.name;
  return !left.empty() && util::EqualsNoCase(left, b.ref ? *b.ref : b.name);
}

const HOListEntry* EntryOf(const ui::ListCell* cell) {
  return cell ? static_cast<const HOListEntry*>(cell->data) : nullptr;
}

bool FindCellCentre(ui::UIListWidget* list, const std::string& name, math::Vec2& centre) {
  if (!list) return false;
  const math::Vec2 size = list->GetSize();
  // A list with practically no size has no usable cell positions; centre is left untouched, as on
  // the other failures.
  if (size.x * size.x + size.y * size.y < 0.00001f) return false;
  const auto& rows = list->GetRows();
  const bool header = list->HasFlag(ui::UIListWidget::ColumnHeaders) && !rows.empty() && rows.front()->header;
  const int32_t first = header ? 1 : 0;
  const int32_t columns = static_cast<int32_t>(list->GetColumns().size());
  const float columnSpacing = list->GetColumnSpacing();
  const float rowSpacing = list->GetRowSpacing();
  for (int32_t r = first; r < static_cast<int32_t>(rows.size()); ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      // rows counts the header, while GetCell and GetRowHeight are given numbers that start at the
      // first row below it, hence r - first.
      const HOListEntry* e = EntryOf(list->GetCell(r - first, c));
      if (!e) continue;
      const bool byRef = (e->kind == HOListEntry::kItem || e->kind == HOListEntry::kGroup) && e->ref &&
                         util::EqualsNoCase(*e->ref, name);
      if (!byRef && !util::EqualsNoCase(e->name, name)) continue;
      math::Vec2 at = list->GetPosition();
      for (int32_t k = 0; k < c; ++k) at.x += list->GetColumnWidth(k) + columnSpacing;
      at.x += list->GetColumnWidth(c) * 0.5f;
      const float rowHeight = list->GetRowHeight(r - first);
      // Rows above are taken to be as high as this one. For the third row, with height 20 and
      // spacing 4, the offset is 2 * 24 + 10 = 58; a header 30 high adds another 34.
      at.y += static_cast<float>(r - first) * (rowHeight + rowSpacing) + rowHeight * 0.5f;
      if (header) at.y += rowSpacing + list->GetRowHeight(0, true);
      centre = at;
      return true;
    }
  }
  return false;
}

std::u16string TextPart(ui::UIWidget* textWidget, const std::u16string& text, uint32_t colour,
                        const std::u16string& separator, bool first) {
  // The colour's place in the font's colour list, counted from 1; a colour
  // the list lacks is added to it.
  Font* font = textWidget ? textWidget->GetTextBlock().GetFont() : nullptr;
  int32_t index = 1;
  if (font) {
    const std::vector<uint32_t>& colours = font->GetHighlightColours();
    auto at = std::find(colours.begin(), colours.end(), colour);
    if (at == colours.end()) {
      font->AddHighlightColour(colour);
      // The size is read again after the addition, as the new colour is expected at the end of the
      // list.
      index = static_cast<int32_t>(font->GetHighlightColours().size());
    } else {
      index = static_cast<int32_t>(at - colours.begin()) + 1;
    }
  }
  char digits[16];
  // The number takes three digits, so 7 becomes 007; the clamp keeps a larger one from growing to
  // a fourth digit that would run into the text.
  std::snprintf(digits, sizeof(digits), "%.3d", std::clamp(index, 0, 999));
  std::u16string part;
  // The separator goes before the palette marker and so stays outside the coloured part.
  if (!first) part += separator;
  part += Font::kPalette;
  part += util::ToWide(digits);
  part += text;
  part += Font::kPalette;
  return part;
}

void ScrollOnToOpenEntry(ui::UIScrollList* list) {
  if (!list) return;
  std::vector<int32_t> visible;
  list->GetVisibleItems(visible, true);
  if (visible.empty()) return;
  auto open = [&](int32_t index) {
    auto* e = static_cast<const HOListEntry*>(list->GetItemData(index));
    return e && !e->found;
  };
  // One open entry in view is enough to leave the scroll position alone.
  for (int32_t index : visible)
    if (open(index)) return;
  const int32_t last = *std::max_element(visible.begin(), visible.end());
  const int32_t first = *std::min_element(visible.begin(), visible.end());
  // The nearest open entry below is tried first, then the nearest above. If 3 to 6 are in view and
  // all found, the order is 7, 8 and so on to the end, then 2, 1, 0.
  for (int32_t i = last + 1; i < list->GetItemCount(); ++i)
    if (open(i)) {
      list->ScrollItemIntoView(i, false);
      return;
    }
  for (int32_t i = first - 1; i >= 0; --i)
    if (open(i)) {
      list->ScrollItemIntoView(i, false);
      return;
    }
}

void SetColumnCount(ui::UIListWidget* list, int32_t columns) {
  if (!list || columns < 1) return;
  // The columns beyond the first are the list's own; its first never goes.
  int32_t now = static_cast<int32_t>(list->GetColumns().size());
  // Columns are counted here rather than read back, and the guard ends the loop after 1000
  // additions. Removal goes from the last column backwards and stops at the first refusal, so the
  // list can end up with more columns than asked for.
  for (int32_t guard = 0; now < columns && guard < 1000; ++guard, ++now) list->AddColumnW(u"");
  while (now > columns && now > 1 && list->RemoveColumn(now - 1)) --now;
}

}  // namespace hom::holist
