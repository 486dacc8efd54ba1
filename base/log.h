#pragma once
// The single process-wide log: one message is one line with a level, the
// source file and line that wrote it, the text and a level tag.

#include <concepts>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum MsgLevel : uint32_t {
  MSG_BADDATA = 0,
  MSG_FATAL = 1,
  MSG_ERROR = 2,
  MSG_WARNING = 3,
  MSG_INIT = 4,
  MSG_LOAD = 5,
  MSG_COMMENT = 6,
  MSG_SCRIPT = 7,
};

namespace util {

class FileIO;

class Log {
 public:
  // Output-mask bits.
  static constexpr uint32_t kToFile = 0x02;
  static constexpr uint32_t kToHook1 = 0x04;
  static constexpr uint32_t kToDebugger = 0x08;
  static constexpr uint32_t kToHook2 = 0x20;
  static constexpr uint32_t kToHook3 = 0x40;

  static constexpr uint32_t kBufferSize = 1024;
  static constexpr uint32_t kNoLine = 9;

  using Hook = void (*)(const char* text);
  using Listener = void (*)(uint32_t level, const char* text, void* context);

  static Log& Instance();

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Open(const std::string& path, bool append);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // The file of the last Open could not be opened, or a line did not reach
  // it; stays so after Close, so that a message at exit does not point to a
  // log that is not there.
  bool FileFailed() const { return fileFailed_; }
  const std::string& GetPath() const { return path_; }

  void BeginLine(uint32_t level, const char* sourceFile, int sourceLine);
  Log& Append(const char* text);
  Log& operator<<(const char* text) { return Append(text); }
  Log& operator<<(const std::string& text) { return Append(text.c_str()); }
  Log& operator<<(std::string_view text) { return Append(std::string(text).c_str()); }
  Log& operator<<(char c) {
    const char s[2] = {c, 0};
    return Append(s);
  }
  Log& operator<<(int32_t value);
  Log& operator<<(double value);
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, int32_t>)
  Log& operator<<(T value) {
    if constexpr (std::is_signed_v<T>) return AppendSigned(static_cast<int64_t>(value));
    else return AppendUnsigned(static_cast<uint64_t>(value));
  }
  Log& operator<<(bool value) { return *this << static_cast<int32_t>(value); }
  Log& operator<<(float value) { return *this << static_cast<double>(value); }
  void EndLine();
  void Flush();

  void SetLevelOutputs(int level, uint32_t mask);
  uint32_t GetLevelOutputs(int level) const { return (level >= 0 && level < 8) ? masks_[level] : 0; }
  void SetThreadSafe(bool on);
  bool IsThreadSafe() const { return lock_ != nullptr; }

  void AddListener(Listener callback, void* context);
  void RemoveListener(Listener callback);

  void SetHook(int which, Hook hook);  // which: 1, 2 or 3

  void SetDecorate(bool on) { decorate_ = on; }
  void SetFlushEachLine(bool on) { flushEachLine_ = on; }
  void SetTimestamps(bool on) { timestamps_ = on; }
  void SetSuppressHooks(bool on) { suppressHooks_ = on; }
  void SetKeepDatedCopy(bool on) { keepDatedCopy_ = on; }
  void SetHoldUntilOpen(bool on) { holdUntilOpen_ = on; }
  bool GetDecorate() const { return decorate_; }
  bool GetTimestamps() const { return timestamps_; }
  bool GetSuppressHooks() const { return suppressHooks_; }
  uint32_t GetCurrentLevel() const { return currentLevel_; }
  size_t GetPendingCount() const { return pending_.size(); }
  // Drops the lines held back for a file that was never opened.
  void DiscardPending() { pending_.clear(); }

  static std::string GetTimestamp();

 private:
  struct ListenerEntry {
    Listener callback;
    void* context;
  };

  Log& AppendSigned(int64_t value);
  Log& AppendUnsigned(uint64_t value);
  void SendToSinks(const char* text);

  std::unique_ptr<FileIO> file_;
  uint32_t masks_[8];
  bool decorate_ = true;
  bool flushEachLine_ = true;
  uint32_t currentLevel_ = kNoLine;
  char buffer_[kBufferSize];
  uint32_t used_ = 0;
  std::string path_;
  Hook hooks_[3] = {nullptr, nullptr, nullptr};
  std::vector<ListenerEntry> listeners_;
  bool keepDatedCopy_ = false;
  bool suppressHooks_ = false;
  bool timestamps_ = false;
  bool holdUntilOpen_ = true;
  bool fileFailed_ = false;
  std::vector<std::string> pending_;
  std::unique_ptr<std::recursive_mutex> lock_;
};

// One log statement: begins the line on construction and ends it when the
// full expression ends, so a line can never be left open.
class LogLine {
 public:
  LogLine(uint32_t level, const char* file, int line) : log_(Log::Instance()) {
    log_.BeginLine(level, file, line);
  }
  ~LogLine() { log_.EndLine(); }
  LogLine(const LogLine&) = delete;
  LogLine& operator=(const LogLine&) = delete;
  template <typename T>
  LogLine& operator<<(const T& value) {
    log_ << value;
    return *this;
  }

 private:
  Log& log_;
};

// While it lives, lines of the level reach the log file whatever the level's
// outputs say: a report or a trace a developer asked for is never left out
// of a log that keeps that level out otherwise. Scopes nest.
class LogLevelToFile {
 public:
  explicit LogLevelToFile(uint32_t level) : level_(level), before_(Log::Instance().GetLevelOutputs(level)) {
    Log::Instance().SetLevelOutputs(static_cast<int>(level), before_ | Log::kToFile);
  }
  ~LogLevelToFile() { Log::Instance().SetLevelOutputs(static_cast<int>(level_), before_); }
  LogLevelToFile(const LogLevelToFile&) = delete;
  LogLevelToFile& operator=(const LogLevelToFile&) = delete;

 private:
  uint32_t level_;
  uint32_t before_;
};

// One log statement that reaches the log file whatever its level's outputs
// (LOG_TO_FILE).
class FileLogLine {
 public:
  FileLogLine(uint32_t level, const char* file, int line) : open_(level), line_(level, file, line) {}
  template <typename T>
  FileLogLine& operator<<(const T& value) {
    line_ << value;
    return *this;
  }

 private:
  // Declared first, so the line has ended before the level closes again.
  LogLevelToFile open_;
  LogLine line_;
};

}  // namespace util

#define LOG(level) ::util::LogLine((level), __FILE__, __LINE__)
// A line a developer asked for (a trace): it reaches the log file even where
// its level is kept out of it.
#define LOG_TO_FILE(level) ::util::FileLogLine((level), __FILE__, __LINE__)

// A developer invariant that failed is reported and the program carries on.
#define PROGRAMMER_ASSERT(cond)                                 \
  do {                                                          \
    if (!(cond)) LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---"; \
  } while (0)
