// The recording device: what was drawn, with which state; resources keep
// their bytes; simulated device loss answers as the renderer expects.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gfx/recording_device.h"
#include "platform/gfx/render_to_surface.h"

namespace platform::gfx {
namespace {

// Drives the recording device through its calls and checks what it kept: draws with their state,
// lock counts, texture bytes and result codes. The fixture tests start on a fresh 64x32 device, so
// nothing recorded or forced in one test reaches the next. State set before a draw must turn up in
// that draw's record, and bytes written under a lock must turn up in a later lock, read-back or
// upload. Faults are queued on the injector first and show in the calls that follow. The last test
// works one level up, on a system with a configured adapter.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
// Four floats, a colour and two floats make 16 + 4 + 8 bytes. The buffer test passes 28 as a
// literal size and stride, so padding or a new field here would shift the vertices it reads back.
static_assert(sizeof(ScreenVertex) == 28);

class RecordingTest : public ::testing::Test {
 protected:
  // The 64x32 size matters to later checks: the viewport width must be 64 again once a
  // render-to-surface scene ends.
  void SetUp() override { device_ = CreateRecordingDevice(PresentParameters{64, 32}); }
  std::unique_ptr<RecordingDevice> device_;
};

TEST_F(RecordingTest, RecordsDrawWithVerticesAndState) {
  TexturePtr texture;
  ASSERT_EQ(kOk, device_->CreateTexture(4, 4, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &texture));
  device_->SetTexture(0, texture);
  device_->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  device_->SetRenderState(RenderState::kSrcBlend, kBlendSrcAlpha);
  device_->SetRenderState(RenderState::kDestBlend, kBlendOne);
  device_->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg1);
  device_->SetFVF(kFvfScreenVertex);
  // Two triangles share the diagonal from (-0.5, -0.5) to (9.5, 9.5), so those two corners appear
  // twice. Vertex 3, the top right corner, appears once, which makes it a good probe for the
  // stride: it starts 3 * 28 = 84 bytes in.
  const ScreenVertex quad[6] = {{-0.5f, 9.5f, 0, 1, 0xFF112233u, 0, 1}, {-0.5f, -0.5f, 0, 1, 0xFF112233u, 0, 0},
                                {9.5f, 9.5f, 0, 1, 0xFF112233u, 1, 1},  {9.5f, -0.5f, 0, 1, 0xFF112233u, 1, 0},
                                {9.5f, 9.5f, 0, 1, 0xFF112233u, 1, 1},  {-0.5f, -0.5f, 0, 1, 0xFF112233u, 0, 0}};
  // The call takes primitives, not vertices. A triangle list of 2 needs 2 * 3 = 6 vertices, the
  // count the record must show.
  ASSERT_EQ(kOk, device_->DrawPrimitiveUP(PrimitiveType::kTriangleList, 2, quad, sizeof(ScreenVertex)));

