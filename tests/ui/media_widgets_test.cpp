// The widgets that show timed effects, videos and slides: the clip widget
// with its states, plays and random sets; the container with intro and exit
// effects; the picture fitting of the movie and stream widgets and the
// stream queue's random order; the slide show's order and fades; the
// coverflow's target and clicks; and the tutorial's locks on widgets.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/write_lua.h"
#include "gfx/dx9_theora.h"
#include "gfx/graphics.h"
#include "gfx/theora_stream.h"
#include "tools/clipmaker/clip_encoder.h"
#include "ui/widgets/ui_banner.h"
#include "ui/widgets/ui_coverflow.h"
#include "ui/widgets/ui_effects.h"
#include "ui/widgets/ui_moviewidget.h"
#include "ui/widgets/ui_panelwidget.h"
#include "ui/widgets/ui_streamwidget.h"
#include "ui/widgets/ui_videowidget.h"
#include "ui/widgets/ui_widget_locks.h"
#include "ui_core_fixture.h"

namespace media_widgets_test {

using ui::UIWidget;

// An effect of a known length: frames of 0.1 s.
class FakeEffect : public ui::UIEffect {
 public:
  // With frames of 0.1 s the count sets the length: 10 frames last 1 s, 5 last 0.5 s. The tick
  // steps in the tests are chosen around these lengths.
  FakeEffect(std::string name, int32_t frames) : name_(std::move(name)), frames_(frames) {}
  const std::string& GetName() const override { return name_; }
  void SetLooping(bool looping) override { looping_ = looping; }
  int32_t GetFrameCount() const override { return frames_; }
  float GetTime() const override { return time_; }
  float GetFrameTime() const override { return 0.1f; }
  void Tick(float dt, bool /*advance*/) override {
    time_ += dt;
    // A looping effect wraps before its last frame ends.
    const float last = static_cast<float>(frames_ - 1) * 0.1f;
    // Ten frames give last = 0.9, so a time of 0.95 becomes 0.05 and a looping effect does not
    // reach its end. Looping needs at least two frames, as one makes last 0 and fmod has no result
    // then. Without looping the time runs on past the end.
    if (looping_ && time_ > last) time_ = std::fmod(time_, last);
  }
  void Render(const math::Vec2& /*offset*/, float /*scale*/) override { ++renders; }
  void SetTime(float seconds) override { time_ = seconds; }
  void Play() override { time_ = 0.0f; }
  void ReleaseImages() override {}
  void Prepare() override { prepared = true; }
  bool IsLooping() const { return looping_; }
  int renders = 0;
  bool prepared = false;

