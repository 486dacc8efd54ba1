// The dialog's animations: characters entering, leaving, sliding and
// fading, sampled a quarter and three quarters of the way; the flips at the
// screen's middle; and the panel kinds, the "slide_down" panel holding a
// scene's first text back until it rests.

#include <memory>
#include <typeinfo>

#include "cutscene/cutscene_actor.h"
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using cutscene::DialogAnimFactory;
using cutscene::DialogCharacter;

// Builds a Dialog from small Lua files, then starts animations by name and steps them by hand. The
// character animations last 0.5 s, so ticks of 0.125 and then 0.25 land on a quarter and three
// quarters, and 0.2 more passes the end. Positions are the top left corner in fractions of the
// screen. The files must be written before Make(), and the actor sized before its animation
// starts.
constexpr float kWidth = 0.1f;
constexpr float kHeight = 0.4f;

class DialogAnims : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // No panel: the characters alone. Slot 1 stands in the middle of the
    // screen, slot 2 left of it, slot 3 right of it.
    Write("dialog/dialog_data.lua",
          "DialogData = { SlotC = 3, Slot1 = { 0.5, 0.9 }, Slot2 = { 0.2, 0.8 }, Slot3 = { 0.7, 0.8 } }\n");
    // Each scene fills one slot, so a scene's name picks an anchor. A place is the anchor less
    // half the actor's width and its whole height: 0.45, 0.5 for slot 1; 0.15, 0.4 for slot 2;
    // 0.65, 0.4 for slot 3.
    Write("dialog/dialog_scene.lua", "DialogScene = {\n" + Scene("Name = 'mid', Slot1 = 'keeper'") +
                                         Scene("Name = 'left', Slot2 = 'keeper'") +
                                         Scene("Name = 'right', Slot3 = 'keeper'") + "}\n");
    Make();
  }
  // A character of the dialog in the scene's slot, its actor 0.1 x 0.4.
  std::unique_ptr<DialogCharacter> Character(const char* scene, int32_t slot) {
    auto c = std::make_unique<DialogCharacter>(dialog_.get());
    // The slot counts from 0 here but from 1 in the scene's fields: 'right' fills Slot3 and is
    // bound with 2.
    c->Bind(SceneOf(scene), slot);
    // Set after Bind and before SetAnimation, because the start and end places are worked out from
    // this size.
    c->actor->size = math::Vec2(kWidth, kHeight);
    return c;
  }
};

TEST_F(DialogAnims, EnteringAtTheMiddleComesInFromTheRightFlippedAndEndsOnTheSlot) {
  auto c = Character("mid", 0);
  c->SetAnimation("enter");
  ASSERT_TRUE(c->IsAnimating());
  EXPECT_TRUE(c->flipped) << "an anchor at exactly 0.5 is the right half";
  // SetAnimation alone already puts the character at its start, before any tick. As x is its left
  // side, 1.0 is just off the screen.
  EXPECT_FLOAT_EQ(c->position.x, 1.0f);
  EXPECT_FLOAT_EQ(c->position.y, 0.5f) << "feet on the anchor";
  c->TickAnimation(0.125f);
  EXPECT_NEAR(c->position.x, 1.0f + (0.45f - 1.0f) * 0.25f, 1e-5);
  c->TickAnimation(0.25f);
  EXPECT_NEAR(c->position.x, 1.0f + (0.45f - 1.0f) * 0.75f, 1e-5);
  c->TickAnimation(0.2f);
  EXPECT_FALSE(c->IsAnimating());
  EXPECT_FLOAT_EQ(c->position.x, 0.45f) << "the finish puts it exactly on its place";
  EXPECT_FALSE(c->gone);

  // Left of the middle it comes from the left edge, unflipped.
  auto left = Character("left", 1);
  left->SetAnimation("enter");
  EXPECT_FALSE(left->flipped);
  // On this side it takes a whole width, not 0, to be off the screen.
  EXPECT_FLOAT_EQ(left->position.x, -kWidth);
}

