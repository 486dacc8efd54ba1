// The minigame overlay over the recording device: its area, name and
// decorations, the minigame waiting while it animates, the road through the
// popup manager (START_MINIGAME, clicks, closing with the close animation),
// CLOSE_MINIGAME; and the minigame animations: their parameters, the poses
// they draw over time, their failures and skipping.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/graphics_host.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_answers.h"
#include "hom/minigame/hom_minigame_overlay_anim.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/overlay/hom_shadow.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"
#include "minigame_holder_fixture.h"
#include "hom/overlay_fakes.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"
#include "ui/ui_manager.h"

namespace minigame_holder_test {

namespace {

using testing_util::LogCapture;
namespace pg = platform::gfx;

// The box's panel sits on whole pixels of the 1366 wide screen: its edges
// and centre are within a pixel of the quarter and half marks.
constexpr float kPixel = 1.0f / 1366.0f;

// Runs minigame overlays on a Dx9Graphics whose device records its draws instead of showing them.
// Tests either drive an overlay directly through Overlay() or let the popup manager open and tick
// it.
class MinigameOverlayTest : public HolderTest {
 protected:
  void SetUp() override {
    HolderTest::SetUp();
    // The host comes before the graphics are made and the display is opened, and TearDown() takes
    // it away only after the graphics are destroyed, so host_ is there for as long as they are.
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    graphics_ = new Dx9Graphics(pg::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    // A fatal failure here skips the test's body, but TearDown() still runs and puts the shared
    // state back.
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(1366, 768, false));
    graphics_->ResetRenderStates();
    hom::RegisterMinigameOverlayAnims();
    // The entries differ in what the tests need: 'box' has both animations and a shadow, 'bare'
    // has neither, 'here' names no room, and 'whole' and 'part' share a shadow but not the size of
    // their rooms.
    Minigames(
        "{ Name = 'box', Type = 'holder_kind', Room = 'box', StartAnim = 'gamestart', CloseAnim = 'gameend[time[0.2]]',"
        "  ShadowFX = 'darken' },"
        "{ Name = 'bare', Type = 'holder_kind', Room = 'box' }, { Name = 'here', Type = 'holder_kind' },"
        "{ Name = 'flat', Type = 'holder_kind', Room = 'flat' },"
        "{ Name = 'whole', Type = 'holder_kind', Room = 'desk', ShadowFX = 'darken' },"
        "{ Name = 'part', Type = 'holder_kind', Room = 'box', ShadowFX = 'darken' }");
  }
  void TearDown() override {
    // Overlays go first, while the graphics still exist, because their animations may hold
    // captured images; the resources follow and the graphics come after both.
    HOMPopupManager::Destroy();
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    HolderTest::TearDown();
  }
  // Makes an overlay outside the popup manager with its minigame loaded but not yet opened: the
  // test calls Open() itself, and can set the holder up before that. A failed load is only an
  // EXPECT, as an ASSERT cannot stand in a function that returns a value.
  std::unique_ptr<hom::HOMMinigameOverlay> Overlay(const std::string& name) {
    auto overlay = std::make_unique<hom::HOMMinigameOverlay>(parent_, false);
    EXPECT_TRUE(overlay->OpenMinigame(name, false)) << name;
    return overlay;
  }
  // Gives null both for an overlay without an animation and for one of another class, so callers
  // assert the result before using it.
  static hom::HOMMinigameOverlayAnim* Anim(hom::HOMOverlay& overlay) {
    return dynamic_cast<hom::HOMMinigameOverlayAnim*>(overlay.GetAnimation());
  }
  // The cast holds because SetUp() builds the graphics on the recording system.
  pg::RecordingDevice& Device() { return *static_cast<pg::RecordingDevice*>(graphics_->Device()); }