 private:
  std::string name_;
  int32_t frames_;
  float time_ = 0.0f;
  bool looping_ = false;
};

// Effects of the names it knows, each 10 frames long; records what it is asked.
class FakeSource : public ui::UIEffectSource {
 public:
  // The source registers itself for the whole program and its destructor clears that entry, so one
  // instance may exist at a time. Copying is deleted because a destroyed copy would unregister the
  // original.
  FakeSource() { ui::SetEffectSource(this); }
  ~FakeSource() override { ui::SetEffectSource(nullptr); }
  FakeSource(const FakeSource&) = delete;
  FakeSource& operator=(const FakeSource&) = delete;
  ui::UIEffect* Acquire(std::string_view type, const std::string& name) override {
    // The request is recorded before the lookup, so names that are not known show up in asked too.
    // The type goes into the record but plays no part in the lookup.
    asked.push_back(std::string(type) + ":" + name);
    if (!known.count(name)) return nullptr;
    // This notes the hide switch at the moment an effect is handed out, which lets a test see
    // whether the caller had turned it off by then.
    hideWhileAcquiring.push_back(hide);
    ++live;
    return new FakeEffect(name, known[name]);
  }
  void Release(ui::UIEffect* effect) override {
    // Acquire adds one to live and Release takes one off, so 0 means that all effects handed out
    // have come back.
    --live;
    delete effect;
  }
  bool GetHidePanel() const override { return hide; }
  void SetHidePanel(bool on) override { hide = on; }
  std::map<std::string, int32_t> known;
  std::vector<std::string> asked;
  std::vector<bool> hideWhileAcquiring;
  bool hide = true;
  int live = 0;
};

class MediaWidgetsTest : public ui_test::UICoreTest {
 protected:
  // The result is whatever child is named W, and tests cast it unchecked, so the type given here
  // must match the cast. Effects the widget needs while loading have to be in source_.known before
  // this call.
  UIWidget* LoadOne(const std::string& type, const std::string& keys) {
    const std::string n = std::to_string(++loaded_);
    panel_ = LoadPanelText("ui/m" + n + ".ui", "Panel = { Name = 'M" + n +
                                                   "', Pos = {0, 0}, Size = {1, 1}, Children = {\n { Type = '" +
                                                   type + "', Name = 'W', Pos = {0.2, 0.2}, Size = {0.4, 0.3}, " +
                                                   keys + " } } }");
    EXPECT_NE(panel_, nullptr);
    return panel_ ? panel_->FindChild("W") : nullptr;
  }
  // Counts the events of the widget by id.
  void Count(UIWidget* w, int32_t id) {
    // The handler captures the fixture, which must outlive the widget. A missing id starts at 0 in
    // the map, so an event that did not fire reads as 0.
    w->SetEventHandler(id, UIWidget::EventHandler([this](int32_t e, UIWidget*) { ++events[e]; }));
  }
  std::map<int32_t, int> events;
  // Outlives the panels, which the fixture deletes first, so that every
  // effect goes back to it.
  FakeSource source_;
  UIWidget* panel_ = nullptr;
  int loaded_ = 0;
};

TEST_F(MediaWidgetsTest, AVideoWithOnlyItsNormalClipUsesItForEveryState) {
  FakeSource& source = source_;
  source.known["a"] = 10;
  auto* v = static_cast<ui::UIVideoWidget*>(LoadOne("video", "Video = 'a'"));
  ASSERT_NE(v, nullptr);
  // Only Video is given, so asking for states 1 and 2 falls back to the normal clip's name.
  EXPECT_EQ(v->GetVideoName(1), "a");
  EXPECT_EQ(v->GetVideoName(2), "a");
  ASSERT_NE(v->GetClip(), nullptr);
  EXPECT_TRUE(static_cast<FakeEffect*>(v->GetClip())->IsLooping()) << "a loaded video loops";
  v->SetVideo("missing");
  EXPECT_EQ(v->GetClip(), nullptr);
  EXPECT_TRUE(v->HasFailed(0));
  // These two ticks would repeat the request if the failure were not remembered; the count below
  // shows one request for the SetVideo call and both ticks together.
  v->Tick(0.1f);
  v->Tick(0.1f);
  int asked = 0;
  for (const std::string& s : source.asked) asked += s == "video:missing";
  EXPECT_EQ(asked, 1) << "a name the cache lacks is asked once";
}

TEST_F(MediaWidgetsTest, APlayedClipEndsOnceAndHidesTheWidget) {
  FakeSource& source = source_;
  source.known["a"] = 10;
  auto* v = static_cast<ui::UIVideoWidget*>(LoadOne("video", "Video = 'a'"));
  ASSERT_NE(v, nullptr);
  Count(v, UIWidget::kEventClipEnded);
  // Thirty ticks make 3 s, three times the clip's length, so an end would have been reported if
  // looping let one through.
  for (int i = 0; i < 30; ++i) v->Tick(0.1f);
  EXPECT_EQ(events[UIWidget::kEventClipEnded], 0) << "a looping clip never ends";
  // Play starts the clip from 0 and without looping, which is why it can end further down.
  v->Play(false);
  EXPECT_TRUE(v->IsPlaying());
  v->Tick(0.5f);
  v->Play(false);
  EXPECT_NEAR(v->GetClip()->GetTime(), 0.5f, 1e-5f) << "playing again without force changes nothing";
  v->Play(true);
  EXPECT_NEAR(v->GetClip()->GetTime(), 0.0f, 1e-5f);
  // After the forced restart 12 ticks make 1.2 s, past the 1 s length. The ticks after the end
  // must not raise the event again.
  for (int i = 0; i < 12; ++i) v->Tick(0.1f);
  EXPECT_EQ(events[UIWidget::kEventClipEnded], 1);
  EXPECT_FALSE(v->IsVisible());
  EXPECT_FALSE(v->IsPlaying());
}

TEST_F(MediaWidgetsTest, ARandomSetStartsTheNextClipAfterItsDelay) {
  FakeSource& source = source_;
  source.known["x"] = 5;
  source.known["y"] = 5;
  auto* v = static_cast<ui::UIVideoWidget*>(LoadOne("video", "AnimSet = {'x', 'y'}, SetDelay = 2"));
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->IsLooping()) << "a set never loops";
  EXPECT_EQ(v->GetClip(), nullptr);
  // The delay also comes before the first clip: after 1.5 s of 2 nothing plays, and at 2.1 s a
  // clip has started.
  v->Tick(1.5f);
  EXPECT_EQ(v->GetClip(), nullptr);
  v->Tick(0.6f);
  ASSERT_NE(v->GetClip(), nullptr);
  // The name is copied because the effect itself may be given back when the next clip starts.
  const std::string first = v->GetClip()->GetName();
  v->Tick(0.6f);  // the clip plays out
  ASSERT_TRUE(v->IsFinished());
  v->Tick(1.0f);
  EXPECT_EQ(v->GetClip()->GetName(), first) << "the pause runs after the end";
  // The pause now adds up to 2.1 s and is over. The name is not compared, since the random choice
  // may be the same clip again; being unfinished is what shows a fresh start.
  v->Tick(1.1f);
  EXPECT_FALSE(v->IsFinished()) << "a new clip of the set";
}

