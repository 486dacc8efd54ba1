// The UI cutscene's editor in the running game, as a developer with a cheat
// profile opens it from the console with ":edit uianim demo_panel": the
// sample's elements fill the timeline, N makes a group, 2 and 1 key its
// colour at the frame the arrow keys chose, the widget brush binds it to a
// widget from the picker and keys its position and size, the clone brush's
// panel copies the plate's animation onto it, the timeline's Up
// selects the element above, and F9 saves a file that loads back with the
// new group, its widget and its keys.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/console.h"
#include "cutscene/ui_cutscene.h"
#include "editor/effect_edit_overlay.h"
#include "editor/ui_cutscene_editor.h"
#include "editor/ui_selection.h"
#include "game/played_game.h"
#include "game/ui/pz2_file_dialog.h"
#include "res/game_rms.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"

namespace {

using played_game::PlayedGame;

class UICutsceneEditorProgram : public PlayedGame {
 protected:
  void TearDown() override {
    editor::EffectEditOverlay::Close();
    PlayedGame::TearDown();
  }
  static cutscene::UICutscene* EditedEffect() {
    editor::EffectEditOverlay* overlay = editor::EffectEditOverlay::Current();
    return overlay ? dynamic_cast<cutscene::UICutscene*>(overlay->GetEffect()) : nullptr;
  }

};

TEST_F(UICutsceneEditorProgram, EditDemoPanelMakesAGroupKeysItsColourAndSavesIt) {
  UseSampleCopy();
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    GameRMS* store = app_->GetStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->AddProfile("k7pq3rtwz4 panel tester", "", ""));
    ASSERT_TRUE(app_->IsCheatMode());
    console::Console::Instance().Execute(":edit uianim demo_panel");
    Frames(5);
    cutscene::UICutscene* effect = EditedEffect();
    ASSERT_NE(effect, nullptr) << "the console opens the panel's cutscene";
    ASSERT_TRUE(effect->IsEditing());
    auto* ed = dynamic_cast<cutscene::UICutsceneEditor*>(effect->GetEditor());
    ASSERT_NE(ed, nullptr);
    const size_t before = effect->elements.size();
    ASSERT_GE(before, 2u);
    cutscene::CutsceneTimelineEditor& timeline = ed->GetTimeline();
    EXPECT_EQ(timeline.GetRowCount(), static_cast<int32_t>(before));
    ASSERT_NE(timeline.GetPanel(), nullptr) << "the sample game has the timeline panel";
    EXPECT_TRUE(timeline.GetPanel()->IsVisible());
    EXPECT_EQ(ed->GetSelected(), effect->elements[0]);

    // N: a new group, its row selected.
    Key(SDLK_n, SDL_SCANCODE_N);
    ASSERT_EQ(effect->elements.size(), before + 1);
    cutscene::UICutsceneElement* made = effect->elements.back();
    EXPECT_EQ(made->name.rfind("GROUP_", 0), 0u) << made->name;
    EXPECT_EQ(ed->GetSelected(), made);
    EXPECT_EQ(timeline.selectedRow, static_cast<int32_t>(before));

    // Right twice: frame 2 (from the editor's start at frame 0), then 2 and
    // 1 key the colour there.
    const int32_t start = timeline.currentFrame;
    Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    EXPECT_EQ(timeline.currentFrame, start + 2);
    EXPECT_NEAR(effect->time, static_cast<float>(start + 2) * effect->frameTime, 1e-4f);
    Key(SDLK_2, SDL_SCANCODE_2);
    auto* brush = dynamic_cast<cutscene::UIColorBrush*>(ed->GetBrush());
    ASSERT_NE(brush, nullptr);
    brush->OnColorPicked(0.0f, 1.0f, 0.0f, 1.0f);
    Key(SDLK_1, SDL_SCANCODE_1);
    math::Vec4 colour;
    EXPECT_TRUE(made->timelines.GetVec4(util::HashedName("Color"), start + 2, colour));
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
    EXPECT_EQ(ed->GetBrush(), nullptr);

    // 1: the widget brush; T and a click on "Picture1" in the picker bind
    // the group; Ctrl drags it, then 1 and 2 key its position and size.
    Key(SDLK_1, SDL_SCANCODE_1);
    auto* widgetBrush = dynamic_cast<cutscene::UIEditWidgetBrush*>(ed->GetBrush());
    ASSERT_NE(widgetBrush, nullptr);
    ASSERT_NE(widgetBrush->Find("PosX"), nullptr) << "the settings panel";
    Key(SDLK_t, SDL_SCANCODE_T);
    auto* picker = dynamic_cast<editor::TextSelect*>(ed->GetPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetTitle(), "Widgets");
    const auto& names = picker->GetEntries();
    const auto at = std::find(names.begin(), names.end(), "Picture1");
    ASSERT_NE(at, names.end());
    ui::UIWidget* row = picker->GetRow(static_cast<int32_t>(at - names.begin()) - picker->GetScroll());
    ASSERT_NE(row, nullptr);
    Click(row->GetPosition().x + row->GetSize().x * 0.5f, row->GetPosition().y + row->GetSize().y * 0.5f);
    Frames(2);
    EXPECT_EQ(made->widgetName, "Picture1");
    EXPECT_EQ(widgetBrush->Find("SetWidget")->GetTextString(), "Picture1");
    MoveTo(0.5f, 0.45f);
    SDL_SetModState(KMOD_LCTRL);
    MoveTo(0.6f, 0.4f);
    Frames(3);
    SDL_SetModState(KMOD_NONE);
    EXPECT_NEAR(made->position.x, 0.6f, 0.02f);
    Key(SDLK_1, SDL_SCANCODE_1);
    Key(SDLK_2, SDL_SCANCODE_2);
    math::Vec2 keyed;
    EXPECT_TRUE(made->timelines.GetVec2(util::HashedName("Pos"), start + 2, keyed));
    EXPECT_NEAR(keyed.x, 0.6f, 0.02f);
    EXPECT_TRUE(made->timelines.GetVec2(util::HashedName("Size"), start + 2, keyed));
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
    EXPECT_EQ(ed->GetBrush(), nullptr);