  ASSERT_EQ(1u, device_->Draws().size());
  const RecordedDraw& d = device_->Draws()[0];
  EXPECT_EQ(PrimitiveType::kTriangleList, d.type);
  EXPECT_EQ(2u, d.primitiveCount);
  EXPECT_EQ(6u, d.vertexCount);
  EXPECT_TRUE(d.fromUserMemory);
  EXPECT_EQ(device_->IdOf(texture.get()), d.state.texture[0]);
  // Stage 1 was never given a texture, and an empty stage is recorded as 0.
  EXPECT_EQ(0u, d.state.texture[1]);
  EXPECT_EQ(1u, d.state.alphaBlend);
  EXPECT_EQ(kBlendSrcAlpha, d.state.srcBlend);
  EXPECT_EQ(kBlendOne, d.state.destBlend);
  EXPECT_EQ(kTopSelectArg1, d.state.colorOp[0]);
  EXPECT_EQ(kFvfScreenVertex, d.state.fvf);
  const RecordedVertex v3 = d.Vertex(3);
  EXPECT_FLOAT_EQ(9.5f, v3.x);
  EXPECT_FLOAT_EQ(-0.5f, v3.y);
  EXPECT_EQ(0xFF112233u, v3.color);
  EXPECT_FLOAT_EQ(1.0f, v3.u);
  // The second argument narrows the count to one state: three render states were set above, and
  // one of those calls was for kSrcBlend.
  EXPECT_EQ(1u, device_->CountCalls(CallKind::kSetRenderState, static_cast<uint32_t>(RenderState::kSrcBlend)));
}

TEST_F(RecordingTest, IndexedDrawFromBuffersRecordsRelativeIndices) {
  VertexBufferPtr vb;
  IndexBufferPtr ib;
  // Room for 8 vertices here and 6 two-byte indices below. Both buffers go in the default pool,
  // because that is the pool counted at the start and end of this test.
  ASSERT_EQ(kOk, device_->CreateVertexBuffer(28 * 8, kUsageDynamic | kUsageWriteOnly, kFvfScreenVertex,
                                             Pool::kDefault, &vb));
  ASSERT_EQ(kOk, device_->CreateIndexBuffer(2 * 6, kUsageDynamic | kUsageWriteOnly, Format::kIndex16,
                                            Pool::kDefault, &ib));
  EXPECT_EQ(2u, device_->DefaultPoolResourceCount());
  void* p = nullptr;
  ASSERT_EQ(kOk, vb->Lock(0, 0, &p, kLockDiscard));
  auto* verts = static_cast<ScreenVertex*>(p);
  // The low byte of the colour is the vertex's own number, so a recorded vertex tells which buffer
  // slot it came from.
  for (int i = 0; i < 8; ++i) verts[i] = ScreenVertex{float(i), float(i), 0, 1, 0xFF000000u + i, 0, 0};
  ASSERT_EQ(kOk, vb->Unlock());
  ASSERT_EQ(kOk, ib->Lock(0, 0, &p, kLockDiscard));
  const uint16_t idx[6] = {2, 3, 4, 2, 4, 5};
  std::memcpy(p, idx, sizeof(idx));
  ASSERT_EQ(kOk, ib->Unlock());
  device_->SetStreamSource(0, vb, 0, 28);
  device_->SetIndices(ib);
  device_->SetFVF(kFvfScreenVertex);
  // Base 1, lowest index 2, 4 vertices, start index 0, 2 triangles. The indices 2 to 5 fit the
  // declared range of 2 up to 5, and the vertices used are slots 3 to 6 of the buffer.
  ASSERT_EQ(kOk, device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 2, 4, 0, 2));
  const RecordedDraw& d = device_->Draws().at(0);
  ASSERT_EQ(4u, d.vertexCount);
  EXPECT_EQ(0xFF000003u, d.Vertex(0).color);  // base 1 + min index 2
  // Recorded indices count from the lowest declared index, so they address the recorded vertices
  // directly: 2, 3, 4, 2, 4, 5 less 2 gives 0, 1, 2, 0, 2, 3.
  EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 0, 2, 3}), d.indices);
  // An index outside the declared vertex range is refused.
  EXPECT_NE(kOk, device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 0, 3, 3, 0, 2));
  // The stream and index bindings were handed these same pointers, so the bindings are cleared
  // along with the test's own handles before the count is expected to reach 0.
  vb.reset();
  ib.reset();
  device_->SetStreamSource(0, nullptr, 0, 0);
  device_->SetIndices(nullptr);
  EXPECT_EQ(0u, device_->DefaultPoolResourceCount());
}

