/*
 * Turns the device's fixed-function state into GL state and a shader program ahead of a draw.
 * Prepare is the way in: it sets the vertex layout, then the output state, then textures and
 * samplers, which also fill a ProgramKey; the key finds or builds a program, and uniforms come
 * last because they go to the program in use. Init must succeed before Prepare, and Init, Prepare
 * and Shutdown all need the GL context current. Binds and switches go through the shared
 * StateCache, while the layout, sampler values and uniform values are remembered here, so repeated
 * state costs few GL calls.
 */
#include "platform/gfx/gl/gl_pipeline.h"

#include <cstring>

#include "base/log.h"
#include "platform/gfx/gl/gl_check.h"
#include "platform/gfx/gl/gl_texture.h"

namespace platform::gfx::gl {

namespace {

GLenum BlendFactor(uint32_t v) {
  switch (v) {
    case kBlendZero: return GL_ZERO;
    case kBlendOne: return GL_ONE;
    case kBlendSrcColor: return GL_SRC_COLOR;
    case kBlendInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case kBlendSrcAlpha: return GL_SRC_ALPHA;
    case kBlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case kBlendDestAlpha: return GL_DST_ALPHA;
    case kBlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case kBlendDestColor: return GL_DST_COLOR;
    case kBlendInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case kBlendSrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
  }
}

GLenum BlendEquation(uint32_t v) {
  switch (v) {
    case kBlendOpSubtract: return GL_FUNC_SUBTRACT;
    case kBlendOpRevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case kBlendOpMin: return GL_MIN;
    case kBlendOpMax: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

// The two-in-one factors of the original pipeline set both ends.
void ResolveBlend(uint32_t src, uint32_t dst, GLenum* glSrc, GLenum* glDst) {
  // A two-in-one source factor decides both ends, so `dst` is not looked at in these two branches.
  if (src == kBlendBothSrcAlpha) {
    *glSrc = GL_SRC_ALPHA;
    *glDst = GL_ONE_MINUS_SRC_ALPHA;
  } else if (src == kBlendBothInvSrcAlpha) {
    *glSrc = GL_ONE_MINUS_SRC_ALPHA;
    *glDst = GL_SRC_ALPHA;
  } else {
    *glSrc = BlendFactor(src);
    *glDst = BlendFactor(dst);
  }
}

GLint Wrap(uint32_t v) {
  switch (v) {
    case kAddressMirror: return GL_MIRRORED_REPEAT;
    case kAddressClamp: return GL_CLAMP_TO_EDGE;
    case kAddressBorder: return GL_CLAMP_TO_BORDER;
    case kAddressMirrorOnce: return GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
  }
}

// GL folds the minifying and mip filters into one value. Without a mip filter the result is a
// plain filter, which samples the base level only; point within a level and linear between levels
// gives GL_NEAREST_MIPMAP_LINEAR. Filters above linear count as linear.
GLint MinFilter(uint32_t min, uint32_t mip) {
  const bool linear = min >= kFilterLinear;
  if (mip == kFilterNone) return linear ? GL_LINEAR : GL_NEAREST;
  if (mip == kFilterPoint) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

// Computes a * b for row vectors, so a is applied first. The sum is built in a local matrix, which
// lets `out` be the same object as a or b.
void Multiply(const Matrix& a, const Matrix& b, Matrix* out) {
  Matrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  *out = r;
}

}  // namespace

GLenum PrimitiveMode(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::kPointList: return GL_POINTS;
    case PrimitiveType::kLineList: return GL_LINES;
    case PrimitiveType::kLineStrip: return GL_LINE_STRIP;
    case PrimitiveType::kTriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveType::kTriangleFan: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

// Sets shared_ first because UseProgram reaches the state cache through it. When the program
// cannot be built, no vertex array or sampler has been made yet, and Shutdown copes with that
// through its zero checks.
bool Pipeline::Init(const SharedPtr& shared, std::string* why) {
  shared_ = shared;
  // The default program is made now so a driver that cannot compile ours
  // fails the device's creation, not its first draw.
  if (!UseProgram(ProgramKey{})) {
    if (why) *why = "the fixed-function program cannot be built (see the log)";
    return false;
  }
  StateCache& cache = shared_->cache;
  glGenVertexArrays(1, &vao_);
  glGenSamplers(2, samplers_);
  cache.BindVertexArray(vao_);
  // Fixed for the device's life: no depth clipping of pre-transformed
  // vertices (the original drew them with clipping off), counter-clockwise
  // front faces (culling picks the face, see ApplyOutput).
  glEnable(GL_DEPTH_CLAMP);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  // New sampler objects hold GL's defaults, not the device's values, so the first ApplySampler for
  // a stage must write every parameter.
  samplers_known_[0] = samplers_known_[1] = false;
  // A failed check counts only while error checks are on; with them off, set-up is taken as done.
  return CheckErrors("pipeline set-up") || !ErrorChecksOn();
}

// A second call returns at once, since shared_ is dropped at the end. The vertex array, samplers
// and program are unbound through the cache before they are deleted, so the cache does not go on
// naming dead objects.
void Pipeline::Shutdown() {
  if (!shared_) return;
  StateCache& cache = shared_->cache;
  if (vao_) {
    cache.BindVertexArray(0);
    glDeleteVertexArrays(1, &vao_);
  }
  // The two samplers are generated and deleted as a pair, so the first stands for both.
  if (samplers_[0]) {
    cache.BindSampler(0, 0);
    cache.BindSampler(1, 0);
    glDeleteSamplers(2, samplers_);
  }
  cache.UseProgram(0);
  for (auto& entry : programs_) DeleteProgram(entry.second.get());
  programs_.clear();
  // current_ points into an entry of programs_ and would dangle once the map is cleared.
  current_ = nullptr;
  current_key_.clear();
  vao_ = 0;
  samplers_[0] = samplers_[1] = 0;
  shared_.reset();
}

// Finds the program for a key, building it on first use, and makes it current. The key's bytes are
// compared with the last ones first, which spares the map lookup when consecutive draws share a
// key. On failure it answers null, stores nothing and leaves current_ as it was, so the same key
// is built anew next time.
Program* Pipeline::UseProgram(const ProgramKey& key) {
  std::string bytes = key.Bytes();
  if (current_ && bytes == current_key_) {
    shared_->cache.UseProgram(current_->program);
    return current_;
  }
  auto found = programs_.find(bytes);
  if (found == programs_.end()) {
    auto made = std::make_unique<Program>();
    std::string why;
    const bool built = BuildProgram(key, made.get(), &why);
    // Building may leave another program bound than the cache believes, so its record is dropped
    // whether or not the build worked.
    shared_->cache.ForgetProgram();
    if (!built) {
      LOG(MSG_ERROR) << "Cannot build a drawing program: " << why;
      return nullptr;
    }
    found = programs_.emplace(bytes, std::move(made)).first;
  }
  current_key_ = std::move(bytes);
  // The map owns each Program through a unique_ptr, so this pointer stays good while entries are
  // added.
  current_ = found->second.get();
  shared_->cache.UseProgram(current_->program);
  return current_;
}

// Uploads a vec4 only when its bytes differ from the last ones sent. Uniform values belong to a
// program object, so `cache` must be that program's own copy and the program must be in use.
void Pipeline::SetFloat4(GLint location, float cache[4], const float v[4]) {
  if (std::memcmp(cache, v, 4 * sizeof(float)) == 0) return;
  std::memcpy(cache, v, 4 * sizeof(float));
  glUniform4f(location, v[0], v[1], v[2], v[3]);
}

void Pipeline::ApplyOutput(const DeviceState& state, const TargetInfo& target) {
  StateCache& cache = shared_->cache;
  cache.BindDrawFramebuffer(target.framebuffer);
  const Viewport& vp = state.viewport;
  cache.Viewport(static_cast<int32_t>(vp.x), static_cast<int32_t>(vp.y), static_cast<int32_t>(vp.width),
                 static_cast<int32_t>(vp.height));
  // The viewport alone does not stop wide lines and points from spilling over its edge; the
  // scissor of the same rectangle does. Both take y as it stands, because row 0 of the target is
  // at GL's y = 0.
  cache.Enable(GL_SCISSOR_TEST, true);
  cache.Scissor(static_cast<int32_t>(vp.x), static_cast<int32_t>(vp.y), static_cast<int32_t>(vp.width),
                static_cast<int32_t>(vp.height));

  const uint32_t mask = state.Render(RenderState::kColorWriteEnable);
  // Bits 1, 2, 4 and 8 are red, green, blue and alpha. A target without alpha must keep its alpha
  // at 1, so a mask of 0xF there writes only the colour channels.
  cache.ColorMask(mask & 1, mask & 2, mask & 4, (mask & 8) && !target.ignoresAlpha);

  const bool blend = state.Render(RenderState::kAlphaBlendEnable) != 0;
  cache.Enable(GL_BLEND, blend);
  // Factors and equations have no effect while blending is off, so they are left alone and set
  // when it comes on.
  if (blend) {
    GLenum src, dst, srcAlpha, dstAlpha;
    ResolveBlend(state.Render(RenderState::kSrcBlend), state.Render(RenderState::kDestBlend), &src, &dst);
    GLenum op = BlendEquation(state.Render(RenderState::kBlendOp)), opAlpha = op;
    if (state.Render(RenderState::kSeparateAlphaBlendEnable)) {
      ResolveBlend(state.Render(RenderState::kSrcBlendAlpha), state.Render(RenderState::kDestBlendAlpha), &srcAlpha,
                   &dstAlpha);
      opAlpha = BlendEquation(state.Render(RenderState::kBlendOpAlpha));
    } else {
      // Without separate alpha blending, alpha takes the colour's factors and, through opAlpha's
      // initial value, its equation.
      srcAlpha = src;
      dstAlpha = dst;
    }
    cache.BlendFunc(src, dst, srcAlpha, dstAlpha);
    cache.BlendEquation(op, opAlpha);
  }

  // Our rows run top-down at GL's y = 0, which mirrors the picture against
  // GL's y-up winding: a triangle clockwise on the screen is
  // counter-clockwise (front facing) to GL.
  const uint32_t cull = state.Render(RenderState::kCullMode);
  // Values other than the two windings turn culling off.
  cache.Enable(GL_CULL_FACE, cull == kCullClockwise || cull == kCullCounterClockwise);
  if (cull == kCullClockwise) cache.CullFace(GL_FRONT);
  else if (cull == kCullCounterClockwise) cache.CullFace(GL_BACK);

  const uint32_t fill = state.Render(RenderState::kFillMode);
  cache.PolygonMode(fill == kFillPoint ? GL_POINT : fill == kFillWireframe ? GL_LINE : GL_FILL);
}

// Brings a stage's sampler object in line with the device's values, sending just those that
// changed. sampler_values_ mirrors what the object holds, so nothing else may write to these
// samplers.
void Pipeline::ApplySampler(uint32_t stage, const DeviceState& state) {
  const GLuint s = samplers_[stage];
  const uint32_t* v = state.sampler[stage];
  uint32_t* known = sampler_values_[stage];
  auto changed = [&](SamplerState which) {
    const uint32_t i = static_cast<uint32_t>(which);
    return !samplers_known_[stage] || known[i] != v[i];
  };
  if (changed(SamplerState::kAddressU))
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, Wrap(v[static_cast<uint32_t>(SamplerState::kAddressU)]));
  if (changed(SamplerState::kAddressV))
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, Wrap(v[static_cast<uint32_t>(SamplerState::kAddressV)]));
  if (changed(SamplerState::kMagFilter))
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER,
                        v[static_cast<uint32_t>(SamplerState::kMagFilter)] >= kFilterLinear ? GL_LINEAR : GL_NEAREST);
  // Both states feed the one GL parameter, so a change in either must write it again.
  if (changed(SamplerState::kMinFilter) || changed(SamplerState::kMipFilter))
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER,
                        MinFilter(v[static_cast<uint32_t>(SamplerState::kMinFilter)],
                                  v[static_cast<uint32_t>(SamplerState::kMipFilter)]));
  if (changed(SamplerState::kBorderColor)) {
    // The colour is packed as ARGB: 0x80FF0000 becomes red 1, green 0, blue 0 and alpha 128/255,
    // about 0.5.
    const uint32_t c = v[static_cast<uint32_t>(SamplerState::kBorderColor)];
    const float rgba[4] = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                           (c >> 24) / 255.0f};
    glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, rgba);
  }
  std::memcpy(known, v, sizeof(sampler_values_[stage]));
  samplers_known_[stage] = true;
}

