#pragma once
// Test switches that make a device or a graphics system answer failures.
// OpenGL never loses its device, but the renderer keeps its recovery code;
// these switches let tests walk every branch of it on the real device and on
// the recording one alike.

#include <cstdint>

#include "platform/gfx/types.h"

namespace platform::gfx {

// The calls whose answers can be forced.
enum class FaultPoint : uint32_t {
  kTestCooperativeLevel,
  kReset,
  kBeginScene,
  kEndScene,
  kPresent,
  kClear,
  kDraw,
  kCreateTexture,
  kCreateVertexBuffer,
  kCreateIndexBuffer,
  kCreateSurface,
  kLock,
  kGetRenderTargetData,
  kUpdateTexture,
  kSetTransform,
  kSetViewport,
  kSetTextureStageState,
  kGetAvailableTextureMem,  // answers 0 bytes
  // System calls.
  kGetDeviceCaps,
  kGetAdapterDisplayMode,
  kCheckDeviceFormat,
  kCreateDeviceHardware,  // creation with hardware vertex processing
  kCreateDeviceMixed,     // with mixed vertex processing
  kCreateDeviceSoftware,  // with software vertex processing
  kCount,
};

class FaultInjector {
 public:
  // The next `count` calls at the point answer `code`.
  void FailNext(FaultPoint point, uint32_t count, Result code = kErrInvalidCall);
  // Every call at the point answers `code` until cleared.
  void FailAlways(FaultPoint point, Result code = kErrInvalidCall);
  void Clear(FaultPoint point);
  void ClearAll();

  // Loses the device: TestCooperativeLevel answers kErrDeviceLost for the
  // next `lostAnswers` calls, then kErrDeviceNotReset until a Reset
  // succeeds. Reset fails with kErrDeviceLost while the lost answers last.
  // Present answers kErrDeviceLost while the device is lost; other calls go
  // on working (as they did on the original device, silently).
  void LoseDevice(uint32_t lostAnswers = 0);
  bool IsLost() const { return lost_; }
  // Ends a loss (Reset calls it when it succeeds).
  void Restore() { lost_ = false; lost_answers_ = 0; }

  // For implementations: the forced answer of one call at the point, or kOk.
  Result Take(FaultPoint point);
  // The cooperative level as the loss state answers it (counts down the
  // lost answers), forced answers first.
  Result TakeCooperativeLevel();
  // Reset's answer: a forced failure leaves the device lost (not reset);
  // while lost answers remain it fails with kErrDeviceLost; otherwise it
  // succeeds and ends the loss.
  Result TakeReset();
  // Present's answer: forced failures, then kErrDeviceLost while lost.
  Result TakePresent();
  // Times a point was consulted, for tests.
  uint32_t Calls(FaultPoint point) const { return calls_[Index(point)]; }

 private:
  static constexpr uint32_t Index(FaultPoint p) { return static_cast<uint32_t>(p); }
  static constexpr uint32_t kForever = 0xFFFFFFFFu;
  uint32_t remaining_[static_cast<uint32_t>(FaultPoint::kCount)] = {};
  Result codes_[static_cast<uint32_t>(FaultPoint::kCount)] = {};
  uint32_t calls_[static_cast<uint32_t>(FaultPoint::kCount)] = {};
  bool lost_ = false;
  uint32_t lost_answers_ = 0;
};

}  // namespace platform::gfx
