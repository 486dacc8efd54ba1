#pragma once
// Collects the lines the process log sends while the object lives. The log
// holds lines back until its file opens, so capturing turns that off.

#include <string>
#include <vector>

#include "base/log.h"

namespace testing_util {

class LogCapture {
 public:
  struct Line {
    uint32_t level;
    std::string text;
  };

  LogCapture() {
    // Lines held back by earlier tests would otherwise be replayed into this capture.
    util::Log::Instance().DiscardPending();
    util::Log::Instance().SetHoldUntilOpen(false);
    util::Log::Instance().AddListener(&LogCapture::OnLine, this);
  }
  ~LogCapture() {
    util::Log::Instance().RemoveListener(&LogCapture::OnLine);
    util::Log::Instance().SetHoldUntilOpen(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

  // True when some captured line holds the text (at the level, when given).
  bool Contains(const std::string& text, int level = -1) const {
    for (const Line& l : lines_)
      if ((level < 0 || l.level == static_cast<uint32_t>(level)) && l.text.find(text) != std::string::npos)
        return true;
    return false;
  }
  size_t Count(const std::string& text) const {
    size_t n = 0;
    for (const Line& l : lines_)
      if (l.text.find(text) != std::string::npos) ++n;
    return n;
  }

 private:
  static void OnLine(uint32_t level, const char* text, void* self) {
    static_cast<LogCapture*>(self)->lines_.push_back({level, text});
  }
  std::vector<Line> lines_;
};

}  // namespace testing_util
