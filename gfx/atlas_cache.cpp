/*
 * Keeps named picture entries and packs them into render-target pages on demand. Find and Add each
 * take a reference and Release gives one back; any of them can mark the atlas dirty. Rebuild does
 * nothing unless the atlas is dirty: it sizes the entries from the current screen, throws the old
 * pages away, places the entries largest first and then calls their callbacks page by page. An
 * entry's page and position therefore hold only until the next repack.
 */
#include "gfx/atlas_cache.h"

#include <algorithm>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"

// --- Pages ---

AtlasCache::AtlasPage::AtlasPage() {
  root.width = kPageSize;
  root.height = kPageSize;
}

AtlasCache::AtlasPage::~AtlasPage() { ReleaseCache(); }

void AtlasCache::AtlasPage::Renew() {
  if (!cache) {
    // The position names this part's own source line for the pool's dump.
    cache = AllocateImageCache(kPageSize, kPageSize, 32, "atlas_cache", "AtlasCache::AtlasPage::Renew", 246);
  }
  // Without a cache the root keeps the kPageSize set by the constructor, so packing still works
  // and only drawing is skipped. The size must be settled before the first Insert, because child
  // nodes are cut from it.
  if (cache) {
    root.width = static_cast<int32_t>(cache->width);
    root.height = static_cast<int32_t>(cache->height);
  }
}

void AtlasCache::AtlasPage::ReleaseCache() {
  if (!cache) return;
  ReleaseImageCache(cache);
  // Clearing the pointer makes a second call do nothing, which the destructor relies on after
  // ReleasePageCaches.
  cache = nullptr;
}

bool AtlasCache::AtlasPage::Insert(Node& node, AtlasEntry* entry) {
  // A split node never holds an entry itself, and its two children are always made together, so
  // testing left is enough.
  if (node.left) {
    if (Insert(*node.left, entry)) return true;
    return Insert(*node.right, entry);
  }
  if (node.entry) return false;
  if (node.width < entry->width || node.height < entry->height) return false;
  if (node.width == entry->width && node.height == entry->height) {
    node.entry = entry;
    entry->x = node.x;
    entry->y = node.y;
    return true;
  }
  node.left = std::make_unique<Node>();
  node.right = std::make_unique<Node>();
  const int32_t dw = node.width - entry->width;
  const int32_t dh = node.height - entry->height;
  // The first cut leaves the larger leftover as one piece. A 103 x 53 entry in an empty 2048 x
  // 2048 page leaves dw 1945 and dh 1995, so the cut gives a 2048 x 53 left strip and a 2048 x
  // 1995 right rest. The recursion then cuts the strip at 103 for an exact fit.
  if (dh < dw) {
    *node.left = Node{nullptr, nullptr, entry->width, node.height, node.x, node.y, nullptr};
    *node.right = Node{nullptr, nullptr, dw, node.height, node.x + entry->width, node.y, nullptr};
  } else {
    *node.left = Node{nullptr, nullptr, node.width, entry->height, node.x, node.y, nullptr};
    *node.right = Node{nullptr, nullptr, node.width, dh, node.x, node.y + entry->height, nullptr};
  }
  return Insert(*node.left, entry);
}

void AtlasCache::AtlasEntry::Bind() const {
  if (page && page->cache) page->cache->Bind(0);
}

// --- The atlas ---

AtlasCache& AtlasCache::Instance() {
  static AtlasCache instance;
  return instance;
}

AtlasCache::AtlasCache() = default;

AtlasCache::~AtlasCache() {
  // Pages first: their trees point at the entries.
  pages_.clear();
  entries_.DeleteAll();
}

AtlasCache::AtlasEntry* AtlasCache::Find(const std::string& name, bool trim) {
  AtlasEntry* entry = entries_.Find(name);
  if (!entry) return nullptr;
  // The entry is shared by name, so the latest caller's trim setting wins for all holders and
  // forces a repack.
  if (entry->trim != trim) {
    entry->trim = trim;
    dirty_ = true;
  }
  ++entry->references;
  return entry;
}

AtlasCache::AtlasEntry* AtlasCache::Add(AtlasEntry* entry) {
  if (!entry || entry->name.empty()) return nullptr;
  // A name already present: the entry is answered as it is, not added (it
  // stays its caller's).
  if (entries_.Contains(entry->name)) return entry;
  ++entry->references;
  entries_.Insert(entry->name, entry);
  dirty_ = true;
  return entry;
}

void AtlasCache::Release(const std::string& name) {
  dirty_ = true;
  AtlasEntry* entry = entries_.Find(name);
  if (!entry) return;
  // The test sees the count before the decrement: one Add and two Finds need three calls. Page
  // trees still point at a removed entry until the next Rebuild, so don't follow node->entry
  // before then.
  if (entry->references-- == 1) entries_.Remove(name, true);
}

