#pragma once
// What the benches that time whole programs share: a child started with
// extra environment and its output on a pipe, the CPU seconds it has used so
// far, a line awaited on its output with a deadline, and the closing figures
// of paired runs (the ratio of the totals and the trimmed mean of the
// per-pair ratios, so one slow pair on a busy machine does not move them).
// A child inherits the bench's processor affinity: run the bench under
// "taskset -c 0,1" to pin both sides to the same two cores.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

inline double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A started child: its id and the read end of its standard output (its
// standard error goes there too).
struct Child {
  pid_t pid = -1;
  int out = -1;
  double started = 0.0;
  std::string pending;  // output read but not yet matched

  // Starts argv[0] (a path) with the extra "NAME=value" settings; false with
  // the reason on stderr.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& folder = std::string()) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    started = Now();
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      close(fds[0]);
      close(fds[1]);
      setpgid(0, 0);
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(fds[1]);
    out = fds[0];
    fcntl(out, F_SETFL, O_NONBLOCK);
    return true;
  }

  // Waits until a line of the output starts with prefix; the seconds since
  // the start when it came, or -1 at the deadline or the child's end. The
  // whole line is put in *line.
  double AwaitLine(const char* prefix, double timeout, std::string* line = nullptr) {
    const double deadline = Now() + timeout;
    for (;;) {
      size_t nl;
      while ((nl = pending.find('\n')) != std::string::npos) {
        const std::string l = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (l.compare(0, std::strlen(prefix), prefix) == 0) {
          if (line) *line = l;
          return Now() - started;
        }
      }
      const double left = deadline - Now();
      if (left <= 0.0) return -1.0;
      pollfd p{out, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left * 1000.0) + 1) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(out, buffer, sizeof buffer);
      if (n == 0) return -1.0;
      if (n > 0) pending.append(buffer, static_cast<size_t>(n));
    }
  }

  // Drops what the child has written so far (so its pipe never fills).
  void Drain() {
    char buffer[4096];
    while (read(out, buffer, sizeof buffer) > 0) {
    }
  }

  // The user and system seconds the child has used so far, from /proc.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    // Fields 3 to 13, then utime (14) and stime (15), in clock ticks.
    for (int i = 3; i <= 13; ++i) fields >> skip;
    double user = 0.0, system = 0.0;
    fields >> user >> system;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (user + system) / tick;
  }

  // Waits up to timeout seconds for the end; true when it came, with the
  // exit status in *code (-1 when killed) and the child's own user and
  // system seconds in *cpu.
  bool WaitFor(double timeout, int* code, double* cpu = nullptr) {
    const double deadline = Now() + timeout;
    int status = 0;
    rusage usage{};
    for (;;) {
      Drain();
      const pid_t done = wait4(pid, &status, WNOHANG, &usage);
      if (done == pid) break;
      if (done < 0 || Now() > deadline) return false;
      usleep(2000);
    }
    close(out);
    out = -1;
    if (cpu)
      *cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }
  int Wait(double* cpu = nullptr) {
    int code = -1;
    return WaitFor(1e9, &code, cpu) ? code : -1;
  }

  // Ends the child's whole process group: asked first, then forced.
  int Stop(double* cpu = nullptr) {
    kill(-pid, SIGTERM);
    int code = -1;
    if (WaitFor(10.0, &code, cpu)) return code;
    kill(-pid, SIGKILL);
    return Wait(cpu);
  }
};

// The mean of the middle of the values: a quarter cut from each end.
inline double TrimmedMean(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t cut = v.size() / 4;
  double sum = 0.0;
  for (size_t i = cut; i < v.size() - cut; ++i) sum += v[i];
  return sum / static_cast<double>(v.size() - 2 * cut);
}

// Times of the same work measured pair by pair: a[i] beside b[i].
struct Pairs {
  std::vector<double> a, b;

  void Add(double x, double y) {
    a.push_back(x);
    b.push_back(y);
  }
  double TotalA() const { return Sum(a); }
  double TotalB() const { return Sum(b); }
  // a's total over b's.
  double TotalRatio() const { return TotalB() > 0.0 ? TotalA() / TotalB() : 0.0; }
  // The trimmed mean of a[i] / b[i].
  double TrimmedRatio() const {
    std::vector<double> r;
    for (size_t i = 0; i < a.size(); ++i)
      if (b[i] > 0.0) r.push_back(a[i] / b[i]);
    return TrimmedMean(r);
  }

 private:
  static double Sum(const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) s += x;
    return s;
  }
};

// The project's goals, printed by every bench that measures them: a drawing
// layer at most this many times raw OpenGL drawing the same.
inline constexpr double kDrawingGoal = 1.1;

// The verdict line of a ratio and its goal: the goal is met only when both
// the ratio of the totals and the trimmed ratio meet it.
inline void PrintVerdict(const char* what, const Pairs& p, double goal) {
  const double total = p.TotalRatio(), trimmed = p.TrimmedRatio();
  std::printf("%s: ratio %.3f on the totals, %.3f trimmed mean of %zu pairs (goal at most %.2f) %s\n", what, total,
              trimmed, p.a.size(), goal, total <= goal && trimmed <= goal ? "MET" : "NOT MET");
}

}  // namespace bench