TEST_F(DialogAnims, SlidingToTheMiddleIsUnflippedAndKeepsItsLastStep) {
  auto c = Character("right", 2);
  c->SetAnimation("enter");
  // A single tick longer than the animation still ends on the exact place, 0.7 - 0.05 = 0.65,
  // where the slide below begins.
  c->TickAnimation(1.0f);
  ASSERT_TRUE(c->flipped);
  EXPECT_FLOAT_EQ(c->position.x, 0.65f);
  // Binding to another scene keeps the position, so the slide runs from 0.65, 0.4 to 0.45, 0.5.
  c->Bind(SceneOf("mid"), 0);
  c->actor->size = math::Vec2(kWidth, kHeight);
  c->SetAnimation("slide");
  EXPECT_FALSE(c->flipped) << "only an anchor right of 0.5 flips";
  c->TickAnimation(0.125f);
  EXPECT_NEAR(c->position.x, 0.65f + (0.45f - 0.65f) * 0.25f, 1e-5);
  EXPECT_NEAR(c->position.y, 0.4f + (0.5f - 0.4f) * 0.25f, 1e-5);
  c->TickAnimation(0.25f);
  EXPECT_NEAR(c->position.x, 0.65f + (0.45f - 0.65f) * 0.75f, 1e-5);
  c->TickAnimation(0.2f);
  EXPECT_FALSE(c->IsAnimating());
  // The tick that passes the end moves nothing: x stays at 0.5, the three-quarter step, and does
  // not reach 0.45.
  EXPECT_NEAR(c->position.x, 0.65f + (0.45f - 0.65f) * 0.75f, 1e-5) << "a slide has no finishing step";
}

TEST_F(DialogAnims, LeavingGoesToTheNearerEdgeAndTheCharacterIsGone) {
  struct Case {
    float centre;
    float edge;
  };
  // The side is chosen by the character's centre, not its left side: centre 0.5 has its left side
  // at 0.45 and still leaves to the right.
  for (const Case k : {Case{0.5f, 1.0f}, Case{0.49f, -kWidth}, Case{0.8f, 1.0f}}) {
    SCOPED_TRACE(k.centre);
    auto c = Character("mid", 0);
    // The y of 0.3 is not the slot's 0.5, which shows that leaving starts from where the character
    // stands and keeps its height.
    c->position = math::Vec2(k.centre - kWidth * 0.5f, 0.3f);
    c->SetAnimation("exit");
    c->TickAnimation(0.125f);
    const float start = k.centre - kWidth * 0.5f;
    EXPECT_NEAR(c->position.x, start + (k.edge - start) * 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(c->position.y, 0.3f);
    c->TickAnimation(0.25f);
    EXPECT_NEAR(c->position.x, start + (k.edge - start) * 0.75f, 1e-5);
    EXPECT_FALSE(c->gone);
    // Only the tick that ends the animation sets gone; until then the character is still on its
    // way out.
    c->TickAnimation(0.2f);
    EXPECT_TRUE(c->gone);
  }
}

TEST_F(DialogAnims, FadesWorkInPlaceAndAFadeOutTakesTheCharacterAway) {
  auto in = Character("left", 1);
  in->SetAnimation("fadein");
  // The fade-in stands on its place from the start, 0.2 - 0.05 = 0.15, and only colour[3] changes,
  // by the share of time gone: 0.125 / 0.5 = 0.25.
  EXPECT_FLOAT_EQ(in->colour[3], 0.0f);
  EXPECT_FLOAT_EQ(in->position.x, 0.15f);
  in->TickAnimation(0.125f);
  EXPECT_NEAR(in->colour[3], 0.25f, 1e-5);
  in->TickAnimation(0.25f);
  EXPECT_NEAR(in->colour[3], 0.75f, 1e-5);
  in->TickAnimation(0.2f);
  EXPECT_FLOAT_EQ(in->colour[3], 1.0f);
  EXPECT_FALSE(in->gone);

  auto out = Character("left", 1);
  out->SetAnimation("fadeout");
  out->TickAnimation(0.125f);
  EXPECT_NEAR(out->colour[3], 0.75f, 1e-5);
  out->TickAnimation(0.25f);
  EXPECT_NEAR(out->colour[3], 0.25f, 1e-5);
  out->TickAnimation(0.2f);
  EXPECT_FLOAT_EQ(out->colour[3], 0.0f);
  EXPECT_TRUE(out->gone);
}

TEST_F(DialogAnims, KindsAreMadeByNameAndAnUnknownOneGivesNone) {
  auto c = Character("mid", 0);
  DialogAnimFactory& f = DialogAnimFactory::Instance();
  for (const char* kind : {"enter", "EXIT", "slide", "fadein", "FadeOut"}) {
    // Create returns a raw pointer that the caller owns. The mixed case in the list shows that
    // names match in any case.
    std::unique_ptr<cutscene::DialogAnim> made(f.Create(kind, c.get()));
    EXPECT_NE(made, nullptr) << kind;
  }
  EXPECT_EQ(f.Create("spin", c.get()), nullptr);
  EXPECT_EQ(f.Create("", c.get()), nullptr);
  // The factory is shared by the whole process, so if this null maker replaced "enter", later
  // tests would lose that animation.
  EXPECT_FALSE(f.Register("enter", [](DialogCharacter*) -> cutscene::DialogAnim* { return nullptr; }))
      << "a second registration is refused";
  c->position = math::Vec2(0.3f, 0.2f);
  c->SetAnimation("spin");
  EXPECT_FALSE(c->IsAnimating());
  EXPECT_FLOAT_EQ(c->position.x, 0.3f) << "without a kind the character stays where it is";

  // A character without an actor enters nowhere, and leaves at once.
  auto bare = Character("mid", 0);
  bare->actor.reset();
  bare->position = math::Vec2(0.3f, 0.2f);
  bare->SetAnimation("enter");
  // A tick of no time is enough to find the animation over.
  bare->TickAnimation(0.0f);
  EXPECT_FALSE(bare->IsAnimating());
  EXPECT_FLOAT_EQ(bare->position.x, 0.3f);
  // No tick follows: without an actor, SetAnimation itself marks the character gone.
  bare->SetAnimation("exit");
  EXPECT_TRUE(bare->gone);
}

TEST_F(DialogAnims, PanelKindsAreMadeByNameWithTheBaseForAnUnknownOne) {
  cutscene::DialogUIAnimFactory& f = cutscene::DialogUIAnimFactory::Instance();
  std::unique_ptr<cutscene::DialogUIAnim> base(f.Create("wobble", dialog_.get()));
  std::unique_ptr<cutscene::DialogUIAnim> slide(f.Create("SLIDE_DOWN", dialog_.get()));
  // typeid on a reference gives the object's real type, so this proves exactly the base; a
  // dynamic_cast to the base would accept a derived kind too.
  const auto& made = *base;
  EXPECT_EQ(typeid(made), typeid(cutscene::DialogUIAnim));
  EXPECT_NE(dynamic_cast<cutscene::DialogUIAnimSlide*>(slide.get()), nullptr);
  EXPECT_FALSE(base->KeepsPanelShown());
  EXPECT_TRUE(slide->KeepsPanelShown());
}

// ------------------------------------------------------------------ slide_down

class SlideDown : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Data() also writes the 'talk' panel. The option of 's' leads to 't', so one release drives a
    // whole trip down and up.
    Data(Settings("UIAnimation = 'slide_down'"),
         Scene("Name = 's', Slot1 = 'keeper', TextBubble = 'FIRST LINE', OptionText1 = 'On', "
               "OptionAction1 = 't'") +
             Scene("Name = 't', Slot1 = 'keeper', TextBubble = 'SECOND LINE'"));
    Make();
  }
  // The panel's top edge: 1 is wholly below the screen, 0 is the resting place its file gives.
  static float PanelY() { return ui::UIManager::Instance().FindPanel("talk")->GetPosition().y; }
};