TEST_F(MediaWidgetsTest, AHiddenParentStopsTheClip) {
  FakeSource& source = source_;
  source.known["a"] = 10;
  auto* v = static_cast<ui::UIVideoWidget*>(LoadOne("video", "Video = 'a'"));
  ASSERT_NE(v, nullptr);
  // The widget itself stays visible; hiding its parent is enough to keep the clip's time at 0.
  panel_->SetVisible(false);
  v->Tick(0.3f);
  EXPECT_NEAR(v->GetClip()->GetTime(), 0.0f, 1e-5f);
}

TEST_F(MediaWidgetsTest, APanelPlaysItsIntroAndExitWithTheHideSwitchOff) {
  FakeSource& source = source_;
  source.known["in"] = 5;
  source.known["out"] = 5;
  auto* p = static_cast<ui::UIPanelWidget*>(LoadOne("panel", "IntroAnim = 'in', ExitAnim = 'out'"));
  ASSERT_NE(p, nullptr);
  p->SetVisible(false);
  p->Show();
  ASSERT_TRUE(p->IsAnimating()) << testing::PrintToString(source.asked);
  EXPECT_TRUE(p->IsVisible());
  // The source starts with the switch on. The single entry, false, shows that it was off while the
  // intro was fetched, and one entry means the exit effect had not been fetched yet.
  EXPECT_EQ(source.hideWhileAcquiring, (std::vector<bool>{false}));
  EXPECT_TRUE(source.hide) << "the switch comes back";
  p->Hide();
  EXPECT_EQ(p->GetMode(), ui::UIPanelWidget::kIntro) << "a hide while the intro runs is dropped";
  EXPECT_TRUE(p->HasMovers());
  // The intro lasts 0.5 s, so 0.6 s ends it. The hide dropped before is not made up for: the panel
  // stays visible until Hide is called again.
  p->Tick(0.6f);
  EXPECT_FALSE(p->IsAnimating());
  EXPECT_TRUE(p->IsVisible());
  p->Hide();
  EXPECT_TRUE(p->IsVisible()) << "visible while the exit plays";
  p->Tick(0.6f);
  EXPECT_FALSE(p->IsVisible());
  // Both the intro and the exit effect have been released by the time the panel is hidden.
  EXPECT_EQ(source.live, 0);
}

