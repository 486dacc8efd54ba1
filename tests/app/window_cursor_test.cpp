/*
 * Tests the choice of a pointer per frame, the loading and showing of cursor images, and the
 * reading of cursor files. The first part feeds requests to a manager whose choices are journalled
 * instead of shown. The second drives the WindowCursor singleton inside a temporary current
 * folder, with fake hooks that hand out made-up handles and sprites writing to one shared journal,
 * so the tests can compare the exact order of calls. The singleton outlives each test, so setup
 * and teardown must bring it back to a known state. The last test calls the file loader directly.
 */
#include "app/window_cursor.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/cursor_files.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/screen_metrics.h"

namespace {

// ---------------------------------------------------------------------------
// The per-frame choice

class ChoiceJournal : public WindowCursorManager {
 public:
  // One entry per choice the manager applies, so its size shows whether an update changed
  // anything, while system is filled instead when the system cursor is in use.
  std::vector<std::string> chosen;
  std::vector<std::string> system;
  void GetSystemCursor(const WindowCursorMap* mapping) override {
    system.push_back(mapping ? mapping->systemName : "(none)");
  }

 protected:
  void OnChoice(const WindowCursorMap*& mapping) override { chosen.push_back(mapping ? mapping->name : "(none)"); }
};

class CursorManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Key and order are separate numbers: the third argument is the key that requests use, the
    // last the order that ranks entries. Sorted by order 0, 3, 5, 9 the entries are arrow, look,
    // hand, busy, unlike the order they are added in.
    m.AddCursor("arrow", "arrow", 0, "arrow", 0);
    m.AddCursor("hand", "hand", 10, "hand", 5);
    m.AddCursor("look", "look", 20, "help", 3);
    m.AddCursor("busy", "busy", 30, "busy", 9);
  }
  // The query is static and would otherwise stay set for the tests that follow.
  void TearDown() override { WindowCursorManager::SetUseSystemCursorQuery(nullptr); }
  ChoiceJournal m;
};

TEST_F(CursorManagerTest, EntriesAreKeptInOrder) {
  ASSERT_EQ(m.GetEntryCount(), 4u);
  EXPECT_EQ(m.GetEntry(0)->name, "arrow");
  EXPECT_EQ(m.GetEntry(1)->name, "look");
  EXPECT_EQ(m.GetEntry(2)->name, "hand");
  EXPECT_EQ(m.GetEntry(3)->name, "busy");
  // Three refusals: a key in use, an empty name and an empty cursor name. The count stays at 4.
  m.AddCursor("again", "x", 10, "", 1);  // a key that exists
  m.AddCursor("", "x", 40, "", 1);
  m.AddCursor("nothing", "", 41, "", 1);
  EXPECT_EQ(m.GetEntryCount(), 4u);
  // With four entries the order becomes 4, which sorts between look at 3 and hand at 5, hence
  // index 2.
  m.AddCursor("last", "last", 50, "", -1);  // negative order: the current count
  EXPECT_EQ(m.GetEntry(2)->name, "last");
  EXPECT_EQ(m.GetEntry(2)->order, 4);
  EXPECT_EQ(WindowCursorManager::Instance(), &m);
}

