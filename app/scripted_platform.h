#pragma once
// A platform object whose file dialogs answer from a queue instead of
// asking anyone: each dialog takes the next queued answer (a path, or an
// empty string for a cancelled dialog; an empty queue cancels too) and is
// logged with what it was opened with. Tests and scripted runs install it.

#include <deque>
#include <string>
#include <vector>

#include "app/game_script_hooks.h"

class ScriptedPlatform : public AppPlatform {
 public:
  std::string RunFileDialog(const FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return {};
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Queue(const std::string& answer) { answers.push_back(answer); }

  std::deque<std::string> answers;
  std::vector<FileDialogRequest> requests;
};