TEST_F(MediaWidgetsTest, APanelWithoutItsEffectIsShownAtOnceAndDrawsOnlyWhenEnabled) {
  // The source knows no names at this point, so the fetch for the intro gives null and Show has no
  // animation to wait for.
  auto* p = static_cast<ui::UIPanelWidget*>(LoadOne("panel", "IntroAnim = 'none'"));
  ASSERT_NE(p, nullptr);
  p->SetVisible(false);
  p->Show();
  EXPECT_FALSE(p->IsAnimating());
  EXPECT_TRUE(p->IsVisible());
  p->SetActive(false);
  EXPECT_FALSE(p->Render(false));
  FakeSource& source = source_;
  source.known["in"] = 5;
  p->SetVisible(false);
  // The panel is still inactive here and was hidden again, so the draw that follows is owed to the
  // running effect alone.
  p->PlayAnim("in", ui::UIPanelWidget::kIntro);
  EXPECT_TRUE(p->Render(false)) << "a running effect draws even when disabled";
}

TEST_F(MediaWidgetsTest, PicturesKeepTheirProportions) {
  // 800 x 600 screen: aspect 4:3.
  const float aspect = 800.0f / 600.0f;
  // Matching proportions: unchanged.
  ui::VideoFit same = ui::FitVideoPicture(400, 300, {0.5f, 0.5f}, {1.0f, 1.0f}, aspect);
  // Half of 800 x 600 is 400 x 300, the shape of the video, so neither the size nor the texture
  // range has to change.
  EXPECT_FLOAT_EQ(same.size.x, 0.5f);
  EXPECT_FLOAT_EQ(same.uv1.x, 0.0f);
  // A 16:9 video in a square widget (0.3 x 0.4 of a 4:3 screen) is cropped.
  ui::VideoFit crop = ui::FitVideoPicture(1600, 900, {0.3f, 0.4f}, {1.0f, 1.0f}, aspect);
  // The widget measures 240 x 240 pixels. At that height a 16:9 picture would be about 427 wide,
  // so the size stays and the texture range gives up a part on both sides.
  EXPECT_FLOAT_EQ(crop.size.x, 0.3f);
  EXPECT_GT(crop.uv1.x, 0.0f);
  EXPECT_NEAR(crop.uv1.x, 1.0f - crop.uv2.x, 1e-6f) << "equal parts left and right";
  // A 4:3 video in a wide widget is centred with empty sides.
  ui::VideoFit wide = ui::FitVideoPicture(400, 300, {0.8f, 0.2f}, {1.0f, 1.0f}, aspect);
  // The widget is 640 x 120 pixels. At 120 high a 4:3 picture is 160 wide, which is 0.2 of the
  // screen, and the rest splits into (0.8 - 0.2) / 2 = 0.3 per side.
  EXPECT_NEAR(wide.size.x, 0.2f, 1e-6f);
  EXPECT_NEAR(wide.offset.x, 0.3f, 1e-6f);
}

