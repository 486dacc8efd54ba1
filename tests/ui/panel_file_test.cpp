// The panel file format: every base key read, written and read back
// unchanged; mirrored sizes; the reader's defaults and type rules; names of
// unnamed widgets; tags; children that cannot be made; and texts that need
// escaping in the saved file.

#include <string>
#include <vector>

#include "core/utf.h"
#include "ui_core_fixture.h"

namespace panel_file_test {

using ui::UIWidget;
using ui_test::UICoreTest;

// Loads panels from Lua text, checks the widgets that result, and sends them through the writer
// and the reader again to see that nothing changes. Saved turns a panel into file text in memory,
// and RoundTrip builds on it to replace the live panel with one read from that text. The remaining
// tests feed the reader incomplete or wrongly typed entries and watch the log, the defaults and
// the order of load scripts.
class PanelFileTest : public UICoreTest {
 protected:
  void SetUp() override {
    UICoreTest::SetUp();
    // The panel texts below name these images. Their width of 16 pixels also matters to the test
    // of default sizes.
    for (const char* name : {"img/off.png", "img/over.png", "img/click.png", "img/dis.png"})
      WritePng(name, 16, 8, 0xFF808080u);
  }
  // The panel as the writer saves it.
  std::string Saved(UIWidget* panel, int32_t w = 0, int32_t h = 0) {
    WriteLua out;
    EXPECT_TRUE(out.OpenMemory());
    ui::WritePanel(out, panel, w, h);
    // The text is copied into a string of its own, because the writer that holds it ends with this
    // function.
    return std::string(out.GetMemoryText());
  }
  // Saves the panel, forgets every panel and loads the saved text.
  UIWidget* RoundTrip(UIWidget* panel, const std::string& file) {
    // The text has to be taken first, since the next call deletes the panel. A caller must not use
    // its old panel or widget pointers after RoundTrip.
    const std::string text = Saved(panel);
    UI().DeleteAllPanels();
    return LoadPanelText(file, text);
  }
};

// The raw string needs the "lua" delimiter because scripts such as "OnLoad()" contain a bracket
// followed by a quote, which would end a plain one. C++ leaves the backslashes alone, so Lua
// decodes the escapes. Some values are odd on purpose: a rotation above 360, a number as a script
// and a child of negative width.
const char* const kEveryKey = R"lua(System = { AssetWidth = 800, AssetHeight = 600, ShowAnim = "in", HideAnim = "out" }
Panel = {
  Name = "Every", Type = "Widget", Pos = { 0.1, 0.1 }, Size = { 0.8, 0.8 },
  UseMask = 1, MouseOver = "img/over.png", MouseOff = "img/off.png", MouseClick = "img/click.png",
  FontAnimOff = "bounce", FontAnimOver = "scale[1.5]", FontAnimClick = "drop",
  SnapToHorz = "Center", SnapToVert = "bottom", UV1 = { 0.125, 0.25 }, UV2 = { 0.875, 0.75 },
  PlaySoundEvent = false, DisableOverSound = true, DisableClickSound = 1,
  ClickSound = "click_snd", OverSound = "over_snd", Cursor = "hand", Next = "Second",
  IsPassword = true, BlockAll = 1, Color = { 1, 0.5, 0.25, 0.75 }, TextColor = { 0.2, 0.4, 0.6, 0.8 },
  Rotation = 370, SkinElement = "frame", DisabledImg = "img/dis.png",
  Font = "SmallFont", FontScale = 0.5, BorderSize = { 0.01, 0.02 }, FitText = false, Localize = false,
  HJust = "left", VJust = "top", MaxInput = 12, CanEdit = true, CanEditMultiline = true,
  Text = "Say \"hi\" \\ back\nnow \195\169", Underline = true, Additive = true,
  on_load = "OnLoad()", lmb_click = "Click(1)", lmb_release = 5, unknown = "Other()", hoover = "Hover()",
  CanDrag = 1, Active = 0, Visible = 0, Floating = true, Tiled = true, Tip = "TipOne", Tags = "a, b[1]",
  StateFadeTime = 0.25,
  Children = {
    { Name = "Second", Pos = { 0.5, 0 }, Size = { -0.2, 0.1 }, Text = "x" },
    { Type = "MultiLine", Name = "Story", Size = { 0.3, 0.1 }, Text = "words" },
  },
}
)lua";

