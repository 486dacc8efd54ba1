// The renderer's drawing state on the recording device: the memos that cut
// redundant calls, the value mappings, the draw calls with the pixel scale,
// the buffer pools' size classes and the letterbox bars.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gfx_fixture.h"
#include "gfx/dx9_buffers.h"
#include "gfx/image_cache.h"

namespace {

using gfx_test::RendererTest;
namespace pg = platform::gfx;

using DrawingStateTest = RendererTest;

// The first call is sent and remembered, and the equal second one is dropped. ResetRenderStates
// forgets the remembered value, so the same call goes out once more afterwards.
TEST_F(DrawingStateTest, RenderStateMemoSendsOnceUntilReset) {
  Dx9Graphics& g = Open();
  const uint32_t blend = static_cast<uint32_t>(pg::RenderState::kAlphaBlendEnable);
  Device().ClearRecord();
  g.SetRenderStateKind(Graphics::kAlphaBlend, 1);
  g.SetRenderStateKind(Graphics::kAlphaBlend, 1);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kSetRenderState, blend), 1u);
  g.ResetRenderStates();
  // The reset sends render states itself. Clearing the record here keeps them out of the count
  // that follows.
  Device().ClearRecord();
  g.SetRenderStateKind(Graphics::kAlphaBlend, 1);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kSetRenderState, blend), 1u);
  // Kinds outside 0..10 are ignored.
  Device().ClearRecord();
  g.SetRenderStateKind(11, 1);
  g.SetRenderStateKind(-1, 1);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kSetRenderState), 0u);
}

TEST_F(DrawingStateTest, RenderStateMappings) {
  Dx9Graphics& g = Open();
  // kind and value are the renderer's own numbers, while state and sent are what the device must
  // hold afterwards. Reading the device back, instead of counting calls, checks both the choice of
  // state and the translated value.
  struct Case {
    int32_t kind, value;
    pg::RenderState state;
    uint32_t sent;
  } cases[] = {
      {Graphics::kSrcBlend, 0, pg::RenderState::kSrcBlend, pg::kBlendSrcAlpha},  // unlisted: source alpha
      {Graphics::kSrcBlend, 3, pg::RenderState::kSrcBlend, pg::kBlendOne},
      {Graphics::kDstBlend, 4, pg::RenderState::kDestBlend, pg::kBlendZero},
      {Graphics::kDstBlend, 10, pg::RenderState::kDestBlend, pg::kBlendInvDestColor},
      {Graphics::kDstBlend, 11, pg::RenderState::kDestBlend, pg::kBlendDestAlpha},
      {Graphics::kCulling, 1, pg::RenderState::kCullMode, pg::kCullCounterClockwise},
      {Graphics::kCulling, 2, pg::RenderState::kCullMode, pg::kCullNone},
      {Graphics::kCulling, 0, pg::RenderState::kCullMode, pg::kCullClockwise},
      {Graphics::kColourWrite, 255, pg::RenderState::kColorWriteEnable, 15},
      {Graphics::kColourWrite, 7, pg::RenderState::kColorWriteEnable, 7},
      {Graphics::kAlphaFunc, 7, pg::RenderState::kAlphaFunc, 7},
      {Graphics::kDepthTest, 1, pg::RenderState::kZEnable, 1},
  };
  for (const Case& c : cases) {
    // Colour write goes out as the four channel bits that Direct3D 9 knows: 255 arrives as 15 and
    // 7 stays 7. Alpha function and depth test values pass through unchanged.
    g.SetRenderStateKind(c.kind, c.value);
    EXPECT_EQ(Device().GetRenderState(c.state), c.sent) << c.kind << " " << c.value;
  }
}

