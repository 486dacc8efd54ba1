/*
 * Makes a blocking call out of a panel that lives on the game's frames: Run builds it, narrows the
 * input to it and ticks the application until done_ is set. Buttons, entry and keys lead to
 * Confirm or Cancel, and both end in Finish, which stores the answer. While asking_ is set the
 * overwrite question is open, and scrolling, picking, confirming and cancelling are ignored. The
 * file rows are a window on files_ that starts at first_.
 */
#include "game/ui/pz2_file_dialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/file_dialog_path.h"
#include "app/game_application.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "core/file_list.h"
#include "core/screen_metrics.h"
#include "core/utf.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_code_panel.h"

namespace pz2 {

namespace {

constexpr int32_t kEnterKey = 13;
constexpr int32_t kEscapeKey = 27;

// The dialog now running. Run refuses to start while it is set, so there is one at a time.
PZ2FileDialog* gCurrent = nullptr;

// The dialog's look: wider cells than the editors' panels, one column pair.
class DialogPanel : public ui::UICodePanel {
 public:
  // Pixels turned into fractions of the screen: at a width of 960, 240 pixels become 0.25.
  math::Vec2 GetItemSize() const override {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    return {240.0f * m.inverseWidth, 20.0f * m.inverseHeight};
  }
  std::string GetFont() const override { return "default"; }
  // The game's own plate and buttons (the framework's editor skin is not
  // part of the sample data).
  std::string GetBackgroundImage() const override { return "ui_img/popup_plate.png"; }
  std::string GetEntryImage() const override { return "ui_img/progress_empty.png"; }
  std::string GetButtonOffImage() const override { return "ui_img/button_off.png"; }
  std::string GetButtonOverImage() const override { return "ui_img/button_over.png"; }
  std::string GetButtonClickImage() const override { return "ui_img/button_down.png"; }
  std::string GetHorzJustify() const override { return "left"; }
  std::string GetPanelName() const override { return PZ2FileDialog::kPanelName; }
};

// The size of one widget laid across several cells, with the gaps between them included: two
// columns of 0.25 with a gap of 0.01 give 0.51.
math::Vec2 Span(const ui::UICodePanel& panel, int32_t columns) {
  const math::Vec2 c = panel.GetItemSize(), g = panel.GetSpacing();
  return {c.x * static_cast<float>(columns) + g.x * static_cast<float>(columns - 1), c.y};
}

}  // namespace

std::function<void()>& PZ2FileDialog::FrameHook() {
  // Returned by reference, so a caller installs a hook by assigning to it; one hook serves every
  // dialog.
  static std::function<void()> hook;
  return hook;
}

PZ2FileDialog* PZ2FileDialog::Current() { return gCurrent; }

PZ2FileDialog::PZ2FileDialog(const FileDialogRequest& request) : request_(request) {
  // Deaf to keys until Run has built the panel and enables it.
  SetEnabled(false);
  // No folder means the current one. Trailing separators go, since Build adds its own: "layouts//"
  // becomes "layouts", while a lone "/" stays as the root.
  folder_ = request_.initialFolder.empty() ? "." : request_.initialFolder;
  while (folder_.size() > 1 && (folder_.back() == '/' || folder_.back() == '\\')) folder_.pop_back();
  // The editors name their folders as a case-blind disk takes them.
  folder_ = app::ResolveFolderCase(folder_);
}

PZ2FileDialog::~PZ2FileDialog() {
  // A dialog that Run refused is not the current one and must not clear the pointer of the one
  // that is open.
  if (gCurrent == this) gCurrent = nullptr;
  input::Keyboard::Instance().SetExclusive({});
  input::Mouse::Instance().SetExclusive({});
  ui::UIManager& manager = ui::UIManager::Instance();
  // The focus is given up while the panel still stands, because the entry's text block goes with
  // it.
  if (entry_ && manager.GetTextFocus() == &entry_->GetTextBlock()) manager.SetTextFocus(nullptr);
  panel_.reset();
}

ui::UIWidget* PZ2FileDialog::GetPanel() const { return panel_ ? panel_->GetPanel() : nullptr; }

void PZ2FileDialog::Build() {
  ui::UIManager& manager = ui::UIManager::Instance();
  // A panel left under this name is removed first, so that the name finds the new one.
  if (ui::UIWidget* old = manager.FindPanel(kPanelName)) manager.RemovePanel(old, true);
  panel_ = std::make_unique<DialogPanel>();
  if (!panel_->Create(kPanelName, {0.0f, 0.0f}, nullptr)) return;
  panel_->SetRemovePanel(true);

  util::FileList list;
  list.Scan(folder_ + "/*");
  for (int32_t i = 0; i < list.GetCount(); ++i)
    if (!list.IsFolder(i) && !list.GetTitle(i).empty()) files_.push_back(list.GetPath(i));

  const ui::UICodePanel& p = *panel_;
  panel_->AddText("Title", request_.title, p.CellPos(0, 0), Span(p, 2));
  entry_ = panel_->AddEntry("Entry", p.CellPos(0, 1), Span(p, 2), [this](int32_t, ui::UIWidget*) { Confirm(); });
  int32_t row = 2;
  // At most kFileRows row widgets are made: 5 files give 5 rows, 30 files give 12. Scrolling
  // changes their texts, not their number.
  const int32_t shown = std::min(static_cast<int32_t>(files_.size()), kFileRows);
  for (int32_t i = 0; i < shown; ++i, ++row) {
    const std::string name = "File" + std::to_string(i + 1);
    rows_.push_back(panel_->AddButton(name, "", p.CellPos(0, row), Span(p, 2), [this, i](int32_t, ui::UIWidget*) {
      // The row's index is captured, not a path, so the same button serves after scrolling: with
      // first_ at 12, the row with i = 2 picks files_[14]. The bound covers a row with no file
      // behind it.
      if (first_ + i < static_cast<int32_t>(files_.size())) PickFile(files_[static_cast<size_t>(first_ + i)]);
    }));
  }
  // The paging buttons take a row of their own only when the files do not fit; otherwise OK and
  // Cancel move up into it.
  if (static_cast<int32_t>(files_.size()) > kFileRows) {
    panel_->AddButton("Earlier", "Earlier files", p.CellPos(0, row), {-1.0f, -1.0f},
                      [this](int32_t, ui::UIWidget*) { Scroll(-kFileRows); });
    panel_->AddButton("Later", "Later files", p.CellPos(1, row), {-1.0f, -1.0f},
                      [this](int32_t, ui::UIWidget*) { Scroll(kFileRows); });
    ++row;
  }
  ok_ = panel_->AddButton("OK", "OK", p.CellPos(0, row), {-1.0f, -1.0f}, [this](int32_t, ui::UIWidget*) { Confirm(); });
  panel_->AddButton("Cancel", "Cancel", p.CellPos(1, row), {-1.0f, -1.0f}, [this](int32_t, ui::UIWidget*) { Cancel(); });
  ShowRows();
  // Comes after the last widget is added, and before the centring, which reads the fitted size.
  panel_->FitToContent();
  ui::UIWidget* root = panel_->GetPanel();
  // Half the size is taken off the screen's middle: a panel 0.5 wide and 0.4 high goes to 0.25,
  // 0.3.
  root->SetAbsPos({0.5f - root->GetSize().x * 0.5f, 0.5f - root->GetSize().y * 0.5f});
  root->SetVisible(true);
  manager.BringToFront(root);
  if (entry_) {
    entry_->SetText(folder_ + "/");
    manager.SetTextFocus(entry_);
    entry_->StartTextEdit();
  }
}

void PZ2FileDialog::ShowRows() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    const size_t at = static_cast<size_t>(first_) + i;
    if (rows_[i]) rows_[i]->SetText(at < files_.size() ? files_[at] : std::string());
  }
}