    // 3: the clone brush; its panel's FromElement picks "Plate" and
    // CloneAnim copies the plate's size keys onto the group.
    ui::UIManager& ui = ui::UIManager::Instance();
    if (!ui.input::KeyboardListener::IsEnabled()) Key(SDLK_u, SDL_SCANCODE_U);
    ASSERT_TRUE(ui.input::KeyboardListener::IsEnabled()) << "U lets the panels take the pointer";
    Key(SDLK_3, SDL_SCANCODE_3);
    auto* clone = dynamic_cast<cutscene::UICutsceneCloneAnim*>(ed->GetBrush());
    ASSERT_NE(clone, nullptr);
    auto centre = [](ui::UIWidget* w) {
      return math::Vec2{w->GetPosition().x + w->GetSize().x * 0.5f, w->GetPosition().y + w->GetSize().y * 0.5f};
    };
    ASSERT_NE(clone->Find("FromElement"), nullptr);
    math::Vec2 c = centre(clone->Find("FromElement"));
    Click(c.x, c.y);
    Frames(2);
    auto* sources = dynamic_cast<editor::TextSelect*>(ed->GetPicker());
    ASSERT_NE(sources, nullptr) << "the button opened the element picker";
    const auto& elementNames = sources->GetEntries();
    const auto plate = std::find(elementNames.begin(), elementNames.end(), "Plate");
    ASSERT_NE(plate, elementNames.end());
    ui::UIWidget* plateRow = sources->GetRow(static_cast<int32_t>(plate - elementNames.begin()) - sources->GetScroll());
    ASSERT_NE(plateRow, nullptr);
    c = centre(plateRow);
    Click(c.x, c.y);
    Frames(2);
    EXPECT_EQ(clone->GetSourceName(), "Plate");
    // The group keeps its own positions: ClonePos off.
    auto* clonePos = dynamic_cast<ui::UICheckBox*>(clone->Find("ClonePos"));
    ASSERT_NE(clonePos, nullptr);
    ASSERT_TRUE(clonePos->IsChecked());
    // The sample has no check-box pictures for code-built panels, so the
    // box has no size to click: its state is set as a click would.
    clonePos->SetChecked(false);
    c = centre(clone->Find("CloneAnim"));
    Click(c.x, c.y);
    Frames(3);
    EXPECT_EQ(ed->GetBrush(), nullptr) << "the clone finished the brush";
    EXPECT_TRUE(made->timelines.GetVec2(util::HashedName("Size"), 15, keyed)) << "the plate's size key at 15";
    EXPECT_TRUE(made->timelines.GetVec2(util::HashedName("Pos"), start + 2, keyed)) << "its own position key stays";

    // Up in the timeline: the element above.
    Key(SDLK_UP, SDL_SCANCODE_UP);
    EXPECT_EQ(ed->GetSelected(), effect->elements[before - 1]);

    const std::string name = "t3v_uianim_" + std::to_string(getpid());
    AnswerDialog(name);
    Key(SDLK_F9, SDL_SCANCODE_F9);
    EXPECT_EQ(dialogsSeen_, 1);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    Frames(2);
    {
      cutscene::UICutscene copy;
      ASSERT_TRUE(copy.Load(name + ".lua"));
      ASSERT_EQ(copy.elements.size(), before + 1);
      cutscene::UICutsceneElement* back = copy.FindElementByName(made->name);
      ASSERT_NE(back, nullptr);
      math::Vec4 got;
      EXPECT_TRUE(back->timelines.GetVec4(util::HashedName("Color"), 15, got)) << "the plate's colour, cloned";
      EXPECT_NEAR(got.w, 1.0f, 1e-3f);
      EXPECT_EQ(back->widgetName, "Picture1");
      math::Vec2 pos;
      EXPECT_TRUE(back->timelines.GetVec2(util::HashedName("Pos"), start + 2, pos));
    }

    console::Console::Instance().Execute(":edit");
    Frames(3);
    EXPECT_EQ(editor::EffectEditOverlay::Current(), nullptr);
    std::filesystem::remove(name + ".lua");
  });
}

}  // namespace
