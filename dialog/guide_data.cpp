/*
 * Turns three Lua files into lookup tables of records, one process-wide table per file, created
 * and loaded by the first Instance call. Load empties the lists built from the records, reads the
 * file row by row through ReadEntry and closes the Lua state. The records go to the base class's
 * index, while ordered_ and the image sets keep bare pointers, in file order, to those it
 * accepted. The entry table works on after reading: it splits texts into body lines, gathers
 * layout names and turns links to unknown pages into plain lines.
 */
#include "dialog/guide_data.h"

#include <algorithm>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/state_holder.h"
#include "core/string_util.h"

namespace guide {

namespace {

// The tables unregister from the script holders' list when they go at exit,
// so that list is made first and outlives them.
template <class Table>
std::unique_ptr<Table>& GuideTableSlot() {
  (void)script::StateHolder::GetAll();
  // Each Table type has its own static here, since the template is instantiated per type; it stays
  // null until GuideTableInstance fills it.
  static std::unique_ptr<Table> table;
  return table;
}

template <class Table>
Table& GuideTableInstance() {
  std::unique_ptr<Table>& slot = GuideTableSlot<Table>();
  if (!slot) {
    // The slot is filled before Load runs, so an Instance call made during loading would get this
    // same table instead of starting a second one.
    slot.reset(new Table);
    slot->Load();
  }
  return *slot;
}

constexpr std::string_view kListDelimiters = ",;|";

}  // namespace

// ------------------------------------------------------------------ body lines

GuideBodyText ParseBodyLine(std::string_view token) {
  GuideBodyText line;
  line.text = std::string(token);
  // With "See map[page:Harbour]" the brackets are at 7 and 20, which gives the text "See map", the
  // kind "page" and the target "Harbour". The first "[" is paired with the last "]", and whatever
  // follows that "]" is dropped. A token without both brackets in this order stays whole as plain
  // text.
  const size_t open = token.find('[');
  const size_t close = token.rfind(']');
  if (open == std::string_view::npos || close == std::string_view::npos || close <= open) return line;
  if (open > 0) line.text = std::string(token.substr(0, open));
  const std::string_view inner = token.substr(open + 1, close - open - 1);
  if (inner.empty()) return line;
  std::vector<std::string> parts;
  util::Tokenize(parts, inner, ":", true);
  // A lone part, as in "map[page]", sets the kind and leaves the target empty; parts after the
  // second are ignored.
  if (!parts.empty()) line.linkKind = parts[0];
  if (parts.size() > 1) line.linkTarget = parts[1];
  return line;
}

// Lines are allocated one by one, so their addresses hold when the vector is moved; the list
// widgets keep pointers to them.
std::vector<std::unique_ptr<GuideBodyText>> ParseBodyLines(std::string_view text) {
  std::vector<std::string> tokens;
  util::Tokenize(tokens, text, kListDelimiters, true);
  std::vector<std::unique_ptr<GuideBodyText>> lines;
  lines.reserve(tokens.size());
  for (const std::string& token : tokens) lines.push_back(std::make_unique<GuideBodyText>(ParseBodyLine(token)));
  return lines;
}

// ------------------------------------------------------------------ image sets

GuideImageInfo* GuideImageSet::At(int index) const {
  return index >= 0 && index < Size() ? images[static_cast<size_t>(index)] : nullptr;
}

// A result of 0 does not prove membership: the first image and an unknown one both give it, and so
// does an empty set, where At(0) is null.
int GuideImageSet::IndexOf(const GuideImageInfo* image) const {
  const auto at = std::find(images.begin(), images.end(), image);
  return at == images.end() ? 0 : static_cast<int>(at - images.begin());
}

// The default comes back as given, without a range check, so -1 can serve as a "not found" mark
// that At turns into null.
int GuideImageSet::IndexOfImage(std::string_view name, int defaultIndex) const {
  for (size_t i = 0; i < images.size(); ++i)
    if (util::EqualsNoCase(images[i]->Image, name)) return static_cast<int>(i);
  return defaultIndex;
}

// ------------------------------------------------------------------ entries

GuideEntryData& GuideEntryData::Instance() { return GuideTableInstance<GuideEntryData>(); }

// References and record pointers taken from the table earlier are invalid after this.
void GuideEntryData::Destroy() { GuideTableSlot<GuideEntryData>().reset(); }

void GuideEntryData::Load() {
  ordered_.clear();
  layouts_.clear();
  LoadFile(kFile, kTable, true);
  CloseState();
  // Texts are split only after the whole file is read, because a later row of the same name may
  // still add to Text. Layout names are compared without case and the first spelling stays: "Wide"
  // followed by "wide" leaves just "Wide".
  for (GuideEntryInfo* entry : ordered_) {
    entry->bodyLines = ParseBodyLines(entry->Text);
    const bool known = std::any_of(layouts_.begin(), layouts_.end(),
                                   [&](const std::string& name) { return util::EqualsNoCase(name, entry->Layout); });
    if (!known) layouts_.push_back(entry->Layout);
  }
  // A page link whose page is missing would open nothing when clicked: it is
  // named now and drawn as the plain line it has become.
  for (GuideEntryInfo* entry : ordered_)
    for (const std::unique_ptr<GuideBodyText>& line : entry->bodyLines) {
      // Only links of kind "page", in any case, are checked against the entries; other kinds pass
      // through as written.
      if (!util::EqualsNoCase(line->linkKind, "page") || Find(line->linkTarget)) continue;
      LOG(MSG_BADDATA) << kFile << ": entry '" << entry->Name << "' Text: line '" << line->text
                       << "' links to page '" << line->linkTarget
                       << "', which no entry names; it shows as plain text";
      // Both fields have to go, as IsLink is true while either one is set.
      line->linkKind.clear();
      line->linkTarget.clear();
    }
}

void GuideEntryData::ReadEntry(const script::LuaObject& entry) {
  const std::string name = script::ReadString(entry, "Name", "");
  if (name.empty()) return;
  // A name met again carries on the entry's text, and only its text.
  if (GuideEntryInfo* earlier = Find(name)) {
    const std::string more = script::ReadString(entry, "Text", "");
    if (more.empty()) return;
    // The bar is one of the list delimiters, so the added text starts a new body line: "A" and "B"
    // become "A|B". An entry without text so far gets no leading bar.
    if (!earlier->Text.empty()) earlier->Text += "|";
    earlier->Text += more;
    return;
  }
  auto info = std::make_unique<GuideEntryInfo>();
  info->Name = name;
  info->Chapter = script::ReadString(entry, "Chapter", "");
  info->Layout = script::ReadString(entry, "Layout", "");
  info->Title = script::ReadString(entry, "Title", "");
  info->Text = script::ReadString(entry, "Text", "");
  info->Image = script::ReadString(entry, "Image", "");
  info->Caption = script::ReadString(entry, "Caption", "");
  info->Thumbnails = script::ReadString(entry, "Thumbnails", "");
  info->LocationInfo = script::ReadString(entry, "LocationInfo", "");
  info->LocationData = script::ReadString(entry, "LocationData", "");
  info->CustomData = script::ReadString(entry, "CustomData", "");
  info->AppData = script::ReadString(entry, "AppData", "");
  // An entry refused here never reaches the index, so a later row with its name is read as a new
  // entry and not as a continuation.
  if (info->Chapter.empty() || info->Layout.empty()) {
    LOG(MSG_WARNING) << "Invalid guide entry data " << name << ": contains empty name, chapter or layout!! (" << kFile
                     << ")";
    return;
  }
  GuideEntryInfo* record = info.release();
  // The record now belongs to the index and ordered_ only borrows it, so the pointer is listed
  // only when the index has accepted it.
  if (AddRecord(name, record)) ordered_.push_back(record);
}

int GuideEntryData::IndexOf(const GuideEntryInfo* entry) const {
  const auto at = std::find(ordered_.begin(), ordered_.end(), entry);
  return at == ordered_.end() ? -1 : static_cast<int>(at - ordered_.begin());
}

GuideEntryInfo* GuideEntryData::FirstEntryOfChapter(std::string_view chapter) const {
  if (ordered_.empty()) return nullptr;
  if (chapter.empty()) return ordered_.front();
  for (GuideEntryInfo* entry : ordered_)
    if (util::EqualsNoCase(entry->Chapter, chapter)) return entry;
  return nullptr;
}

// Only the direct neighbour counts: with entries of chapters A, B, A the first has no next one. An
// entry that is null or not in the table gets index -1 and returns before it is dereferenced.
GuideEntryInfo* GuideEntryData::NextInChapter(const GuideEntryInfo* entry) const {
  const int index = IndexOf(entry);
  if (index < 0 || index + 1 >= static_cast<int>(ordered_.size())) return nullptr;
  GuideEntryInfo* next = ordered_[static_cast<size_t>(index + 1)];
  return util::EqualsNoCase(next->Chapter, entry->Chapter) ? next : nullptr;
}

GuideEntryInfo* GuideEntryData::PrevInChapter(const GuideEntryInfo* entry) const {
  const int index = IndexOf(entry);
  // Covers both the first entry, which has nothing before it, and an unknown one with index -1.
  if (index <= 0) return nullptr;
  GuideEntryInfo* previous = ordered_[static_cast<size_t>(index - 1)];
  return util::EqualsNoCase(previous->Chapter, entry->Chapter) ? previous : nullptr;
}

// ------------------------------------------------------------------ chapters

GuideChapterData& GuideChapterData::Instance() { return GuideTableInstance<GuideChapterData>(); }

void GuideChapterData::Destroy() { GuideTableSlot<GuideChapterData>().reset(); }

void GuideChapterData::Load() {
  ordered_.clear();
  LoadFile(kFile, kTable, true);
  CloseState();
}

void GuideChapterData::ReadEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<GuideChapterInfo>();
  info->Name = script::ReadString(entry, "Name", "");
  info->Image = script::ReadString(entry, "Image", "");
  if (info->Name.empty()) return;
  GuideChapterInfo* record = info.release();
  // A copy, so that the key passed to AddRecord does not live inside the record handed over with
  // it.
  const std::string name = record->Name;
  // A repeated name is reported by the index and left out of the contents
  // too, so that no chapter shows that nobody owns.
  if (AddRecord(name, record)) ordered_.push_back(record);
}