// Stages 0 and 1 drop repeated values, and stage 2 has no such memory. One call for stage 0 and
// two for stage 2 give the total of 3.
TEST_F(DrawingStateTest, StageStateMemoCoversStagesZeroAndOne) {
  Dx9Graphics& g = Open();
  using TS = pg::TextureStageState;
  Device().ClearRecord();
  g.SetStageState(0, Graphics::kColourOp, Graphics::kStageAdd);
  g.SetStageState(0, Graphics::kColourOp, Graphics::kStageAdd);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kSetTextureStageState), 1u);
  EXPECT_EQ(Device().GetTextureStageState(0, TS::kColorOp), static_cast<uint32_t>(pg::kTopAdd));
  // Stage 2 is sent every time.
  g.SetStageState(2, Graphics::kColourOp, Graphics::kStageDisable);
  g.SetStageState(2, Graphics::kColourOp, Graphics::kStageDisable);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kSetTextureStageState), 3u);
  struct Case {
    int32_t type, value;
    TS state;
    uint32_t sent;
  } cases[] = {
      {Graphics::kColourArg1, Graphics::kStageDiffuse, TS::kColorArg1, pg::kTaDiffuse},
      {Graphics::kColourArg2, Graphics::kStageTexture, TS::kColorArg2, pg::kTaTexture},
      {Graphics::kAlphaArg1, Graphics::kStageCurrent, TS::kAlphaArg1, pg::kTaCurrent},
      {Graphics::kAlphaArg2, Graphics::kStageTextureFactor, TS::kAlphaArg2, pg::kTaTFactor},
      {Graphics::kAlphaOp, Graphics::kStageSelectArg2, TS::kAlphaOp, pg::kTopSelectArg2},
      {Graphics::kColourOp, 40, TS::kColorOp, pg::kTopModulate},  // above 11: modulate
      {Graphics::kColourOp, Graphics::kStageModulate2, TS::kColorOp, pg::kTopModulate},
  };
  // Several inputs may share one result: both 40 and kStageModulate2 reach the device as plain
  // modulate. The values are distinct for the renderer, so the second is not dropped as a repeat.
  for (const Case& c : cases) {
    g.SetStageState(1, c.type, c.value);
    EXPECT_EQ(Device().GetTextureStageState(1, c.state), c.sent) << c.type << " " << c.value;
  }
  // The filter is set through the same method as the stage states, but Direct3D 9 keeps filters
  // with the sampler, so it has to be read from there.
  g.SetStageState(0, Graphics::kMipFilter, Graphics::kStageLinear);
  EXPECT_EQ(Device().GetSamplerState(0, pg::SamplerState::kMipFilter), static_cast<uint32_t>(pg::kFilterLinear));
}

TEST_F(DrawingStateTest, ResetRenderStatesGivesTheDefault2DState) {
  Dx9Graphics& g = Open();
  // Filtering is switched off first, so the linear filter and the true flag found below must have
  // been set by the reset.
  g.SetFiltering(false);
  // This writes to the device directly, behind the memos. The reset must therefore send the
  // default values outright, because comparing with remembered ones would leave the scrambled
  // states in place.
  gfx_test::ScrambleDefaultState(*g.Device());
  g.ResetRenderStates();
  pg::Device* d = g.Device();
  EXPECT_TRUE(gfx_test::HasDefault2DState(*d));
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kAlphaBlendEnable), 1u);
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kAlphaTestEnable), 1u);
  // Reference 2 together with "greater" drops pixels with an alpha of 0 to 2 and draws those from
  // 3 upwards.
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kAlphaRef), 2u);
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kAlphaFunc), static_cast<uint32_t>(pg::kCmpGreater));
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kCullMode), static_cast<uint32_t>(pg::kCullNone));
  EXPECT_EQ(d->GetTextureStageState(0, pg::TextureStageState::kColorOp), static_cast<uint32_t>(pg::kTopModulate));
  EXPECT_EQ(d->GetTextureStageState(1, pg::TextureStageState::kColorOp), static_cast<uint32_t>(pg::kTopDisable));
  EXPECT_EQ(d->GetSamplerState(0, pg::SamplerState::kMagFilter), static_cast<uint32_t>(pg::kFilterLinear));
  EXPECT_TRUE(g.linearFiltering);
  EXPECT_EQ(d->GetFVF(), pg::kFvfScreenVertex);
  // -1 means that nothing is remembered for the kind, so the next value set is sent whatever it
  // is. The stage memo checked below differs: it holds a value after the reset.
  for (int k = 0; k < Graphics::kRenderStateKinds; ++k) EXPECT_EQ(g.RenderStateMemo(k), -1);
  EXPECT_EQ(g.StageStateMemo(1, 6), 12);
}

// The vertices are multiplied in the caller's own array: at a scale of 1.5, x 30 becomes 45 and y
// 40 becomes 60. An array that is drawn a second time would be scaled a second time, so callers
// have to fill it afresh for each draw.
TEST_F(DrawingStateTest, DrawArrayScalesTheCallersVerticesInPlace) {
  Dx9Graphics& g = Open();
  ASSERT_TRUE(g.BeginScene());
  g.pixelScale = 1.5f;
  ScreenVertex v[3] = {{10, 20, 0, 1, 0, 0, 0}, {30, 20, 0, 1, 0, 0, 0}, {10, 40, 0, 1, 0, 0, 0}};
  Device().ClearRecord();
  g.DrawArray(v, 3, Graphics::kTriangleList);
  EXPECT_FLOAT_EQ(v[1].x, 45.0f);
  EXPECT_FLOAT_EQ(v[2].y, 60.0f);
  ASSERT_EQ(Device().Draws().size(), 1u);
  EXPECT_FLOAT_EQ(Device().Draws()[0].Vertex(1).x, 45.0f);
  // Rendering into a cache never enlarges.
  Graphics::SetRenderingToTexture(true);
  // A fresh array is needed, since v already holds scaled positions. Its x stays 30 while the
  // target is a texture, although pixelScale is still 1.5.
  ScreenVertex w[3] = {{10, 20, 0, 1, 0, 0, 0}, {30, 20, 0, 1, 0, 0, 0}, {10, 40, 0, 1, 0, 0, 0}};
  g.DrawArray(w, 3, Graphics::kTriangleList);
  EXPECT_FLOAT_EQ(w[1].x, 30.0f);
  // The flag is static and would carry over into later tests, which would then draw without their
  // scale.
  Graphics::SetRenderingToTexture(false);
  EXPECT_EQ(g.drawCallsThisFrame, 2);
  EXPECT_EQ(g.primitivesThisFrame, 2);
  g.EndScene();
}