void AtlasCache::DeletePages() { pages_.clear(); }

void AtlasCache::Place(AtlasEntry* entry) {
  // Padding counts here, so the largest picture side is 2045. A refused entry keeps the null page
  // Rebuild gave it.
  if (entry->width > kPageSize || entry->height > kPageSize) {
    LOG(MSG_ERROR) << "Atlas cache entry is too big: " << entry->name;
    return;
  }
  for (auto& page : pages_) {
    if (page->Insert(entry)) {
      entry->page = page.get();
      return;
    }
  }
  auto page = std::make_unique<AtlasPage>();
  page->Renew();
  page->Insert(entry);
  entry->page = page.get();
  pages_.push_back(std::move(page));
}

void AtlasCache::Rebuild() {
  if (!dirty_) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  std::vector<AtlasEntry*> gathered;
  gathered.reserve(static_cast<size_t>(entries_.Count()));
  for (AtlasEntry* e : entries_) {
    e->page = nullptr;
    // A picture a quarter of an 800 pixel screen wide becomes 200 + 3 = 203.
    e->width = static_cast<int32_t>((e->rectMax.x - e->rectMin.x) * static_cast<float>(m.width)) + kPadding;
    e->height = static_cast<int32_t>((e->rectMax.y - e->rectMin.y) * static_cast<float>(m.height)) + kPadding;
    e->x = 0;
    e->y = 0;
    gathered.push_back(e);
  }
  // The old caches go back before Place asks for new ones.
  DeletePages();
  std::stable_sort(gathered.begin(), gathered.end(), [](const AtlasEntry* a, const AtlasEntry* b) {
    // Large entries go in while big free rectangles remain. The 64-bit product cannot overflow,
    // and the stable sort keeps equal areas in set order.
    return static_cast<int64_t>(a->width) * a->height > static_cast<int64_t>(b->width) * b->height;
  });
  for (AtlasEntry* e : gathered) Place(e);
  for (auto& page : pages_) {
    // EndRender is reached only after a BeginRender that succeeded.
    if (!page->cache || !page->cache->BeginRender()) continue;
    page->cache->Clear(0);
    // Pre-order: the node, then left, then right.
    std::vector<const Node*> stack{&page->root};
    while (!stack.empty()) {
      const Node* node = stack.back();
      stack.pop_back();
      if (node->entry && node->entry->render) node->entry->render(node->entry);
      if (node->right) stack.push_back(node->right.get());
      if (node->left) stack.push_back(node->left.get());
    }
    page->cache->EndRender();
  }
  dirty_ = false;
}

// Pages keep their trees and entries their positions, but AtlasEntry::Bind does nothing while the
// cache is gone. The result counts pages, including those that had no cache.
int32_t AtlasCache::ReleasePageCaches() {
  for (auto& page : pages_) page->ReleaseCache();
  return static_cast<int32_t>(pages_.size());
}

void AtlasCache::DrawDebug() {
  Graphics* g = Graphics::Instance();
  const float third = 1.0f / 3.0f;
  const float scale = third / static_cast<float>(kPageSize);
  for (size_t i = 0; i < pages_.size(); ++i) {
    AtlasPage& page = *pages_[i];
    if (!page.cache) continue;
    // Three pages to a row: page 4 lands in column 1, row 1, at (1/3, 1/3).
    const math::Vec2 cell(static_cast<float>(i % 3) * third, static_cast<float>(i / 3) * third);
    math::Vec2 uv0, uv1;
    page.cache->MapUV(uv0, math::Vec2(0.0f, 0.0f));
    page.cache->MapUV(uv1, math::Vec2(1.0f, 1.0f));
    if (g) {
      ScreenVertex* v = GetScratchVertices();
      BuildScreenQuad(cell, math::Vec2(third, third), uv0, uv1, 0xFFFFFFFFu, v);
      page.cache->Bind(0);
      g->DrawArray(v, 6, Graphics::kTriangleList);
    }
    dd::DdMan& dd = dd::DdMan::Instance();
    dd.AddBox2D(cell, cell + math::Vec2(third, third), 0xFFFF0000u, false);
    std::vector<const Node*> stack{&page.root};
    while (!stack.empty()) {
      const Node* node = stack.back();
      stack.pop_back();
      const math::Vec2 a = cell + math::Vec2(static_cast<float>(node->x), static_cast<float>(node->y)) * scale;
      const math::Vec2 b = a + math::Vec2(static_cast<float>(node->width - kPadding),
                                          static_cast<float>(node->height - kPadding)) * scale;
      // The quads are drawn at once, but these boxes are only queued and appear at DdMan's flush.
      // A filled box marks a node that holds an entry.
      dd.AddBox2D(a, b, 0xFFFFFFFFu, node->entry != nullptr);
      if (node->right) stack.push_back(node->right.get());
      if (node->left) stack.push_back(node->left.get());
    }
  }
}