  class Host : public gfx::GraphicsHost {
   public:
    // The same size as the display opened in SetUp(), so a fraction of the screen times 1366 or
    // 768 is a pixel on the device.
    int32_t BaseWidth() override { return 1366; }
    int32_t BaseHeight() override { return 768; }
  } host_;
  Dx9Graphics* graphics_ = nullptr;
};

// ================================================================ the overlay

TEST_F(MinigameOverlayTest, TheOverlayTakesTheMinigamesAreaNameAnimationAndBackground) {
  // Before Open() the overlay already has the area of its minigame's room, but still a generic
  // name and an inactive holder; Open() brings the minigame's name, the animation and the
  // background.
  auto overlay = Overlay("box");
  EXPECT_EQ(overlay->type, hom::HOMOverlay::kTypeMinigame);
  EXPECT_EQ(overlay->GetName(), "minigame_generic");
  EXPECT_NEAR(overlay->position.x, 0.25f, kPixel);
  EXPECT_NEAR(overlay->position.y, 0.25f, kPixel);
  EXPECT_NEAR(overlay->scale.x, 0.5f, kPixel);
  EXPECT_NEAR(overlay->scale.y, 0.5f, kPixel);
  EXPECT_FALSE(overlay->GetHolder()->IsActive());
  EXPECT_FALSE(overlay->IsSuspended()) << "a quarter of the screen";
  overlay->Open("", "");
  EXPECT_EQ(overlay->GetName(), "box");
  EXPECT_TRUE(overlay->GetHolder()->IsActive());
  hom::HOMMinigameOverlayAnim* anim = Anim(*overlay);
  ASSERT_NE(anim, nullptr) << "the data's StartAnim";
  EXPECT_TRUE(anim->opening);
  EXPECT_NE(dynamic_cast<hom::HOMFadeToBlack*>(overlay->GetBackground()), nullptr) << "the data's ShadowFX";
  EXPECT_TRUE(overlay->IsModal());
  EXPECT_TRUE(overlay->IsBusy());

  // An override of the holder wins over the data's animation.
  auto other = Overlay("bare");
  // The override has to be set before Open(), which is where the animation is chosen. Its two
  // seconds, against the usual half, show that it was taken.
  other->GetHolder()->SetOpenAnim("gamestart[time[2]]");
  other->Open("", "");
  ASSERT_NE(Anim(*other), nullptr);
  EXPECT_FLOAT_EQ(Anim(*other)->countdown.start, 2.0f);
  EXPECT_EQ(other->GetBackground(), nullptr);
}

TEST_F(MinigameOverlayTest, AClickThroughMinigameMakesANonModalOverlay) {
  // Set before the overlay is made, as the minigame takes its settings from next when it is
  // created. The flag stays until it is put back, so the second overlay needs it cleared.
  HolderKind::next.clickThrough = true;
  auto through = Overlay("bare");
  EXPECT_FALSE(through->IsModal());
  HolderKind::next.clickThrough = false;
  through.reset();
  EXPECT_TRUE(Overlay("bare")->IsModal());
  EXPECT_TRUE(hom::HOMMinigameOverlay(parent_, false).IsModal()) << "without a minigame";
}

TEST_F(MinigameOverlayTest, ADarkeningBehindAMinigameCoveringTheScreenIsLeftOutOnceTheOverlayStandsStill) {
  struct Case {
    const char* minigame;
    const char* anim;
    size_t draws;
  } cases[] = {
      {"whole", "", 0u},           // nothing below it is drawn
      {"whole", "gamestart", 1u},  // the room below shows round the growing scene
      {"part", "", 1u},            // the room below shows round the box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.minigame) + " " + c.anim);
    auto overlay = Overlay(c.minigame);
    // The first argument names the opening animation. Neither minigame has a StartAnim of its own,
    // so an empty name leaves the overlay standing still from the start.
    overlay->Open(c.anim, "");
    ASSERT_NE(overlay->GetBackground(), nullptr);
    // The covering minigame counts as suspending in both of its cases, the animated one too, so
    // this answer alone does not decide the drawing: it takes the suspension and the end of the
    // animation together to drop the darkening.
    EXPECT_EQ(overlay->IsSuspended(), std::string(c.minigame) == "whole");
    Device().ClearRecord();
    overlay->RenderBackground({0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_EQ(Device().Draws().size(), c.draws);
  }
}

TEST_F(MinigameOverlayTest, WhileItAnimatesTheMinigameWaitsAndItsRoomTicksByNothing) {
  auto overlay = Overlay("box");
  overlay->Open("", "");
  // Take() empties the recorded lines as it returns them. Without this call the lines of Open()
  // would mix with those of the tick under test.
  Take();
  overlay->Tick(0.1f);
  std::vector<std::string> lines = Take();
  // The panel is still ticked, with a time of 0, while the minigame itself gets no tick at all.
  EXPECT_TRUE(Has(lines, "tick panel 0"));
  EXPECT_FALSE(Has(lines, "kind tick"));
  // With the 0.1 before it this makes 0.6 s, past the 0.5 s an opening animation takes by default.
  overlay->Tick(0.5f);  // the half second is over
  EXPECT_FALSE(overlay->IsAnimating());
  Take();
  overlay->Tick(0.1f);
  lines = Take();
  EXPECT_TRUE(Has(lines, "kind tick"));
  EXPECT_TRUE(Has(lines, "tick panel"));
}

// The in-game state's debug drawing, as the test sets it.
class DebugDrawing : public hom::HOMStateServices {
 public:
  // The same answer for whatever state is asked about, so the test alone turns the drawing on and
  // off.
  uint32_t DebugDrawMask(HOMGameState*) override { return mask; }
  uint32_t mask = 0;
};

TEST_F(MinigameOverlayTest, TheMinigameRoomsDeveloperDrawingShowsOnlyWithDebugDrawingOn) {
  DebugDrawing debug;
  // The services are a local of this test and are installed by address, so they must be
  // uninstalled before the test returns.
  hom::HOMStateServices::Install(&debug);
  auto overlay = Overlay("box");
  overlay->Open("", "");
  for (uint32_t mask : {0u, 1u}) {
    debug.mask = mask;
    Take();
    overlay->RenderTop({0.0f, 0.0f}, {1.0f, 1.0f});
    // Reads and empties the lines in one go; the Take() at the top of the loop drops what came
    // before RenderTop().
    EXPECT_EQ(Has(Take(), "debug drawing of box"), mask != 0) << mask;
  }
  hom::HOMStateServices::Uninstall(&debug);
}

TEST_F(MinigameOverlayTest, AStartedMinigameRunsThroughThePopupManagerAndClosesWithItsAnimation) {
  hom::HOMMinigameAnswers services;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // Starting only queues the overlay. It joins the manager's open overlays at the next tick, which
  // is why the queue holds one entry here and the list is read after Tick().
  ASSERT_TRUE(services.StartMinigame(parent_, "box", "", ""));
  EXPECT_FALSE(services.StartMinigame(parent_, "box", "", "")) << "it is open already";
  EXPECT_EQ(popups.QueuedCount(), 1u);
  popups.Tick(0.1f);
  ASSERT_EQ(popups.GetOverlays().size(), 1u);
  auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(popups.GetOverlays()[0].overlay);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->opened);
  EXPECT_TRUE(overlay->IsAnimating());
  // One second in all, twice the length of the opening animation.
  for (int i = 0; i < 10; ++i) popups.Tick(0.1f);
  EXPECT_FALSE(overlay->IsAnimating());
  Take();
  // A click reaches the minigame; while it plays the room below is frozen.
  EXPECT_TRUE(popups.OnClick({0.5f, 0.5f}, false));
  EXPECT_TRUE(Has(Take(), "click panel"));
  EXPECT_TRUE(popups.HasModalOverlay());

  // The minigame leaves: the overlay closes with the data's close animation.
  overlay->GetHolder()->GetMinigame()->closing = true;
  // Closing takes two ticks: the first sees that the minigame is leaving and sets closeRequested,
  // the second puts the closing animation in place and deactivates the holder.
  popups.Tick(0.1f);
  EXPECT_TRUE(overlay->closeRequested);
  popups.Tick(0.1f);
  ASSERT_NE(Anim(*overlay), nullptr);
  EXPECT_FALSE(Anim(*overlay)->opening);
  EXPECT_FLOAT_EQ(Anim(*overlay)->countdown.start, 0.2f);
  EXPECT_FALSE(overlay->GetHolder()->IsActive()) << "deactivated as it closes";
  // Half a second outlasts the closing animation's 0.2 s. The manager then lets the overlay go, so
  // the checks after this loop ask the manager, the recorded lines and the registry and no longer
  // touch the overlay pointer.
  for (int i = 0; i < 5; ++i) popups.Tick(0.1f);
  EXPECT_TRUE(popups.GetOverlays().empty());
  EXPECT_TRUE(Has(Take(), "kind gone"));
  EXPECT_EQ(hom::MinigameRegistry::Instance().GetTop(), nullptr);
}

TEST_F(MinigameOverlayTest, CloseMinigameAsksUnlessForced) {
  hom::HOMMinigameAnswers services;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // Has to be set before the minigame starts, because the kind is made with the settings that next
  // holds at that moment.
  HolderKind::next.leaves = false;
  ASSERT_TRUE(services.StartMinigame(parent_, "bare", "", ""));
  popups.Tick(0.1f);
  auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(popups.GetOverlays().at(0).overlay);
  ASSERT_NE(overlay, nullptr);
  // True means that the minigame was found and asked, not that it closes: the refusal shows only
  // in closeRequested. For a name that is not open the answer is false, even when forced.
  EXPECT_TRUE(services.CloseMinigame(parent_, nullptr, "bare", false));
  EXPECT_FALSE(overlay->closeRequested) << "the minigame refuses to be left";
  // Forcing skips the question and marks both sides at once, the overlay and the minigame.
  EXPECT_TRUE(services.CloseMinigame(parent_, nullptr, "bare", true));
  EXPECT_TRUE(overlay->closeRequested);
  EXPECT_TRUE(overlay->GetHolder()->GetMinigame()->closing);
  EXPECT_FALSE(services.CloseMinigame(nullptr, nullptr, "ghost", true));
}

TEST_F(MinigameOverlayTest, AMinigameStartedFromInsideAnotherAsksItToLeaveForItsSourceItem) {
  hom::HOMMinigameAnswers services;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  ASSERT_TRUE(services.StartMinigame(parent_, "bare", "", ""));
  popups.Tick(0.1f);
  auto* first = dynamic_cast<hom::HOMMinigameOverlay*>(popups.GetOverlays().at(0).overlay);
  Take();
  // The last two arguments are the next game and the source item. The source item goes to the
  // minigame already open, which is asked to leave; the next game stays with the new one.
  ASSERT_TRUE(services.StartMinigame(parent_, "here", "box", "lever"));
  EXPECT_EQ(first->GetHolder()->GetSourceItem(), "lever");
  EXPECT_TRUE(Has(Take(), "leave asked"));
  EXPECT_TRUE(first->GetHolder()->GetMinigame()->closing);
  // No tick has passed since the second start, yet the registry already has the new minigame on
  // top: it registers when it is started, not when its overlay opens.
  hom::HOMMinigameHolder* second = hom::MinigameRegistry::Instance().GetTop()->GetHolder();
  EXPECT_EQ(second->GetNextGame(second->GetData()), "box") << "the action's next game";
}

// ================================================================ interactions

// An inventory item's interaction names a minigame with a tag: it opens
// tagged, makes way for another of its tag, goes when the same interaction
// comes again, and a tagged note goes when the item whose interaction names
// it so is used up.
TEST_F(MinigameOverlayTest, AnInteractionsTagOpensWithItsMinigameAndClosesTheNoteOnTheItemsUse) {
  // Each Minigame entry is a name with an optional tag in brackets. Three items share one tag,
  // 'coin' with a capital letter to show that case does not matter, and 'quill' has none.
  Write("infos/interactive_items.lua",
        "InteractiveItems = { { Name = 'key', Type = 'use', Minigame = 'sign[harbour]' },"
        " { Name = 'coin', Type = 'use', Minigame = 'chart[Harbour]' },"
        " { Name = 'quill', Type = 'use', Minigame = 'plain' },"
        " { Name = 'lever', Type = 'use', Minigame = 'stuck[harbour]' } }");
  // Loaded after the file is written, since FindActive() below looks the items up in this data.
  hom::InteractiveItemData::Instance()->Load();
  Minigames(
      "{ Name = 'sign', Type = 'note', Room = 'box' }, { Name = 'chart', Type = 'note', Room = 'desk' },"
      " { Name = 'plain', Type = 'note', Room = 'box' }, { Name = 'stuck', Type = 'holder_kind', Room = 'bench' }");
  hom::HOMMinigameAnswers services;
  // Uninstalls in its destructor, so a failed ASSERT that leaves the test early still takes the
  // services out. Declared after services, it is destroyed before them.
  struct Installed {
    explicit Installed(hom::HOMMinigameAnswers* s) : table(s) { hom::HOMMinigameServices::Install(table); }
    ~Installed() { hom::HOMMinigameServices::Uninstall(table); }
    hom::HOMMinigameAnswers* table;
  } installed(&services);
  HOMPopupManager& popups = HOMPopupManager::Instance();
  hom::MinigameRegistry& registry = hom::MinigameRegistry::Instance();
  // Goes the way a click on the item would, through the room's OpenContainer(), which reaches the
  // minigame by the installed services. It looks the item up in the data and not in the inventory,
  // so "key" works again after it is used up.
  auto interact = [&](const char* item) {
    return parent_->OpenContainer(hom::InteractiveItemData::Instance()->FindActive(item, ""), nullptr, false);
  };
  // 1.2 s of ticks, enough for a queued overlay to open or a closing one to leave.
  auto settle = [&] {
    for (int i = 0; i < 12; ++i) popups.Tick(0.1f);
  };
  hom::HOMInventory& inventory = hom::HOMInventory::GetDefault();
  // Only these two are used up further down; the coin and the lever need no place in the
  // inventory.
  for (const char* item : {"key", "quill"}) ASSERT_TRUE(inventory.AddItem(item, true, 1)) << item;

  ASSERT_TRUE(interact("key"));
  settle();
  hom::HOMMinigameBase* sign = registry.FindByName("sign");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->groupTag, "harbour");
  EXPECT_EQ(sign->GetHolder()->GetSourceItem(), "harbour");
  ASSERT_TRUE(sign->GetHolder()->IsActive());
  // The other item goes first, to show that using up any item is not enough: the minigame and tag
  // its interaction names must be the open note's.
  inventory.UseItem("quill", false, false);
  EXPECT_FALSE(sign->closing) << "the quill's interaction names another minigame";
  inventory.UseItem("key", false, false);
  EXPECT_TRUE(sign->closing) << "the key's interaction names the note with its tag";
  settle();
  EXPECT_EQ(registry.FindByName("sign"), nullptr);
  EXPECT_TRUE(popups.GetOverlays().empty());

  ASSERT_TRUE(interact("key"));
  settle();
  // Looked up afresh, because the note that the pointer named before has closed and gone.
  sign = registry.FindByName("sign");
  ASSERT_NE(sign, nullptr);
  ASSERT_TRUE(interact("coin"));
  EXPECT_TRUE(sign->closing) << "an opening of the same tag (in any case) makes it go";
  settle();
  EXPECT_EQ(registry.FindByName("sign"), nullptr);
  hom::HOMMinigameBase* chart = registry.FindByName("chart");
  ASSERT_NE(chart, nullptr);
  // The tag is kept as it was written; only the comparison ignores case.
  EXPECT_EQ(chart->groupTag, "Harbour");
  ASSERT_TRUE(interact("coin"));
  EXPECT_TRUE(chart->closing) << "the same interaction again puts it away";
  settle();
  EXPECT_EQ(registry.FindByName("chart"), nullptr);
  EXPECT_TRUE(popups.GetOverlays().empty()) << "and opens nothing";

  ASSERT_TRUE(interact("quill"));
  settle();
  ASSERT_NE(registry.FindByName("plain"), nullptr);
  EXPECT_TRUE(registry.FindByName("plain")->groupTag.empty()) << "no tag";
  // An untagged note is not cleared by the tagged openings that follow, so it is closed by hand
  // before the last part.
  registry.FindByName("plain")->closing = true;
  settle();

  // A minigame of the tag that will not be left keeps the new one shut.
  HolderKind::next.leaves = false;
  ASSERT_TRUE(interact("lever"));
  settle();
  ASSERT_NE(registry.FindByName("stuck"), nullptr);
  // The interaction still answers true although nothing opens: the tagged minigame in place
  // refuses to leave, so "sign" never appears and "stuck" is not closing.
  EXPECT_TRUE(interact("key"));
  settle();
  EXPECT_EQ(registry.FindByName("sign"), nullptr);
  EXPECT_FALSE(registry.FindByName("stuck")->closing);
}

// ================================================================ the animation

TEST_F(MinigameOverlayTest, TheAnimationsParameters) {
  auto overlay = Overlay("box");
  parent_->FindItem("study_desk")->Visible = true;
  // Gives the "mouse" case a position of its own, away from the centre.
  input::Mouse::Instance().OnMove({0.1f, 0.9f});
  ui::UIManager::Instance();
  const math::Vec2 centre{0.5f, 0.5f};
  // The middle of the desk as a fraction of the screen: 740 / 1366 is about 0.542 and 505 / 768
  // about 0.658.
  const math::Vec2 desk{(560.0f + 180.0f) / 1366.0f, (420.0f + 85.0f) / 768.0f};
  // What the animation holds after Start; the defaults are an opening
  // animation's without parameters. The zoom's end is the default's for
  // the direction when left at -1.
  struct Case {
    const char* text;
    bool opening = true;
    math::Vec2 start{0.5f, 0.5f};
    math::Vec2 end{0.5f, 0.5f};
    math::Vec2 zoom{-1.0f, -1.0f};
    bool zoomOn = true;
    bool fadeOn = true;
    int32_t turns = 0;
    float rotBase = 0.0f;
    float time = 0.5f;
    // Left empty, no message is checked for; it does not claim that the log stays empty.
    const char* line = "";
    int level = 0;
  };
  // A position sets the start of an opening animation and the end of a closing one, the other
  // point staying at the centre. Values are brought into range: a zoom base of 7 becomes 1, a base
  // angle of 450 becomes 90 and -90 becomes 270. "move" counts from the centre, so 0.5 across
  // gives 1.0, while "px" divides by the screen: 683 / 1366 = 0.5 and 192 / 768 = 0.25.
  const std::vector<Case> cases = {
      {.text = ""},
      {.text = "nozoom|nofade", .zoomOn = false, .fadeOn = false},
      {.text = "zoom_base[0.5]", .zoom = {0.5f, 1.0f}},
      {.text = "zoom_base[0.5]", .opening = false, .zoom = {1.0f, 0.5f}},
      {.text = "zoom_base[7]", .zoom = {1.0f, 1.0f}},
      {.text = "zoom_base[]", .opening = false, .zoom = {1.0f, 0.0f}},
      {.text = "rotate", .turns = 1},
      {.text = "rotate[-2]|rot_base[450]", .turns = -2, .rotBase = 90.0f},
      {.text = "rot_base[-90]", .rotBase = 270.0f},
      {.text = "item[ghost, study_desk]", .start = desk},
      {.text = "item[study_desk]", .opening = false, .end = desk},
      {.text = "item[ghost]", .line = "Could not find item ghost !!!", .level = MSG_ERROR},
      {.text = "pos[0.2, 0.7]", .start = {0.2f, 0.7f}},
      {.text = "pos[0.2]", .line = "Property 'pos' requires two numbers!!!", .level = MSG_BADDATA},
      {.text = "px[683, 192]", .opening = false, .end = {0.5f, 0.25f}},
      {.text = "px[x, y]", .opening = false, .line = "Property 'px' requires two numbers!!!", .level = MSG_BADDATA},
      {.text = "move[0.5, 0]", .start = {1.0f, 0.5f}},
      {.text = "move[-0.5, 0]", .opening = false, .end = {0.0f, 0.5f}},
      {.text = "move[1]", .line = "Property 'move' requires two numbers!!!", .level = MSG_BADDATA},
      {.text = "mouse", .start = {0.1f, 0.9f}},
      {.text = "pos[0.1, 0.1]|self", .start = centre},
      {.text = "widget[nopanel, w]", .line = "Could not find panel and widget nopanel, w !!!", .level = MSG_ERROR},
      {.text = "time[1.5]", .time = 1.5f},
      {.text = "time", .line = "Property 'time' requires a valid floating point number!!!", .level = MSG_BADDATA},
      {.text = "time[100000]",
       .time = 30.0f,
       .line = "Property 'time' of 100000 s is more than 30 s",
       .level = MSG_BADDATA},
      {.text = "spin[3]", .line = "Unrecognized parameter spin !!!", .level = MSG_BADDATA},
  };
  // Each case gets its own log and its own animation, so neither a message nor a parameter carries
  // over to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.opening ? " opening" : " closing"));
    LogCapture log;
    hom::HOMMinigameOverlayAnim anim(overlay.get(), c.opening);
    anim.parameter = c.text;
    anim.Start();
    // A bad parameter is reported and passed over; the animation still runs, with the defaults in
    // its place.
    EXPECT_GE(anim.countdown.remaining, 0.0f);
    EXPECT_NEAR(anim.startPoint.x, c.start.x, kPixel);
    EXPECT_NEAR(anim.startPoint.y, c.start.y, kPixel);
    EXPECT_NEAR(anim.endPoint.x, c.end.x, kPixel);
    EXPECT_NEAR(anim.endPoint.y, c.end.y, kPixel);
    const math::Vec2 zoom = c.zoom.x >= 0.0f ? c.zoom : c.opening ? math::Vec2{0.0f, 1.0f} : math::Vec2{1.0f, 0.0f};
    EXPECT_FLOAT_EQ(anim.zoomRange.x, zoom.x);
    EXPECT_FLOAT_EQ(anim.zoomRange.y, zoom.y);
    EXPECT_EQ(anim.zoomOn, c.zoomOn);
    EXPECT_EQ(anim.fadeOn, c.fadeOn);
    EXPECT_EQ(anim.turns, c.turns);
    EXPECT_FLOAT_EQ(anim.rotBase, c.rotBase);
    EXPECT_FLOAT_EQ(anim.countdown.start, c.time);
    if (*c.line) {
      EXPECT_TRUE(log.Contains(c.line, c.level)) << c.line;
    }
  }
  // The cases above use each of the thirteen names at least once; "spin" is the one that is not
  // registered.
  EXPECT_EQ(hom::HOMMinigameOverlayAnimParams::Instance().GetParams().Count(), 13);
}

TEST_F(MinigameOverlayTest, ThePosesOfAnOpeningAndAClosingAnimation) {
  auto overlay = Overlay("box");
  struct Case {
    const char* text;
    bool opening;
    float t;
    math::Vec2 centre;
    float side;  // of the quarter-screen area, as a fraction of it
    float alpha;
    float angle;
  } cases[] = {
      // Without parameters: from the screen's centre, growing and fading in.
      {"pos[0.1, 0.3]", true, 0.0f, {0.1f, 0.3f}, 0.0f, 0.0f, 0.0f},
      {"pos[0.1, 0.3]", true, 0.25f, {0.2f, 0.35f}, 0.25f, 0.25f, 0.0f},
      {"pos[0.1, 0.3]", true, 0.75f, {0.4f, 0.45f}, 0.75f, 0.75f, 0.0f},
      {"pos[0.1, 0.3]", true, 1.0f, {0.5f, 0.5f}, 1.0f, 1.0f, 0.0f},
      {"pos[0.9, 0.7]", false, 0.25f, {0.6f, 0.55f}, 0.75f, 0.75f, 0.0f},
      {"pos[0.9, 0.7]", false, 0.75f, {0.8f, 0.65f}, 0.25f, 0.25f, 0.0f},
      {"pos[0.9, 0.7]", false, 1.0f, {0.9f, 0.7f}, 0.0f, 0.0f, 0.0f},
      // Two turns the other way from 90 degrees.
      {"rotate[-2]|rot_base[90]", true, 0.0f, {0.5f, 0.5f}, 0.0f, 0.0f, 270.0f},
      {"rotate[-2]|rot_base[90]", true, 0.25f, {0.5f, 0.5f}, 0.25f, 0.25f, 112.5f},
      {"rotate[-2]|rot_base[90]", true, 0.75f, {0.5f, 0.5f}, 0.75f, 0.75f, 157.5f},
      {"rotate[-2]|rot_base[90]", true, 1.0f, {0.5f, 0.5f}, 1.0f, 1.0f, 0.0f},
      {"rotate[-2]|rot_base[90]", false, 0.0f, {0.5f, 0.5f}, 1.0f, 1.0f, 0.0f},
      {"rotate[-2]|rot_base[90]", false, 0.25f, {0.5f, 0.5f}, 0.75f, 0.75f, 202.5f},
      {"rotate[-2]|rot_base[90]", false, 0.75f, {0.5f, 0.5f}, 0.25f, 0.25f, 247.5f},
      {"rotate[-2]|rot_base[90]", false, 1.0f, {0.5f, 0.5f}, 0.0f, 0.0f, 90.0f},
      {"rotate[1]|rot_base[90]", true, 0.0f, {0.5f, 0.5f}, 0.0f, 0.0f, 90.0f},
      // Shrinking to half instead of to nothing.
      {"zoom_base[0.5]|nofade", false, 0.5f, {0.5f, 0.5f}, 0.75f, 1.0f, 0.0f},
      {"zoom_base[0.5]|nofade", false, 1.0f, {0.5f, 0.5f}, 0.5f, 1.0f, 0.0f},
  };
  // The pose is asked for directly at a fraction of the way, with no ticks. For "pos[0.1, 0.3]"
  // opening at a quarter, the centre is 0.1 + 0.25 * 0.4 = 0.2 across and 0.3 + 0.25 * 0.2 = 0.35
  // down.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.opening ? " opening at " : " closing at ") + std::to_string(c.t));
    hom::HOMMinigameOverlayAnim anim(overlay.get(), c.opening);
    anim.parameter = c.text;
    anim.Start();
    const hom::HOMMinigameOverlayAnim::Pose pose = anim.PoseAt(c.t, 1.0f);
    EXPECT_NEAR(pose.centre.x, c.centre.x, kPixel);
    EXPECT_NEAR(pose.centre.y, c.centre.y, kPixel);
    // The box covers half the screen each way, so side scales 0.5: closing to a zoom base of 0.5,
    // half way gives 0.75 of it, or 0.375.
    EXPECT_NEAR(pose.size.x, 0.5f * c.side, 1e-4f);
    EXPECT_NEAR(pose.size.y, 0.5f * c.side, 1e-4f);
    EXPECT_NEAR(pose.alpha, c.alpha, 1e-4f);
    // With two turns back from 90 degrees, an opening at a quarter has 67.5 of the base left and
    // 180 turned: 360 - 247.5 = 112.5. A closing at a quarter has 22.5 of the base and 180 turned,
    // 202.5. Results stay below 360.
    EXPECT_NEAR(pose.angle, c.angle, 1e-3f);
  }
}