TEST_F(CursorManagerTest, StrongestThenHighestOrderWins) {
  // Both requests are weak, so order decides: hand has order 5 and look order 3, although look has
  // the larger key.
  m.RequestCursor(20, false, false);
  m.RequestCursor(10, false, false);
  m.Update(false);
  EXPECT_EQ(m.chosen, (std::vector<std::string>{"hand"}));
  // A strong request on the lowest order beats weak ones above it.
  m.RequestCursor(30, false, false);
  // The second argument marks the request as strong. Strength is compared before order, so arrow
  // at order 0 beats busy at order 9.
  m.RequestCursor(0, true, false);
  m.Update(false);
  EXPECT_EQ(m.chosen.back(), "arrow");
  // Requests live for one frame: a frame without any changes nothing.
  m.Update(false);
  m.Update(false);
  EXPECT_EQ(m.chosen.size(), 2u);
  // The same choice again is not applied again.
  m.RequestCursor(0, false, false);
  // Arrow is already current from the strong request, so the journal stays at two entries.
  m.Update(false);
  EXPECT_EQ(m.chosen.size(), 2u);
  // Unknown keys and -1 do nothing.
  m.RequestCursor(-1, true, true);
  // The third argument asks for an update at once, and even so a key without an entry adds no
  // choice.
  m.RequestCursor(99, true, true);
  EXPECT_EQ(m.chosen.size(), 2u);
  // Immediate requests update at once.
  m.RequestCursorByName("LOOK", false, true);
  EXPECT_EQ(m.chosen.back(), "look");
  // An unknown name asks for the default key.
  m.RequestCursorByName("nope", false, true);
  EXPECT_EQ(m.chosen.back(), "arrow");
}

TEST_F(CursorManagerTest, ForcedUpdateWithoutRequests) {
  m.SetDefaultByName("look");
  EXPECT_EQ(m.GetDefaultKey(), 20);
  // A forced update has to choose something even with no request pending, and the two calls in a
  // row take different paths to it.
  m.Update(true);
  EXPECT_EQ(m.chosen, (std::vector<std::string>{"look"})) << "the default the first time";
  m.Update(true);
  EXPECT_EQ(m.chosen.back(), "arrow") << "the lowest order afterwards";
  EXPECT_EQ(m.GetCurrentIndex(), 0);
  // A new default of 0 forces an update.
  m.SetDefaultKey(0);
  // Look and arrow made two entries. Setting the default adds a third although arrow is already
  // current, whereas ForceDefault below adds none.
  EXPECT_EQ(m.chosen.size(), 3u);
  m.SetDefaultByName("unknown");
  EXPECT_EQ(m.GetDefaultKey(), 0);
  WindowCursorManager::ForceDefault();
  EXPECT_EQ(m.chosen.size(), 3u) << "already showing the default";
}

TEST_F(CursorManagerTest, SystemCursorWhenThePlayerChoseIt) {
  WindowCursorManager::SetUseSystemCursorQuery([] { return true; });
  // The immediate flag makes the update happen inside this call, and the mapping goes to
  // GetSystemCursor with its system name, the fourth argument of AddCursor.
  m.RequestCursor(10, true, true);
  EXPECT_EQ(m.system, (std::vector<std::string>{"hand"}));
  m.Clear();
  EXPECT_EQ(m.GetEntryCount(), 0u);
  // With the list cleared even a forced update has nothing to choose, so no second system cursor
  // is asked for.
  m.Update(true);
  EXPECT_EQ(m.system.size(), 1u);
}

TEST(CursorTypes, NamesToSystemCursors) {
  struct Case {
    const char* name;
    int32_t type;
    platform::SystemCursor system;
  };
  // Covers mixed case, two types that share one system cursor (3 and 4 both give the hand), and
  // unknown or empty names, which fall back to type 0.
  const Case cases[] = {
      {"arrow", 0, platform::SystemCursor::kArrow},    {"HAND", 3, platform::SystemCursor::kHand},
      {"hand_close", 4, platform::SystemCursor::kHand}, {"busy", 6, platform::SystemCursor::kWait},
      {"size_tlbr", 15, platform::SystemCursor::kSizeNWSE}, {"Size_All", 17, platform::SystemCursor::kSizeAll},
      {"pointy", 0, platform::SystemCursor::kArrow},   {"", 0, platform::SystemCursor::kArrow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CursorTypeFromName(c.name), c.type) << c.name;
    EXPECT_EQ(SystemCursorOfType(c.type), c.system) << c.name;
  }
  EXPECT_STREQ(CursorTypeName(16), "size_trbl");
  // A type outside the table is answered with the arrow's name and not with null.
  EXPECT_STREQ(CursorTypeName(99), "arrow");
}

// ---------------------------------------------------------------------------
// The cursor images

