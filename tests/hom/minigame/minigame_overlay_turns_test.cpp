// The two minigame overlay animations that pair one closing minigame with
// the next one opening, over the recording device: the cube turn ("cubestart_*",
// "cubeend_*") alone and following a closing turn, its corners a quarter
// and three quarters through, and the page flip ("pageflipstart_*",
// "pageflipend_*") with and without a closing page to turn from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "common/log_capture.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/graphics_host.h"
#include "gfx/image_cache.h"
#include "hom/minigame/hom_cuberot_overlay_anim.h"
#include "hom/minigame/hom_minigame_overlay_anim.h"
#include "hom/minigame/hom_minigame_overlay_anim_pageflip.h"
#include "hom/overlay/hom_overlay_anim.h"
#include "minigame_holder_fixture.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"

namespace minigame_holder_test {

namespace {

using testing_util::LogCapture;
namespace pg = platform::gfx;
using Cube = hom::HOMCubeRotOverlayAnim;
using Pageflip = hom::HOMMinigameOverlayAnimPageflip;
// The box's panel: the middle quarter of the screen, on whole pixels.
constexpr float kPixel = 1.0f / 1366.0f;
// Rounded pi: the error in sin(p x kPi) stays around a millionth, far under the one-pixel
// tolerance kPixel that the corner checks use.
constexpr float kPi = 3.14159f;

// Graphics are built over a recording device, so a test can count draws and read vertices.
// Overlays come from two helpers: Overlay gives one the test owns, ticks and renders itself,
// Closing puts one into the popup manager's list, where an opening animation can find it as a
// partner.
class MinigameOverlayTurnsTest : public HolderTest {
 protected:
  // The base fixture is set up before the graphics and torn down after them, so parent_ and the
  // minigame data exist for as long as the overlays and the device do.
  void SetUp() override {
    HolderTest::SetUp();
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    graphics_ = new Dx9Graphics(pg::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(1366, 768, false));
    graphics_->ResetRenderStates();
    hom::RegisterMinigameOverlayAnims();
    // Three minigames share the room 'box', so that up to three overlays of one size can be open
    // together. 'flat' lies in a room of its own, whose size a cube turn refuses with "Invalid
    // minigame size!!!".
    Minigames(
        "{ Name = 'box', Type = 'holder_kind', Room = 'box' }, { Name = 'next', Type = 'holder_kind', Room = 'box' },"
        "{ Name = 'third', Type = 'holder_kind', Room = 'box' },"
        "{ Name = 'flat', Type = 'holder_kind', Room = 'flat' }");
  }
  // The popup manager goes first: the overlays in its list, with their animations and captured
  // images, must end while the graphics are still up. The host is a member of this fixture, so
  // Graphics has to drop its pointer before the fixture is destroyed.
  void TearDown() override {
    HOMPopupManager::Destroy();
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    HolderTest::TearDown();
  }
  // The caller owns the overlay. A failed open is reported with EXPECT, since gtest's ASSERT
  // macros cannot be used in a function that returns a value.
  std::unique_ptr<hom::HOMMinigameOverlay> Overlay(const std::string& name) {
    auto overlay = std::make_unique<hom::HOMMinigameOverlay>(parent_, false);
    EXPECT_TRUE(overlay->OpenMinigame(name, false)) << name;
    return overlay;
  }
  // A minigame overlay in the popup manager's list, open and still, then
  // closing with the named animation.
  hom::HOMMinigameOverlay* Closing(const std::string& name, const std::string& closeAnim) {
    // Created with a bare new because the popup manager takes it over: the tests never delete it,
    // and the returned pointer must not be used after HOMPopupManager::Destroy.
    auto* overlay = new hom::HOMMinigameOverlay(parent_, false);
    EXPECT_TRUE(overlay->OpenMinigame(name, false)) << name;
    HOMPopupManager& popups = HOMPopupManager::Instance();
    popups.AddOverlay(overlay, true, std::string(), std::string(), std::string());
    popups.Tick(0.01f);
    EXPECT_EQ(popups.FindOverlay(std::string(), hom::HOMOverlay::kTypeMinigame), overlay);
    // Closed only after the manager's tick, so the closing animation starts with its whole
    // countdown and the 0.01 s above is not taken off it.
    overlay->Close(closeAnim);
    return overlay;
  }
  // The cast holds because SetUp builds graphics_ on CreateRecordingSystem and on nothing else.
  pg::RecordingDevice& Device() { return *static_cast<pg::RecordingDevice*>(graphics_->Device()); }

