#pragma once
// console::Console: the engine's command line and its one road for running a
// line of script. It owns the Lua state in which the game's main script runs
// ("scripts/console.lua", with the standard libraries), and every part of the
// program that wants a line of script run hands it to Execute: the start-up
// calls, the script strings of widgets and movers, the game flow's delayed
// commands. Registered command handlers see each line before Lua does.
//
// As a keyboard listener it is also an in-game text console: the toggle key
// opens it over the top of the screen, typed text is edited in a prompt, and
// Return runs it. The game locks it right after start-up, so that only the
// execution road is used; text the player types anywhere else (profile names,
// text boxes) must never be handed to Execute.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "core/scripthelper.h"

namespace console {

class Console : public input::KeyboardListener {
 public:
  // Answers true when it consumed the line (Lua then never sees it).
  using CommandCallback = bool (*)(const std::string& line, void* userData);

  struct CommandHandler {
    const void* owner = nullptr;  // identifies the registrant
    CommandCallback callback = nullptr;
    void* userData = nullptr;
  };

  static constexpr size_t kMaxOutputLines = 50;
  // Output lines this long or longer are not kept.
  static constexpr size_t kMaxLineLength = 1024;
  static constexpr uint32_t kDefaultToggleKey = 122;  // F11
  static constexpr uint32_t kBackgroundColour = 0x32000096;

  // The process's console, built on first use; building it stores its line
  // sink into hook 1 of the log.
  static Console& Instance();

  // The process has one, through Instance; tests make their own.
  Console();
  ~Console() override;

  // Makes the command state (standard libraries open) and runs the script in
  // it; then reads Console.TextHeight and Console.BackgroundHeight. A script
  // that does not load is logged and leaves an empty state that still runs
  // lines.
  void Load(const std::string& scriptFile, const std::string& fontName);
  // Closes the Lua state (shut-down).
  void Unload();

  // Runs one line: the close command, then the handlers in order, then Lua;
  // then echoes it into the output when echo is on. Errors in the line are
  // swallowed without trace.
  void Execute(const std::string& line);
  // Appends to the output (the newest 50 lines are kept).
  void AddLine(const std::string& text);
  // The log hook: adds the line to the process's console; true.
  static bool OnLogLine(const char* text);

  // A second registration of the same owner replaces its callback and data.
  void AddCommandHandler(const void* owner, CommandCallback callback, void* userData);
  void RemoveCommandHandler(const void* owner);

  // While locked the console neither opens, edits nor draws.
  void SetLocked(bool locked) { locked_ = locked; }
  bool IsLocked() const { return locked_; }
  void SetEcho(bool on) { echo_ = on; }
  bool GetEcho() const { return echo_; }
  bool IsOpen() const { return open_; }
  void SetOpen(bool open) { open_ = open; }
  uint32_t GetToggleKey() const { return toggleKey_; }
  void SetToggleKey(uint32_t key) { toggleKey_ = key; }

  // Draws the open console over the top of the screen.
  void Render();

  // Keyboard listener.
  void OnKeyDown(const input::KeyState& key) override;
  void OnChar(uint32_t code) override;

  // State, as other parts and tests read it.
  std::vector<std::string> GetOutput() const;
  const std::string& GetInput() const { return input_; }
  const std::vector<std::string>& GetHistory() const { return history_; }
  int32_t GetHistoryIndex() const { return historyIndex_; }
  const std::vector<CommandHandler>& GetCommandHandlers() const { return handlers_; }
  const std::string& GetFontName() const { return fontName_; }
  const std::string& GetCloseCommand() const { return closeCommand_; }
  float GetTextHeight() const { return textHeight_; }
  float GetBackgroundHeight() const { return backgroundHeight_; }
  // The command state, or null before Load and after Unload.
  script::LuaState* GetLuaState() const { return state_; }

 private:
  std::string fontName_;
  std::string closeCommand_ = "/q";
  uint32_t toggleKey_ = kDefaultToggleKey;
  bool open_ = false;
  bool locked_ = false;
  bool echo_ = true;
  // Log lines may come from the loader thread while the main thread draws.
  mutable std::mutex outputLock_;
  std::deque<std::string> output_;
  std::string input_;
  script::LuaState* state_ = nullptr;
  float backgroundHeight_ = 0.45f;
  float textHeight_ = 0.35f;
  int32_t historyIndex_ = 0;
  std::vector<std::string> history_;
  std::vector<CommandHandler> handlers_;
};

}  // namespace console