platform::CursorHandle FakeHandle(uintptr_t n) { return reinterpret_cast<platform::CursorHandle>(0x1000 + n * 16); }

// Writes its calls to the journal of the hooks that made it, held by reference, so the hooks must
// outlive the sprite. The image missing.png plays the picture that cannot be loaded.
class FakeSprite : public CursorSprite {
 public:
  explicit FakeSprite(std::vector<std::string>& journal) : journal_(journal) {}
  bool Load(const std::string& image) override {
    // The name is kept even when loading fails, so HasImage repeats the test instead of just
    // looking for a name.
    image_ = image;
    return !image.empty() && image != "missing.png";
  }
  bool HasImage() const override { return !image_.empty() && image_ != "missing.png"; }
  void GetImageSize(int32_t& w, int32_t& h) const override {
    // The fixed size makes clip fractions predictable: a clip of 32 pixels is 0.5 of the width.
    w = 64;
    h = 64;
  }
  void SetSecondUV(float u, float v) override {
    journal_.push_back("uv " + std::to_string(u) + " " + std::to_string(v));
  }
  void Tick(float) override { journal_.push_back("tick " + image_); }
  void Draw(const math::Vec2& p) override {
    journal_.push_back("draw " + image_ + " " + std::to_string(p.x) + " " + std::to_string(p.y));
  }

 private:
  std::vector<std::string>& journal_;
  std::string image_;
};

class FakeHooks : public CursorHooks {
 public:
  std::unique_ptr<CursorSprite> MakeSprite() override { return std::make_unique<FakeSprite>(journal); }
  void LoadSpriteSet(const std::string& path) override { journal.push_back("sprites " + path); }
  void ResetRenderStates() override { journal.push_back("reset"); }
  platform::CursorHandle LoadCursor(const std::string& file) override {
    // Noted before the broken check, so the list holds failed attempts too and a file absent from
    // it was never tried.
    loaded.push_back(file);
    if (broken.count(file)) return nullptr;
    auto it = handles.find(file);
    // A file keeps the handle of its first load, so tests can look it up in the map afterwards.
    // Numbering starts at 1, which gives distinct values that are not null and are compared but
    // never dereferenced.
    if (it == handles.end()) it = handles.emplace(file, FakeHandle(handles.size() + 1)).first;
    return it->second;
  }
  std::vector<std::string> journal;
  std::vector<std::string> loaded;
  std::set<std::string> broken;
  std::map<std::string, platform::CursorHandle> handles;
};

class FakeEffect : public CursorEffect {
 public:
  // The journal belongs to the test and must live as long as the effect does.
  explicit FakeEffect(std::vector<std::string>& journal) : journal_(journal) {}
  void Start() override { journal_.push_back("start"); }
  void Stop() override { journal_.push_back("stop"); }
  void Update(float dt, bool visible) override {
    journal_.push_back("update " + std::to_string(dt) + (visible ? " shown" : " hidden"));
  }
  void DrawBehind(bool) override { journal_.push_back("behind"); }
  void DrawInFront(bool) override { journal_.push_back("front"); }
  void SetCursor(const CursorData* c) override { journal_.push_back("cursor " + (c ? c->name : "-")); }
  void SetPosition(const math::Vec2&) override { journal_.push_back("position"); }

 private:
  std::vector<std::string>& journal_;
};

// Runs the test inside a folder of its own, as the cursors are read from
// the current folder.
class WindowCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Kept so that teardown can leave the temporary folder before the member dir is destroyed.
    oldCwd = cwd;
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    cursor().SetHooks(&hooks);
    // Set again for each test because the singleton keeps its state and one test switches custom
    // cursors off.
    cursor().SetCustomEnabled(true);
    util::ScreenMetrics::Instance().Reset();
    input::Mouse::Instance().ResetState();
  }
  void TearDown() override {
    // Released while the hooks are still set. They are then detached, because the hooks object
    // dies with the fixture while the singleton lives on.
    cursor().Release();
    cursor().SetHooks(nullptr);
    platform::SetCursor(nullptr);
    EXPECT_EQ(chdir(oldCwd.c_str()), 0);
  }
  static WindowCursor& cursor() { return WindowCursor::Instance(); }

  testing_util::TempDir dir;
  std::string oldCwd;
  FakeHooks hooks;
  testing_util::LogCapture log;
};