TEST_F(DrawingStateTest, IndexedAnd3DDraws) {
  Dx9Graphics& g = Open();
  ASSERT_TRUE(g.BeginScene());
  g.pixelScale = 2.0f;
  // Two triangles share four corners, so the primitive count must come from the six indices, 6 / 3
  // = 2, and not from the four vertices.
  const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
  ScreenVertex quad[4] = {{1, 1, 0, 1, 0, 0, 0}, {5, 1, 0, 1, 0, 0, 0}, {5, 5, 0, 1, 0, 0, 0}, {1, 5, 0, 1, 0, 0, 0}};
  Device().ClearRecord();
  // Through both pools: the count comes from the indices.
  g.DrawIndexedArray(quad, 4, idx, 6, Graphics::kTriangleList);
  ASSERT_EQ(Device().Draws().size(), 1u);
  const pg::RecordedDraw& indexed = Device().Draws()[0];
  EXPECT_TRUE(indexed.indexed);
  EXPECT_FALSE(indexed.fromUserMemory);
  EXPECT_EQ(indexed.primitiveCount, 2u);
  EXPECT_EQ(indexed.stride, 28u);
  EXPECT_EQ(indexed.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  // The scale of 2 is applied to indexed vertices too: corner 2 has x 5 and is drawn at 10. The
  // indices pass unchanged.
  EXPECT_FLOAT_EQ(indexed.Vertex(2).x, 10.0f);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kSetIndices), 1u);
  // No indices: nothing drawn, nothing counted.
  g.DrawIndexedArray(quad, 4, idx, 0, Graphics::kTriangleList);
  EXPECT_EQ(Device().Draws().size(), 1u);

  // 3D vertices from memory set their own format and keep it; their x and
  // y are scaled like screen vertices.
  SceneVertex tri[3] = {{1, 2, 3, 0xFFFFFFFFu, 0, 0}, {4, 2, 3, 0xFFFFFFFFu, 1, 0}, {1, 6, 3, 0xFFFFFFFFu, 0, 1}};
  // These draws hand the caller's memory straight to the device and use no buffer. x and y are
  // scaled in place, 4 to 8 and 6 to 12, while z stays 3.
  g.DrawUP3D(tri, 3, Graphics::kTriangleList);
  EXPECT_FLOAT_EQ(tri[1].x, 8.0f);
  EXPECT_FLOAT_EQ(tri[1].z, 3.0f);
  // Three indices make a single triangle in a strip, since a strip has two primitives fewer than
  // it has indices.
  g.DrawIndexedUP3D(tri, 3, idx, 3, Graphics::kTriangleStrip);
  ASSERT_EQ(Device().Draws().size(), 3u);
  const pg::RecordedDraw& flat = Device().Draws()[1];
  const pg::RecordedDraw& strip = Device().Draws()[2];
  EXPECT_TRUE(flat.fromUserMemory);
  EXPECT_EQ(flat.stride, 24u);
  EXPECT_EQ(flat.state.fvf, pg::kFvfSceneVertex);
  EXPECT_FLOAT_EQ(flat.Vertex(2).y, 12.0f);
  EXPECT_TRUE(strip.indexed);
  EXPECT_EQ(strip.primitiveCount, 1u);
  // The scene vertex format stays set on the device after the draw. Code that wants screen
  // vertices next relies on ResetRenderStates to bring their format back.
  EXPECT_EQ(g.Device()->GetFVF(), pg::kFvfSceneVertex);
  g.ResetRenderStates();
  EXPECT_EQ(g.Device()->GetFVF(), pg::kFvfScreenVertex);
  // Three draws count, because the one without indices returned before counting. The primitives
  // are 2 from the quad and 1 from each of the two scene draws, 4 together.
  EXPECT_EQ(g.drawCallsThisFrame, 3);
  EXPECT_EQ(g.primitivesThisFrame, 4);
  g.EndScene();
}