TEST_F(RecordingTest, BuffersLockOneCheckedRangeAtATimeAndRecordEachLock) {
  VertexBufferPtr vb;
  IndexBufferPtr ib;
  // Sizes are in bytes. 64 is no multiple of the 28-byte vertex, which does not matter here as
  // nothing is drawn.
  ASSERT_EQ(kOk, device_->CreateVertexBuffer(64, kUsageDynamic, kFvfScreenVertex, Pool::kDefault, &vb));
  ASSERT_EQ(kOk, device_->CreateIndexBuffer(32, 0, Format::kIndex32, Pool::kManaged, &ib));
  BufferDesc desc;
  ASSERT_EQ(kOk, vb->GetDesc(&desc));
  EXPECT_EQ(ResourceType::kVertexBuffer, desc.type);
  EXPECT_EQ(64u, desc.size);
  EXPECT_EQ(kFvfScreenVertex, desc.fvf);
  ASSERT_EQ(kOk, ib->GetDesc(&desc));
  EXPECT_EQ(ResourceType::kIndexBuffer, desc.type);
  EXPECT_EQ(Format::kIndex32, desc.format);
  EXPECT_EQ(Pool::kManaged, desc.pool);
  EXPECT_EQ(kErrInvalidCall, ib->GetDesc(nullptr));
  // Both kinds keep the same rules: a range inside the buffer (size 0: to
  // the end), one lock at a time, an unlock only of a lock.
  const auto check = [this](auto& buffer, uint32_t length) {
    // The lambda runs once per buffer, and the counts at its end cover one run, so the record has
    // to be emptied first.
    device_->ClearRecord();
    void* first = nullptr;
    void* p = nullptr;
    EXPECT_EQ(kOk, buffer->Lock(0, 0, &first, 0));
    // The refusal comes from the open lock, not from the range: bytes 0 to 3 are inside both
    // buffers.
    EXPECT_EQ(kErrInvalidCall, buffer->Lock(0, 4, &p, 0)) << "already locked";
    EXPECT_EQ(kOk, buffer->Unlock());
    EXPECT_EQ(kErrInvalidCall, buffer->Unlock());
    // A fatal assertion inside a lambda leaves the lambda alone, so a failure here still lets the
    // test go on to the next buffer.
    ASSERT_EQ(kOk, buffer->Lock(length - 4, 0, &p, kLockDiscard));
    // Compares addresses across two locks: the offset is added to the same base as before, even
    // though this lock discards. For the 64-byte buffer that is base + 60.
    EXPECT_EQ(static_cast<uint8_t*>(first) + length - 4, p);
    buffer->Unlock();
    // Starts inside the buffer but ends past it: 60 + 8 = 68 of 64 bytes.
    EXPECT_EQ(kErrInvalidCall, buffer->Lock(length - 4, 8, &p, 0));
    // Size 0 means up to the end, yet a start beyond the end is still refused.
    EXPECT_EQ(kErrInvalidCall, buffer->Lock(length + 4, 0, &p, 0));
    EXPECT_EQ(kErrInvalidCall, buffer->Lock(0, 4, nullptr, 0));
    // Refused calls are recorded too: two locks succeed and four fail, which makes 6. Of the 3
    // unlocks, one had no lock to undo.
    EXPECT_EQ(6u, device_->CountCalls(CallKind::kLock));
    EXPECT_EQ(3u, device_->CountCalls(CallKind::kUnlock));
  };
  check(vb, 64);
  check(ib, 32);
}

TEST_F(RecordingTest, TextureBytesRoundTripThroughLocks) {
  TexturePtr texture;
  ASSERT_EQ(kOk, device_->CreateTexture(8, 4, 1, 0, Format::kA4R4G4B4, Pool::kManaged, &texture));
  LockedRect locked;
  // Left, top, right, bottom, with right and bottom exclusive: columns 2 and 3 of rows 1 and 2.
  // The locked pointer starts at the rectangle's first texel, so element 0 is texel (2, 1).
  const Rect cell{2, 1, 4, 3};
  ASSERT_EQ(kOk, texture->LockRect(0, &locked, &cell, 0));
  static_cast<uint16_t*>(locked.bits)[0] = 0xF123;
  EXPECT_EQ(kErrInvalidCall, texture->LockRect(0, &locked, nullptr, 0));  // already locked
  ASSERT_EQ(kOk, texture->UnlockRect(0));
  ASSERT_EQ(kOk, texture->AddDirtyRect(&cell));
  ASSERT_EQ(kOk, texture->LockRect(0, &locked, nullptr, kLockReadOnly));
  EXPECT_EQ(16, locked.pitch);
  // With 8 two-byte texels the pitch is 16 bytes, so row 1, column 2 of the whole level is element
  // 1 * 8 + 2 = 10.
  EXPECT_EQ(0xF123, static_cast<const uint16_t*>(locked.bits)[1 * 8 + 2]);
  texture->UnlockRect(0);
  // The right edge, 9, passes the width of 8. Such a rectangle is refused rather than clipped.
  const Rect outside{6, 0, 9, 1};
  EXPECT_EQ(kErrInvalidCall, texture->LockRect(0, &locked, &outside, 0));
}