TEST_F(WindowCursorTest, RecordsVariantsAndTheFallback) {
  for (const char* f : {"arrow.ani", "arrow.cur", "hand.cur", "hand_xl.cur", "busy.ani", "point.cur", "zz_xl.cur",
                        "wait.ani", "wait_xl.ani", "bad.ani"})
    dir.Write(std::string("cursors/") + f, "x");
  hooks.broken.insert("cursors/bad.ani");
  cursor().Load();
  // Ten files make six records: files that share a stem count once, and an _xl variant belongs to
  // its plain stem. The file zz_xl.cur has no plain zz beside it and makes none.
  EXPECT_EQ(cursor().GetCount(), 6);
  for (const char* name : {"arrow", "hand", "busy", "point", "wait", "bad"})
    EXPECT_NE(cursor().Find(name), nullptr) << name;
  EXPECT_EQ(cursor().Find("zz_xl"), nullptr);
  // One record per stem, loaded from its first file (".ani" before ".cur").
  EXPECT_EQ(cursor().Find("arrow")->handle, hooks.handles["cursors/arrow.ani"]);
  EXPECT_EQ(cursor().Find("busy")->handle, hooks.handles["cursors/busy.ani"]);
  // The variant of the same extension is the picture loaded for its stem.
  EXPECT_EQ(cursor().Find("wait")->handle, hooks.handles["cursors/wait_xl.ani"]);
  EXPECT_EQ(cursor().Find("hand")->handle, hooks.handles["cursors/hand_xl.cur"]);
  EXPECT_EQ(cursor().Find("bad")->handle, nullptr) << "a file that does not load leaves no picture";
  // The stem arrow was already filed from its .ani file, so the .cur file is not even opened.
  EXPECT_EQ(std::count(hooks.loaded.begin(), hooks.loaded.end(), "cursors/arrow.cur"), 0);
  // The fallback is the first record whose picture came from its plain file:
  // the ".ani" files are listed first.
  ASSERT_NE(cursor().GetFallback(), nullptr);
  // Of the four .ani stems, wait took its picture from the variant and bad has none, which leaves
  // arrow and busy. Either may come first, as the test does not rely on the order in which the
  // folder is listed.
  EXPECT_TRUE(cursor().GetFallback()->name == "arrow" || cursor().GetFallback()->name == "busy")
      << cursor().GetFallback()->name;
  // The first record filed is current: one of the ".ani" stems.
  const std::string first = cursor().GetCurrent()->name;
  EXPECT_TRUE(first == "arrow" || first == "bad" || first == "busy" || first == "wait") << first;
  // The current record may be bad, which has no handle, and then the fallback's picture is the one
  // on show.
  EXPECT_EQ(platform::GetCurrentCursor(), cursor().GetCurrent()->handle ? cursor().GetCurrent()->handle
                                                                        : cursor().GetFallback()->handle);
  // A record without a picture shows the fallback's.
  cursor().SetCursorByName("bad");
  EXPECT_EQ(platform::GetCurrentCursor(), cursor().GetFallback()->handle);

  cursor().SetCursorByName("HAND");
  EXPECT_EQ(cursor().GetCurrent()->name, "hand");
  EXPECT_EQ(platform::GetCurrentCursor(), cursor().Find("hand")->handle);
  cursor().SetCursorByName("nothing");
  // An unknown name leaves the current cursor alone instead of going to the fallback.
  EXPECT_EQ(cursor().GetCurrent()->name, "hand");
  cursor().SetCustomEnabled(false);
  cursor().SetCursorByName("point");
  // With custom cursors switched off the request is ignored, although point has a record.
  EXPECT_EQ(cursor().GetCurrent()->name, "hand");
}

