#pragma once
// Collects the log lines written while it lives, so a test can look for a
// message. Lines are delivered at once even when no log file is open.

#include <string>
#include <vector>

#include "core/log.h"

namespace testing_util {

class LogCapture {
 public:
  struct Line {
    uint32_t level;
    std::string text;
  };

  LogCapture() {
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

  // How many captured lines hold the text.
  int Count(const std::string& text) const {
    int n = 0;
    for (const Line& line : lines_) n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  bool Has(const std::string& text) const { return Count(text) > 0; }
  // True when a line of the level holds the text.
  bool Has(uint32_t level, const std::string& text) const {
    for (const Line& line : lines_) {
      if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  static void OnLine(uint32_t level, const char* text, void* context) {
    static_cast<LogCapture*>(context)->lines_.push_back({level, text ? text : ""});
  }

  std::vector<Line> lines_;
};

}  // namespace testing_util