TEST_F(RecordingTest, TexturesAreReadBackByTheirIdsWhileTheyLive) {
  TexturePtr argb, small;
  ASSERT_EQ(kOk, device_->CreateTexture(2, 2, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &argb));
  ASSERT_EQ(kOk, device_->CreateTexture(2, 1, 1, 0, Format::kA4R4G4B4, Pool::kManaged, &small));
  LockedRect locked;
  ASSERT_EQ(kOk, argb->LockRect(0, &locked, nullptr, 0));
  const uint32_t four[4] = {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u};
  // Rows are copied one at a time because the pitch belongs to the device and need not equal the 8
  // bytes of a two-texel row.
  for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, four + 2 * y, 8);
  argb->UnlockRect(0);
  ASSERT_EQ(kOk, small->LockRect(0, &locked, nullptr, 0));
  static_cast<uint16_t*>(locked.bits)[0] = 0xF00F;
  static_cast<uint16_t*>(locked.bits)[1] = 0x0F0F;
  small->UnlockRect(0);

  std::vector<uint32_t> pixels;
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(device_->ReadTexture(device_->IdOf(argb.get()), &pixels, &w, &h));
  EXPECT_EQ(w, 2u);
  EXPECT_EQ(h, 2u);
  EXPECT_EQ(pixels, std::vector<uint32_t>(four, four + 4));
  ASSERT_TRUE(device_->ReadTexture(device_->IdOf(small.get()), &pixels, &w, &h));
  ASSERT_EQ(pixels.size(), 2u);
  // Each 4-bit channel is widened by repeating its digit: 0xF00F has alpha F, red 0, green 0, blue
  // F and becomes 0xFF0000FF.
  EXPECT_EQ(pixels[0], 0xFF0000FFu) << "the format converted";
  EXPECT_EQ(pixels[1], 0x00FF00FFu);
  // The id has to be taken while the texture lives, since it is looked up from the object's
  // address.
  const uint32_t id = device_->IdOf(argb.get());
  argb.reset();
  EXPECT_FALSE(device_->ReadTexture(id, &pixels, &w, &h)) << "a texture let go";
  EXPECT_FALSE(device_->ReadTexture(999, &pixels, &w, &h));
}

