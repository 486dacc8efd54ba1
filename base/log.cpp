/*
 * Gathers the pieces of a log line in one fixed buffer and hands the text to the file, stderr,
 * hooks and listeners. BeginLine takes the lock, if there is one, and sets the level; Append adds
 * text; EndLine adds the tag, flushes by default and unlocks, so the two must come in pairs. Until
 * Open sets a file, flushed text waits in pending_ by default, and the next flush delivers it
 * ahead of newer text.
 */
#include "base/log.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/file_io.h"

namespace util {

namespace {

// Indexed by MsgLevel, so the order must match that enum; each tag carries the newline that ends
// its line.
const char* const kLevelTags[8] = {
    "  [MSG_BADDATA]\n", "  [MSG_FATAL]\n", "  [MSG_ERROR]\n",   "  [MSG_WARNING]\n",
    "  [MSG_INIT]\n",    "  [MSG_LOAD]\n",  "  [MSG_COMMENT]\n", "  [MSG_SCRIPT]\n",
};
const char* const kUnknownTag = "  [MSG_UNKNOWN]\n";

// Guards against pending lines being replayed from inside their own replay.
bool g_replaying = false;

}  // namespace

Log& Log::Instance() {
  static Log instance;
  return instance;
}

Log::Log() {
  for (uint32_t& m : masks_) m = kToFile | kToDebugger;
  masks_[MSG_FATAL] = kToFile | kToDebugger | kToHook2;
  masks_[MSG_BADDATA] = kToFile | kToDebugger | kToHook3;
  std::memset(buffer_, 0, sizeof(buffer_));
}

Log::~Log() { Close(); }

void Log::Open(const std::string& path, bool append) {
  if (file_) {
    BeginLine(MSG_WARNING, __FILE__, __LINE__);
    Append("Log already open.. why are you trying to open again?");
    EndLine();
    return;
  }
  // file_ stays set even when opening fails, so holding ends and another Open is refused until
  // Close.
  file_ = std::make_unique<FileIO>();
  fileFailed_ = !file_->Open(path, append ? (FileIO::kText | FileIO::kAppend) : (FileIO::kText | FileIO::kWrite));
  path_ = path;
  BeginLine(MSG_INIT, __FILE__, __LINE__);
  Append("--------------------------- SESSION STARTING -------------------------\n");
  EndLine();
  // The session's own date and time, in the form the compiler gives the
  // build's, which follow labelled: a log read later tells when it ran and
  // which build wrote it.
  char date[32] = "";
  char time[16] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) {
    std::strftime(date, sizeof(date), "%b %e %Y", &local);
    std::strftime(time, sizeof(time), "%H:%M:%S", &local);
  }
  BeginLine(MSG_INIT, __FILE__, __LINE__);
  *this << " Date : " << date << ", Time : " << time;
  EndLine();
  BeginLine(MSG_INIT, __FILE__, __LINE__);
  *this << " Build date : " << __DATE__ << ", Build time : " << __TIME__;
  EndLine();
}

void Log::Close() {
  {
    std::recursive_mutex* lock = lock_.get();
    if (lock) lock->lock();
    // Must come before the file goes, or text still in the buffer would miss it.
    Flush();
    if (file_) {
      file_->Close();
      file_.reset();
    }
    listeners_.clear();
    if (lock) lock->unlock();
    // Only after the unlock: destroying a mutex that is still held is undefined.
    lock_.reset();
  }
  if (keepDatedCopy_ && !path_.empty()) {
    std::string stamp = GetTimestamp();
    for (char& c : stamp)
      if (c == ':') c = '-';
    const size_t dot = path_.rfind('.');
    const std::string stem = dot == std::string::npos ? path_ : path_.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : path_.substr(dot);
    // "game.log" becomes "game (Mon Jan  1 10-00-00 2024 ).log"; the space before the bracket was
    // asctime's newline.
    const std::string copy = stem + " (" + stamp + ")" + ext;
    if (!FileExists(copy)) CopyFile(path_, copy);
  }
}

void Log::BeginLine(uint32_t level, const char* sourceFile, int sourceLine) {
  // Held until EndLine, so lines of different threads do not mix; being recursive, it lets its
  // holder begin another line.
  if (lock_) lock_->lock();
  currentLevel_ = level;
  char prefix[512];
  if (timestamps_) {
    const std::string stamp = GetTimestamp();
    if (!stamp.empty()) {
      std::snprintf(prefix, sizeof(prefix), "%s ", stamp.c_str());
      Append(prefix);
    }
  }
  if (decorate_ && level != MSG_SCRIPT) {
    std::snprintf(prefix, sizeof(prefix), "%s(%i)> ", sourceFile ? sourceFile : "", sourceLine);
    Append(prefix);
  }
}

