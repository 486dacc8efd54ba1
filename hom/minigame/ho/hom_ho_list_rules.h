#pragma once
// The rules every hidden-object list follows, whichever UI shows it: an
// entry's colour, its localised text, whether its item is still flying,
// whether two entries stand for the same thing, where a cell of a list
// widget lies, the colour markup of a text list, and where a scrolling list
// moves on to once everything on screen is found.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_ui.h"

namespace ui {
class UIListWidget;
class UIScrollList;
class UIWidget;
struct ListCell;
}  // namespace ui

namespace hom::holist {

// Packed ARGB, each channel clamped to 0..1.
uint32_t Pack(const math::Vec4& colour);
math::Vec4 Unpack(uint32_t colour);
// The entry's own colour, else the policy's found or normal list colour.
uint32_t EntryColour(const HOListEntry& entry, bool shownFound);
// The translation of the text, else the text itself.
std::u16string LocalisedText(const std::u16string& text);
// An item transition runs for the entry (by its name, its item or group
// record, or the item).
bool IsEntryInFlight(const HOListEntry& entry);
// Both of one kind and naming one item or group record.
bool SameEntry(const HOListEntry& a, const HOListEntry& b);
// The entry a cell of a list widget was filled with.
const HOListEntry* EntryOf(const ui::ListCell* cell);
// The centre of the first cell whose entry has the name (or, for an item or
// group entry, a record of that name); false when none or the list has no
// size.
bool FindCellCentre(ui::UIListWidget* list, const std::string& name, math::Vec2& centre);
// One entry of a text list: the separator unless first, then the colour's
// place in the font's colour list (added when missing) and the text
// between two palette marks.
std::u16string TextPart(ui::UIWidget* textWidget, const std::u16string& text, uint32_t colour,
                        const std::u16string& separator, bool first);
// After a find, once the delay ran out: when nothing on screen is still to
// find, brings the next entry still to find after the screen, else the last
// one before it, into view.
void ScrollOnToOpenEntry(ui::UIScrollList* list);
// Gives the list widget the column count (its first column stays).
void SetColumnCount(ui::UIListWidget* list, int32_t columns);

}  // namespace hom::holist
