/*
 * Keeps a countdown, an answer code and a call count for each fault point, next to a simulated
 * device loss. Take decides the forced answers; the cooperative level, reset and present calls ask
 * it first and only then look at the loss.
 */
#include "platform/gfx/fault_injector.h"

namespace platform::gfx {

void FaultInjector::FailNext(FaultPoint point, uint32_t count, Result code) {
  remaining_[Index(point)] = count;
  codes_[Index(point)] = code;
}

void FaultInjector::FailAlways(FaultPoint point, Result code) { FailNext(point, kForever, code); }

void FaultInjector::Clear(FaultPoint point) { remaining_[Index(point)] = 0; }

void FaultInjector::ClearAll() {
  for (uint32_t& r : remaining_) r = 0;
  lost_ = false;
  lost_answers_ = 0;
}

void FaultInjector::LoseDevice(uint32_t lostAnswers) {
  lost_ = true;
  lost_answers_ = lostAnswers;
}

Result FaultInjector::Take(FaultPoint point) {
  const uint32_t i = Index(point);
  ++calls_[i];
  if (remaining_[i] == 0) return kOk;
  // kForever is not counted down, so FailAlways holds until cleared or replaced, while a count of
  // 2 gives two failures and then kOk.
  if (remaining_[i] != kForever) --remaining_[i];
  return codes_[i];
}

Result FaultInjector::TakeCooperativeLevel() {
  const Result forced = Take(FaultPoint::kTestCooperativeLevel);
  if (forced != kOk) return forced;
  if (!lost_) return kOk;
  if (lost_answers_ > 0) {
    --lost_answers_;
    return kErrDeviceLost;
  }
  return kErrDeviceNotReset;
}

Result FaultInjector::TakeReset() {
  const Result forced = Take(FaultPoint::kReset);
  if (forced != kOk) {
    lost_ = true;
    // Any other forced code also drops the pending lost answers, so the next unforced
    // TakeCooperativeLevel gives kErrDeviceNotReset.
    if (forced != kErrDeviceLost) lost_answers_ = 0;
    return forced;
  }
  // A reset refused here leaves the count as it is; it is TakeCooperativeLevel that counts the
  // lost answers down.
  if (lost_ && lost_answers_ > 0) return kErrDeviceLost;
  Restore();
  return kOk;
}

Result FaultInjector::TakePresent() {
  const Result forced = Take(FaultPoint::kPresent);
  if (forced != kOk) return forced;
  return lost_ ? kErrDeviceLost : kOk;
}

}  // namespace platform::gfx
