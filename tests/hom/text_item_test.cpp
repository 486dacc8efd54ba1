// The text item and its format table: the table's clamps, angle wrapping
// and first-of-a-name rule; the item's text, font and format from its
// layer; the drawn colour (hover components that are negative keep the
// text colour, the item's alpha times the text alpha whatever the alpha of
// its colour); and the hover that follows the mouse on its own.

#include <gtest/gtest.h>

#include <memory>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "core/strman.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_text.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// One byte of the packed colour as 0 to 1: shift 24 is alpha, 16 red, 8 green. A step is 1/255,
// about 0.0039, so a tolerance of 0.003 accepts either rounding of 0.5 (127 gives 0.498, 128 gives
// 0.502) but not a value a whole step off.
float Channel(uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; }

// Each test starts from a freshly written format table and builds its items from a layer name
// through Make, so the factory, the table and the item are tested together.
class TextItemTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The mouse is one object for the whole process. A position left by an earlier test could
    // hover an item here.
    input::Mouse::Instance().ResetState();
    // The rows carry out-of-range values on purpose, and "sign" comes a second time in capitals to
    // show that names are compared without regard to case.
    Write("infos/itemtextformat.lua", R"(ItemTextFormat = {
      { Name = "sign", HJust = "left", VJust = "top", Scale = 1.5, Rotation = -90,
        TextColorR = 2, TextColorG = 0.5, TextColorB = -1, TextColorA = 0.8,
        HoverColorG = -3, HoverColorA = 0.5 },
      { Name = "label", TextColorR = 0.2, HoverColorR = 0.9, PassiveHover = true },
      { Scale = 3 },
      { Name = "SIGN", Scale = 9 },
      { Name = "spun", Rotation = 725 },
    })");
  }
  void TearDown() override {
    input::Mouse::Instance().ResetState();
    RoomTest::TearDown();
  }
  // The factory splits the layer name into name, kind and parameter, and the last goes on to
  // InitFromFractions. The caller owns the result. Null means the failure is already recorded, so
  // callers stop with ASSERT_NE before they use it.
  std::unique_ptr<hom::HOMItemText> Make(const std::string& layer, const std::string& image) {
    std::string name, kind, param;
    hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(layer, &room_, name, kind, param);
    auto* text = dynamic_cast<hom::HOMItemText*>(item);
    EXPECT_NE(text, nullptr) << layer;
    if (!text) {
      // An item of another kind has no owner yet and is freed here; deleting null does nothing.
      delete item;
      return nullptr;
    }
    text->InitFromFractions(name, image, {0.2f, 0.3f}, {0.2f, 0.1f}, 4, param);
    return std::unique_ptr<hom::HOMItemText>(text);
  }

  // Items point to this room. They are locals of the test bodies, so they are gone before the
  // fixture and its room are destroyed.
  TestRoom room_;
};

TEST_F(TextItemTest, TheFormatTableClampsWrapsAndKeepsTheFirstOfAName) {
  // Opened before the table is asked for, so that the line about the duplicate row is captured.
  LogCapture log;
  hom::ItemTextFormatData* table = hom::ItemTextFormatData::Instance();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Count(), 3) << "the nameless row and the second \"sign\" are dropped";
  const hom::ItemTextFormatInfo* sign = table->Find("sign");
  ASSERT_NE(sign, nullptr);
  EXPECT_FLOAT_EQ(sign->Scale, 1.5f) << "the first of the two";
  // -90 + 360 = 270.
  EXPECT_FLOAT_EQ(sign->Rotation, 270.0f);
  EXPECT_EQ(sign->TextColor, math::Vec4(1.0f, 0.5f, 0.0f, 0.8f)) << "text colours clamp to [0, 1]";
  // The row sets G to -3, which clamps to -1. R and B are left out and read -1, the value that
  // keeps the text colour.
  EXPECT_EQ(sign->HoverColor, math::Vec4(-1.0f, -1.0f, -1.0f, 0.5f)) << "hover colours clamp to [-1, 1]";
  EXPECT_FALSE(sign->PassiveHover);
  EXPECT_EQ(sign->HJust, "left");
  EXPECT_TRUE(log.Contains("Duplicate named set entry", MSG_BADDATA));
  // 725 - 2 x 360 = 5, so more than one full turn is taken off.
  EXPECT_FLOAT_EQ(table->Find("spun")->Rotation, 5.0f);
  const hom::ItemTextFormatInfo* label = table->Find("label");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->PassiveHover);
  // Components the row leaves out are 1, so a row with red alone still gives an opaque colour.
  EXPECT_EQ(label->TextColor, math::Vec4(0.2f, 1.0f, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(label->Scale, 1.0f);
}

TEST_F(TextItemTest, TheLayerGivesTextFontAndFormat) {
  auto sign = Make("sign[text:bigfont]", "Welcome");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->GetTypeName(), "text");
  // The kind is told by the address of the item's text block, so pointers are compared here, not
  // contents.
  EXPECT_EQ(sign->GetKindId(), &sign->text);
  EXPECT_EQ(sign->text.text, u"Welcome");
  EXPECT_EQ(sign->Image, "Welcome");
  EXPECT_EQ(sign->text.fontName, "bigfont");
  EXPECT_EQ(sign->text.horzJustify, ui::UIText::kJustifyStart);
  EXPECT_EQ(sign->text.vertJustify, ui::UIText::kJustifyStart);
  EXPECT_FLOAT_EQ(sign->text.scale, 1.5f);
  EXPECT_FLOAT_EQ(sign->text.angle, 270.0f);
  EXPECT_NEAR(sign->text.boxPos.x, 0.2f, 1e-3f);

  // Without a font: a warning and the small font. Without a record: the
  // block's defaults. A text set wide is kept as the item's image.
  LogCapture log;
  // The layer names a kind but no parameter after a colon, which is what brings in the fallback
  // font.
  auto plain = Make("plain[font]", "");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(log.Contains("Text layer plain does not have a font specified; defaulting to smallfont", MSG_WARNING));
  EXPECT_EQ(plain->text.fontName, "smallfont");
  EXPECT_TRUE(plain->text.text.empty()) << "no image and no localised text";
  EXPECT_EQ(plain->text.horzJustify, ui::UIText::kJustifyCentre);
  EXPECT_FLOAT_EQ(plain->text.scale, 1.0f);
  plain->SetTextW(u"Caf\u00e9");
  // The wide text is stored as UTF-8: U+00E9 becomes the two bytes C3 A9.
  EXPECT_EQ(plain->Image, "Caf\xc3\xa9");
  EXPECT_EQ(plain->InitialImage, "Caf\xc3\xa9");
}

