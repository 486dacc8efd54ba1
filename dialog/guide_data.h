#pragma once
// The strategy guide's content: three design tables the guide reads itself,
// each once, on first use. The entries ("infos/guide_entries.lua", global
// "GuideEntries") are the pages of the guide: each names its chapter, the
// layout panel that shows it and what fills the layout's title, image,
// caption and body; its text is a list of body lines, some of them links
// ("line[page:entry]"). The chapters ("infos/guide_chapters.lua",
// "GuideChapters") are the table of contents. The images
// ("infos/guide_images.lua", "GuideImages") are grouped into named sets that
// the page's thumbnails and the image popup step through. Nothing here
// writes the records; the guide's panels and the framework read them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/state_data.h"

namespace guide {

// One line of body text; a link when it has a link kind or target.
struct GuideBodyText {
  std::string text;
  std::string linkKind;
  std::string linkTarget;
  bool IsLink() const { return !linkKind.empty() || !linkTarget.empty(); }
};

// Splits a body token "text[kind:target]" into its line. A token that opens
// with its bracket keeps the whole token as its text.
GuideBodyText ParseBodyLine(std::string_view token);
// The lines of a body text: its tokens between ",", ";" and "|".
std::vector<std::unique_ptr<GuideBodyText>> ParseBodyLines(std::string_view text);

// One page of the guide.
struct GuideEntryInfo {
  std::string Name;
  std::string Chapter;
  std::string Layout;
  std::string Title;
  std::string Text;
  std::string Image;
  std::string Caption;
  std::string Thumbnails;
  std::string LocationInfo;
  std::string LocationData;
  std::string CustomData;
  std::string AppData;
  std::vector<std::unique_ptr<GuideBodyText>> bodyLines;
};

struct GuideChapterInfo {
  std::string Name;
  std::string Image;
};

struct GuideImageInfo {
  std::string Image;
  std::string Caption;
};

// A named run of images in file order; the images belong to the image table.
struct GuideImageSet {
  std::string name;
  std::vector<GuideImageInfo*> images;

  int Size() const { return static_cast<int>(images.size()); }
  GuideImageInfo* At(int index) const;
  // The image's place in the set, 0 when it is not there.
  int IndexOf(const GuideImageInfo* image) const;
  // The place of the first image of that name (any case), else the default.
  int IndexOfImage(std::string_view name, int defaultIndex) const;
};

class GuideEntryData : public script::StateDataAbstract<GuideEntryInfo> {
 public:
  static constexpr const char* kFile = "infos/guide_entries.lua";
  static constexpr const char* kTable = "GuideEntries";

  static GuideEntryData& Instance();
  // Drops the table (tests; the next Instance reads the file again).
  static void Destroy();

  // The whole file: a repeated name continues the entry before it.
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  const std::vector<GuideEntryInfo*>& GetEntries() const { return ordered_; }
  // The distinct layouts in order of first use.
  std::vector<std::string> GetLayoutNames() const { return layouts_; }
  // An empty chapter name answers the first entry.
  GuideEntryInfo* FirstEntryOfChapter(std::string_view chapter) const;
  // The entry right after (before) the given one in file order when it is
  // of the same chapter; none at a chapter's end.
  GuideEntryInfo* NextInChapter(const GuideEntryInfo* entry) const;
  GuideEntryInfo* PrevInChapter(const GuideEntryInfo* entry) const;
  // The entry's place in file order, or -1.
  int IndexOf(const GuideEntryInfo* entry) const;

 private:
  std::vector<GuideEntryInfo*> ordered_;
  std::vector<std::string> layouts_;
};

class GuideChapterData : public script::StateDataAbstract<GuideChapterInfo> {
 public:
  static constexpr const char* kFile = "infos/guide_chapters.lua";
  static constexpr const char* kTable = "GuideChapters";

  static GuideChapterData& Instance();
  static void Destroy();

  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;
  std::vector<GuideChapterInfo*> GetChapters() const { return ordered_; }

 private:
  std::vector<GuideChapterInfo*> ordered_;
};

class GuideImageData : public script::StateDataAbstract<GuideImageInfo> {
 public:
  static constexpr const char* kFile = "infos/guide_images.lua";
  static constexpr const char* kTable = "GuideImages";

  static GuideImageData& Instance();
  static void Destroy();

  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;
  GuideImageSet* FindSet(std::string_view name) const { return sets_.Find(name); }
  int GetSetCount() const { return sets_.Count(); }

 private:
  num::NamedSet<GuideImageSet*> sets_{true, true, false};
};

}  // namespace guide