// An animated cursor file is read and shown as the hardware cursor, which
// steps through its frames at the file's rates as the frames go by.
TEST_F(WindowCursorTest, AnimatedCursorsRunAtTheirRates) {
  // The real loader makes SDL cursors, which need the video subsystem.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  using testing_util::MakeIcon;
  // Frames 0, 1, 0 shown for 0.1, 0.2 and 0.5 seconds.
  const std::vector<uint8_t> ani =
      testing_util::MakeAni(testing_util::AniHeader(2, 3, 10, 3), {MakeIcon(2, 2, 0xFFFF0000), MakeIcon(2, 2, 0xFF0000FF)},
                            {6, 12, 30}, {0, 1, 0});
  // The rates 6, 12 and 30 are sixtieths of a second, so the steps end at 0.1, 0.3 and 0.8 s and
  // the cycle lasts 0.8 s.
  dir.Write("cursors/spin.ani", std::string(ani.begin(), ani.end()));
  cursor().SetHooks(nullptr);  // the real cursor loader
  cursor().Load();
  ASSERT_NE(cursor().GetCurrent(), nullptr);
  ASSERT_NE(cursor().GetCurrent()->handle, nullptr) << "the animated cursor is read";
  EXPECT_EQ(platform::GetCurrentCursor(), cursor().GetCurrent()->handle);
  // Advances the time, draws, then reads the frame on show, so the expectations below add up the
  // elapsed seconds.
  auto frame = [](float dt) {
    cursor().Update(dt);
    cursor().Render();
    return platform::GetCursorFrame();
  };
  EXPECT_EQ(frame(0.05f), 0);
  EXPECT_EQ(frame(0.06f), 1);   // 0.11 s
  EXPECT_EQ(frame(0.15f), 1);   // 0.26 s
  EXPECT_EQ(frame(0.05f), 0);   // 0.31 s: the third step shows frame 0
  EXPECT_EQ(frame(0.5f), 0);    // 0.81 s: round again, the first step
  // 0.91 s is 0.11 s into the second round, past the first step. Frame 1 here proves the wrap,
  // since frame 0 at 0.81 s would also fit a third step that never ended.
  EXPECT_EQ(frame(0.1f), 1);    // 0.91 s
}

TEST_F(WindowCursorTest, PicturesOnlyWhenNoCursorFiles) {
  dir.Write("cursors/a.png", "x");
  dir.Write("cursors/b.png", "x");
  cursor().Load();
  EXPECT_EQ(cursor().GetCount(), 2);
  ASSERT_NE(cursor().GetCurrent(), nullptr);
  // A picture file makes a record without a hardware cursor, yet it counts as a valid cursor, so
  // the error about none being loaded stays out of the log.
  EXPECT_EQ(cursor().GetCurrent()->handle, nullptr);
  EXPECT_EQ(platform::GetCurrentCursor(), nullptr) << "the arrow";
  EXPECT_FALSE(log.Contains("No valid cursors loaded!!"));
}

TEST_F(WindowCursorTest, NoCursorsAtAll) {
  cursor().Load();
  EXPECT_EQ(cursor().GetCount(), 0);
  EXPECT_TRUE(log.Contains("No valid cursors loaded!!", MSG_ERROR));
  // Updating and drawing must cope with there being no current cursor, and the system pointer
  // stays visible.
  cursor().Update(0.1f);
  cursor().Render();
  EXPECT_TRUE(cursor().IsSystemShown());
}