TEST_F(MediaWidgetsTest, AMovieWithoutItsClipStaysEmpty) {
  auto* m = static_cast<ui::UIMovieWidget*>(LoadOne("movie", "Clip = 'no_such.ogv'"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetStream(), nullptr);
  EXPECT_FALSE(m->IsLooping());
  // The tick has to cope with having no stream and still returns true.
  EXPECT_TRUE(m->Tick(0.1f));
}

// Movies that really play, through the renderer's video streams.
class MoviePlayTest : public MediaWidgetsTest {
 protected:
  void SetUp() override {
    MediaWidgetsTest::SetUp();
    // The catalogue is reset on both sides of a test, so clips written for one test are not looked
    // up in the state left by another.
    TheoraStream::ResetStreamCatalogue();
    DX9Theora::InstallVideoFactory();
  }
  void TearDown() override {
    // The widgets go first because they hold streams of the video manager, which is destroyed
    // next. The base class runs last, since it takes down what the fixture was built on.
    UI().Reset();
    TheoraStream::DestroyVideoManager();
    TheoraStream::ResetStreamCatalogue();
    Graphics::SetVideoFactory(nullptr, nullptr);
    MediaWidgetsTest::TearDown();
  }
  // A clip of four frames at 25 a second.
  void WriteClip(const std::string& path) {
    clipmaker::ClipRecipe recipe;
    recipe.width = 32;
    recipe.height = 32;
    recipe.frames = 4;
    recipe.fpsNumerator = 25;
    std::vector<uint8_t> bytes;
    std::string error;
    // A failed assertion leaves this helper but not the test that called it. The message carries
    // the encoder's own error text.
    ASSERT_TRUE(clipmaker::EncodeClip(recipe, &bytes, &error)) << error;
    // Building the string from a range keeps zero bytes, which a plain character pointer would cut
    // off at.
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
  }
};

// A clip that does not loop plays out and goes; it is still the widget's
// clip, and a panel saved after that plays it again when loaded.
TEST_F(MoviePlayTest, AClipThatPlayedOutIsStillSavedWithThePanel) {
  // The file must exist before the panel loads, because the widget opens its clip while loading.
  WriteClip("video/once.ogv");
  auto* m = static_cast<ui::UIMovieWidget*>(LoadOne("movie", "Clip = 'video/once.ogv', Looping = false"));
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->GetStream(), nullptr);
  Count(m, UIWidget::kEventClipEnded);
  // The game's frames: the video clock moves on, then the widgets tick.
  for (int i = 0; i < 500 && m->GetStream(); ++i) {
    TheoraStream::TickVideoManager(0.02f);
    m->Tick(0.02f);
    // A step moves the video clock by 0.02 s and the real clock by at least 5 ms. Four frames at
    // 25 a second take 0.16 s, about eight steps; the limit of 500 turns a clip that does not end
    // into a failure instead of a hang.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(m->GetStream(), nullptr) << "the clip played out";
  EXPECT_EQ(events[UIWidget::kEventClipEnded], 1);
  WriteLua out;
  ASSERT_TRUE(out.OpenMemory());
  // The panel is written after the stream has gone, so the clip's name has to come from the widget
  // and not from a stream.
  ui::WritePanel(out, panel_, 0, 0);
  const std::string saved(out.GetMemoryText());
  EXPECT_NE(saved.find("Clip = \"video/once.ogv\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("Looping = 0"), std::string::npos) << saved;
  // This destroys the old panel and with it the widget m points to. The text was copied into saved
  // before, and panel_ gets a new value on the next line.
  UI().DeleteAllPanels();
  panel_ = LoadPanelText("ui/again.ui", saved);
  ASSERT_NE(panel_, nullptr);
  auto* again = static_cast<ui::UIMovieWidget*>(panel_->FindChild("W"));
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->GetStream(), nullptr) << "the reloaded widget plays its clip";
  EXPECT_FALSE(again->IsLooping());
}

TEST_F(MediaWidgetsTest, TheStreamQueueBagPlaysEachOncePerCycle) {
  ui::UIStreamWidget s;
  // An empty name is not queued, which leaves three entries.
  s.AddStream("");
  s.AddStream("a");
  s.AddStream("b");
  s.AddStream("c");
  ASSERT_EQ(s.GetQueue().size(), 3u);
  std::srand(7);
  for (int cycle = 0; cycle < 20; ++cycle) {
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(s.PickRandom());
    // The draws of a cycle come in random order, so they are sorted before the comparison; a
    // repeat within three draws would leave another index out. The fixed seed makes a run
    // repeatable.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2})) << cycle;
  }
  // An index outside the queue of three sets no next stream, and GetNext reads -1.
  s.SetNextStream(5);
  EXPECT_EQ(s.GetNext(), -1);
  s.SetNextStream(1);
  EXPECT_EQ(s.GetNext(), 1);
  // The name is matched without regard to case: "B" removes "b".
  s.RemoveStream("B");
  EXPECT_EQ(s.GetQueue().size(), 2u);
  s.StopStream();
  EXPECT_TRUE(s.GetQueue().empty());
  EXPECT_EQ(s.PickRandom(), -1);
}

TEST_F(MediaWidgetsTest, AStreamThatCannotOpenLeavesTheQueue) {
  auto* s = static_cast<ui::UIStreamWidget*>(LoadOne("stream", "Streams = {'no_a.ogv', 'no_b.ogv'}"));
  ASSERT_NE(s, nullptr);
  // Neither file exists, and one tick is enough to drop both entries.
  s->Tick(0.1f);
  EXPECT_TRUE(s->GetQueue().empty());
  EXPECT_EQ(s->GetCurrent(), -1);
}

// A fade that records its progress; made only for the names given.
struct FadeLog {
  static std::vector<float>& Progress() {
    static std::vector<float> p;
    return p;
  }
};
class RecordingFade : public ui::UIFade {
 public:
  void Draw(float progress, const math::Vec2&, const math::Vec2&, const math::Vec2&, const math::Vec2&) override {
    FadeLog::Progress().push_back(progress);
  }
};

TEST_F(MediaWidgetsTest, TheBannerShowsItsImagesInTurn) {
  WritePng("img/s0.png", 4, 4, 0xFFFF0000u);
  WritePng("img/s1.png", 4, 4, 0xFF00FF00u);
  WritePng("img/s2.png", 4, 4, 0xFF0000FFu);
  auto* b = static_cast<ui::UIBannerWidget*>(LoadOne("banner", "Images = {'img/s0.png', 'img/s1.png', 'img/s2.png'}"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetCurrent(), 1) << "image 0 at once, then the fade to image 1";
  std::vector<int32_t> shown;
  for (int i = 0; i < 4; ++i) {
    // A step of 5.01 s is just over the time an image stays, so one tick brings one change. From
    // image 1 the sequence is 2, then round to 0, 1 and 2.
    b->Tick(5.01f);
    shown.push_back(b->GetCurrent());
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 0, 1, 2}));
  EXPECT_LE(b->GetSlides().size(), 3u) << "old slides go";
  // This depends on an empty fade registry, which is shared by the tests; one that registers fades
  // has to take them out again.
  EXPECT_EQ(b->CreateFade("Random"), nullptr) << "no fade registered";
}

TEST_F(MediaWidgetsTest, BannerEdgeCasesNeitherDivideNorRecurse) {
  auto* none = static_cast<ui::UIBannerWidget*>(LoadOne("banner", ""));
  ASSERT_NE(none, nullptr);
  // Without images there is no index to wrap, so the call gives -1 and adds no slide.
  EXPECT_EQ(none->ShowImage(0, true, ""), -1);
  none->Tick(6.0f);
  EXPECT_TRUE(none->GetSlides().empty());
  WritePng("img/one.png", 4, 4, 0xFFFFFFFFu);
  auto* one = static_cast<ui::UIBannerWidget*>(LoadOne("banner", "Images = {'img/one.png'}"));
  ASSERT_NE(one, nullptr);
  one->Tick(6.0f);
  EXPECT_EQ(one->GetCurrent(), 0);
  EXPECT_EQ(one->GetSlides().size(), 1u) << "a single image never fades";
  // A fade name not in the registry falls back to a registered one; a
  // creator that gives nothing falls back too, without end.
  ui::RegisterFade("nothing", [](int32_t, int32_t) -> ui::UIFade* { return nullptr; });
  // The failing creator is the sole entry here, so the fallback finds no other and must stop with
  // null.
  EXPECT_EQ(one->CreateFade("nothing"), nullptr);
  ui::RegisterFade("rec", [](int32_t c, int32_t r) -> ui::UIFade* {
    EXPECT_EQ(c, 8);
    EXPECT_EQ(r, 6);
    return new RecordingFade();
  });
  // The name is not registered, and one of the two entries gives null. Whichever the fallback
  // tries first, it has to arrive at "rec". The caller owns the fade, hence the unique_ptr.
  std::unique_ptr<ui::UIFade> f(one->CreateFade("unknown"));
  EXPECT_NE(f, nullptr);
  // Registering null under a name removes it. The count of 0 confirms that the next test starts
  // with an empty registry.
  ui::RegisterFade("nothing", nullptr);
  ui::RegisterFade("rec", nullptr);
  EXPECT_EQ(ui::GetFadeCount(), 0);
}

void CountHook(ui::UICoverflow* /*c*/, int32_t item, intptr_t user) {
  // The integer user value carries the address of the test's vector, which must stay alive while
  // the hook is set.
  reinterpret_cast<std::vector<int32_t>*>(user)->push_back(item);
}

TEST_F(MediaWidgetsTest, TheCoverflowFollowsClicksAndTellsItsHooks) {
  auto* c = static_cast<ui::UICoverflow*>(LoadOne("coverflow", "HasPartialMovement = false, Sample = 'Nothing'"));
  ASSERT_NE(c, nullptr);
  vfx::VFXScrollData& data = c->GetScrollData();
  // This is a copy, since data is a reference and the tick may change the size in place.
  const math::Vec2 entrySize = data.entrySize;
  for (int i = 0; i < 4; ++i) data.AddImage("img/none.png");
  c->Tick(0.0f);
  EXPECT_EQ(data.entrySize.x, entrySize.x) << "no sample: the default item size";
  // Items stand 0.1 apart and are 0.08 wide, so neighbours do not overlap and a click point
  // belongs to one item.
  data.spacing = 0.1f;
  data.entrySize = {0.08f, 0.1f};
  std::vector<int32_t> current, clicked;
  c->SetCurrentItemHook(&CountHook, reinterpret_cast<intptr_t>(&current));
  c->SetItemClickedHook(&CountHook, reinterpret_cast<intptr_t>(&clicked));
  // Ten seconds let the movement settle, so the checks see the resting place and not a stage on
  // the way.
  c->Tick(10.0f);
  EXPECT_EQ(data.FindCurrent(), 3) << "with no browsing yet the last item is in front";
  EXPECT_EQ(current, (std::vector<int32_t>{3}));
  // A click on the current item reports it.
  const math::Vec2 centre = c->GetPosition() + c->GetSize() * 0.5f;
  c->OnMouseDown(centre, 0);
  EXPECT_TRUE(c->OnMouseUp(centre, 0));
  EXPECT_EQ(clicked, (std::vector<int32_t>{3}));
  // A click on the item before it (standing on its right) brings it to the
  // front, and it stays.
  const math::Vec2 right = centre + math::Vec2{data.spacing + 0.01f, 0.0f};
  // The point is 0.11 right of the centre. The neighbour covers 0.06 to 0.14 there and the current
  // item ends at 0.04, so the click meets the neighbour.
  c->OnMouseDown(right, 0);
  EXPECT_TRUE(c->OnMouseUp(right, 0));
  // With four items, item i is in front at 1 - i / 3: item 3 at 0, item 2 at 1/3.
  EXPECT_NEAR(c->GetBrowseFraction().x, 1.0f - 2.0f / 3.0f, 1e-5f);
  c->Tick(10.0f);
  EXPECT_EQ(data.FindCurrent(), 2);
  // The click on the side item moved the row and was not reported as a click on an item.
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(MediaWidgetsTest, ACoverflowOfOneItemClicksWithoutDividingByZero) {
  auto* c = static_cast<ui::UICoverflow*>(LoadOne("coverflow", ""));
  ASSERT_NE(c, nullptr);
  // With one item the divisor, count less one, would be 0. The click must leave the target at
  // exactly 0, which a result that is not a number would fail.
  c->GetScrollData().AddImage("img/none.png");
  c->Tick(1.0f);
  EXPECT_EQ(c->GetScrollData().FindCurrent(), 0);
  const math::Vec2 centre = c->GetPosition() + c->GetSize() * 0.5f;
  c->OnMouseDown(centre, 0);
  EXPECT_TRUE(c->OnMouseUp(centre, 0));
  EXPECT_EQ(c->GetScrollData().GetTarget(), 0.0f);
}

}  // namespace media_widgets_test

namespace widget_locks_test {

class WidgetLocksTest : public ui_test::UICoreTest {
 protected:
  void TearDown() override {
    // The locks are a single shared object, and its callbacks point at locals of the test. Both
    // are cleared before the base class deletes the widgets that locks refer to.
    ui::UIWidgetLocks::Instance().Clear();
    ui::UIWidgetLocks::Instance().SetCommandCallback(nullptr, nullptr);
    ui::UIWidgetLocks::Instance().SetCallback(nullptr, nullptr);
    UICoreTest::TearDown();
  }
};

struct Announced {
  std::vector<std::string> commands;
  int calls = 0;
};

TEST_F(WidgetLocksTest, LocksHoldUntilTheirStepAndAnnounceOnce) {
  ui::UIWidget* panel = Add(nullptr, "P", {0.0f, 0.0f}, {1.0f, 1.0f});
  ui::UIWidget* button = Add(panel, "B", {0.1f, 0.1f}, {0.1f, 0.1f});
  ui::UIWidgetLocks& locks = ui::UIWidgetLocks::Instance();
  ui::UIWidgetLocks::Lock lock;
  lock.widget = button;
  lock.step = 2;
  lock.grey = 0.5f;
  lock.toggleVisible = true;
  lock.command = "Unlocked()";
  locks.Add(lock);
  Announced a;
  // Both callbacks get the same Announced object as user data, but count apart: this one collects
  // command texts, the other the number of calls.
  locks.SetCommandCallback(
      [](ui::UIWidget*, int32_t, const std::string& c, void* u) { static_cast<Announced*>(u)->commands.push_back(c); },
      &a);
  locks.SetCallback([](ui::UIWidget*, int32_t, void* u) { ++static_cast<Announced*>(u)->calls; }, &a);
  // Step 0 is before the lock's step 2, so the button is disabled, hidden and tinted with 0.5 in
  // red, green and blue at full alpha.
  locks.Update(0, false);
  EXPECT_FALSE(button->IsActive());
  EXPECT_FALSE(button->IsVisible());
  EXPECT_EQ(button->GetColor(), math::PackColor(0.5f, 0.5f, 0.5f, 1.0f));
  locks.Update(2, true);
  EXPECT_TRUE(button->IsActive());
  EXPECT_TRUE(button->IsVisible());
  EXPECT_EQ(button->GetColor(), 0xFFFFFFFFu);
  // Step 3 is past the lock's step as well; a lock that is already open must not announce itself
  // again.
  locks.Update(3, true);
  EXPECT_EQ(a.commands, (std::vector<std::string>{"Unlocked()"}));
  EXPECT_EQ(a.calls, 1) << "announced once";
  locks.Update(-1, false);
  EXPECT_EQ(locks.GetLastStep(), 3) << "the end keeps the last step";
  // The button is destroyed here, so its pointer must not be used afterwards, neither by the test
  // nor by a remaining lock.
  panel->RemoveChild(button, true);
  EXPECT_TRUE(locks.GetLocks().empty()) << "a destroyed widget takes its lock along";
}

}  // namespace widget_locks_test