void PZ2FileDialog::Scroll(int32_t rows) {
  if (asking_) return;
  // The furthest start that still fills the rows. With 30 files it is 18, so a page on from 12
  // stops at 18 instead of 24 and shows files_[18] to files_[29]. With 12 files or fewer it is 0.
  const int32_t last = std::max(0, static_cast<int32_t>(files_.size()) - kFileRows);
  first_ = std::clamp(first_ + rows, 0, last);
  ShowRows();
}

void PZ2FileDialog::PickFile(const std::string& path) {
  if (!entry_ || asking_) return;
  entry_->SetText(path);
  ui::UIManager::Instance().SetTextFocus(entry_);
  entry_->StartTextEdit();
}

void PZ2FileDialog::Finish(const std::string& path) {
  // Closes nothing itself; the loop in Run sees done_ once the current tick is over.
  result_ = path;
  done_ = true;
}

void PZ2FileDialog::Cancel() {
  if (!asking_) Finish({});
}

void PZ2FileDialog::Confirm() {
  if (done_ || asking_ || !entry_) return;
  const std::string path = app::NormaliseDialogPath(entry_->GetTextString(), request_.defaultExtension);
  // Nothing typed but the folder: the dialog stays.
  std::error_code error;
  // The overloads with an error code report a failed lookup as false instead of throwing.
  if (path.empty() || std::filesystem::is_directory(path, error)) return;
  if (!request_.save) {
    // Opening needs an existing file; for any other name the dialog stays up so the player can
    // correct it.
    if (std::filesystem::exists(path, error)) Finish(path);
    return;
  }
  if (!request_.overwritePrompt || !std::filesystem::exists(path, error)) {
    Finish(path);
    return;
  }
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // Raised before the box is shown, because both answers lower it again.
  asking_ = true;
  const bool shown = popups.ShowYesNo(
      util::ToWide(std::filesystem::path(path).filename().string() + " already exists. Replace it?"),
      [this, path](int32_t, ui::UIWidget*) {
        // The answer comes after Confirm has returned, so the lambda holds its own copy of the
        // path.
        asking_ = false;
        Finish(path);
      },
      [this](int32_t, ui::UIWidget*) {
        asking_ = false;
        if (entry_) ui::UIManager::Instance().SetTextFocus(entry_), entry_->StartTextEdit();
      },
      true, u"YES_TXT", u"NO_TXT", true);
  // Without a box to ask in, a save never replaces a file silently.
  if (!shown) {
    // done_ is still false here, so the dialog stays open and another name can be tried.
    asking_ = false;
    LOG(MSG_WARNING) << "File dialog: cannot ask before replacing " << path << "; not saved";
  }
}