TEST_F(RecordingTest, RenderTargetClearReadBackAndUpload) {
  TexturePtr target, system;
  ASSERT_EQ(kOk, device_->CreateTexture(16, 8, 1, kUsageRenderTarget, Format::kA8R8G8B8, Pool::kDefault, &target));
  ASSERT_EQ(kOk, device_->CreateTexture(16, 8, 1, kUsageDynamic, Format::kA8R8G8B8, Pool::kSystemMem, &system));
  SurfacePtr target_surface, system_surface;
  ASSERT_EQ(kOk, target->GetSurfaceLevel(0, &target_surface));
  ASSERT_EQ(kOk, system->GetSurfaceLevel(0, &system_surface));

  std::unique_ptr<RenderToSurface> rts;
  ASSERT_EQ(kOk, CreateRenderToSurface(*device_, 16, 8, Format::kA8R8G8B8, false, Format::kUnknown, &rts));
  ASSERT_EQ(kOk, rts->BeginScene(target_surface, nullptr));
  Viewport vp;
  device_->GetViewport(&vp);
  // Beginning the scene sets the viewport to the whole 16x8 target in place of the device's own
  // 64x32.
  EXPECT_EQ((Viewport{0, 0, 16, 8, 0, 1}), vp);
  ASSERT_EQ(kOk, device_->Clear(kClearTarget, 0x80FF0000u, 0, 0));
  ASSERT_EQ(kOk, rts->EndScene(1));
  SurfacePtr current;
  device_->GetRenderTarget(&current);
  EXPECT_EQ(0u, device_->IdOf(current.get()));  // the back buffer again
  device_->GetViewport(&vp);
  EXPECT_EQ(64u, vp.width);

  ASSERT_EQ(kOk, device_->GetRenderTargetData(target_surface, system_surface));
  LockedRect locked;
  ASSERT_EQ(kOk, system->LockRect(0, &locked, nullptr, 0));
  // Element 5 lies in the first row, so it can be reached without the pitch. It is then
  // overwritten with another colour, so the upload that follows has something new to carry back.
  EXPECT_EQ(0x80FF0000u, static_cast<uint32_t*>(locked.bits)[5]);
  static_cast<uint32_t*>(locked.bits)[5] = 0xFF00FF00u;
  system->UnlockRect(0);
  ASSERT_EQ(kOk, device_->UpdateTexture(system, target));
  ASSERT_EQ(kOk, target->LockRect(0, &locked, nullptr, kLockReadOnly));
  EXPECT_EQ(0xFF00FF00u, static_cast<uint32_t*>(locked.bits)[5]);
  target->UnlockRect(0);
  // A managed texture is no read-back destination, and sizes must match.
  TexturePtr small;
  // This surface is in system memory and of the same format, like the destination that worked, so
  // the 8x8 size is what sets it apart.
  device_->CreateTexture(8, 8, 1, 0, Format::kA8R8G8B8, Pool::kSystemMem, &small);
  SurfacePtr small_surface;
  small->GetSurfaceLevel(0, &small_surface);
  EXPECT_EQ(kErrInvalidCall, device_->GetRenderTargetData(target_surface, small_surface));

  // A clear to the colour the target was last cleared to fills it again
  // once anything else reached its bytes: the upload above, then a lock.
  auto clearTarget = [&] {
    ASSERT_EQ(kOk, rts->BeginScene(target_surface, nullptr));
    ASSERT_EQ(kOk, device_->Clear(kClearTarget, 0x80FF0000u, 0, 0));
    ASSERT_EQ(kOk, rts->EndScene(1));
  };
  auto pixel = [&](int at) {
    // A non-fatal check, because GoogleTest's fatal ones return without a value and cannot be used
    // in a function that returns one.
    EXPECT_EQ(kOk, target->LockRect(0, &locked, nullptr, kLockReadOnly));
    const uint32_t v = static_cast<uint32_t*>(locked.bits)[at];
    target->UnlockRect(0);
    return v;
  };
  // Texel 5 holds the uploaded 0xFF00FF00 here. Were the clear skipped because its colour equals
  // the last one, that value would survive.
  clearTarget();
  EXPECT_EQ(0x80FF0000u, pixel(5)) << "the uploaded pixel is cleared";
  // Locked without the read-only flag, since this time the target's bytes are changed directly.
  // Texel 7 keeps the check apart from the upload's texel 5.
  ASSERT_EQ(kOk, target->LockRect(0, &locked, nullptr, 0));
  static_cast<uint32_t*>(locked.bits)[7] = 0xFF0000FFu;
  target->UnlockRect(0);
  clearTarget();
  EXPECT_EQ(0x80FF0000u, pixel(7)) << "the written pixel is cleared";
}

TEST_F(RecordingTest, SimulatedLossWalksLostThenNotReset) {
  FaultInjector& faults = device_->Faults();
  EXPECT_EQ(kOk, device_->TestCooperativeLevel());
  // The 2 counts cooperative-level tests that answer lost before the device becomes resettable.
  // Present and the early Reset below answer lost as well but use up none of them, so the third
  // test is the first to answer not reset.
  faults.LoseDevice(2);
  EXPECT_EQ(kErrDeviceLost, device_->Present());
  EXPECT_EQ(kErrDeviceLost, device_->TestCooperativeLevel());
  EXPECT_EQ(kErrDeviceLost, device_->Reset(PresentParameters{64, 32}));  // not yet resettable
  EXPECT_EQ(kErrDeviceLost, device_->TestCooperativeLevel());
  EXPECT_EQ(kErrDeviceNotReset, device_->TestCooperativeLevel());
  EXPECT_EQ(kErrDeviceNotReset, device_->TestCooperativeLevel());
  // A forced failing reset keeps the device lost and resettable.
  faults.FailNext(FaultPoint::kReset, 1, kErrInvalidCall);
  EXPECT_EQ(kErrInvalidCall, device_->Reset(PresentParameters{64, 32}));
  EXPECT_EQ(kErrDeviceNotReset, device_->TestCooperativeLevel());
  // A new size shows that the successful reset rebuilt the back buffer: its width is read as 128
  // below.
  EXPECT_EQ(kOk, device_->Reset(PresentParameters{128, 64}));
  EXPECT_EQ(kOk, device_->TestCooperativeLevel());
  EXPECT_EQ(kOk, device_->Present());
  SurfacePtr back;
  device_->GetBackBuffer(&back);
  SurfaceDesc desc;
  back->GetDesc(&desc);
  EXPECT_EQ(128u, desc.width);
}