TEST_F(MinigameOverlayTest, TheAnimationCapturesTheAreaAndDrawsOneQuadOfIt) {
  auto overlay = Overlay("box");
  overlay->GetHolder()->SetOpenAnim("gamestart[pos[0.1, 0.3]]");
  overlay->Open("", "");
  hom::HOMMinigameOverlayAnim* anim = Anim(*overlay);
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(anim->GetImage(), nullptr);
  // Half of 1366 by half of 768: the image is as large as the overlay's area, not the screen.
  EXPECT_EQ(anim->imageWidth, 683);
  EXPECT_EQ(anim->imageHeight, 384);
  EXPECT_NEAR(anim->uvScale.x, 1.0f, 1e-4f);
  EXPECT_TRUE(Has(Take(), "draw panel")) << "captured by the overlay's own drawing";
  overlay->Tick(0.125f);  // a quarter
  // Capturing the area made draws of its own; only those of the next Render() are to be counted.
  Device().ClearRecord();
  overlay->Render({0.0f, 0.0f}, {1.0f, 1.0f});
  ASSERT_EQ(Device().Draws().size(), 1u);
  const pg::RecordedDraw& quad = Device().Draws()[0];
  // Starts inside out, so the first vertex sets all four bounds.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (uint32_t i = 0; i < quad.vertexCount; ++i) {
    const pg::RecordedVertex v = quad.Vertex(i);
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  // A quarter of the way from (0.1, 0.3) to the centre, at a quarter of the
  // area's size: 171 by 96 pixels about (273, 288).
  EXPECT_NEAR((minX + maxX) * 0.5f, 0.2f * 1366.0f, 1.0f);
  EXPECT_NEAR((minY + maxY) * 0.5f, 0.35f * 768.0f, 1.0f);
  // Half the screen at a quarter of its size is an eighth of the screen.
  EXPECT_NEAR(maxX - minX, 0.125f * 1366.0f, 1.0f);
  EXPECT_NEAR(maxY - minY, 0.125f * 768.0f, 1.0f);
  // The top byte of the colour is the alpha: a quarter of 255 is 63.75, rounded to 64.
  EXPECT_EQ(quad.Vertex(0).color >> 24, 64u);
  EXPECT_FALSE(Has(Take(), "draw panel")) << "the overlay itself is not drawn while it animates";
}