void PZ2FileDialog::OnKeyDown(const input::KeyState& key) {
  if (asking_) {
    // Escape takes back the question only; the dialog stays, and the next Escape cancels it. Other
    // keys go no further here while the question is open.
    if (key.code == kEscapeKey) {
      gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
      popups.WithdrawQuestion(popups.GetLastQuestion());
      asking_ = false;
    }
    return;
  }
  // Enter confirms here only when no text has the focus; the entry has Confirm as its own
  // callback.
  if (key.code == kEscapeKey) Cancel();
  else if (key.code == kPageUpKey) Scroll(-kFileRows);
  else if (key.code == kPageDownKey) Scroll(kFileRows);
  else if (key.code == kEnterKey && !ui::UIManager::Instance().HasTextFocus()) Confirm();
}

std::string PZ2FileDialog::Run() {
  GameApp* app = GameApp::Instance();
  // A refused start gives the same empty answer as a cancelled dialog.
  if (!app || gCurrent) return {};
  gCurrent = this;
  Build();
  // Checked before any input is redirected, so there is nothing to restore on this way out; the
  // destructor clears gCurrent.
  if (!GetPanel()) {
    LOG(MSG_ERROR) << "File dialog: the panel could not be made";
    return {};
  }
  ui::UIManager& manager = ui::UIManager::Instance();
  // Only the dialog and the UI it is drawn with hear the player meanwhile.
  input::Keyboard::Instance().SetExclusive({this, &manager});
  input::Mouse::Instance().SetExclusive({&manager});
  // The game may have had the UI's keys switched off; the state found here is put back after the
  // loop.
  const bool uiKeys = manager.input::KeyboardListener::IsEnabled();
  manager.SetInputEnabled(true);
  SetEnabled(true);
  while (!done_) {
    // Runs ahead of the tick, so an answer given by the hook is followed by one more frame before
    // the loop ends.
    if (const std::function<void()>& hook = FrameHook()) hook();
    // A quit wins over an answer given in the same frame: the path is dropped and the caller sees
    // a cancelled dialog.
    if (!app->Tick() || app->IsQuitRequested()) {
      result_.clear();
      break;
    }
  }
  SetEnabled(false);
  input::Keyboard::Instance().SetExclusive({});
  input::Mouse::Instance().SetExclusive({});
  if (manager.GetTextFocus() == &entry_->GetTextBlock()) manager.SetTextFocus(nullptr);
  // Only hidden here; the destructor releases the panel.
  if (ui::UIWidget* root = GetPanel()) root->SetVisible(false);
  manager.SetInputEnabled(uiKeys);
  gCurrent = nullptr;
  return result_;
}

std::string PZ2Platform::RunFileDialog(const FileDialogRequest& request) {
  // A local object, so the panel is gone by the time the caller gets the path.
  PZ2FileDialog dialog(request);
  return dialog.Run();
}

}  // namespace pz2