// The second argument is for U and the third for V. Trying both mixed pairs catches an exchange of
// the axes, which equal values would hide.
TEST_F(DrawingStateTest, AddressModesWrapOrClampEachAxis) {
  Dx9Graphics& g = Open();
  g.SetAddressMode(1, true, false);
  pg::Device* d = g.Device();
  EXPECT_EQ(d->GetSamplerState(1, pg::SamplerState::kAddressU), static_cast<uint32_t>(pg::kAddressWrap));
  EXPECT_EQ(d->GetSamplerState(1, pg::SamplerState::kAddressV), static_cast<uint32_t>(pg::kAddressClamp));
  g.SetAddressMode(1, false, true);
  EXPECT_EQ(d->GetSamplerState(1, pg::SamplerState::kAddressU), static_cast<uint32_t>(pg::kAddressClamp));
  EXPECT_EQ(d->GetSamplerState(1, pg::SamplerState::kAddressV), static_cast<uint32_t>(pg::kAddressWrap));
}

// Twelve vertices give a different count for most types: 12 points, 12 / 2 = 6 lines, 11 joined
// lines, 12 / 3 = 4 triangles and 12 - 2 = 10 in a strip or fan. The unlisted type 9 is drawn as a
// triangle list.
TEST_F(DrawingStateTest, PrimitiveCountsByType) {
  Dx9Graphics& g = Open();
  ASSERT_TRUE(g.BeginScene());
  struct Case {
    int32_t type;
    pg::PrimitiveType primitive;
    uint32_t count;
  } cases[] = {{0, pg::PrimitiveType::kPointList, 12}, {1, pg::PrimitiveType::kLineList, 6},
               {2, pg::PrimitiveType::kLineStrip, 11}, {3, pg::PrimitiveType::kTriangleList, 4},
               {4, pg::PrimitiveType::kTriangleStrip, 10}, {5, pg::PrimitiveType::kTriangleFan, 10},
               {9, pg::PrimitiveType::kTriangleList, 4}};
  // The positions are zero, so scaling in place does not change them and the same array can serve
  // all the cases.
  ScreenVertex v[12] = {};
  for (const Case& c : cases) {
    Device().ClearRecord();
    g.DrawArray(v, 12, c.type);
    ASSERT_EQ(Device().Draws().size(), 1u);
    EXPECT_EQ(Device().Draws()[0].type, c.primitive);
    EXPECT_EQ(Device().Draws()[0].primitiveCount, c.count);
  }
  g.EndScene();
}

// 65536 vertices are one more than the largest buffer class takes, so nothing is drawn, yet the
// call has been counted by then. With zero vertices the method returns before the count is raised.
TEST_F(DrawingStateTest, TooManyVerticesDrawNothingButStillCount) {
  Dx9Graphics& g = Open();
  ASSERT_TRUE(g.BeginScene());
  std::vector<ScreenVertex> v(65536);
  Device().ClearRecord();
  g.DrawArray(v.data(), 65536, Graphics::kTriangleList);
  EXPECT_TRUE(Device().Draws().empty());
  EXPECT_EQ(g.drawCallsThisFrame, 1);
  g.DrawArray(v.data(), 0, Graphics::kTriangleList);
  EXPECT_EQ(g.drawCallsThisFrame, 1);
  g.EndScene();
}

// A request goes to the first class whose capacity is greater than the number asked for. Equal is
// not enough: 31 fits into 32, but 32 goes to 128 and 1024 to 65536. For 65536 itself no class is
// left and the result is null.
TEST_F(DrawingStateTest, VertexBufferSizeClasses) {
  Dx9Graphics& g = Open();
  struct Case {
    int32_t n;
    int32_t capacity;  // 0: none
  } cases[] = {{6, 32}, {31, 32}, {32, 128}, {127, 128}, {128, 1024}, {1024, 65536}, {65535, 65536}, {65536, 0}};
  for (const Case& c : cases) {
    DX9VertexBuffer* b = g.GetVertexBuffer(c.n);
    if (c.capacity == 0) {
      EXPECT_EQ(b, nullptr) << c.n;
    } else {
      ASSERT_NE(b, nullptr) << c.n;
      EXPECT_EQ(b->capacity, c.capacity) << c.n;
      // A screen vertex takes 28 bytes, so the smallest class holds 32 * 28 = 896 bytes.
      EXPECT_EQ(b->byteSize, c.capacity * 28);
    }
  }
  ASSERT_EQ(g.VertexBufferSets().size(), 4u);
  // The smaller the class, the more buffers it has to take turns with: 30 of 32 vertices, 10 of
  // 128, 5 of 1024 and 2 of 65536.
  const int32_t counts[4] = {30, 10, 5, 2};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.VertexBufferSets()[i]->buffers.size(), static_cast<size_t>(counts[i]));
}