TEST_F(MinigameOverlayTest, AnAnimationThatCannotRunEndsAtOnce) {
  LogCapture log;
  auto flat = Overlay("flat");
  hom::HOMMinigameOverlayAnim anim(flat.get(), true);
  anim.Start();
  // A remaining time below zero is how an animation says it is over, also when it never began.
  EXPECT_LT(anim.countdown.remaining, 0.0f);
  EXPECT_TRUE(log.Contains("Invalid minigame size!!!", MSG_WARNING));

  // Carries the minigame type but is not a HOMMinigameOverlay, so the type value alone does not
  // get it past the check.
  overlay_test::TestOverlay other("other", hom::HOMOverlay::kTypeMinigame);
  hom::HOMMinigameOverlayAnim wrong(&other, true);
  wrong.Start();
  EXPECT_LT(wrong.countdown.remaining, 0.0f);
  EXPECT_TRUE(log.Contains("Overlay is not the correct type!!! Expecting minigame overlay!!!", MSG_WARNING));

  // OpenMinigame() is never called on this one, so it is of the right class but holds no minigame.
  hom::HOMMinigameOverlay empty(parent_, false);
  hom::HOMMinigameOverlayAnim none(&empty, false);
  none.Start();
  EXPECT_LT(none.countdown.remaining, 0.0f);
  EXPECT_TRUE(log.Contains("Could not get minigame from overlay!!!", MSG_WARNING));
  // A tick of no time is enough, as the countdown is already below zero; the closing direction
  // then marks the overlay finished.
  none.Tick(0.0f);
  EXPECT_TRUE(empty.finished) << "a closing overlay closes without its animation";
}

TEST_F(MinigameOverlayTest, ASkippedAnimationRunsThreeTimesAsFast) {
  auto overlay = Overlay("box");
  overlay->Open("", "");
  hom::HOMMinigameOverlayAnim* anim = Anim(*overlay);
  ASSERT_NE(anim, nullptr);
  overlay->Tick(0.05f);
  EXPECT_NEAR(anim->countdown.remaining, 0.45f, 1e-5f);
  // Skipping does not jump to the end: the next 0.05 s counts as 0.15, taking 0.45 down to 0.30.
  overlay->SkipAnim();
  overlay->Tick(0.05f);
  EXPECT_NEAR(anim->countdown.remaining, 0.30f, 1e-5f);
}

}  // namespace

}  // namespace minigame_holder_test
