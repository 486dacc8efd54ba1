/*
 * Collects lines from the keyboard, from callers and from the log, runs them and draws the newest
 * output over the screen. Key presses and characters edit one prompt string, and Return hands it
 * to Execute, which tries the close command, the handlers and then Lua. The log hook is a plain
 * function, so it reaches AddLine through a process-wide pointer that the destructor clears. The
 * lock guards the output alone; prompt, history and handlers have none.
 */
#include "app/console.h"

#include <algorithm>
#include <cctype>

#include "app/console_fonts.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"

namespace console {

namespace {

constexpr uint32_t kKeyBackspace = 8;
constexpr uint32_t kKeyReturn = 13;
constexpr uint32_t kKeyUp = 38;
constexpr uint32_t kKeyDown = 40;
constexpr uint32_t kKeyInsert = 45;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The process's console while it lives, for the log hook.
Console* g_process = nullptr;

}  // namespace

Console& Console::Instance() {
  static Console instance;
  static const bool hooked = [] {
    // Set before the hook is stored, so a line logged straight afterwards already finds its
    // console.
    g_process = &instance;
    util::Log::Instance().SetHook(1, [](const char* text) { OnLogLine(text); });
    return true;
  }();
  (void)hooked;
  return instance;
}

Console::Console() = default;

Console::~Console() {
  // The log outlives the process's console (it was made first); a line
  // logged after this must not reach a console that is gone.
  if (this == g_process) {
    util::Log::Instance().SetHook(1, nullptr);
    g_process = nullptr;
  }
  Unload();
}

void Console::Load(const std::string& scriptFile, const std::string& fontName) {
  // Closes the state of an earlier Load, whose only pointer here would otherwise be overwritten.
  Unload();
  state_ = script::CreateLuaState(true);
  if (!script::LoadScriptFile(state_, scriptFile)) LOG(MSG_WARNING) << "Unable to open Console file " << scriptFile;
  textHeight_ = script::ReadNestedFloat(state_, "Console", "TextHeight", textHeight_);
  backgroundHeight_ = script::ReadNestedFloat(state_, "Console", "BackgroundHeight", backgroundHeight_);
  fontName_ = fontName;
}

void Console::Unload() {
  if (!state_) return;
  script::CloseLuaState(state_);
  state_ = nullptr;
}

void Console::Execute(const std::string& line) {
  if (line.empty()) return;
  if (!closeCommand_.empty() && util::EqualsNoCase(closeCommand_, line)) {
    open_ = false;
    return;
  }
  // By position, so that a handler may add or remove handlers while it runs.
  for (size_t i = 0; i < handlers_.size(); ++i) {
    // A copy, because a handler that registers another may make the vector reallocate while its
    // callback runs.
    const CommandHandler handler = handlers_[i];
    if (handler.callback && handler.callback(line, handler.userData)) return;
  }
  if (state_) {
    // The line names its own chunk; whatever it leaves or raises is dropped.
    platform::lua::LoadOptions options;
    options.chunkName = line;
    (void)state_->DoBuffer(line.data(), line.size(), options);
  }
  // Lines taken by the close command or a handler have returned by now and are not echoed; without
  // a Lua state the line is still echoed.
  if (echo_) AddLine(line);
}

void Console::AddLine(const std::string& text) {
  if (text.empty()) return;
  size_t length = text.size();
  if (text[length - 1] == '\n') --length;
  // Measured after one trailing newline is cut: 1023 characters and a newline are kept, 1024
  // without one are dropped.
  if (length >= kMaxLineLength) return;
  std::lock_guard<std::mutex> guard(outputLock_);
  output_.emplace_back(text, 0, length);
  while (output_.size() > kMaxOutputLines) output_.pop_front();
}

bool Console::OnLogLine(const char* text) {
  if (text && g_process) g_process->AddLine(text);
  return true;
}

void Console::AddCommandHandler(const void* owner, CommandCallback callback, void* userData) {
  for (CommandHandler& h : handlers_) {
    // Replacing in place keeps the owner's turn in the order in which Execute asks the handlers.
    if (h.owner == owner) {
      h.callback = callback;
      h.userData = userData;
      return;
    }
  }
  handlers_.push_back({owner, callback, userData});
}

void Console::RemoveCommandHandler(const void* owner) {
  auto it = std::find_if(handlers_.begin(), handlers_.end(), [owner](const CommandHandler& h) { return h.owner == owner; });
  if (it != handlers_.end()) handlers_.erase(it);
}

std::vector<std::string> Console::GetOutput() const {
  std::lock_guard<std::mutex> guard(outputLock_);
  return {output_.begin(), output_.end()};
}

void Console::OnKeyDown(const input::KeyState& key) {
  if (locked_) return;
  const uint32_t code = key.code;
  if (code == toggleKey_) open_ = !open_;
  if (!open_) return;
  switch (code) {
    case kKeyBackspace:
      if (!input_.empty()) input_.pop_back();
      break;
    case kKeyReturn: {
      const std::string line = input_;
      AddLine(line);
      Execute(line);
      history_.push_back(line);
      // One past the newest entry, so the next Up lands on the line just run: with three lines the
      // index is 3, and Up makes it 2.
      historyIndex_ = static_cast<int32_t>(history_.size());
      input_.clear();
      break;
    }
    case kKeyUp:
      if (historyIndex_ > 0) {
        --historyIndex_;
        input_ = history_[static_cast<size_t>(historyIndex_)];
      }
      break;
    case kKeyDown:
      if (historyIndex_ < static_cast<int32_t>(history_.size()) - 1) {
        ++historyIndex_;
        input_ = history_[static_cast<size_t>(historyIndex_)];
      }
      break;
    case kKeyInsert:
      if (input::IsShiftDown()) {
        std::string clip;
        if (input::GetClipboardText(clip)) input_ += clip;
      }
      break;
    default:
      break;
  }
}

void Console::OnChar(uint32_t code) {
  if (!open_ || locked_) return;
  // Only the printable ASCII range: read as a signed byte, 32 or more.
  const auto c = static_cast<signed char>(code & 0xFF);
  // Code 200 turns into -56 and is dropped. Backspace (8) and Return (13) also fall below 32 and
  // are left to OnKeyDown.
  if (c >= 32) input_.push_back(static_cast<char>(c));
}

void Console::Render() {
  if (locked_ || !open_) return;
  shell::FontService& fonts = shell::GetFontService();
  shell::FontRef* font = fontName_.empty() ? nullptr : fonts.Find(fontName_);
  if (!font) font = fonts.GetDefault();
  if (!font) return;

  if (Graphics* g = Graphics::Instance()) {
    ScreenVertex quad[6];
    BuildScreenQuad({0.0f, 0.0f}, {1.0f, backgroundHeight_}, {0.0f, 0.0f}, {1.0f, 1.0f}, kBackgroundColour, quad);
    g->SetTexture(0, nullptr);
    g->SetDefaultBlend();
    g->DrawArray(quad, 6, Graphics::kTriangleList);
  }

  // Newest first, upwards from the text height, while there is room.
  const float pixel = util::ScreenMetrics::Instance().inverseHeight;
  // A copy made under the lock, so other threads can add lines while this one draws.
  const std::vector<std::string> lines = GetOutput();
  float y = textHeight_;
  for (size_t n = lines.size(); n > 0 && y > 0.0f; --n) {
    const std::string& line = lines[n - 1];
    float height = font->Measure(line).y;
    if (height <= 0.0f) height = font->GetLineHeight();
    // Neighbouring rows overlap by one pixel. With a height of 0.03, a pixel of 0.001 and a start
    // of 0.35, the newest line lands at 0.321 and the next at 0.292. The loop tests y before this
    // step, so the topmost line may begin above the screen.
    y -= height - pixel;
    font->Draw(line, {0.02f, y}, 1.0f, kWhite, 0);
  }
  font->Draw(input_, {0.01f, backgroundHeight_ - font->GetLineHeight()}, 1.0f, kWhite, 0);
}

}  // namespace console
