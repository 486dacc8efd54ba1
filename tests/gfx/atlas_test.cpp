// The texture atlas: binary-tree placement, largest first, the size limit,
// entry references and the rebuild that renders every entry once.

#include <gtest/gtest.h>

#include <vector>

#include "gfx_fixture.h"
#include "gfx/atlas_cache.h"
#include "gfx/image_cache.h"

namespace {

using Entry = AtlasCache::AtlasEntry;

Entry* Sized(int32_t w, int32_t h, const std::string& name = "e") {
  auto* e = new Entry;
  e->name = name;
  e->width = w;
  e->height = h;
  return e;
}

class AtlasPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override { gfx_test::ResetRendererState(); }
  void TearDown() override { gfx_test::ResetRendererState(); }
  AtlasCache atlas_;
  std::vector<std::unique_ptr<Entry>> entries_;
  Entry* Make(int32_t w, int32_t h) {
    entries_.emplace_back(Sized(w, h));
    return entries_.back().get();
  }
};

TEST_F(AtlasPlacementTest, AWholePageEntryFillsAPage) {
  Entry* e = Make(2048, 2048);
  atlas_.Place(e);
  ASSERT_NE(e->page, nullptr);
  EXPECT_EQ(e->page->root.entry, e);
  Entry* next = Make(10, 10);
  atlas_.Place(next);
  EXPECT_NE(next->page, e->page);
  EXPECT_EQ(atlas_.Pages().size(), 2u);
}

TEST_F(AtlasPlacementTest, TooBigEntriesAreRefused) {
  for (auto [w, h] : {std::pair{2049, 10}, {10, 2049}}) {
    testing_util::LogCapture log;
    Entry* e = Make(w, h);
    e->name = "wide";
    atlas_.Place(e);
    EXPECT_EQ(e->page, nullptr);
    EXPECT_TRUE(log.Contains("Atlas cache entry is too big: wide"));
  }
  EXPECT_TRUE(atlas_.Pages().empty());
}

TEST_F(AtlasPlacementTest, ATieSplitsHorizontallyFirst) {
  Entry* e = Make(100, 100);
  atlas_.Place(e);
  const AtlasCache::Node& root = e->page->root;
  ASSERT_TRUE(root.left && root.right);
  // A 2048 x 100 strip on top, the rest below.
  EXPECT_EQ(root.left->width, 2048);
  EXPECT_EQ(root.left->height, 100);
  EXPECT_EQ(root.right->y, 100);
  EXPECT_EQ(root.right->height, 1948);
  // The strip splits again into the 100 x 100 leaf at (0, 0).
  ASSERT_TRUE(root.left->left);
  EXPECT_EQ(root.left->left->entry, e);
  EXPECT_EQ(root.left->left->width, 100);
  EXPECT_EQ(root.left->right->x, 100);
  EXPECT_EQ(e->x, 0);
  EXPECT_EQ(e->y, 0);
}

TEST_F(AtlasPlacementTest, AWideRemainderSplitsVertically) {
  Entry* e = Make(100, 2000);  // remaining height 48 < remaining width 1948
  atlas_.Place(e);
  const AtlasCache::Node& root = e->page->root;
  EXPECT_EQ(root.left->width, 100);
  EXPECT_EQ(root.left->height, 2048);
  EXPECT_EQ(root.right->x, 100);
}

