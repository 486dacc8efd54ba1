// The garden comes alive, as a player walking in from the hall sees it:
// five butterflies rest on the garden's waypoints and flutter from one to
// another, each taking off within its longest rest, and a grey cat sits
// on the path by the bench, drawn where its layer puts it; a painted sign
// above the fence shows its localised text in its format's cream colour.

#include <cstdlib>
#include <vector>

#include "game/played_room.h"
#include "hom/play/item/hom_item_anim_sprite.h"
#include "hom/play/item/hom_item_critter.h"
#include "hom/play/item/hom_item_text.h"

namespace {

using played_game::PlayedRoom;

class GardenLifePlay : public PlayedRoom {
 protected:
  // Pixels of the cat's grey fur in the picture's box (pixels of the
  // window).
  static int FurIn(const gfx_test::Picture& picture, int width, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t c = picture[static_cast<size_t>(y * width + x)];
        const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                  b = static_cast<int>(c & 0xFF);
        if (std::abs(r - 0x8E) < 10 && std::abs(g - 0x8E) < 10 && std::abs(b - 0x8E) < 10) ++count;
      }
    return count;
  }
  // Pixels of the box that are a light cream in one picture and not the
  // same in the other.
  static int CreamAdded(const gfx_test::Picture& with, const gfx_test::Picture& without, int width, int x0, int y0,
                        int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t at = static_cast<size_t>(y * width + x);
        const uint32_t c = with[at];
        const int r = static_cast<int>((c >> 16) & 0xFF), b = static_cast<int>(c & 0xFF);
        if (c != without[at] && r > 0xD0 && b < r - 0x18) ++count;
      }
    return count;
  }
};

TEST_F(GardenLifePlay, ButterfliesFlutterBetweenTheWaypointsAndTheCatSitsByTheBench) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));

    auto* flock = dynamic_cast<hom::HOMItemAnimSprite*>(Room()->FindItem("butterflies"));
    ASSERT_NE(flock, nullptr) << "the butterflies' layer made an animated-sprite item";
    ASSERT_EQ(flock->objects.size(), 5u) << "five of the garden's nine waypoints hold one each";
    for (const hom::HOMAnimSpriteObj* butterfly : flock->objects) {
      EXPECT_GT(butterfly->size.x, 0.0f) << "its picture loaded: " << butterfly->name;
      EXPECT_TRUE(butterfly->name == "butterfly_blue" || butterfly->name == "butterfly_yellow") << butterfly->name;
    }
    // Within 3.5 s every butterfly has taken off (its longest rest is 2.5 s)
    // and moved from one frame to the next.
    std::vector<bool> moved(flock->objects.size(), false);
    for (int frame = 0; frame < 210; ++frame) {
      std::vector<math::Vec2> before;
      for (const hom::HOMAnimSpriteObj* butterfly : flock->objects) before.push_back(butterfly->position);
      Frame();
      for (size_t i = 0; i < before.size(); ++i) {
        const math::Vec2 now = flock->objects[i]->position;
        if (now != before[i]) moved[i] = true;
        EXPECT_TRUE(now.x > -0.1f && now.x < 1.1f && now.y > -0.1f && now.y < 1.1f) << "stays in the garden";
      }
    }
    for (size_t i = 0; i < moved.size(); ++i) EXPECT_TRUE(moved[i]) << "butterfly " << i << " took off";
    EXPECT_FALSE(flock->HitTest(flock->objects[0]->position)) << "they let clicks through to the scene";

    // The storm over the sea, whose flash and shake come now and then, held
    // off for the pictures.
    hom::HOMItem* storm = Room()->FindItem("garden_storm");
    ASSERT_NE(storm, nullptr);
    storm->SetVisible(false);
    Room()->StopRoomFX("shake", false);
    Frames(2);

    auto* cat = dynamic_cast<hom::HOMItemCritter*>(Room()->FindItem("cat"));
    ASSERT_NE(cat, nullptr) << "the cat's layer made a critter";
    ASSERT_NE(cat->critterData, nullptr);
    ASSERT_NE(cat->biped, nullptr);
    EXPECT_EQ(cat->biped->GetAnimationName(), "cat_sit");
    EXPECT_GT(cat->Size.x, 0.05f) << "its size is its bones' box";
    // The cat's fur shows in its place, and goes with the cat.
    const int x0 = static_cast<int>(cat->Position.x * 683.0f), y0 = static_cast<int>(cat->Position.y * 384.0f);
    const int x1 = static_cast<int>((cat->Position.x + cat->Size.x) * 683.0f);
    const int y1 = static_cast<int>((cat->Position.y + cat->Size.y) * 384.0f);
    const gfx_test::Picture shown = Shot();
    ASSERT_EQ(shown.size(), 683u * 384u);
    const int fur = FurIn(shown, 683, x0, y0, x1, y1);
    cat->SetVisible(false);
    const gfx_test::Picture hidden = Shot();
    ASSERT_EQ(hidden.size(), 683u * 384u);
    const int bare = FurIn(hidden, 683, x0, y0, x1, y1);
    EXPECT_GT(fur - bare, 60) << fur << " grey pixels with the cat, " << bare << " without";

    auto* sign = dynamic_cast<hom::HOMItemText*>(Room()->FindItem("sign"));
    ASSERT_NE(sign, nullptr) << "the sign's layer made a text item";
    EXPECT_EQ(sign->text.displayText, u"The Keeper's Garden") << "its name is the key of its text";
    EXPECT_TRUE(sign->passiveHover);
    const int sx0 = static_cast<int>(sign->Position.x * 683.0f), sy0 = static_cast<int>(sign->Position.y * 384.0f);
    const int sx1 = static_cast<int>((sign->Position.x + sign->Size.x) * 683.0f);
    const int sy1 = static_cast<int>((sign->Position.y + sign->Size.y) * 384.0f);
    const gfx_test::Picture withSign = Shot();
    sign->SetVisible(false);
    const gfx_test::Picture withoutSign = Shot();
    ASSERT_EQ(withoutSign.size(), 683u * 384u);
    const int creamy = CreamAdded(withSign, withoutSign, 683, sx0, sy0, sx1, sy1);
    // Butterflies may pass in front of part of the sign.
    EXPECT_GT(creamy, 20) << creamy << " cream pixels come and go with the sign";
  });
}

// The garden fills the window to its right edge: no layer reaches past the
// scene, so the room is the screen's size and its sky runs into the last
// column of pixels (no black strip beside it).
TEST_F(GardenLifePlay, TheGardenFillsTheWindowToItsRightEdge) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    math::Vec2 min, max;
    Room()->GetScrollBounds(min, max);
    EXPECT_FLOAT_EQ(max.x - min.x, 1.0f) << "the garden is as wide as the screen";
    EXPECT_FLOAT_EQ(max.y - min.y, 1.0f);
    const gfx_test::Picture shot = Shot();
    ASSERT_EQ(shot.size(), 683u * 384u);
    int black = 0;
    for (int y = 100; y < 140; ++y)
      for (int x = 680; x < 683; ++x)
        if ((shot[static_cast<size_t>(y * 683 + x)] & 0xFFFFFFu) < 0x101010u) ++black;
    EXPECT_EQ(black, 0) << "black pixels in the last columns, beside the sky";
  });
}

}  // namespace
