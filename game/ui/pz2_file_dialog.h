#pragma once
// The game's platform object and its file dialogs. A dialog is a modal
// panel drawn by the UI manager over the game: a title, an entry holding
// the folder, "/" and the name, the folder's loose files (a click takes a
// name), OK and Cancel; Enter is OK and Escape is Cancel. Saving over a file
// asks first in the stock Yes/No box. The dialog runs the game's frames
// itself while it is open, so its caller gets the chosen path back as from
// any blocking dialog, and while it is open only the dialog and the UI hear
// the keyboard and the mouse.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_script_hooks.h"
#include "app/input_keyboard.h"

namespace ui {
class UIWidget;
class UICodePanel;
}  // namespace ui

namespace pz2 {

class PZ2FileDialog : public input::KeyboardListener {
 public:
  static constexpr const char* kPanelName = "file_dialog";
  // The file rows the dialog shows at once; Page Up and Page Down, or the
  // two buttons under the rows, show the folder's other files.
  static constexpr int32_t kFileRows = 12;
  static constexpr int32_t kPageUpKey = 33;
  static constexpr int32_t kPageDownKey = 34;

  explicit PZ2FileDialog(const FileDialogRequest& request);
  ~PZ2FileDialog() override;

  // Shows the dialog and runs frames until it is answered; the path, or
  // empty when cancelled (or when the game ends meanwhile).
  std::string Run();

  // Called before every frame the dialog runs (tests drive the dialog with
  // it; none by default).
  static std::function<void()>& FrameHook();
  // The dialog that is open, or null.
  static PZ2FileDialog* Current();

  void OnKeyDown(const input::KeyState& key) override;

  // The panel's buttons (public for the tests' clicks).
  void Confirm();
  void Cancel();
  void PickFile(const std::string& path);
  // Shows the rows from that many rows further on (back when negative),
  // within the folder's files.
  void Scroll(int32_t rows);

  ui::UIWidget* GetPanel() const;
  ui::UIWidget* GetEntry() const { return entry_; }
  // Every loose file of the folder, sorted; the rows show kFileRows of
  // them from GetFirstShown.
  const std::vector<std::string>& GetFiles() const { return files_; }
  int32_t GetFirstShown() const { return first_; }
  // The row widgets of the files, top to bottom, and the row of OK.
  const std::vector<ui::UIWidget*>& GetFileRows() const { return rows_; }
  ui::UIWidget* GetOkButton() const { return ok_; }
  bool IsAsking() const { return asking_; }

 private:
  void Build();
  void Finish(const std::string& path);

  FileDialogRequest request_;
  std::unique_ptr<ui::UICodePanel> panel_;
  ui::UIWidget* entry_ = nullptr;
  void ShowRows();

  std::vector<std::string> files_;
  std::vector<ui::UIWidget*> rows_;
  ui::UIWidget* ok_ = nullptr;
  int32_t first_ = 0;
  std::string folder_;
  std::string result_;
  bool done_ = false;
  bool asking_ = false;
  std::vector<input::KeyboardListener*> savedKeys_;
};

// The game's platform object: its file dialogs are PZ2FileDialog.
class PZ2Platform : public AppPlatform {
 public:
  std::string RunFileDialog(const FileDialogRequest& request) override;
};

}  // namespace pz2