// Every set and buffer of the table exists after the first draw, but a
// buffer's device memory is made only when the turn first comes to it.
TEST_F(DrawingStateTest, DeviceBuffersAreMadeWhenFirstUsed) {
  Dx9Graphics& g = Open();
  // The number is taken after opening, so buffers made up to then do not enter the checks below.
  const uint32_t before = Device().Faults().Calls(pg::FaultPoint::kCreateVertexBuffer);
  DX9VertexBuffer* first = g.GetVertexBuffer(6);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->HasDeviceBuffer());
  EXPECT_EQ(Device().Faults().Calls(pg::FaultPoint::kCreateVertexBuffer), before + 1);
  const auto& sets = g.VertexBufferSets();
  ASSERT_EQ(sets.size(), 4u);
  EXPECT_FALSE(sets[0]->buffers[1]->HasDeviceBuffer());
  for (size_t i = 1; i < sets.size(); ++i)
    for (const auto& b : sets[i]->buffers) EXPECT_FALSE(b->HasDeviceBuffer()) << i;
  // These are calls 2 to 31. The first 29 come to new buffers and the last returns to the first
  // one, which has its device buffer already, so creation has run 30 times and not 31.
  for (int i = 1; i < 31; ++i) g.GetVertexBuffer(6);  // round to the first again
  EXPECT_EQ(Device().Faults().Calls(pg::FaultPoint::kCreateVertexBuffer), before + 30);
  // 1000 vertices belong to the 1024 class, whose first buffer has not been used yet, so one more
  // creation is due.
  EXPECT_TRUE(g.GetVertexBuffer(1000)->HasDeviceBuffer());
  EXPECT_EQ(Device().Faults().Calls(pg::FaultPoint::kCreateVertexBuffer), before + 31);
  // Index buffers follow the same rule: asking for six makes the first buffer of the smallest
  // class, and the largest class stays without device memory.
  ASSERT_NE(g.GetIndexBuffer(6), nullptr);
  EXPECT_TRUE(g.IndexBufferSets()[0]->buffers[0]->HasDeviceBuffer());
  EXPECT_FALSE(g.IndexBufferSets()[2]->buffers[0]->HasDeviceBuffer());
}

// Without a class of 128, a request for 40 indices goes straight from 32 to 1024. The limits are
// otherwise those of the vertex buffers: 1024 no longer fits into 1024, and 65536 gives null.
TEST_F(DrawingStateTest, IndexBufferSizeClassesHaveNo128Class) {
  Dx9Graphics& g = Open();
  EXPECT_EQ(g.GetIndexBuffer(6)->capacity, 32);
  EXPECT_EQ(g.GetIndexBuffer(40)->capacity, 1024);
  EXPECT_EQ(g.GetIndexBuffer(1024)->capacity, 65536);
  EXPECT_EQ(g.GetIndexBuffer(40000)->capacity, 65536);
  EXPECT_EQ(g.GetIndexBuffer(65536), nullptr);
  EXPECT_EQ(g.IndexBufferSets().size(), 3u);
}

// The turn moves on with every request, whether or not anything is drawn from the buffer. The 30
// small buffers are handed out before the first comes round again, and the last check shows that
// the turn then goes on instead of staying there.
TEST_F(DrawingStateTest, SmallDrawsRotateThroughThirtyBuffers) {
  Dx9Graphics& g = Open();
  DX9VertexBuffer* first = g.GetVertexBuffer(6);
  for (int i = 1; i < 30; ++i) EXPECT_NE(g.GetVertexBuffer(6), first) << i;
  EXPECT_EQ(g.GetVertexBuffer(6), first);  // the 31st
  EXPECT_NE(g.GetVertexBuffer(6), first);
}

TEST_F(DrawingStateTest, ABufferThatCouldNotBeMadeSkipsOnlyItsDraws) {
  Dx9Graphics& g = Open();
  ASSERT_TRUE(g.BeginScene());
  // The fault is spent on the first buffer. The second draw moves on to the next buffer, whose
  // creation works, so one of the two draws arrives and the failure does not spread.
  Device().Faults().FailNext(pg::FaultPoint::kCreateVertexBuffer, 1);
  ScreenVertex v[6] = {};
  Device().ClearRecord();
  g.DrawArray(v, 6, Graphics::kTriangleList);  // the first buffer has no device buffer
  g.DrawArray(v, 6, Graphics::kTriangleList);
  EXPECT_EQ(Device().Draws().size(), 1u);
  g.EndScene();
}