TEST_F(TextItemTest, ALayerNamedAfterALocalisedTextShowsThatText) {
  lang::StrMan::Instance().Remove("garden_sign_key", true);
  lang::StrMan::Instance().Insert("garden_sign_key", new lang::StrEntry{u"Keep off the roses", "garden_sign_key"});
  auto sign = Make("garden_sign_key[text:smallfont]", "");
  // Taken out before the first ASSERT, which could leave the test early and keep the key in the
  // shared table. The text must therefore have been looked up during Make.
  lang::StrMan::Instance().Remove("garden_sign_key", true);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->text.displayText, u"Keep off the roses");
}

TEST_F(TextItemTest, TheHoverColourReplacesOnlyItsComponentsThatAreNotNegative) {
  auto sign = Make("sign[text:smallfont]", "Welcome");
  ASSERT_NE(sign, nullptr);
  const uint32_t plain = sign->DrawColour();
  EXPECT_NEAR(Channel(plain, 16), 1.0f, 0.003f);
  EXPECT_NEAR(Channel(plain, 8), 0.5f, 0.003f);
  EXPECT_NEAR(Channel(plain, 24), 0.8f, 0.003f);
  sign->OnHover(true);
  ASSERT_TRUE(sign->hovered);
  const uint32_t hovered = sign->DrawColour();
  // The mask drops the alpha byte. The hover colour is (-1, -1, -1, 0.5), so red, green and blue
  // stay and 0.5 takes the place of 0.8.
  EXPECT_EQ(hovered & 0xFFFFFFu, plain & 0xFFFFFFu) << "the colour stays";
  EXPECT_NEAR(Channel(hovered, 24), 0.5f, 0.003f) << "only the opacity changes";
  // Without passive hover the next tick forgets it until the room hovers
  // the item again.
  sign->Tick(0.02f);
  EXPECT_FALSE(sign->hovered);
  EXPECT_EQ(sign->DrawColour(), plain);
}

TEST_F(TextItemTest, TheItemAlphaTimesTheTextAlphaWhateverTheAlphaOfItsColour) {
  auto sign = Make("sign[text:smallfont]", "Welcome");
  ASSERT_NE(sign, nullptr);
  sign->Alpha = 0.5f;
  // The alpha of 0.1 is there to be ignored: 0.8 x 0.5 = 0.4 is expected below, where counting it
  // would give 0.04.
  sign->Color = {0.5f, 1.0f, 1.0f, 0.1f};
  sign->Draw(sign->Position, {0.0f, 0.0f}, 1.0f);
  EXPECT_NEAR(Channel(sign->text.colour, 24), 0.4f, 0.003f);
  EXPECT_NEAR(Channel(sign->text.colour, 16), 0.5f, 0.003f) << "red 1 x 0.5";
  EXPECT_NEAR(Channel(sign->text.colour, 8), 0.5f, 0.003f);
  // The drawing scales the text by the zoom and puts its scale back.
  const float width = sign->text.boxSize.x;
  sign->Draw(sign->Position, {0.1f, 0.1f}, 2.0f);
  // Were the zoom left in the scale, each further draw would enlarge the text again: 1.5, 3, 6.
  EXPECT_FLOAT_EQ(sign->text.scale, 1.5f);
  EXPECT_NEAR(sign->text.boxPos.x, 0.2f, 1e-3f) << "(0.2 - 0.1) x 2";
  EXPECT_GT(sign->text.boxSize.x, width * 1.9f) << "twice as wide";
}

TEST_F(TextItemTest, PassiveHoverFollowsTheMouseEvenOnAnInactiveItem) {
  auto label = Make("label[text:smallfont]", "Gate");
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->passiveHover);
  label->SetActive(false);
  // This point lies inside the label's box and (0.9, 0.9) further down lies outside. OnHover is
  // not called in this test, so Tick must find the hover by itself.
  input::Mouse::Instance().OnMove({0.3f, 0.35f});
  label->Tick(0.02f);
  EXPECT_TRUE(label->hovered) << "the room did not hover it";
  EXPECT_NEAR(Channel(label->DrawColour(), 16), 0.9f, 0.003f);
  // The switch is static and shared by all items; left on, it would outlast this tick and reach
  // other inactive items.
  EXPECT_FALSE(hom::HOMItem::HitInactive) << "the switch is put back";
  input::Mouse::Instance().OnMove({0.9f, 0.9f});
  label->Tick(0.02f);
  EXPECT_FALSE(label->hovered);
  EXPECT_NEAR(Channel(label->DrawColour(), 16), 0.2f, 0.003f);
}

}  // namespace
}  // namespace room_test
