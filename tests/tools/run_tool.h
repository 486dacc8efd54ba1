#pragma once
// Runs a built tool as a program (no shell) and collects its exit code and
// both outputs, which land in files inside the test's folder.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/temp_dir.h"

extern char** environ;

namespace testing_util {

struct ToolResult {
  int code = -1;
  std::string out;
  std::string err;
};

inline ToolResult RunTool(const std::string& program, const TempDir& dir, std::vector<std::string> args) {
  ToolResult r;
  const std::string outPath = dir / "stdout.txt";
  const std::string errPath = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  posix_spawn_file_actions_destroy(&actions);
  r.out = TempDir::Read(outPath);
  r.err = TempDir::Read(errPath);
  return r;
}

}  // namespace testing_util
