#pragma once
// A developer aid: when switched on, every frame's time is measured and named
// parts of the frame ("Render", "UI", the game loop) add up how long they took,
// for the developer overlay's averages.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"

namespace util {

struct ProfilingGroup {
  // Cleared at each frame start; kept for the overlay.
  float frameMark = 0.0f;
  // Time charged in the current frame.
  float current = 0.0f;
  // Time of the previous frame.
  float last = 0.0f;
  // Longest frame time of the group.
  float max = 0.0f;
  // Sum over the counted frames.
  float total = 0.0f;
  // Frames counted.
  uint32_t count = 0;
  std::string name;

  // total / count; 0 before the first counted frame.
  float GetAverage() const { return count ? total / static_cast<float>(count) : 0.0f; }
};

class Profiler {
 public:
  // The process-wide profiler, built on first use. Main thread only.
  static Profiler& Instance();

  // With the groups "Render" and "UI" present.
  Profiler();
  Profiler(const Profiler&) = delete;
  Profiler& operator=(const Profiler&) = delete;

  // The group of that name (ignoring case), made with every number 0 when missing.
  ProfilingGroup* GetGroup(std::string_view name);
  // The group of that name, or null.
  ProfilingGroup* FindGroup(std::string_view name) const { return groups_.Find(name); }
  const num::NamedSet<ProfilingGroup*>& GetGroups() const { return groups_; }

  // Clears every group's frame mark and current time.
  void ResetGroups();
  // At the start of a frame, when enabled: resets the groups and notes the clock.
  void BeginFrame();
  // Closes a measured frame: nothing while disabled or before a frame start
  // was noted (a start below 0.0001 s counts as none).
  void EndFrame();

  void SetEnabled(bool on) { enabled_ = on; }
  bool IsEnabled() const { return enabled_; }

  float GetFrameTime() const { return frameTime_; }
  float GetTotal() const { return total_; }
  float GetMax() const { return max_; }
  int32_t GetFrames() const { return frames_; }
  // total / frames; 0 before the first measured frame.
  float GetAverageFrameTime() const { return frames_ ? total_ / static_cast<float>(frames_) : 0.0f; }

  // The overlay's lines: "Total: %.4f" with the average frame time, then
  // "%s: %.4f" with each group's name and average, in the set's order.
  std::vector<std::string> ReportLines() const;

 private:
  num::NamedSet<ProfilingGroup*> groups_{true, true, false};
  // Clock readings stay 64-bit: a 32-bit float of the running clock loses
  // the milliseconds being measured after a few hours.
  double frameStart_ = 0.0;
  float frameTime_ = 0.0f;
  float total_ = 0.0f;
  float max_ = 0.0f;
  int32_t frames_ = 0;
  bool enabled_ = false;
};

// Charges the time between its construction and its destruction to a group
// of the profiler, when profiling is on.
class ProfilingScope {
 public:
  explicit ProfilingScope(std::string_view groupName, Profiler& profiler = Profiler::Instance());
  ~ProfilingScope();
  ProfilingScope(const ProfilingScope&) = delete;
  ProfilingScope& operator=(const ProfilingScope&) = delete;

 private:
  Profiler& profiler_;
  std::string name_;
  double start_;
};

}  // namespace util