// Binds the textures of the live stages and writes into the key what the shader depends on. The
// first disabled stage ends the chain: with stage 0 disabled, stage 1 is keyed as disabled
// whatever its own state says.
void Pipeline::ApplyStages(const DeviceState& state, ProgramKey* key) {
  StateCache& cache = shared_->cache;
  const uint32_t sets = (state.fvf >> 8) & 0xF;
  bool disabled = false;
  for (uint32_t stage = 0; stage < 2; ++stage) {
    uint32_t colorOp = state.Stage(stage, TextureStageState::kColorOp);
    if (disabled) colorOp = kTopDisable;
    if (colorOp == kTopDisable) disabled = true;
    GLuint name = 0;
    if (!disabled) {
      // An empty slot, or a texture that is not a GlTexture, gives null here and the stage goes on
      // without a texture.
      auto* texture = dynamic_cast<GlTexture*>(state.texture[stage].get());
      if (texture && texture->Name()) {
        texture->FlushDirty();
        name = texture->Name();
      }
    }
    if (name) {
      cache.BindTexture(stage, name);
      cache.BindSampler(stage, samplers_[stage]);
      ApplySampler(stage, state);
    }
    uint8_t* k = key->stage[stage];
    k[0] = static_cast<uint8_t>(colorOp);
    // The other bytes keep their initial values, so leftover arguments of a disabled stage do not
    // split one program into several keys.
    if (disabled) continue;
    const uint32_t index = state.Stage(stage, TextureStageState::kTexCoordIndex) & 0xFFFF;
    k[1] = static_cast<uint8_t>(state.Stage(stage, TextureStageState::kColorArg1));
    k[2] = static_cast<uint8_t>(state.Stage(stage, TextureStageState::kColorArg2));
    k[3] = static_cast<uint8_t>(state.Stage(stage, TextureStageState::kAlphaOp));
    k[4] = static_cast<uint8_t>(state.Stage(stage, TextureStageState::kAlphaArg1));
    k[5] = static_cast<uint8_t>(state.Stage(stage, TextureStageState::kAlphaArg2));
    // The unit may still hold an earlier draw's texture, so the key itself must say that this
    // stage has none.
    k[6] = name ? 1 : 0;
    // An index with no matching set in the vertex is keyed as 2. With one set, index 0 stays 0 and
    // index 1 becomes 2.
    k[7] = static_cast<uint8_t>(index < sets ? index : 2);
  }
}

