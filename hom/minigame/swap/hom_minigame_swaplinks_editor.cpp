/*
 * Turns the keys, clicks and wheel of the link-swap editor into calls on the board, which makes
 * the change and answers whether it did. The constructor registers one brush per node type and
 * reads the sprite names once. A SwapLinksSpriteBrush opens the picker with those names that can
 * be shown, and OnPicked later hands the chosen name to the board for the brush's type. The click,
 * wheel and arrow handlers test links_ before using it, so they change nothing without a board.
 */
#include "hom/minigame/swap/hom_minigame_swaplinks_editor.h"

#include <algorithm>

#include "app/console.h"
#include "app/input_keyboard.h"
#include "base/log.h"
#include "core/scripthelper.h"
#include "editor/editor_main.h"
#include "editor/ui_selection.h"
#include "hom/minigame/swap/hom_minigame_swap_links.h"
#include "ui/sprite_set.h"

namespace hom {

namespace {

constexpr int32_t kAltKey = 18;
// "swap/sprites.lua" names no more sprites than a picker would ever show.
constexpr int32_t kMostSpriteSets = 4096;

// A creator receives only the shell, so the node type has to be part of the function itself. The
// cast relies on the shell being a HOMMinigameSwaplinksEditor, whose constructor registers these.
template <int32_t Type>
editor::EditorBrush* MakeSpriteBrush(editor::EditorMain& shell) {
  return new SwapLinksSpriteBrush(static_cast<HOMMinigameSwaplinksEditor&>(shell), Type);
}

// Entry n must make the brush of node type n, because the constructor walks this table,
// kBrushNames and kBrushKeys with one index: entry 4 goes with "SetSpriteBlock" and the key B.
constexpr editor::BrushCreator kSpriteBrushes[HOMMinigameSwapLinks::kNodeTypes] = {
    &MakeSpriteBrush<0>, &MakeSpriteBrush<1>, &MakeSpriteBrush<2>, &MakeSpriteBrush<3>, &MakeSpriteBrush<4>,
    &MakeSpriteBrush<5>, &MakeSpriteBrush<6>, &MakeSpriteBrush<7>, &MakeSpriteBrush<8>};

}  // namespace

bool IsAltKeyDown() { return input::IsAltDown() || input::Keyboard::Instance().IsKeyDown(kAltKey); }

HOMMinigameSwaplinksEditor::HOMMinigameSwaplinksEditor(HOMMinigameSwapLinks* game)
    : HOMMinigameEditorBase(game), links_(game) {
  SetLevelName(kAutosaveName);
  SetDefaultExtension("lua");
  SetInitialFolder(kFolder);
  SetHelpText(kHelp);
  for (int32_t type = 0; type < HOMMinigameSwapLinks::kNodeTypes; ++type)
    RegisterBrush(kBrushNames[type], kBrushKeys[type], kSpriteBrushes[type]);
  ReadSpriteSets();
}

void HOMMinigameSwaplinksEditor::ReadSpriteSets() {
  // Clearing first means a file that fails to load, or has no Sprites table, leaves an empty list.
  spriteSets_.clear();
  std::string whyNot;
  const script::OwnedLuaState state = script::LoadDataScript(kSpritesFile, &whyNot);
  if (!state) {
    LOG(MSG_ERROR) << "Cannot read the sprite sets of " << kSpritesFile << ": " << whyNot;
    return;
  }
  const script::LuaObject sprites = script::GetGlobal(state.get(), "Sprites");
  if (!sprites.IsTable()) {
    LOG(MSG_BADDATA) << kSpritesFile << " has no Sprites table";
    return;
  }
  const int32_t count = std::min(sprites.GetLength(), kMostSpriteSets);
  // Lua arrays count from 1. An entry that is no table or has no Name is passed over and the rest
  // are still read.
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject entry = sprites[i];
    const std::string name = entry.IsTable() ? script::ReadString(entry, "Name", "") : std::string();
    if (!name.empty()) spriteSets_.push_back(name);
  }
}

bool HOMMinigameSwaplinksEditor::OnKeyDown(int32_t key) {
  const bool listening = !console::Console::Instance().IsOpen() && !IsCloseRequested() && !IsJustOpened();
  if (listening && links_ && links_->grid) {
    math::Vec2 move(0.0f, 0.0f);
    if (key == editor::keys::kLeft) move.x = -kGridStep;
    if (key == editor::keys::kRight) move.x = kGridStep;
    if (key == editor::keys::kUp) move.y = -kGridStep;
    if (key == editor::keys::kDown) move.y = kGridStep;
    if (move.x != 0.0f || move.y != 0.0f) links_->grid->SetOffset(links_->grid->offset + move);
  }
  // The shell gets the key in any case, even after an arrow has moved the grid.
  return HOMMinigameEditorBase::OnKeyDown(key);
}

bool HOMMinigameSwaplinksEditor::OnMouseWheel(int32_t delta) {
  if (HOMMinigameEditorBase::OnMouseWheel(delta)) return true;
  if (IsCloseRequested() || delta == 0 || GetBrush() || GetPicker() || !links_) return false;
  return links_->ChangeLayerAt(GetMousePosition(), delta > 0 ? 1 : -1);
}

bool HOMMinigameSwaplinksEditor::OnLeftClick(const math::Vec2& point) {
  if (!links_) return false;
  // Ctrl is asked before Alt, so with both held the tile turns. A plain click adds a node only
  // when there was no type to cycle.
  if (editor::IsCtrlDown()) return links_->RotateAt(point);
  if (IsAltKeyDown()) return links_->ToggleLockAt(point);
  if (links_->CycleNodeTypeAt(point)) return true;
  return links_->AddNodeAt(point);
}

bool HOMMinigameSwaplinksEditor::OnRightClick(const math::Vec2& point) {
  return links_ && links_->RemoveNodeAt(point);
}

void HOMMinigameSwaplinksEditor::Render(const math::Vec2& view, float scale) {
  HOMMinigameEditorBase::Render(view, scale);
  if (links_) links_->RenderLinksOverlay();
}

// ================================================================ brush

SwapLinksSpriteBrush::SwapLinksSpriteBrush(HOMMinigameSwaplinksEditor& owner, int32_t type)
    : EditorBrush(&owner), nodeType(type) {
  editor::UISpriteSet* picker = owner.OpenSpriteSelect(this, HOMMinigameSwaplinksEditor::kPickerTitle);
  if (!picker) return;
  // Only what the sprite registry knows and can show.
  std::vector<std::string> entries;
  ui::SpriteSet& sprites = ui::SpriteSet::Instance();
  for (const std::string& name : owner.GetSpriteSets()) {
    ui::SpriteInstance* sprite = sprites.Find(name);
    if (!sprite || sprite->Has(ui::SpriteInstance::kLoadFailed)) continue;
    // Images are loaded on demand, and a sprite whose image fails to load is left out.
    if (!sprite->image && !sprite->LoadImage()) continue;
    entries.push_back(name);
  }
  picker->SetEntries(entries);
}

void SwapLinksSpriteBrush::OnPicked(const std::string& name) {
  auto* shell = static_cast<HOMMinigameSwaplinksEditor*>(editor);
  result = shell && shell->GetLinks() && shell->GetLinks()->SetTypeSprite(nodeType, name);
  // The brush is finished even when the board refused the sprite; result tells the two apart.
  finished = true;
}

}  // namespace hom