  // The corners a cube turn on the box's panel draws at progress p:
  // top-left, top-right, bottom-right, bottom-left.
  static void Expected(bool right, bool opening, float p, math::Vec2 out[4]) {
    // P is the panel's top-left corner and S its size, both as fractions of the screen, so the
    // panel spans 0.25 to 0.75 each way.
    const math::Vec2 P{0.25f, 0.25f}, S{0.5f, 0.5f};
    const float b = std::sin(p * kPi) * 0.2f, k = b * 0.35f;
    const math::Vec2 o{S.x * k, S.y * k};
    // The moving edge crosses the panel from left to right in a right turn and from right to left
    // otherwise: at p = 0.25 it stands at x = 0.375 or at 0.625.
    const float moving = right ? P.x + S.x * p : P.x + S.x * (1.0f - p);
    const math::Vec2 top{moving, P.y - b * S.y}, bottom{moving, P.y + S.y + b * S.y};
    // A right opening and a left closing turn lie to the left of the moving edge, the other two to
    // its right. An opening and a closing turn of the same side therefore share that edge: at p =
    // 0.25 of a right turn the opening one reaches up to x = 0.375 and the closing one starts
    // there.
    if (right == opening) {
      out[0] = P + o, out[3] = P + math::Vec2{0.0f, S.y} + o, out[1] = top, out[2] = bottom;
    } else {
      // Here the outer edge is the right one and leans the other way, left and up: at p = 0.25 the
      // offset is 0.0247, which puts the top-right corner at (0.7253, 0.2253).
      out[1] = P + math::Vec2{S.x, 0.0f} - o, out[2] = P + S - o, out[0] = top, out[3] = bottom;
    }
  }
  // Compares what the cube itself reports with the formula above. The side is passed in rather
  // than read from the cube, because a follower may take over another side than its name asked
  // for.
  static void ExpectCorners(const Cube& cube, bool right, bool opening, float p) {
    math::Vec2 want[4], got[4];
    Expected(right, opening, p, want);
    cube.Corners(got);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, kPixel) << "corner " << i << " at " << p;
      EXPECT_NEAR(got[i].y, want[i].y, kPixel) << "corner " << i << " at " << p;
    }
  }

  // The base size equals the display opened in SetUp, so a fraction of the screen times 1366 or
  // 768 is directly a pixel position in the recorded draws.
  class Host : public gfx::GraphicsHost {
   public:
    int32_t BaseWidth() override { return 1366; }
    int32_t BaseHeight() override { return 768; }
  } host_;
  // Handed to Graphics::SetInstance in SetUp and ended through Graphics::Destroy; the fixture
  // never deletes it itself.
  Dx9Graphics* graphics_ = nullptr;
};

}  // namespace

TEST_F(MinigameOverlayTurnsTest, TheFactoryMakesEachSideAndDirection) {
  auto overlay = Overlay("box");
  // For the page flips the field right stands for forward, so one row type serves both loops.
  struct Row {
    const char* name;
    bool right, opening;
  };
  for (const Row& row : {Row{"cubestart_l", false, true}, Row{"cubeend_l", false, false},
                         Row{"cubestart_r", true, true}, Row{"cubeend_r", true, false}}) {
    // Create hands over a bare pointer, which the unique_ptr owns. The animation is never started
    // here, so the checks see just what the factory set from the name.
    std::unique_ptr<hom::HOMOverlayAnim> anim(hom::HOMOverlayAnimFactory::Instance().Create(row.name, overlay.get()));
    auto* cube = dynamic_cast<Cube*>(anim.get());
    ASSERT_NE(cube, nullptr) << row.name;
    EXPECT_EQ(cube->IsRight(), row.right) << row.name;
    EXPECT_EQ(cube->IsOpening(), row.opening) << row.name;
    // One name covers all four turns; side and direction can only be told by IsRight and
    // IsOpening.
    EXPECT_EQ(cube->GetName(), "cube_rot");
    EXPECT_FLOAT_EQ(cube->countdown.start, 0.5f);
  }
  for (const Row& row : {Row{"pageflipstart_f", true, true}, Row{"pageflipend_f", true, false},
                         Row{"pageflipstart_b", false, true}, Row{"pageflipend_b", false, false}}) {
    std::unique_ptr<hom::HOMOverlayAnim> anim(hom::HOMOverlayAnimFactory::Instance().Create(row.name, overlay.get()));
    auto* flip = dynamic_cast<Pageflip*>(anim.get());
    ASSERT_NE(flip, nullptr) << row.name;
    EXPECT_EQ(flip->IsForward(), row.right) << row.name;
    EXPECT_EQ(flip->IsOpening(), row.opening) << row.name;
    EXPECT_EQ(flip->GetName(), "pageflip");
    EXPECT_FLOAT_EQ(flip->countdown.start, 0.7f);
  }
}