// The draw sets up stage 1 for its second texture and takes it down again afterwards. The recorded
// draw state shows the stages as they were during the draw, while the device is asked for what was
// left behind.
TEST_F(DrawingStateTest, TwoTextureDrawLeavesStageOneOffAndStageZeroEmpty) {
  Dx9Graphics& g = Open();
  ASSERT_TRUE(g.BeginScene());
  // Gives the memo a known value that differs from what the draw sets, so the last check can tell
  // whether the draw touched it.
  g.SetStageState(1, Graphics::kColourOp, Graphics::kStageModulate);
  ScreenVertex2UV v[3] = {};
  const uint16_t idx[3] = {0, 1, 2};
  Device().ClearRecord();
  g.DrawIndexedUP2UV(v, 3, idx, 3, Graphics::kTriangleList);
  ASSERT_EQ(Device().Draws().size(), 1u);
  const pg::DrawState& s = Device().Draws()[0].state;
  EXPECT_EQ(s.colorOp[1], static_cast<uint32_t>(pg::kTopBlendCurrentAlpha));
  EXPECT_EQ(s.alphaOp[1], static_cast<uint32_t>(pg::kTopSelectArg2));
  EXPECT_EQ(s.fvf, pg::kFvfScreenVertex2UV);
  EXPECT_EQ(g.Device()->GetTextureStageState(1, pg::TextureStageState::kColorOp),
            static_cast<uint32_t>(pg::kTopDisable));
  EXPECT_EQ(g.Device()->GetTexture(0), nullptr);
  // The memo still holds its earlier value.
  EXPECT_EQ(g.StageStateMemo(1, Graphics::kColourOp), Graphics::kStageModulate);
  g.EndScene();
}

// Every drawing call that the device refuses logs its own line and goes on;
// the two-texture draw puts its stages back even when the draw failed.
TEST_F(DrawingStateTest, RefusedDeviceCallsAreLogged) {
  Dx9Graphics& g = Open();
  ASSERT_TRUE(g.BeginScene());
  // The identity matrix is static so that the lambdas below can use it without a capture.
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  ScreenVertex quad[6] = {};
  ScreenVertex2UV two[3] = {};
  SceneVertex scene[3] = {};
  const uint16_t idx[3] = {0, 1, 2};
  struct Case {
    pg::FaultPoint point;
    // A plain function pointer accepts only lambdas without captures, so the vertex and index
    // arrays are handed in as arguments.
    void (*call)(Dx9Graphics&, ScreenVertex*, ScreenVertex2UV*, SceneVertex*, const uint16_t*);
    const char* line;
    int level;
  } cases[] = {
      {pg::FaultPoint::kSetTextureStageState,
       [](Dx9Graphics& d, ScreenVertex*, ScreenVertex2UV*, SceneVertex*, const uint16_t*) {
         d.SetStageState(0, Graphics::kColourOp, Graphics::kStageAdd);
       },
       "Unable to set texture stage because D3DERR_INVALIDCALL", MSG_WARNING},
      {pg::FaultPoint::kSetTransform,
       [](Dx9Graphics& d, ScreenVertex*, ScreenVertex2UV*, SceneVertex*, const uint16_t*) {
         d.SetCameraTransform(2, kIdentity);
       },
       "Failed to set transform 2 for Camera : D3DERR_INVALIDCALL", MSG_ERROR},
      {pg::FaultPoint::kSetViewport,
       [](Dx9Graphics& d, ScreenVertex*, ScreenVertex2UV*, SceneVertex*, const uint16_t*) {
         CameraViewport vp;
         vp.width = 640;
         vp.height = 480;
         d.SetCameraViewport(vp);
       },
       "Failed to set viewport 640x480 for Camera : D3DERR_INVALIDCALL", MSG_ERROR},
      {pg::FaultPoint::kClear,
       [](Dx9Graphics& d, ScreenVertex*, ScreenVertex2UV*, SceneVertex*, const uint16_t*) {
         // The fourth argument carries the target bit. Without it Clear would not reach the device
         // and the fault would not be met.
         d.Clear(0, 0.0f, 0, 1, false, false);
       },
       "Error in clearing target! : D3DERR_INVALIDCALL", MSG_ERROR},
      {pg::FaultPoint::kDraw,
       [](Dx9Graphics& d, ScreenVertex* v, ScreenVertex2UV*, SceneVertex*, const uint16_t*) {
         d.DrawArray(v, 6, Graphics::kTriangleList);
       },
       "Unable to draw array : DX Error: D3DERR_INVALIDCALL", MSG_ERROR},
      {pg::FaultPoint::kDraw,
       [](Dx9Graphics& d, ScreenVertex*, ScreenVertex2UV*, SceneVertex* v, const uint16_t*) {
         d.DrawUP3D(v, 3, Graphics::kTriangleList);
       },
       "Unable to draw array : DX Error: D3DERR_INVALIDCALL", MSG_ERROR},
      {pg::FaultPoint::kDraw,
       [](Dx9Graphics& d, ScreenVertex*, ScreenVertex2UV* v, SceneVertex*, const uint16_t* i) {
         // A real texture is bound to stage 0 before the draw. Finding null there at the end of
         // the test then proves that the draw removed it although it failed.
         pg::TexturePtr texture;
         d.Device()->CreateTexture(4, 4, 1, 0, pg::Format::kA8R8G8B8, pg::Pool::kManaged, &texture);
         d.Device()->SetTexture(0, texture);
         d.DrawIndexedUP2UV(v, 3, i, 3, Graphics::kTriangleList);
       },
       "Unable to draw array : DX Error: D3DERR_INVALIDCALL", MSG_ERROR},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    // The memos are brought to a known state first, so that a repeated value does not swallow the
    // call under test. The fault is set after this line because the reset makes device calls of
    // its own, which would use it up.
    g.ResetRenderStates();
    Device().Faults().FailNext(c.point, 1);
    testing_util::LogCapture log;
    c.call(g, quad, two, scene, idx);
    EXPECT_TRUE(log.Contains(c.line, c.level)) << "case " << n;
    // Removes a fault that its call did not use, so it cannot strike during the next case.
    Device().Faults().ClearAll();
  }
  // While the device is lost the viewport is left alone.
  Device().Faults().FailNext(pg::FaultPoint::kPresent, 1, pg::kErrDeviceLost);
  // Present is used to lose the device, and the record is cleared afterwards. The viewport call
  // below must then leave no entry at all, which differs from the failing call above that reached
  // the device.
  EXPECT_FALSE(g.Present());
  Device().ClearRecord();
  CameraViewport vp;
  vp.width = 320;
  vp.height = 200;
  g.SetCameraViewport(vp);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kSetViewport), 0u);
  // The failed two-texture draw still left stage 1 off and stage 0 empty.
  EXPECT_EQ(g.Device()->GetTextureStageState(1, pg::TextureStageState::kColorOp),
            static_cast<uint32_t>(pg::kTopDisable));
  EXPECT_EQ(g.Device()->GetTextureStageState(1, pg::TextureStageState::kAlphaOp),
            static_cast<uint32_t>(pg::kTopDisable));
  EXPECT_EQ(g.Device()->GetTexture(0), nullptr);
  g.EndScene();
}