// ------------------------------------------------------------------ images

GuideImageData& GuideImageData::Instance() { return GuideTableInstance<GuideImageData>(); }

void GuideImageData::Destroy() { GuideTableSlot<GuideImageData>().reset(); }

void GuideImageData::Load() {
  // The sets only borrow their images, so they go before the records are read again.
  sets_.DeleteAll();
  LoadFile(kFile, kTable, true);
  CloseState();
}

void GuideImageData::ReadEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<GuideImageInfo>();
  info->Image = script::ReadString(entry, "Image", "");
  info->Caption = script::ReadString(entry, "Caption", "");
  const std::string sets = script::ReadString(entry, "Sets", "");
  // An image that names no set is dropped entirely and cannot be found by name either.
  if (sets.empty() || info->Image.empty()) return;
  GuideImageInfo* record = info.release();
  const std::string name = record->Image;
  // The index takes the image first: a repeated image is reported there and
  // joins no set, so that no set holds an image nobody owns.
  if (!AddRecord(name, record)) return;
  std::vector<std::string> names;
  util::Tokenize(names, sets, kListDelimiters, true);
  for (const std::string& setName : names) {
    GuideImageSet* set = sets_.Find(setName);
    // A set comes into being with the first image that names it. An image listing "harbour,town"
    // joins both sets as the same pointer, not as two copies.
    if (!set) {
      set = new GuideImageSet;
      set->name = setName;
      sets_.Insert(setName, set);
    }
    set->images.push_back(record);
  }
}

}  // namespace guide