TEST_F(MinigameOverlayTurnsTest, ACubeTurnAloneRunsOnItsOwnCountdown) {
  // Each side and direction a quarter and three quarters through, with the
  // quad drawn at those corners in pixels.
  for (const char* name : {"cubestart_r", "cubeend_r", "cubestart_l", "cubeend_l"}) {
    SCOPED_TRACE(name);
    auto overlay = Overlay("box");
    // Open is used for the closing names too: the direction comes from the animation's name, not
    // from the call that starts it, as the finished flag shows at the end.
    overlay->Open(name, "");
    auto* cube = dynamic_cast<Cube*>(overlay->GetAnimation());
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetPartner(), nullptr) << "no other minigame overlay is open";
    ASSERT_NE(cube->GetImage(), nullptr);
    EXPECT_TRUE(cube->IsCaptured());
    EXPECT_EQ(cube->GetImage()->width, 1024u) << "683 pixels wide, to the next power of two";
    // Half of 768 is 384 pixels, which goes up to 512.
    EXPECT_EQ(cube->GetImage()->height, 512u);
    for (float p : {0.25f, 0.75f}) {
      // Ticks by the difference between the wanted and the elapsed time, so each pass lands on p
      // wherever the countdown stood: 0.125 s first, then 0.375 - 0.125 = 0.25 s.
      overlay->Tick(p * 0.5f - (0.5f - cube->countdown.remaining));
      ASSERT_EQ(overlay->GetAnimation(), cube);
      EXPECT_NEAR(cube->DrawnProgress(), p, 1e-4f);
      ExpectCorners(*cube, cube->IsRight(), cube->IsOpening(), p);
      // Cleared so that the count below covers this one render: the whole minigame goes out as a
      // single quad.
      Device().ClearRecord();
      overlay->Render({0.0f, 0.0f}, {1.0f, 1.0f});
      ASSERT_EQ(Device().Draws().size(), 1u);
      const pg::RecordedDraw& quad = Device().Draws()[0];
      math::Vec2 want[4];
      Expected(cube->IsRight(), cube->IsOpening(), p, want);
      // Bounds are taken over all vertices, so the check depends neither on their number nor on
      // their order.
      float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
      for (uint32_t i = 0; i < quad.vertexCount; ++i) {
        minX = std::min(minX, quad.Vertex(i).x), maxX = std::max(maxX, quad.Vertex(i).x);
        minY = std::min(minY, quad.Vertex(i).y), maxY = std::max(maxY, quad.Vertex(i).y);
      }
      const float left = std::min(want[0].x, want[3].x), right = std::max(want[1].x, want[2].x);
      // Direct3D 9 puts pixel centres on whole coordinates, hence the half pixel taken off. For a
      // right opening turn at p = 0.25 the left bound is 0.274749 x 1366 - 0.5, about 374.8.
      EXPECT_NEAR(minX, left * 1366.0f - 0.5f, 1.0f);
      EXPECT_NEAR(maxX, right * 1366.0f - 0.5f, 1.0f);
      EXPECT_NEAR(minY, std::min(want[0].y, want[1].y) * 768.0f - 0.5f, 1.0f);
      EXPECT_NEAR(maxY, std::max(want[2].y, want[3].y) * 768.0f - 0.5f, 1.0f);
    }
    const bool opening = cube->IsOpening();
    // The loop stopped at 0.375 s, so this brings the turn to 0.575 s, past its 0.5 s.
    overlay->Tick(0.2f);
    EXPECT_EQ(overlay->GetAnimation(), nullptr) << "over after half a second";
    EXPECT_EQ(overlay->finished, !opening) << "a closing turn finishes its overlay";
  }
}