TEST_F(RecordingTest, ForcedFailuresAnswerTheirCodeThenClear) {
  FaultInjector& faults = device_->Faults();
  faults.FailNext(FaultPoint::kBeginScene, 2, kErrDeviceLost);
  EXPECT_EQ(kErrDeviceLost, device_->BeginScene());
  EXPECT_EQ(kErrDeviceLost, device_->BeginScene());
  // Success here also shows that the two forced failures opened no scene; otherwise this call
  // would be refused as nested.
  EXPECT_EQ(kOk, device_->BeginScene());
  EXPECT_EQ(kErrInvalidCall, device_->BeginScene());  // nested
  EXPECT_EQ(kOk, device_->EndScene());
  // Unlike FailNext this does not run out: creation fails until the fault point is cleared, and
  // the output pointer stays null meanwhile.
  faults.FailAlways(FaultPoint::kCreateTexture, kErrOutOfVideoMemory);
  TexturePtr t;
  EXPECT_EQ(kErrOutOfVideoMemory, device_->CreateTexture(4, 4, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &t));
  EXPECT_EQ(kErrOutOfVideoMemory, device_->CreateTexture(4, 4, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &t));
  EXPECT_EQ(nullptr, t);
  faults.Clear(FaultPoint::kCreateTexture);
  EXPECT_EQ(kOk, device_->CreateTexture(4, 4, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &t));
}

TEST(RecordingSystemTest, AdaptersModesAndCreationFallbacks) {
  RecordingSystemConfig config;
  RecordingAdapter a;
  a.identifier.description = "Intel 82845G";
  a.caps = RecordingCapableCaps();
  // Two modes share one format and the third has another, so counts by format differ from the
  // length of the list.
  a.modes = {{1024, 768, 60, Format::kX8R8G8B8}, {1024, 768, 75, Format::kX8R8G8B8}, {800, 600, 60, Format::kR5G6B5}};
  config.adapters = {a};
  auto system = CreateRecordingSystem(config);
  EXPECT_EQ(1u, system->GetAdapterCount());
  EXPECT_EQ(2u, system->GetAdapterModeCount(0, Format::kX8R8G8B8));
  EXPECT_EQ(1u, system->GetAdapterModeCount(0, Format::kR5G6B5));
  EXPECT_EQ(0u, system->GetAdapterModeCount(0, Format::kA1R5G5B5));
  DisplayMode mode;
  // The index counts within the asked format: 0 is the 60 Hz mode and 1 the 75 Hz one. Index 2 is
  // refused although the adapter lists three modes.
  ASSERT_EQ(kOk, system->EnumAdapterModes(0, Format::kX8R8G8B8, 1, &mode));
  EXPECT_EQ(75u, mode.refreshRate);
  EXPECT_NE(kOk, system->EnumAdapterModes(0, Format::kX8R8G8B8, 2, &mode));

  // Hardware and mixed creation have separate fault points, each armed for one call, so a caller
  // falling back step by step ends at software processing.
  system->Faults().FailNext(FaultPoint::kCreateDeviceHardware, 1);
  system->Faults().FailNext(FaultPoint::kCreateDeviceMixed, 1);
  std::unique_ptr<Device> device;
  PresentParameters pp{640, 480};
  EXPECT_NE(kOk, system->CreateDevice(0, kCreateHardwareVertexProcessing | kCreateMultithreaded, pp, &device));
  EXPECT_NE(kOk, system->CreateDevice(0, kCreateMixedVertexProcessing, pp, &device));
  EXPECT_EQ(kOk, system->CreateDevice(0, kCreateSoftwareVertexProcessing, pp, &device));
  ASSERT_NE(nullptr, device);
  // Attempts are kept in call order with their full flags, failed ones included.
  EXPECT_EQ((std::vector<uint32_t>{kCreateHardwareVertexProcessing | kCreateMultithreaded,
                                   kCreateMixedVertexProcessing, kCreateSoftwareVertexProcessing}),
            system->CreateDeviceAttempts());
  system->Faults().FailNext(FaultPoint::kGetDeviceCaps, 2);
  Caps caps;
  EXPECT_NE(kOk, system->GetDeviceCaps(0, &caps));
  EXPECT_NE(kOk, system->GetDeviceCaps(0, &caps));
  EXPECT_EQ(kOk, system->GetDeviceCaps(0, &caps));
}

}  // namespace
}  // namespace platform::gfx