TEST_F(PanelFileTest, EveryBaseKeyIsReadAsWritten) {
  ui::UIWidget* p = LoadPanelText("ui/every.ui", kEveryKey);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetName(), "Every");
  EXPECT_EQ(p->GetKind(), UIWidget::kKindWidget);
  EXPECT_FLOAT_EQ(p->GetPosition().x, 0.1f);
  EXPECT_FLOAT_EQ(p->GetSize().y, 0.8f);
  EXPECT_TRUE(p->UsesMask());
  EXPECT_EQ(p->GetSprite(0).name, "img/off.png");
  EXPECT_EQ(p->GetSprite(1).name, "img/over.png");
  EXPECT_EQ(p->GetSprite(2).name, "img/click.png");
  EXPECT_EQ(p->GetSprite(9).name, "img/dis.png");
  EXPECT_NE(p->GetSprite(0).mask, nullptr) << "the state images get masks";
  EXPECT_EQ(p->GetSprite(9).mask, nullptr) << "the disabled image does not";
  EXPECT_FLOAT_EQ(p->GetSprite(0).uv1.y, 0.25f) << "the widget's corners go to its images";
  EXPECT_EQ(p->GetFontAnimName(1), "scale[1.5]");
  EXPECT_EQ(p->GetSnapHorz(), UIWidget::kSnapHCenter);
  EXPECT_EQ(p->GetSnapVert(), UIWidget::kSnapBottom);
  EXPECT_FALSE(p->PlaysSounds());
  EXPECT_EQ(p->GetClickSound(), "click_snd");
  EXPECT_EQ(p->GetCursorName(), "hand");
  EXPECT_EQ(p->GetNextLink(), "Second");
  // Flags of this kind are accepted as a Lua boolean or as a number: IsPassword is written as
  // true, BlockAll as 1.
  EXPECT_TRUE(p->IsPassword());
  EXPECT_TRUE(p->GetTextBlock().password);
  EXPECT_TRUE(p->IsBlockAll());
  EXPECT_EQ(p->GetColor(), math::PackColor(1.0f, 0.5f, 0.25f, 0.75f));
  EXPECT_EQ(p->GetTextBlock().colour, math::PackColor(0.2f, 0.4f, 0.6f, 0.8f));
  // 370 - 360 = 10.
  EXPECT_FLOAT_EQ(p->GetRotation(), 10.0f) << "the rotation is normalised";
  EXPECT_EQ(p->GetSkinElementName(), "frame");
  EXPECT_FLOAT_EQ(p->GetTextScale(), 0.5f);
  EXPECT_FLOAT_EQ(p->GetTextBorder().y, 0.02f);
  EXPECT_FALSE(p->GetTextBlock().localize);
  EXPECT_EQ(p->GetTextBlock().horzJustify, ui::UIText::kJustifyStart);
  EXPECT_EQ(p->GetTextBlock().maxInput, 12);
  EXPECT_TRUE(p->IsEditable());
  EXPECT_TRUE(p->GetTextBlock().multiline);
  // Lua's decimal escapes \195\169 are the bytes C3 A9, one two-byte UTF-8 character.
  EXPECT_EQ(p->GetText(), "Say \"hi\" \\ back\nnow \xC3\xA9");
  EXPECT_TRUE(p->GetTextBlock().underline);
  EXPECT_TRUE(p->FirstImageSlot()) << "Additive";
  EXPECT_EQ(p->GetEventScript(UIWidget::kEventLmbClick), "Click(1)");
  EXPECT_EQ(p->GetEventScript(UIWidget::kEventLmbRelease), "") << "a number is not a script";
  EXPECT_EQ(p->GetEventScript(UIWidget::kEventHoover), "Hover()");
  // One key in the file fills all six events, so they share a single script.
  for (int32_t id : {16, 17, 19, 33, 34, 35})
    EXPECT_EQ(p->GetEventScript(id), "Other()") << "\"unknown\" is the key of event " << id;
  EXPECT_TRUE(p->CanDrag());
  EXPECT_FALSE(p->IsActive());
  EXPECT_FALSE(p->IsVisible());
  EXPECT_TRUE(p->IsFloating());
  EXPECT_TRUE(p->IsTiled());
  EXPECT_EQ(p->GetTip(), "TipOne");
  // The space after the comma is dropped when the tags are read.
  EXPECT_EQ(p->GetTagsText(), "a,b[1]");
  EXPECT_FLOAT_EQ(p->GetStateFadeTime(), 0.25f);
  ASSERT_EQ(p->GetChildCount(), 2);
  // The child is named "Second", so the lookup ignores case.
  UIWidget* second = p->FindChild("second");
  ASSERT_NE(second, nullptr);
  // The child's own table says nothing of a previous widget; the link comes from the panel's Next
  // key alone.
  EXPECT_EQ(second->GetPrevLink(), "Every") << "the Next chain links back after the load";
  EXPECT_EQ(p->FindChild("Story")->GetKind(), UIWidget::kKindMultiLine);
  EXPECT_EQ(services_.panels, std::vector<std::string>{"Every"}) << "the links panel sees the new panel";
}

