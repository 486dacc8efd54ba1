#pragma once
// dd::DebugMenu: a developer menu drawn over the game. Named entries sorted
// into groups, each running a callback when chosen and optionally showing a
// live value beside its name. Only the group of the selected entry shows
// expanded; every other group shows as one header line. Driven by Up, Down
// and Return and by mouse clicks and the wheel; while open it takes mouse
// events before everything else. Any part of the program may add and remove
// entries at any time; the next draw sorts them again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "app/input_mouse.h"

namespace dd {

class DebugMenu : public input::KeyboardListener, public input::MouseListener {
 public:
  struct Rect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
  };

  struct Entry;
  // Runs when the entry is chosen; its answer is not used.
  using Action = uint8_t (*)(void* userData, int32_t argument);
  // The text shown beside the name: the callback may fill out and answer
  // out.c_str(); null shows nothing.
  using ValueCallback = const char* (*)(std::string& out, Entry& entry, void* valueUserData);

  struct Entry {
    std::string name;
    std::string group;  // may be empty
    int32_t order = 0;  // sort key within a group
    Action action = nullptr;
    void* userData = nullptr;
    int32_t argument = 0;
    ValueCallback valueCallback = nullptr;
    void* valueUserData = nullptr;
    bool closeAfterAction = false;
    // The entry's own line as last drawn; -1 everywhere while not shown.
    Rect row;
    // The group header as last drawn, kept by the first entry of each group.
    Rect header;
  };

  static constexpr int32_t kPriority = 2;
  static constexpr int32_t kExitOrder = 9999;
  static constexpr uint32_t kHeaderHoverColour = 0x80FFFF00;
  static constexpr uint32_t kSelectedColour = 0x8000FF00;
  static constexpr uint32_t kRowHoverColour = 0xFFFFFF00;
  static constexpr uint32_t kTextColour = 0xFFFFFFFF;

  // The process's menu, built on first use.
  static DebugMenu& Instance();

  // Made with the entry "Exit" of group "System", selected. The process has
  // one, through Instance; tests make their own.
  DebugMenu();
  ~DebugMenu() override;

  // Overwrites the fields of the entry FindEntry finds, else appends one.
  void AddEntry(const std::string& name, const std::string& group, int32_t order, bool closeAfterAction,
                Action action, void* userData = nullptr, int32_t argument = 0, ValueCallback valueCallback = nullptr,
                void* valueUserData = nullptr);
  // The first entry of that name (case ignored) and, when the group given is
  // not empty, of that group (case ignored); null otherwise.
  Entry* FindEntry(const std::string& name, const std::string& group) const;
  // With a group: the last matching entry goes. Without: every entry of the
  // name goes. The exit entry stays.
  void RemoveEntry(const std::string& name, const std::string& group);
  // Every entry of the group (case ignored) but the exit entry goes.
  void RemoveGroup(const std::string& group);

  void Open();
  // Always false.
  bool Close();
  bool IsOpen() const { return open_; }
  // Stable sort by group (byte order) then order; the first entry selected.
  void Sort();
  // The first run of entries sharing the selected entry's group; both -1
  // when nothing is selected.
  void GetGroupRange(int32_t& first, int32_t& last) const;
  void Render();

  // Listeners.
  void OnKeyDown(const input::KeyState& key) override;
  void OnPointerUp(int32_t index, const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnPointerWheel(int32_t index, int32_t step, const input::PointerState& pointer) override;
  int32_t GetPriority() override { return kPriority; }

  // State, as other parts and tests read it.
  int32_t GetEntryCount() const { return static_cast<int32_t>(entries_.size()); }
  Entry& GetEntry(int32_t index) const { return *entries_[static_cast<size_t>(index)]; }
  Entry* GetExitEntry() const { return exit_; }
  int32_t GetSelected() const { return selected_; }
  void SetSelected(int32_t index) { selected_ = index; }
  bool NeedsSort() const { return needsSort_; }
  const std::string& GetFontName() const { return fontName_; }
  Rect GetViewport() const { return viewport_; }

 private:
  bool ValidSelection() const { return selected_ >= 0 && selected_ < GetEntryCount(); }
  void SetListenersEnabled(bool on);
  // Runs the entry's action and closes when it asks; the entry may be gone
  // once its action has run.
  void Choose(int32_t index);

  std::vector<std::unique_ptr<Entry>> entries_;
  Entry* exit_ = nullptr;
  int32_t selected_ = -1;
  std::string fontName_ = "smallfont";
  float marginX_ = 0.05f;
  float marginY_ = 0.05f;
  Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
  float nameIndent_ = 1.0f;
  float valueIndent_ = 12.0f;
  bool open_ = false;
  bool needsSort_ = false;
};

}  // namespace dd
