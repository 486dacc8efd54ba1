/*
 * Keeps a sorted list of entries, draws it as groups and turns keys and clicks into a selection or
 * an action. Adding and removing only mark the list unsorted; Open and the next Render with a font
 * put it in order, which moves the selection back to the first entry. Render also writes each
 * entry's rectangles, and pointer hits are tested against those, so clicks follow what was last
 * drawn. The selection is a plain index, which is checked again before it is used to reach an
 * entry.
 */
#include "app/debug_menu.h"

#include <algorithm>
#include <cctype>

#include "app/console_fonts.h"
#include "app/window_handler.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/dd_man.h"

namespace dd {

namespace {

constexpr uint32_t kKeyReturn = 13;
constexpr uint32_t kKeyUp = 38;
constexpr uint32_t kKeyDown = 40;
constexpr float kIndentPixels = 30.0f;
constexpr float kRowWidth = 0.5f;
constexpr DebugMenu::Rect kHidden{-1.0f, -1.0f, -1.0f, -1.0f};

// Both groups empty, or both set and equal without regard to case.
bool SameGroup(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  return util::EqualsNoCase(a, b);
}

// An empty wanted group matches every group, so adding an entry without a group overwrites the
// first entry of that name wherever it is, and clears its group.
bool GroupMatches(const std::string& wanted, const std::string& group) {
  return wanted.empty() || util::EqualsNoCase(wanted, group);
}

// Byte order of two groups, letter case counting.
bool GroupLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// Groups compare by bytes, so "System" comes before "audio" (83 against 97). Within one group, or
// when either entry has no group, the order number decides. Entries with equal numbers are never
// before each other, which lets Sort leave them in the order they were added.
bool EntryBefore(const DebugMenu::Entry& a, const DebugMenu::Entry& b) {
  if (!a.group.empty() && !b.group.empty() && a.group != b.group) return GroupLess(a.group, b.group);
  return a.order < b.order;
}

// A rectangle that was drawn (never the hidden or the never-drawn one),
// edges included.
bool Inside(const DebugMenu::Rect& r, const math::Vec2& p) {
  return r.x1 > r.x0 && p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

}  // namespace

DebugMenu& DebugMenu::Instance() {
  static DebugMenu instance;
  return instance;
}

DebugMenu::DebugMenu() {
  auto exitEntry = std::make_unique<Entry>();
  exitEntry->name = "Exit";
  exitEntry->group = "System";
  exitEntry->order = kExitOrder;
  exitEntry->closeAfterAction = true;
  // The entry lives on the heap, so this pointer stays good when the vector grows or Sort swaps
  // its elements. The removal methods pass over it for the same reason: erasing it would leave the
  // pointer dangling.
  exit_ = exitEntry.get();
  entries_.push_back(std::move(exitEntry));
  selected_ = 0;
  SetListenersEnabled(false);
}

DebugMenu::~DebugMenu() = default;

void DebugMenu::SetListenersEnabled(bool on) {
  input::KeyboardListener::SetEnabled(on);
  input::MouseListener::SetEnabled(on);
}

void DebugMenu::AddEntry(const std::string& name, const std::string& group, int32_t order, bool closeAfterAction,
                         Action action, void* userData, int32_t argument, ValueCallback valueCallback,
                         void* valueUserData) {
  Entry* entry = FindEntry(name, group);
  if (!entry) {
    entries_.push_back(std::make_unique<Entry>());
    entry = entries_.back().get();
  }
  entry->name = name;
  entry->group = group;
  entry->order = order;
  entry->closeAfterAction = closeAfterAction;
  entry->action = action;
  entry->userData = userData;
  entry->argument = argument;
  entry->valueCallback = valueCallback;
  entry->valueUserData = valueUserData;
  needsSort_ = true;
}

DebugMenu::Entry* DebugMenu::FindEntry(const std::string& name, const std::string& group) const {
  for (const auto& e : entries_)
    if (util::EqualsNoCase(e->name, name) && GroupMatches(group, e->group)) return e.get();
  return nullptr;
}

void DebugMenu::RemoveEntry(const std::string& name, const std::string& group) {
  // Runs from the back so that an erase shifts only entries already visited.
  for (size_t i = entries_.size(); i-- > 0;) {
    Entry* e = entries_[i].get();
    if (e == exit_ || !util::EqualsNoCase(e->name, name) || !GroupMatches(group, e->group)) continue;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    needsSort_ = true;
    if (!group.empty()) break;
  }
}

void DebugMenu::RemoveGroup(const std::string& group) {
  for (size_t i = entries_.size(); i-- > 0;) {
    Entry* e = entries_[i].get();
    if (e == exit_ || !util::EqualsNoCase(e->group, group)) continue;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    needsSort_ = true;
  }
}

void DebugMenu::Open() {
  if (open_) return;
  open_ = true;
  // The viewport is read once per opening, with the whole screen as the fallback; a change of it
  // while the menu is open shows only after closing and opening again.
  viewport_ = Rect{0.0f, 0.0f, 1.0f, 1.0f};
  if (WindowHandler* handler = WindowHandler::Current())
    handler->GetViewportRect(viewport_.x0, viewport_.y0, viewport_.x1, viewport_.y1);
  Sort();
  SetListenersEnabled(true);
}

bool DebugMenu::Close() {
  open_ = false;
  SetListenersEnabled(false);
  return false;
}

void DebugMenu::Sort() {
  selected_ = -1;
  needsSort_ = false;
  if (entries_.empty()) return;
  // Insertion sort: stable, and safe with a comparison that is not a strict
  // weak order (entries without a group compare by order with every group).
  for (size_t i = 1; i < entries_.size(); ++i) {
    for (size_t j = i; j > 0 && EntryBefore(*entries_[j], *entries_[j - 1]); --j) std::swap(entries_[j], entries_[j - 1]);
  }
  selected_ = 0;
}

void DebugMenu::GetGroupRange(int32_t& first, int32_t& last) const {
  first = -1;
  last = -1;
  if (!ValidSelection()) return;
  const std::string& group = entries_[static_cast<size_t>(selected_)]->group;
  const int32_t n = GetEntryCount();
  // The search ends at the selected entry at the latest, so it needs no check for a miss. With
  // groups A, A, B, B, B and entry 3 selected, the range is 2 to 4.
  int32_t i = 0;
  while (i < n && !SameGroup(entries_[static_cast<size_t>(i)]->group, group)) ++i;
  first = i;
  while (i + 1 < n && SameGroup(entries_[static_cast<size_t>(i + 1)]->group, group)) ++i;
  last = i;
}

void DebugMenu::Render() {
  if (!open_ || entries_.empty()) return;
  shell::FontService& fonts = shell::GetFontService();
  shell::FontRef* font = fonts.Find(fontName_);
  if (!font) return;
  if (needsSort_) Sort();

  const float h = font->GetLineHeight();
  const float indent = kIndentPixels * util::ScreenMetrics::Instance().inverseWidth;
  const math::Vec2 p = input::Mouse::Instance().GetPosition(0);
  const Rect& v = viewport_;
  const float top = v.y0 + (v.y1 - v.y0) * marginY_;
  float x = v.x0 + (v.x1 - v.x0) * marginX_;
  float y = top;
  int32_t first = -1;
  int32_t last = -1;
  GetGroupRange(first, last);
  DdMan& shapes = DdMan::Instance();

  const int32_t n = GetEntryCount();
  std::string label;
  std::string value;
  int32_t i = 0;
  // Each pass handles one group and moves i to the start of the next. For A, A, B, B, B with entry
  // 3 selected, the first pass draws header A and jumps to 2; the second draws header B and rows 2
  // to 4, then ends at 5. With nothing selected the range is -1 to -1, and every group is drawn
  // collapsed.
  while (i < n) {
    Entry& head = *entries_[static_cast<size_t>(i)];
    // The head may have shown a row in the last frame; a collapsed group must not keep it
    // clickable.
    head.row = kHidden;
    head.header = Rect{x, y, x + kRowWidth, y + h};
    fonts.QueueText(font, {x, y}, kTextColour, head.group);
    y += h;
    if (Inside(head.header, p)) shapes.AddBox2D({head.header.x0, head.header.y0}, {head.header.x1, head.header.y1}, kHeaderHoverColour);

    if (i < first || i > last) {
      int32_t j = i + 1;
      for (; j < n && SameGroup(entries_[static_cast<size_t>(j)]->group, head.group); ++j) {
        entries_[static_cast<size_t>(j)]->row = kHidden;
        entries_[static_cast<size_t>(j)]->header = kHidden;
      }
      i = j;
      continue;
    }

    for (int32_t k = i; k <= last; ++k) {
      Entry& e = *entries_[static_cast<size_t>(k)];
      label = k == selected_ ? "(" + e.name + ")" : e.name;
      if (e.valueCallback) label += " :";
      fonts.QueueText(font, {x + indent * nameIndent_, y}, kTextColour, label);
      if (e.valueCallback) {
        // One buffer serves all rows. The callback's answer may point into it, so the text is
        // queued before the next row clears it.
        value.clear();
        const char* shown = e.valueCallback(value, e, e.valueUserData);
        fonts.QueueText(font, {x + indent * valueIndent_, y}, kTextColour, shown ? shown : "");
      }
      e.row = Rect{x, y, x + kRowWidth, y + h};
      // Only the group's first entry keeps a header; an older one would
      // still catch clicks where nothing is drawn any more.
      if (k != i) e.header = kHidden;
      if (k == selected_) shapes.AddBox2D({e.row.x0, e.row.y0}, {e.row.x1, e.row.y1}, kSelectedColour);
      if (Inside(e.row, p)) shapes.AddBox2D({e.row.x0, e.row.y0}, {e.row.x1, e.row.y1}, kRowHoverColour);
      y += h;
      // Starts a new column half a viewport to the right when another line would not fit. With a
      // bottom edge of 1 and a line height of 0.03, that is once y passes 0.97.
      if (y > v.y1 - h) {
        x += (v.x1 - v.x0) * 0.5f;
        y = top;
      }
    }
    i = last + 1;
  }
  fonts.RenderQueuedText();
}

void DebugMenu::Choose(int32_t index) {
  Entry& e = *entries_[static_cast<size_t>(index)];
  // Read before the action runs, because the action may remove this entry and leave the reference
  // dangling.
  const bool close = e.closeAfterAction;
  if (e.action) e.action(e.userData, e.argument);
  if (close) Close();
}

void DebugMenu::OnKeyDown(const input::KeyState& key) {
  const int32_t n = GetEntryCount();
  if (n == 0) return;
  // Entries removed since the last sort may have left the index behind.
  if (!ValidSelection()) selected_ = -1;
  const bool shift = input::IsShiftDown();
  switch (key.code) {
    case kKeyReturn:
      if (ValidSelection()) Choose(selected_);
      break;
    case kKeyUp: {
      // Shift steps from the edge of the group instead of the entry, so Up lands on the last entry
      // of the group before. With A, A, B, B, B and entry 3 selected, from becomes 2 and the
      // selection 1. Without a selection from is -1, and Up wraps to the last entry.
      int32_t from = selected_;
      if (shift) {
        int32_t last = -1;
        GetGroupRange(from, last);
      }
      selected_ = from <= 0 ? n - 1 : from - 1;
      break;
    }
    case kKeyDown: {
      int32_t from = selected_;
      if (shift) {
        int32_t first = -1;
        GetGroupRange(first, from);
      }
      // With Shift, from is the group's last entry, so this reaches the next group's first one.
      // From -1 it gives 0.
      selected_ = from + 1 >= n ? 0 : from + 1;
      break;
    }
    default:
      break;
  }
}

void DebugMenu::OnPointerUp(int32_t index, const input::ButtonState& /*button*/, const input::PointerState& pointer) {
  if (index != 0) return;
  const math::Vec2 p = pointer.position;
  // Entries added since the last draw have zero-sized rectangles and cannot be hit. A hit on a
  // header only selects, which expands that group at the next draw. After Choose the loop must not
  // go on, since the action may have changed the list.
  for (int32_t i = 0; i < GetEntryCount(); ++i) {
    const Entry& e = *entries_[static_cast<size_t>(i)];
    if (Inside(e.header, p)) {
      selected_ = i;
      input::MouseListener::GetHub().StopDispatch();
      return;
    }
    if (Inside(e.row, p)) {
      selected_ = i;
      input::MouseListener::GetHub().StopDispatch();
      Choose(i);
      return;
    }
  }
}

void DebugMenu::OnPointerWheel(int32_t index, int32_t step, const input::PointerState& /*pointer*/) {
  if (index != 0) return;
  // Moves one entry per event whatever the size of the step, and stops at both ends where the keys
  // wrap around.
  if (step > 0 && selected_ > 0) --selected_;
  if (step < 0 && selected_ < GetEntryCount() - 1) ++selected_;
}

}  // namespace dd