TEST_F(MinigameOverlayTurnsTest, TheRightOpeningTurnsCornersByHand) {
  // The left edge leans in and down by 0.35 of the bulge; the right edge
  // sweeps across and bulges out by sin(pi p) x 0.2 of the height.
  auto overlay = Overlay("box");
  // Literal numbers are used here instead of Expected, so an error shared by that helper and the
  // class would still show.
  overlay->Open("cubestart_r", "");
  auto* cube = dynamic_cast<Cube*>(overlay->GetAnimation());
  ASSERT_NE(cube, nullptr);
  overlay->Tick(0.125f);
  math::Vec2 c[4];
  cube->Corners(c);
  // At p = 0.25 the bulge is 0.7071 x 0.2 = 0.1414; 0.35 of it is 0.0495, and half of that, for
  // the panel's size of 0.5, is added to 0.25.
  EXPECT_NEAR(c[0].x, 0.274749f, kPixel);
  EXPECT_NEAR(c[0].y, 0.274749f, kPixel);
  EXPECT_NEAR(c[3].y, 0.774749f, kPixel);
  EXPECT_NEAR(c[1].x, 0.375f, kPixel);
  // The top rises by the bulge times the panel's height: 0.25 - 0.1414 x 0.5 = 0.1793.
  EXPECT_NEAR(c[1].y, 0.179289f, kPixel);
  EXPECT_NEAR(c[2].y, 0.820711f, kPixel);
  overlay->Tick(0.25f);
  cube->Corners(c);
  EXPECT_NEAR(c[1].x, 0.625f, kPixel);
  EXPECT_NEAR(c[1].y, 0.179289f, 1e-4f) << "the bulge is the same a quarter from either end";
}

TEST_F(MinigameOverlayTurnsTest, AnOpeningCubeTurnFollowsTheClosingOneAndEndsWithIt) {
  hom::HOMMinigameOverlay* old = Closing("box", "cubeend_r");
  auto* lead = dynamic_cast<Cube*>(old->GetAnimation());
  ASSERT_NE(lead, nullptr);
  // The closing turn is given a head start, so the remaining times compared below are 0.45 s and
  // not a full countdown that any fresh turn would have.
  old->Tick(0.05f);
  // The next minigame opens turning from the left: it takes the closing
  // turn's side, time and area, and draws at its progress.
  auto next = Overlay("next");
  next->Open("cubestart_l", "");
  auto* follower = dynamic_cast<Cube*>(next->GetAnimation());
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->GetPartner(), lead);
  // The link runs both ways, which lets the leader reach its follower when it ends or is deleted.
  EXPECT_EQ(lead->GetFollower(), follower);
  EXPECT_TRUE(follower->IsRight()) << "the side of the turn it follows";
  EXPECT_NEAR(follower->countdown.remaining, lead->countdown.remaining, 1e-6f);
  old->Tick(0.075f);
  // On its own clock the follower would now be at (0.05 + 0.3) / 0.5 = 0.7; the 0.25 checked next
  // can only come from the leader.
  next->Tick(0.3f);  // its own time does not matter while it follows
  EXPECT_NEAR(follower->DrawnProgress(), 0.25f, 1e-4f);
  ExpectCorners(*lead, true, false, 0.25f);
  ExpectCorners(*follower, true, true, 0.25f);
  // Only the leader is ticked, to 0.375 s, and the follower's corners move with it: its progress
  // is read from the leader when asked for, not copied at a tick.
  old->Tick(0.25f);
  ExpectCorners(*follower, true, true, 0.75f);
  // A third opening turn finds the pair taken and turns alone.
  auto third = Overlay("third");
  third->Open("cubestart_r", "");
  auto* alone = dynamic_cast<Cube*>(third->GetAnimation());
  ASSERT_NE(alone, nullptr);
  // The closing turn already has a follower and takes no second one, so this turn starts from zero
  // on its own countdown.
  EXPECT_EQ(alone->GetPartner(), nullptr);
  EXPECT_NEAR(alone->DrawnProgress(), 0.0f, 1e-4f);
  // The closing turn runs out: its overlay is finished and the one it led
  // ends on its next tick.
  old->Tick(0.2f);
  EXPECT_TRUE(old->finished);
  EXPECT_EQ(old->GetAnimation(), nullptr);
  // The leader ends its follower by pushing the countdown below zero and dropping the link; the
  // follower's overlay is not touched until its own tick.
  EXPECT_LT(follower->countdown.remaining, 0.0f);
  EXPECT_EQ(follower->GetPartner(), nullptr);
  // A tick of no length is enough, as the countdown is already below zero.
  next->Tick(0.0f);
  EXPECT_EQ(next->GetAnimation(), nullptr);
  EXPECT_FALSE(next->finished) << "an opening turn leaves its overlay open";
}