// Bit 1 of the fourth argument decides whether anything is cleared. The two flags after it do not
// help: with both true and the bit missing no call is made, and with both false and the bit set
// there is one.
TEST_F(DrawingStateTest, ClearNeedsTheTargetBit) {
  Dx9Graphics& g = Open();
  Device().ClearRecord();
  g.Clear(0xFF0000FFu, 1.0f, 0, 0, true, true);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kClear), 0u);
  g.Clear(0xFF0000FFu, 1.0f, 0, 1, false, false);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kClear), 1u);
}

// The stencil arguments are the renderer's own numbers and are translated like the other states:
// function 5 becomes greater-or-equal, and the mask 0xFF arrives as 255.
TEST_F(DrawingStateTest, StencilMappings) {
  Dx9Graphics& g = Open();
  g.StencilOn(5, 3, 0xFF, 2, 3, 9);
  pg::Device* d = g.Device();
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kStencilEnable), 1u);
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kStencilFunc), static_cast<uint32_t>(pg::kCmpGreaterEqual));
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kStencilFail), static_cast<uint32_t>(pg::kStencilOpReplace));
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kStencilPass), static_cast<uint32_t>(pg::kStencilOpIncrSat));
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kStencilZFail), static_cast<uint32_t>(pg::kStencilOpKeep));
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kStencilMask), 255u);
  // Function 17 comes out as "never".
  g.StencilOn(17, 0, 0, 0, 0, 0);
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kStencilFunc), static_cast<uint32_t>(pg::kCmpNever));
  // Switching off also sets the write mask to 0, so the stencil buffer is protected from writes by
  // the mask as well as by the enable flag.
  g.StencilOff();
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kStencilEnable), 0u);
  EXPECT_EQ(d->GetRenderState(pg::RenderState::kStencilWriteMask), 0u);
}

// Additive drawing adds the source to what is there by using one as the destination factor, and it
// turns the alpha test off. Turning it off restores the usual pair of source alpha and inverse
// source alpha. The function takes no renderer, so it works on the current one.
TEST_F(DrawingStateTest, AdditiveBlending) {
  Dx9Graphics& g = Open();
  SetAdditiveBlending(true);
  EXPECT_EQ(g.Device()->GetRenderState(pg::RenderState::kDestBlend), static_cast<uint32_t>(pg::kBlendOne));
  EXPECT_EQ(g.Device()->GetRenderState(pg::RenderState::kAlphaTestEnable), 0u);
  SetAdditiveBlending(false);
  EXPECT_EQ(g.Device()->GetRenderState(pg::RenderState::kDestBlend), static_cast<uint32_t>(pg::kBlendInvSrcAlpha));
  EXPECT_EQ(g.Device()->GetRenderState(pg::RenderState::kSrcBlend), static_cast<uint32_t>(pg::kBlendSrcAlpha));
}