TEST_F(WindowCursorTest, ScriptMakesSpriteCursors) {
  dir.Write("cursors/hand.png", "x");
  dir.Write("cursors/point.png", "x");
  dir.Write("cursors/sprites.lua", "-- sprite set");
  // The script adds sprites to the records made from the files in the folder. Only hand and point
  // have such files, so ghost is reported, and the entry with an empty name comes along to be
  // passed over.
  dir.Write("cursors/cursors.lua", R"(
Cursors = {
  { Name = "hand", Image = "ui/hand.png", OffsetX = 16, OffsetY = 12, ClipX = 32 },
  { Name = "ghost", Image = "ui/ghost.png" },
  { Name = "" },
  { Name = "point", Image = "missing.png" },
}
Settings = { ForceCursors = true }
)");
  cursor().Load();
  EXPECT_TRUE(log.Contains("Cursor entry 'ghost' is not defined", MSG_WARNING));
  // The sprite set has to be loaded before the first sprite is touched, so it heads the journal.
  EXPECT_EQ(hooks.journal.front(), "sprites cursors/sprites.lua");
  EXPECT_TRUE(cursor().HasSpriteEntries());
  EXPECT_TRUE(cursor().IsSpriteMode());
  EXPECT_FALSE(cursor().IsSystemShown()) << "the renderer draws the pointer";
  const CursorData* hand = cursor().Find("hand");
  ASSERT_NE(hand, nullptr);
  // Offsets are in pixels and the hotspot in fractions of the 800 by 600 screen. An entry without
  // offsets, such as point, keeps a hotspot of zero.
  EXPECT_FLOAT_EQ(hand->hotspot.x, 16.0f / 800.0f);
  EXPECT_FLOAT_EQ(hand->hotspot.y, 12.0f / 600.0f);
  EXPECT_EQ(cursor().Find("point")->hotspot, math::Vec2());
  bool clipped = false;
  // ClipX of 32 on a picture 64 wide gives u = 0.5, and the absent ClipY leaves v at 1.
  for (const std::string& e : hooks.journal) clipped |= e == "uv 0.500000 1.000000";
  EXPECT_TRUE(clipped);

  input::Mouse::Instance().OnMove(math::Vec2(0.5f, 0.5f));
  cursor().SetCursorByName("hand");
  cursor().Render();  // switching to sprites updated once already
  hooks.journal.clear();
  cursor().Update(0.1f);
  // Adds no second tick: after an update, further ones wait until Render has run.
  cursor().Update(0.1f);  // once between two draws
  cursor().Render();
  // The sprite is drawn with its hotspot on the pointer: 0.5 - 16/800 = 0.48 across and 0.5 -
  // 12/600 = 0.48 down. The render states are reset just before.
  EXPECT_EQ(hooks.journal, (std::vector<std::string>{"tick ui/hand.png", "reset",
                                                      "draw ui/hand.png 0.480000 0.480000"}));
  // A sprite without a picture is not drawn.
  cursor().SetCursorByName("point");
  hooks.journal.clear();
  cursor().Update(0.1f);
  cursor().Render();
  // Neither a tick nor a reset is noted, so the whole sprite path is skipped and not just the draw
  // call.
  EXPECT_TRUE(hooks.journal.empty());
}

TEST_F(WindowCursorTest, ScriptWithoutPicturesOrWithErrorsKeepsHardwareCursors) {
  dir.Write("cursors/hand.cur", "x");
  // ForceCursors has no effect here because no entry names an image, so there is no sprite to
  // switch to.
  dir.Write("cursors/cursors.lua", "Cursors = { { Name = 'hand' } }\nSettings = { ForceCursors = true }\n");
  cursor().Load();
  EXPECT_FALSE(cursor().HasSpriteEntries());
  EXPECT_FALSE(cursor().IsSpriteMode());

  dir.Write("cursors/cursors.lua", "Cursors = { { Name = 'hand', Image = ");
  // Loading again replaces the previous result. A script that does not parse is logged as bad
  // data, and the cursor from the file still shows.
  cursor().Load();
  EXPECT_TRUE(log.Contains("cursors.lua", MSG_BADDATA));
  EXPECT_FALSE(cursor().IsSpriteMode());
  EXPECT_EQ(platform::GetCurrentCursor(), cursor().Find("hand")->handle);

  // Without ForceCursors or PreferCursors, pictures alone do not switch.
  dir.Write("cursors/cursors.lua", "Cursors = { { Name = 'hand', Image = 'h.png' } }\n");
  cursor().Load();
  EXPECT_TRUE(cursor().HasSpriteEntries());
  EXPECT_FALSE(cursor().IsSpriteMode());
}