Log& Log::Append(const char* text) {
  if (!text) text = "";
  // n and used_ both count the terminating zero: "ab" makes used_ 3, then "cd" starts at index 2,
  // over that zero, and makes it 5. Text of 1024 characters or more is dropped whole.
  const size_t n = std::strlen(text) + 1;
  if (n > kBufferSize) return *this;
  if (used_ + n >= kBufferSize) Flush();
  char* at = buffer_ + used_;
  if (used_ > 0) --at;
  std::memcpy(at, text, n);
  used_ = static_cast<uint32_t>((at - buffer_) + n);
  return *this;
}

Log& Log::operator<<(int32_t value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%i", value);
  return Append(text);
}

Log& Log::operator<<(double value) {
  // The largest double has 309 digits before the point; with sign, point, six decimals and the
  // zero it takes 318 bytes.
  char text[352];
  std::snprintf(text, sizeof(text), "%f", value);
  return Append(text);
}

Log& Log::AppendSigned(int64_t value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%" PRId64, value);
  return Append(text);
}

Log& Log::AppendUnsigned(uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%" PRIu64, value);
  return Append(text);
}

void Log::EndLine() {
  if (decorate_) {
    Append(currentLevel_ < 8 ? kLevelTags[currentLevel_] : kUnknownTag);
  } else {
    Append(" \n");
  }
  if (flushEachLine_) {
    Flush();
    // The line leaves the C library's buffer too, so that a run killed
    // without warning keeps it.
    if (file_ && file_->IsOpen() && !file_->Flush()) fileFailed_ = true;
  }
  // After the flush, since SendToSinks picks its mask by this level.
  currentLevel_ = kNoLine;
  if (lock_) lock_->unlock();
}

void Log::Flush() {
  if (used_ == 0) return;
  if (!file_ && holdUntilOpen_) {
    pending_.emplace_back(buffer_);
  } else {
    if (!pending_.empty() && !g_replaying) {
      g_replaying = true;
      std::vector<std::string> lines;
      // Held text has no level of its own, so it goes out under the level of the flush that
      // releases it.
      lines.swap(pending_);
      for (const std::string& line : lines) SendToSinks(line.c_str());
      g_replaying = false;
    }
    SendToSinks(buffer_);
  }
  std::memset(buffer_, 0, sizeof(buffer_));
  used_ = 0;
}

void Log::SendToSinks(const char* text) {
  // Outside a line there is no level and so no mask: such text goes to the file only.
  const uint32_t mask = currentLevel_ < 8 ? masks_[currentLevel_] : kToFile;
  if ((mask & kToFile) && file_ && !file_->WriteCString(text)) fileFailed_ = true;
  if ((mask & kToHook1) && hooks_[0] && !suppressHooks_) hooks_[0](text);
  if (mask & kToDebugger) std::fputs(text, stderr);
  if ((mask & kToHook2) && hooks_[1] && !suppressHooks_) hooks_[1](text);
  if ((mask & kToHook3) && hooks_[2] && !suppressHooks_) hooks_[2](text);
  if (!suppressHooks_) {
    // A listener may register or remove listeners; walk a copy.
    const std::vector<ListenerEntry> listeners = listeners_;
    // No mask applies here: a level with mask 0 still reaches listeners.
    for (const ListenerEntry& l : listeners) l.callback(currentLevel_, text, l.context);
  }
}

void Log::SetLevelOutputs(int level, uint32_t mask) {
  if (level < 0 || level >= 8 || mask >= 256) return;
  masks_[level] = mask;
}

// Call it between lines: BeginLine and EndLine each test lock_, so a change in between would
// unlock a mutex never locked or destroy a held one.
void Log::SetThreadSafe(bool on) {
  if (on) {
    if (!lock_) lock_ = std::make_unique<std::recursive_mutex>();
  } else {
    lock_.reset();
  }
}

// The callback is the key: adding it again replaces its context instead of calling it twice.
void Log::AddListener(Listener callback, void* context) {
  if (!callback) return;
  for (ListenerEntry& l : listeners_) {
    if (l.callback == callback) {
      l.context = context;
      return;
    }
  }
  listeners_.push_back({callback, context});
}

void Log::RemoveListener(Listener callback) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->callback == callback) {
      listeners_.erase(it);
      return;
    }
  }
}

void Log::SetHook(int which, Hook hook) {
  if (which >= 1 && which <= 3) hooks_[which - 1] = hook;
}

// asctime_r ends its text with a newline, which would split the log line, so it becomes a space.
// Empty means the time could not be converted.
std::string Log::GetTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return std::string();
  char text[64];
  if (!asctime_r(&local, text)) return std::string();
  std::string stamp(text);
  for (char& c : stamp)
    if (c == '\n' || c == '\r') c = ' ';
  return stamp;
}

}  // namespace util
