#pragma once
// The texture atlas: many small pre-rendered pictures packed into a few
// 2048 x 2048 render-target pages (image caches), so they draw from a handful
// of textures. Each picture is an entry: a named screen rectangle whose owner
// supplies a callback that renders the picture into its place on a page.
// Pages are packed with a binary tree of free rectangles, largest entries
// first, and everything is repacked when entries come or go.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"

class ImageCache;

class AtlasCache {
 public:
  static constexpr int32_t kPageSize = 2048;
  static constexpr int32_t kPadding = 3;

  class AtlasPage;

  class AtlasEntry {
   public:
    using RenderCallback = void (*)(AtlasEntry* entry);

    // Owners may keep what their callback needs in a kind of their own; the
    // atlas deletes entries through this base.
    virtual ~AtlasEntry() = default;

    // Binds the entry's page to stage 0, when the entry has a page with a
    // cache.
    void Bind() const;

    RenderCallback render = nullptr;
    void* ownerData = nullptr;
    bool trim = false;
    std::string name;
    AtlasPage* page = nullptr;
    int32_t width = 0;   // padding included
    int32_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
    math::Vec2 uvMin;
    math::Vec2 uvMax;
    math::Vec2 rectMin;  // the picture's screen rectangle, in screen fractions
    math::Vec2 rectMax;
    int32_t references = 0;
  };

  struct Node {
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    int32_t width = 0;
    int32_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
    AtlasEntry* entry = nullptr;
  };

  class AtlasPage {
   public:
    AtlasPage();
    ~AtlasPage();
    AtlasPage(const AtlasPage&) = delete;
    AtlasPage& operator=(const AtlasPage&) = delete;

    // Takes an image cache when it has none; the root takes the cache's size.
    void Renew();
    bool Insert(AtlasEntry* entry) { return Insert(root, entry); }
    // Hands the page's cache back to the pool.
    void ReleaseCache();

    Node root;
    ImageCache* cache = nullptr;

   private:
    static bool Insert(Node& node, AtlasEntry* entry);
  };

  static AtlasCache& Instance();

  AtlasCache();
  ~AtlasCache();
  AtlasCache(const AtlasCache&) = delete;
  AtlasCache& operator=(const AtlasCache&) = delete;

  AtlasEntry* Find(const std::string& name, bool trim);
  // Takes ownership of a new entry; an entry whose name is present already
  // is answered as it is (and the given one is not added).
  AtlasEntry* Add(AtlasEntry* entry);
  void Release(const std::string& name);
  void Rebuild();
  int32_t ReleasePageCaches();
  void DrawDebug();

  // Places one entry in the pages (a new page when none takes it).
  void Place(AtlasEntry* entry);
  // Deletes every page (their caches go back to the pool).
  void DeletePages();

  bool IsDirty() const { return dirty_; }
  void SetDirty() { dirty_ = true; }
  const std::vector<std::unique_ptr<AtlasPage>>& Pages() const { return pages_; }
  int32_t EntryCount() const { return entries_.Count(); }

 private:
  std::vector<std::unique_ptr<AtlasPage>> pages_;
  num::NamedSet<AtlasEntry*> entries_{true, true, false};
  bool dirty_ = false;
};