bool Pipeline::ApplyLayout(uint32_t fvf, GLuint buffer, size_t offset, uint32_t stride) {
  // A stride longer than the vertex is fine, as the extra bytes are skipped; a shorter one would
  // make vertices overlap and is refused.
  if (FvfStride(fvf) == 0 || stride < FvfStride(fvf)) return false;
  StateCache& cache = shared_->cache;
  cache.BindVertexArray(vao_);
  if (buffer == layout_buffer_ && offset == layout_offset_ && stride == layout_stride_ && fvf == layout_fvf_)
    return true;
  layout_buffer_ = buffer;
  layout_offset_ = offset;
  layout_stride_ = stride;
  layout_fvf_ = fvf;
  // glVertexAttribPointer records the buffer bound at the time of the call, so this bind must
  // precede the pointers below.
  cache.BindArrayBuffer(buffer);
  auto at = [offset](size_t bytes) { return reinterpret_cast<const void*>(offset + bytes); };
  // `pos` walks the vertex in its fixed order. Position, diffuse and one uv set lie at 0, 12 and
  // 16; with a pre-transformed position, which has four floats, they lie at 0, 16 and 20.
  size_t pos = 0;
  const bool rhw = (fvf & kFvfXyzRhw) != 0;
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, rhw ? 4 : 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), at(0));
  pos += rhw ? 16 : 12;
  if (fvf & kFvfDiffuse) {
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride), at(pos));
    pos += 4;
  } else {
    // Vertices without a colour are white.
    glDisableVertexAttribArray(kAttribColor);
    glVertexAttrib4f(kAttribColor, 1, 1, 1, 1);
  }
  // Specular is not passed to the shader, but its four bytes must be stepped over or the uv sets
  // would be read too early.
  if (fvf & kFvfSpecular) pos += 4;
  const uint32_t sets = (fvf >> 8) & 0xF;
  for (uint32_t set = 0; set < 2; ++set) {
    const GLuint slot = set == 0 ? kAttribUv0 : kAttribUv1;
    if (set < sets) {
      glEnableVertexAttribArray(slot);
      glVertexAttribPointer(slot, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), at(pos));
      pos += 8;
    } else {
      glDisableVertexAttribArray(slot);
      glVertexAttrib4f(slot, 0, 0, 0, 1);
    }
  }
  return true;
}