TEST_F(WindowCursorTest, ShownWithRetryCrossesZero) {
  dir.Write("cursors/a.cur", "x");
  cursor().Load();
  EXPECT_GE(platform::GetCursorDisplayCount(), 0);
  platform::ShowCursor(true);  // the count is now above 0
  // The pointer is visible while the count is 0 or more. From 1 a single hide would stop at 0 and
  // leave it visible, so the retry flag goes on until the count is negative.
  cursor().SetShown(false, true);
  EXPECT_FALSE(cursor().IsSystemShown());
  EXPECT_LT(platform::GetCursorDisplayCount(), 0);
  EXPECT_FALSE(cursor().IsWantedShown());
  cursor().SetShown(true, false);
  EXPECT_TRUE(cursor().IsSystemShown());
  // One step without retry is enough, which also shows that hiding stopped at -1 and went no
  // lower.
  EXPECT_EQ(platform::GetCursorDisplayCount(), 0);
}

TEST_F(WindowCursorTest, EffectFollowsThePointer) {
  dir.Write("cursors/a.cur", "x");
  dir.Write("cursors/b.cur", "x");
  cursor().Load();
  std::vector<std::string> journal;
  cursor().SetEffect(std::make_unique<FakeEffect>(journal));
  // A new effect is started, told the current cursor and position, and updated by zero seconds
  // straight away, so it is in place before the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "cursor " + cursor().GetCurrent()->name, "position",
                                               "update 0.000000 shown"}));
  journal.clear();
  // Which file became current depends on the listing, so the test asks for the other one to be
  // sure of a change.
  cursor().SetCursorByName(cursor().GetCurrent()->name == "a" ? "b" : "a");
  cursor().Update(0.5f);
  cursor().Render();
  // The new cursor and position reach the effect before its update, and drawing calls it once
  // behind the pointer and once in front.
  EXPECT_EQ(journal, (std::vector<std::string>{"cursor " + cursor().GetCurrent()->name, "position",
                                               "update 0.500000 shown", "behind", "front"}));
  journal.clear();
  // The singleton owns the effect, so it has to go before the local journal it writes to.
  cursor().RemoveEffect();
  EXPECT_EQ(journal, (std::vector<std::string>{"stop"}));
}

TEST_F(WindowCursorTest, NothingHappensOnceReleased) {
  dir.Write("cursors/a.cur", "x");
  cursor().Load();
  // Teardown calls Release a second time, so a repeated release must do no harm.
  cursor().Release();
  EXPECT_TRUE(cursor().IsReleased());
  std::vector<std::string> journal;
  // Not even Start is called on an effect handed over after the release.
  cursor().SetEffect(std::make_unique<FakeEffect>(journal));
  cursor().Update(0.1f);
  cursor().Render();
  EXPECT_TRUE(journal.empty());
}

TEST(CursorFileLoader, BrokenFilesGiveNoCursorAndSayWhy) {
  testing_util::TempDir dir;
  testing_util::LogCapture log;
  // Four bytes are too few for the header, so the reader reports the length and not the format.
  const std::string ani = dir.Write("a.ani", "RIFF");
  EXPECT_EQ(LoadCursorFromFile(ani), nullptr);
  EXPECT_TRUE(log.Contains("Unable to read cursor file " + ani + ": file too short", MSG_WARNING));
  const std::string cur = dir.Write("b.cur", "garbage");
  EXPECT_EQ(LoadCursorFromFile(cur), nullptr);
  EXPECT_TRUE(log.Contains("Unable to read cursor file " + cur + ": not a cursor file", MSG_WARNING));
  EXPECT_EQ(LoadCursorFromFile(dir / "missing.cur"), nullptr);
  // The file exists, so the null comes from its extension and not from a failed open.
  EXPECT_EQ(LoadCursorFromFile(dir.Write("c.png", "x")), nullptr) << "only cursor files";
}

}  // namespace