TEST_F(DrawingStateTest, LetterboxBars) {
  struct Case {
    int32_t x, y;
    // The order matters, since the bars are compared by position: sides first, then top and
    // bottom. With offsets 10 and 20 the right bar starts at 10 + 800 = 810. The top bar is 10 +
    // 800 + 10 = 820 wide and covers the corners, so the side bars run only from y 20 to 620.
    std::vector<std::array<float, 4>> bars;  // x, y, w, h
  } cases[] = {
      {0, 0, {}},
      {10, 0, {{0, 0, 10, 600}, {810, 0, 10, 600}}},
      {0, 20, {{0, 0, 800, 20}, {0, 620, 800, 20}}},
      {10, 20, {{0, 20, 10, 600}, {810, 20, 10, 600}, {0, 0, 820, 20}, {0, 620, 820, 20}}},
      {-10, 0, {}},
  };
  Dx9Graphics& g = Open();
  for (const Case& c : cases) {
    g.SetScreenOffsets(c.x, c.y);
    ASSERT_TRUE(g.BeginScene());
    // The bars are drawn by EndScene. Clearing the record just before it leaves them as the only
    // draws to look at.
    Device().ClearRecord();
    g.EndScene();
    if (c.bars.empty()) {
      EXPECT_TRUE(Device().Draws().empty()) << c.x << "," << c.y;
      continue;
    }
    ASSERT_EQ(Device().Draws().size(), 1u);
    const pg::RecordedDraw& d = Device().Draws()[0];
    // The bars share one draw call, with two triangles and so six vertices for each bar.
    ASSERT_EQ(d.vertexCount, 6 * c.bars.size());
    for (size_t b = 0; b < c.bars.size(); ++b) {
      const auto& bar = c.bars[b];
      // Vertex 0 of a bar is its top left corner and vertex 2 its bottom right. For the right bar
      // at offsets 10 and 20 that is (810, 20) and (820, 620).
      EXPECT_FLOAT_EQ(d.Vertex(b * 6 + 0).x, bar[0]);
      EXPECT_FLOAT_EQ(d.Vertex(b * 6 + 0).y, bar[1]);
      EXPECT_FLOAT_EQ(d.Vertex(b * 6 + 2).x, bar[0] + bar[2]);
      EXPECT_FLOAT_EQ(d.Vertex(b * 6 + 2).y, bar[1] + bar[3]);
      EXPECT_EQ(d.Vertex(b * 6 + 5).color, 0xFF000000u);
    }
    EXPECT_EQ(d.state.texture[0], 0u);
  }
}

TEST_F(DrawingStateTest, ScreenshotRequestNamesAndPoolOperationsWithoutAPool) {
  Dx9Graphics& g = Open();
  // Only the image ending is cut off, in capitals too, so the earlier dot in "A.b" stays. In the
  // next request the dot belongs to a folder and must not be taken for the start of an ending. No
  // frame runs in between, and each request replaces the one before.
  g.RequestScreenshot("shots/A.b.PNG", 0, nullptr, nullptr);
  EXPECT_EQ(g.PendingScreenshot()->name, "shots/A.b");
  g.RequestScreenshot("/home/Pat/.local/Quarrow/shot_1", 0, nullptr, nullptr);
  EXPECT_EQ(g.PendingScreenshot()->name, "/home/Pat/.local/Quarrow/shot_1");
  g.RequestScreenshot("shots/plain", 8, nullptr, nullptr);
  EXPECT_EQ(g.PendingScreenshot()->name, "shots/plain");
  EXPECT_EQ(g.PendingScreenshot()->flags, 8u);
  // The remaining calls run without a pool. Allocation answers null, the releasing functions
  // return without effect, even for a null cache, and the statistics add up to zero, so callers
  // need not ask for the pool first.
  g.DeleteImageCachePool();
  EXPECT_FALSE(HasImageCachePool());
  EXPECT_EQ(AllocateImageCache(64, 64, 32, "t", "t", 1), nullptr);
  ReleaseImageCache(nullptr);
  ReleaseFreeImageCaches();
  g.ReleaseImageCaches();
  const ImageCacheStats stats = GetImageCacheStats();
  EXPECT_EQ(stats.usedCount + stats.freeCount + stats.usedBytes + stats.freeBytes, 0);
}

}  // namespace