TEST_F(MinigameOverlayTurnsTest, ACubeTurnPairsOnlyWithTheOppositeDirectionAndForgetsAPartnerThatGoes) {
  // The overlay is closing but its animation is an opening turn: pairing goes by the direction of
  // the turn, not by what the overlay is doing.
  hom::HOMMinigameOverlay* old = Closing("box", "cubestart_r");
  ASSERT_NE(dynamic_cast<Cube*>(old->GetAnimation()), nullptr);
  auto next = Overlay("next");
  next->Open("cubestart_r", "");
  auto* cube = dynamic_cast<Cube*>(next->GetAnimation());
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->GetPartner(), nullptr) << "two opening turns do not pair";

  // A partner deleted before it ends leaves its follower on its own clock.
  HOMPopupManager::Destroy();
  // The manager was destroyed just before, so the list holds only this new overlay, and the
  // earlier pointer old is dead.
  hom::HOMMinigameOverlay* lead = Closing("box", "cubeend_l");
  auto later = Overlay("third");
  later->Open("cubestart_l", "");
  auto* follower = dynamic_cast<Cube*>(later->GetAnimation());
  ASSERT_NE(follower, nullptr);
  ASSERT_NE(follower->GetPartner(), nullptr);
  // Deletes the leader while its follower lives on. The follower must lose its partner pointer
  // here, or the next DrawnProgress would read freed memory.
  HOMPopupManager::Destroy();
  (void)lead;
  EXPECT_EQ(follower->GetPartner(), nullptr);
  // The leader was never ticked, so the time taken over from it was still the full 0.5 s and 0.125
  // s makes exactly a quarter.
  later->Tick(0.125f);
  EXPECT_NEAR(follower->DrawnProgress(), 0.25f, 1e-4f);
}

TEST_F(MinigameOverlayTurnsTest, TurnsThatCannotRunEndAtOnce) {
  struct Row {
    const char* minigame;
    const char* anim;
    const char* line;
    int32_t level;
  };
  // An empty minigame name stands for an overlay in which none was opened. The last row is a valid
  // minigame with no closing page to pair with, which is logged as an error where the others are
  // warnings.
  for (const Row& row : {Row{"flat", "cubestart_r", "Invalid minigame size!!!", MSG_WARNING},
                         Row{"", "cubeend_l", "Could not get minigame from overlay!!!", MSG_WARNING},
                         Row{"", "pageflipend_b", "Could not get minigame from overlay!!!", MSG_WARNING},
                         Row{"box", "pageflipstart_f", "Cannot find pair pageflip overlay anim.", MSG_ERROR}}) {
    SCOPED_TRACE(row.anim);
    LogCapture log;
    hom::HOMMinigameOverlay overlay(parent_, false);
    if (*row.minigame) {
      ASSERT_TRUE(overlay.OpenMinigame(row.minigame, false));
    }
    // Declared after the overlay it was made for, so it is destroyed before it.
    std::unique_ptr<hom::HOMOverlayAnim> anim(hom::HOMOverlayAnimFactory::Instance().Create(row.anim, &overlay));
    ASSERT_NE(anim, nullptr);
    anim->Start();
    // A start that fails does not delete the animation; it leaves the countdown below zero, the
    // same state in which a follower is left when its leader ends.
    EXPECT_LT(anim->countdown.remaining, 0.0f);
    EXPECT_TRUE(log.Contains(row.line, row.level)) << row.line;
  }
  // An overlay of another kind is refused by both.
  hom::HOMOverlay plain("plain", nullptr);
  for (const char* name : {"cubestart_r", "pageflipstart_b"}) {
    LogCapture log;
    std::unique_ptr<hom::HOMOverlayAnim> anim(hom::HOMOverlayAnimFactory::Instance().Create(name, &plain));
    ASSERT_NE(anim, nullptr);
    anim->Start();
    EXPECT_LT(anim->countdown.remaining, 0.0f);
    EXPECT_TRUE(log.Contains("Overlay is not the correct type!!! Expecting minigame overlay!!!", MSG_WARNING));
  }
}

