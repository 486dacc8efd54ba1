/*
 * Between BeginFrame and EndFrame, scopes add their elapsed time to named groups; EndFrame then
 * folds those sums into the totals, maxima and counts behind the averages in ReportLines.
 * Measuring is skipped while the enabled flag is off, and EndFrame also needs a clock reading
 * noted by BeginFrame.
 */
#include "core/profiler.h"

#include <algorithm>
#include <cstdio>

#include "core/timer.h"

namespace util {

namespace {
constexpr double kNoFrameStart = 0.0001;
}  // namespace

Profiler& Profiler::Instance() {
  static Profiler profiler;
  return profiler;
}

Profiler::Profiler() {
  GetGroup("Render");
  GetGroup("UI");
}

ProfilingGroup* Profiler::GetGroup(std::string_view name) {
  if (ProfilingGroup* group = groups_.Find(name)) return group;
  auto* group = new ProfilingGroup;
  group->name = std::string(name);
  // A refused insert leaves the new group without an owner, so it is freed here and the caller
  // must cope with null.
  if (!groups_.Insert(name, group)) {
    delete group;
    return nullptr;
  }
  return group;
}

void Profiler::ResetGroups() {
  for (ProfilingGroup* group : groups_) {
    group->frameMark = 0.0f;
    group->current = 0.0f;
  }
}

void Profiler::BeginFrame() {
  if (!enabled_) return;
  ResetGroups();
  frameStart_ = Timer::GetTime();
}

void Profiler::EndFrame() {
  if (!enabled_ || frameStart_ < kNoFrameStart) return;
  for (ProfilingGroup* group : groups_) {
    // The sum moves to last before current is zeroed, because total and max are fed from last.
    group->last = group->current;
    ++group->count;
    group->current = 0.0f;
    group->total += group->last;
    group->max = std::max(group->max, group->last);
  }
  ++frames_;
  frameTime_ = static_cast<float>(Timer::GetTime() - frameStart_);
  total_ += frameTime_;
  max_ = std::max(max_, frameTime_);
}

std::vector<std::string> Profiler::ReportLines() const {
  std::vector<std::string> lines;
  char text[512];
  std::snprintf(text, sizeof(text), "Total: %.4f", GetAverageFrameTime());
  lines.emplace_back(text);
  for (const ProfilingGroup* group : groups_) {
    std::snprintf(text, sizeof(text), "%s: %.4f", group->name.c_str(), group->GetAverage());
    lines.emplace_back(text);
  }
  return lines;
}

ProfilingScope::ProfilingScope(std::string_view groupName, Profiler& profiler)
    : profiler_(profiler), name_(groupName), start_(Timer::GetTime()) {}

ProfilingScope::~ProfilingScope() {
  if (!profiler_.IsEnabled()) return;
  const float spent = static_cast<float>(Timer::GetTime() - start_);
  // A scope must end before EndFrame to count in that frame; time charged between EndFrame and the
  // next BeginFrame is wiped by the reset.
  if (ProfilingGroup* group = profiler_.GetGroup(name_)) group->current += spent;
}

}  // namespace util