TEST_F(AtlasPlacementTest, EntriesPackIntoTheFreeRectangles) {
  struct Case {
    int32_t w, h, x, y;
  } cases[] = {{1000, 1000, 0, 0}, {1000, 1000, 1000, 0}, {48, 1000, 2000, 0}, {2048, 1048, 0, 1000}};
  for (const Case& c : cases) {
    Entry* e = Make(c.w, c.h);
    atlas_.Place(e);
    EXPECT_EQ(e->x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(e->y, c.y) << c.w << "x" << c.h;
  }
  EXPECT_EQ(atlas_.Pages().size(), 1u);
  Entry* extra = Make(1, 1);
  atlas_.Place(extra);  // the page is full
  EXPECT_EQ(atlas_.Pages().size(), 2u);
}

class AtlasTest : public gfx_test::RendererTest {};

void RenderTwice(Entry* e) {
  ++*static_cast<int*>(e->ownerData);
  ImageCache* cache = e->page->cache;
  cache->MapUV(e->uvMin, math::Vec2(e->x / 2048.0f, e->y / 2048.0f));
}

TEST_F(AtlasTest, RebuildPlacesLargestFirstAndRendersEachEntry) {
  Open(1024, 1024);
  AtlasCache atlas;
  int renders = 0;
  auto make = [&](const char* name, float w, float h) {
    auto* e = new Entry;
    e->name = name;
    e->rectMax = math::Vec2(w, h);
    e->render = &RenderTwice;
    e->ownerData = &renders;
    return atlas.Add(e);
  };
  // Fractions of the 1024-pixel screen: 1200 x 500 and 1000 x 1000 pixels
  // with the padding.
  Entry* small = make("small", 1197.0f / 1024.0f, 497.0f / 1024.0f);
  Entry* big = make("big", 997.0f / 1024.0f, 997.0f / 1024.0f);
  EXPECT_EQ(small->references, 1);
  EXPECT_TRUE(atlas.IsDirty());
  atlas.Rebuild();
  EXPECT_FALSE(atlas.IsDirty());
  EXPECT_EQ(renders, 2);
  EXPECT_EQ(big->width, 1000);
  EXPECT_EQ(small->height, 500);
  EXPECT_EQ(big->x, 0);
  EXPECT_EQ(big->y, 0);
  EXPECT_EQ(small->page, big->page);
  ASSERT_NE(big->page->cache, nullptr);
  EXPECT_TRUE(big->page->cache->hasContent);
  atlas.Rebuild();  // clean: nothing happens
  EXPECT_EQ(renders, 2);

  // References: two holders, two releases.
  EXPECT_EQ(atlas.Find("BIG", false), big);
  EXPECT_EQ(big->references, 2);
  atlas.Rebuild();
  atlas.Release("big");
  EXPECT_TRUE(atlas.IsDirty());
  EXPECT_EQ(atlas.EntryCount(), 2);
  atlas.Rebuild();
  atlas.Release("big");
  EXPECT_TRUE(atlas.IsDirty());
  EXPECT_EQ(atlas.EntryCount(), 1);
  EXPECT_EQ(atlas.Find("big", false), nullptr);
  // A trim change makes the atlas dirty.
  atlas.Rebuild();
  atlas.Find("small", true);
  EXPECT_TRUE(atlas.IsDirty());
  // The page caches go back to the pool; pages and places stay.
  atlas.Rebuild();
  EXPECT_EQ(atlas.ReleasePageCaches(), 1);
  EXPECT_EQ(small->page->cache, nullptr);
  EXPECT_EQ(small->x, 0);
  // Entries without a name are refused; a present name is not added again.
  Entry nameless;
  EXPECT_EQ(atlas.Add(&nameless), nullptr);
  Entry twin;
  twin.name = "small";
  EXPECT_EQ(atlas.Add(&twin), &twin);
  EXPECT_EQ(atlas.EntryCount(), 1);
}

TEST_F(AtlasTest, DebugViewDrawsEachPageWithItsNodes) {
  Open(1024, 1024);
  AtlasCache atlas;
  auto* e = new Entry;
  e->name = "one";
  e->rectMax = math::Vec2(0.1f, 0.1f);
  atlas.Add(e);
  atlas.Rebuild();
  ASSERT_TRUE(graphics_->BeginScene());
  Device().ClearRecord();
  atlas.DrawDebug();
  EXPECT_EQ(Device().Draws().size(), 1u);
  // The red cell outline, then one white outline per node.
  EXPECT_EQ(dd::DdMan::Instance().Queued(dd::DdMan::kBox), 1 + 5);
  EXPECT_EQ(dd::DdMan::Instance().BoxAt(0).colour, 0xFFFF0000u);
  graphics_->EndScene();
}

}  // namespace