TEST_F(MinigameOverlayTurnsTest, AClosingPageDrawsNothingAndFinishesItsOverlayAfterItsTime) {
  auto overlay = Overlay("box");
  overlay->Close("pageflipend_f");
  auto* flip = dynamic_cast<Pageflip*>(overlay->GetAnimation());
  ASSERT_NE(flip, nullptr);
  Device().ClearRecord();
  // Neither the page nor the minigame under it is drawn by the closing side; the opening page does
  // all the drawing of a flip.
  overlay->Render({0.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_TRUE(Device().Draws().empty());
  overlay->Tick(0.65f);
  EXPECT_FALSE(overlay->finished);
  // 0.65 s was still inside the 0.7 s, 0.75 s is past it.
  overlay->Tick(0.1f);
  EXPECT_TRUE(overlay->finished);
}

TEST_F(MinigameOverlayTurnsTest, AnOpeningPageTurnsFromTheClosingOne) {
  for (bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "forward" : "backward");
    HOMPopupManager::Destroy();
    // The manager is emptied at the start of each pass, so the opening page can pair only with the
    // closing page of its own direction made here.
    hom::HOMMinigameOverlay* old = Closing("box", forward ? "pageflipend_f" : "pageflipend_b");
    auto next = Overlay("next");
    next->Open(forward ? "pageflipstart_f" : "pageflipstart_b", "");
    auto* flip = dynamic_cast<Pageflip*>(next->GetAnimation());
    ASSERT_NE(flip, nullptr);
    ASSERT_TRUE(flip->IsTurning());
    vfx::VFXBook* book = flip->GetBook();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->running);
    // The book runs on a clock of its own beside the animation's countdown; both must have the
    // same length, or the page would end before or after the animation.
    EXPECT_FLOAT_EQ(book->clock.start, 0.7f);
    // Both ways the turn starts on the old minigame and uncovers the new one.
    EXPECT_EQ(book->reverse, !forward);
    // Both pictures have been taken by the time Open returns, so neither overlay is still marked
    // as capturing when drawing starts.
    EXPECT_FALSE(flip->capturing);
    EXPECT_FALSE(old->GetAnimation()->capturing);
    for (float p : {0.25f, 0.75f}) {
      // The step is again the wanted time less the time already run, 0.175 s and then 0.35 s,
      // measured on the book's clock and checked against the countdown too.
      next->Tick(p * 0.7f - book->clock.GetProgress() * 0.7f);
      old->Tick(0.0f);
      EXPECT_NEAR(book->clock.GetProgress(), p, 1e-4f);
      EXPECT_NEAR(flip->countdown.GetProgress(), p, 1e-4f);
      // The new minigame drawn, then the page over it.
      Device().ClearRecord();
      next->Render({0.0f, 0.0f}, {1.0f, 1.0f});
      EXPECT_GE(Device().Draws().size(), 2u);
    }
    // Hurried, the page keeps step with the countdown.
    next->SkipAnim();
    next->Tick(0.05f);
    EXPECT_NEAR(book->clock.GetProgress(), flip->countdown.GetProgress(), 1e-4f);
    // 0.175 s was left after the loop, so 0.05 + 0.2 s would end the flip even at normal speed.
    next->Tick(0.2f);
    EXPECT_EQ(next->GetAnimation(), nullptr);
    EXPECT_FALSE(next->finished);
  }
}

TEST_F(MinigameOverlayTurnsTest, AnOpeningPageWithoutAClosingPageShowsItsMinigameForItsTime) {
  // An overlay is closing in both cases, but with an opening flip or with an animation of another
  // name, and neither is accepted as the page to turn from.
  for (const char* closing : {"pageflipstart_f", "gameend"}) {
    SCOPED_TRACE(closing);
    HOMPopupManager::Destroy();
    Closing("box", closing);
    auto next = Overlay("next");
    next->Open("pageflipstart_f", "");
    auto* flip = dynamic_cast<Pageflip*>(next->GetAnimation());
    ASSERT_NE(flip, nullptr);
    // No page turns, yet the countdown is left to run, unlike the lone start in
    // TurnsThatCannotRunEndAtOnce, where the popup manager had been given no overlay.
    EXPECT_FALSE(flip->IsTurning());
    Device().ClearRecord();
    next->Render({0.0f, 0.0f}, {1.0f, 1.0f});
    next->Tick(0.65f);
    EXPECT_EQ(next->GetAnimation(), flip);
    next->Tick(0.1f);
    EXPECT_EQ(next->GetAnimation(), nullptr) << "over after 0.7 s";
  }
}

}  // namespace minigame_holder_test