// Makes GL ready for a draw from `buffer`, whose vertices start at `offset`. On false the caller
// must not draw: either the layout was refused, before any output state was touched, or no program
// could be had.
bool Pipeline::Prepare(const DeviceState& state, const TargetInfo& target, GLuint buffer, size_t offset,
                       uint32_t stride) {
  if (!ApplyLayout(state.fvf, buffer, offset, stride)) return false;
  ApplyOutput(state, target);
  ProgramKey key;
  key.pretransformed = (state.fvf & kFvfXyzRhw) != 0;
  ApplyStages(state, &key);
  if (state.Render(RenderState::kAlphaTestEnable)) {
    const uint32_t func = state.Render(RenderState::kAlphaFunc);
    // A test that always passes, or an unknown function, is keyed as 0, the same as when this
    // block is skipped, so such draws share a program.
    key.alphaFunc = static_cast<uint8_t>(func >= kCmpNever && func < kCmpAlways ? func : 0);
  }
  Program* p = UseProgram(key);
  if (!p) return false;

  // An empty viewport is passed with size 1, so the shader never receives a zero width or height.
  const float viewport[4] = {static_cast<float>(state.viewport.x), static_cast<float>(state.viewport.y),
                             static_cast<float>(state.viewport.width ? state.viewport.width : 1),
                             static_cast<float>(state.viewport.height ? state.viewport.height : 1)};
  SetFloat4(p->viewport, p->viewportValue, viewport);
  if (!key.pretransformed) {
    Matrix wv, wvp;
    Multiply(state.world, state.view, &wv);
    Multiply(wv, state.projection, &wvp);
    // Row-major rows become GLSL columns: the shader multiplies
    // transposed, which is the row-vector product.
    if (!p->transformKnown || std::memcmp(p->transformValue, wvp.m, sizeof(p->transformValue)) != 0) {
      std::memcpy(p->transformValue, wvp.m, sizeof(p->transformValue));
      p->transformKnown = true;
      glUniformMatrix4fv(p->transform, 1, GL_FALSE, p->transformValue);
    }
  }
  // GL gives a uniform the program does not use the location -1, so such a program skips the work.
  if (p->tfactor >= 0) {
    const uint32_t tf = state.Render(RenderState::kTextureFactor);
    const float tfactor[4] = {((tf >> 16) & 0xFF) / 255.0f, ((tf >> 8) & 0xFF) / 255.0f, (tf & 0xFF) / 255.0f,
                              (tf >> 24) / 255.0f};
    SetFloat4(p->tfactor, p->tfactorValue, tfactor);
  }
  // Only the low eight bits count: 0x180 gives 128. The value stays an integer from 0 to 255.
  const int32_t ref = static_cast<int32_t>(state.Render(RenderState::kAlphaRef) & 0xFF);
  if (p->alphaRef >= 0 && p->alphaRefValue != ref) {
    p->alphaRefValue = ref;
    glUniform1i(p->alphaRef, ref);
  }
  return true;
}

}  // namespace platform::gfx::gl