TEST_F(SlideDown, ThePanelSlidesUpAndShowsTheTextOnlyOnceItRests) {
  EXPECT_FLOAT_EQ(PanelY(), 1.0f) << "it waits below the screen";
  dialog_->StartScene("s", false);
  Run(0.05f);
  EXPECT_TRUE(ui::UIManager::Instance().FindPanel("talk")->IsVisible()) << "the panel stays shown and only moves";
  EXPECT_EQ(TextOf("bubble_text"), "");
  Run(0.1f);
  EXPECT_LT(PanelY(), 0.9f);
  EXPECT_GT(PanelY(), 0.1f) << "on its way up";
  EXPECT_EQ(TextOf("bubble_text"), "") << "no text while the panel moves";
  // The movers take a frame each to start (frames of 0.05 s here).
  Run(0.6f);
  EXPECT_NEAR(PanelY(), 0.0f, 1e-4);
  EXPECT_EQ(TextOf("bubble_text"), "FIRST LINE");

  // The option slides the panel away at once, before the next text is set.
  Settle();
  // The release changes the current scene at once, while the bubble keeps the old text until the
  // panel has gone down and come back.
  Release("option1");
  EXPECT_EQ(dialog_->GetCurrentScene(), SceneOf("t"));
  EXPECT_EQ(TextOf("bubble_text"), "FIRST LINE");
  Run(0.3f);
  EXPECT_GT(PanelY(), 0.1f) << "on its way down";
  EXPECT_EQ(TextOf("bubble_text"), "FIRST LINE");
  // Down and up again, then the next scene's text.
  Run(1.5f);
  EXPECT_NEAR(PanelY(), 0.0f, 1e-4);
  EXPECT_EQ(TextOf("bubble_text"), "SECOND LINE");
}

}  // namespace
}  // namespace dialog_test