TEST_F(PanelFileTest, APanelWrittenAndReadAgainIsTheSame) {
  UIWidget* first = LoadPanelText("ui/every.ui", kEveryKey);
  ASSERT_NE(first, nullptr);
  // Saved before RoundTrip, which deletes the first panel. Comparing whole texts covers each key
  // the writer puts out, without a list of them here.
  const std::string saved = Saved(first);
  UIWidget* again = RoundTrip(first, "ui/again.ui");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Saved(again), saved) << "every key read back unchanged";

  // The mirrored child: on screen at x 0.3 + the panel's 0.1, 0.2 wide; in
  // the file at its far edge with a negative width.
  UIWidget* second = again->FindChild("Second");
  EXPECT_TRUE(second->IsMirroredX());
  EXPECT_FLOAT_EQ(second->GetRelativePos().x, 0.3f);
  EXPECT_FLOAT_EQ(second->GetSize().x, 0.2f);
  // The reader takes 0.5 - 0.2 = 0.3 as the left edge, and the writer adds the width back: 0.3 +
  // 0.2 = 0.5. Numbers are written with six decimals.
  EXPECT_NE(saved.find("Pos = { 0.500000, 0.000000 },"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Size = { -0.200000, 0.100000 },"), std::string::npos);
  EXPECT_NE(saved.find("-- Child entry ="), std::string::npos);
  EXPECT_EQ(again->GetText(), "Say \"hi\" \\ back\nnow \xC3\xA9") << "the text survives its escaping";
  EXPECT_EQ(again->GetEventScript(35), "Other()");
  EXPECT_EQ(again->FindChild("Story")->GetKind(), UIWidget::kKindMultiLine);
}

TEST_F(PanelFileTest, TextsThatNeedEscapingReadBackUnchanged) {
  // Each entry would break a simpler way of quoting. The closing brackets would end a Lua long
  // string, and the last text holds a backslash before digits: left unescaped, \0019 would be read
  // as byte 1 followed by "9".
  const std::vector<std::string> texts = {
      "plain", "quote \" and 'single'", "back\\slash\\", "C:\\path\\file.png", "two\nlines\r\nand a tab\t",
      "control \x01\x1f\x7f bytes", "]] ]=] [[long]]", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82", "9\\0019",
  };
  UIWidget* panel = UI().CreatePanel("Texts");
  for (size_t i = 0; i < texts.size(); ++i) {
    auto* w = new UIWidget(panel, "t" + std::to_string(i));
    ASSERT_TRUE(panel->AddChild(w));
    w->GetTextBlock().localize = false;
    // The same string goes into the text, the tip and an event script, so the escaping is checked
    // for all three keys.
    w->SetText(texts[i]);
    w->SetTip(texts[i]);
    w->SetEventScript(UIWidget::kEventLmbRelease, texts[i]);
  }
  UIWidget* again = RoundTrip(panel, "ui/texts.ui");
  ASSERT_NE(again, nullptr);
  for (size_t i = 0; i < texts.size(); ++i) {
    UIWidget* w = again->FindChild("t" + std::to_string(i));
    ASSERT_NE(w, nullptr) << i;
    EXPECT_EQ(w->GetText(), texts[i]) << i;
    EXPECT_EQ(w->GetTip(), texts[i]) << i;
    EXPECT_EQ(w->GetEventScript(UIWidget::kEventLmbRelease), texts[i]) << i;
  }
}

TEST_F(PanelFileTest, DefaultsAndTheReadersTypeRules) {
  // The counter carries on from widgets made earlier, so the expected names are worked out from
  // its value before the load. If it stands at 7, the two unnamed children become Noname_widget8
  // and Noname_widget9.
  const int32_t before = UIWidget::GetNonameCounter();
  testing_util::LogCapture log;
  UIWidget* p = LoadPanelText("ui/rules.ui", R"lua(Panel = {
    Name = "Rules",
    Children = {
      { MouseOff = "img/off.png" },
      { },
      { Name = "Off", Active = 2, Visible = false, CanDrag = true, MouseOff = "img/off.png", DisabledImg = "img/dis.png" },
      { Name = "Tags", Tags = "a, b[1], a[2],, c[x" },
      { Name = "Vectors", Pos = { 1, 2, 3 }, Size = { 0.1, "wide" }, Color = { 1, 1 } },
      "not a table",
      { Name = "Off" },
    },
  })lua");
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->GetSize().x, 0.3f) << "no size and no image: 0.3 by 0.3";
  const std::string first = "Noname_widget" + std::to_string(before + 1);
  const std::string second = "Noname_widget" + std::to_string(before + 2);
  UIWidget* withImage = p->FindChild(first);
  ASSERT_NE(withImage, nullptr) << "unnamed widgets are numbered in load order";
  // The image is 16 pixels wide, so the width is 16 / 800 = 0.02.
  EXPECT_FLOAT_EQ(withImage->GetSize().x, 16.0f / 800.0f) << "no size: the normal image's";
  EXPECT_NE(p->FindChild(second), nullptr);

  UIWidget* off = p->FindChild("Off");
  EXPECT_FALSE(off->IsActive()) << "any number but 1 deactivates";
  EXPECT_TRUE(off->IsVisible()) << "a Lua boolean is not a number";
  EXPECT_FALSE(off->CanDrag()) << "a Lua boolean is not a number";
  EXPECT_EQ(off->GetStateIndex(0), UIWidget::kSlotDisabled) << "an inactive widget shows its disabled image";

  UIWidget* tags = p->FindChild("Tags");
  // The empty entry is dropped, the second "a" is refused along with its value, and "c[x" without
  // its closing bracket stays as a plain name.
  EXPECT_EQ(tags->GetTagsText(), "a,b[1],c[x");
  std::string value;
  EXPECT_TRUE(tags->GetTagValue("B", &value));
  EXPECT_EQ(value, "1");
  EXPECT_TRUE(log.Contains("More than one instance of tag 'a' in Widget: Tags", MSG_BADDATA));

  UIWidget* vectors = p->FindChild("Vectors");
  EXPECT_FLOAT_EQ(vectors->GetPosition().x, 0.0f) << "a vector of three numbers gives the whole default";
  EXPECT_FLOAT_EQ(vectors->GetSize().x, 0.1f);
  EXPECT_FLOAT_EQ(vectors->GetSize().y, 0.0f) << "a non-number element takes the default's";
  // Two numbers are too few for a colour, so the whole default, opaque white, is used.
  EXPECT_EQ(vectors->GetColor(), 0xFFFFFFFFu);

  EXPECT_TRUE(log.Contains("Unable to create child!", MSG_WARNING)) << "an entry that is not a table";
  // Of seven entries two are lost, the string and the repeated name, and neither stops the rest
  // from loading.
  EXPECT_EQ(p->GetChildCount(), 5) << "the second widget named Off is refused";
}

TEST_F(PanelFileTest, TheOnLoadScriptRunsAsTheWidgetsKeysAreDone) {
  UIWidget* p = LoadPanelText("ui/scripts.ui", R"lua(Panel = { Name = "S", on_load = "Loaded('S')",
    Children = { { Name = "C", on_load = "Loaded('C')" } } })lua");
  ASSERT_NE(p, nullptr);
  // The parent's on_load stands before Children in the table and still runs last, so a parent's
  // script can count on its children being loaded.
  EXPECT_EQ(scripts_.lines, (std::vector<std::string>{"Loaded('C')", "Loaded('S')"}))
      << "a child finishes before its parent";
}

}  // namespace panel_file_test
