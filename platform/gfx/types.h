#pragma once
// Values, codes and records of the graphics device layer. The renderer was
// written for a Direct3D 9 style device, so the numbers here are the ones
// that device used: callers pass some of them straight through (comparison
// functions, blend factors, stage operations, transform kinds, format codes),
// compare result codes against them and log them.

#include <cstdint>
#include <string>

namespace platform::gfx {

// ---------------------------------------------------------------------------
// Result codes. Failure codes have the top bit set.
using Result = uint32_t;

constexpr Result kOk = 0;
constexpr Result kErrDeviceLost = 0x88760868;        // lost, cannot be reset yet
constexpr Result kErrDeviceNotReset = 0x88760869;    // lost, may be reset now
constexpr Result kErrNotAvailable = 0x8876086A;      // format or mode not offered
constexpr Result kErrInvalidCall = 0x8876086C;       // wrong arguments or state
constexpr Result kErrOutOfVideoMemory = 0x8876017C;
constexpr Result kErrDriverInternalError = 0x88760827;
constexpr Result kErrWasStillDrawing = 0x8876021C;
constexpr Result kErrInvalidData = 0x88760B59;       // an image file could not be read
constexpr Result kErrNotImplemented = 0x80004001;
constexpr Result kErrFail = 0x80004005;
constexpr Result kErrOutOfMemory = 0x8007000E;
constexpr Result kErrInvalidArg = 0x80070057;

inline constexpr bool Failed(Result r) { return (r & 0x80000000u) != 0; }
inline constexpr bool Succeeded(Result r) { return !Failed(r); }

// The name of a result code ("D3DERR_DEVICELOST", "S_OK", ...), in place of
// the DirectX error-string function; an unknown code answers
// "Unknown error 0x........".
std::string ErrorText(Result result);

// ---------------------------------------------------------------------------
// Pixel formats, numbered as the callers know them (21 is A8R8G8B8, 22 is
// X8R8G8B8, compressed formats are their four-character codes).
constexpr uint32_t MakeFourCC(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

enum class Format : uint32_t {
  kUnknown = 0,
  kR8G8B8 = 20,    // bytes B, G, R
  kA8R8G8B8 = 21,  // 32-bit 0xAARRGGBB: bytes B, G, R, A
  kX8R8G8B8 = 22,  // as A8R8G8B8, alpha ignored (reads 0xFF)
  kR5G6B5 = 23,
  kX1R5G5B5 = 24,
  kA1R5G5B5 = 25,
  kA4R4G4B4 = 26,  // alpha bits 12-15, red 8-11, green 4-7, blue 0-3
  kA8 = 28,        // alpha only; samples as (0, 0, 0, a)
  kL8 = 50,        // luminance; samples as (l, l, l, 1)
  kIndex16 = 101,  // 16-bit indices
  kIndex32 = 102,
  kDxt1 = MakeFourCC('D', 'X', 'T', '1'),
  kDxt2 = MakeFourCC('D', 'X', 'T', '2'),
  kDxt3 = MakeFourCC('D', 'X', 'T', '3'),
  kDxt4 = MakeFourCC('D', 'X', 'T', '4'),
  kDxt5 = MakeFourCC('D', 'X', 'T', '5'),
};

// Facts about a format: bytes per pixel (0 for block-compressed and
// unknown formats), whether it is 4x4-block compressed and the bytes of one
// block, and a short name ("A8R8G8B8", "DXT5", "" when unknown).
uint32_t BytesPerPixel(Format format);
bool IsCompressed(Format format);
uint32_t BlockBytes(Format format);  // 8 for DXT1, 16 for DXT2..5, 0 otherwise
// Bytes of one row of pixels (of one row of 4x4 blocks when compressed).
uint32_t RowPitch(Format format, uint32_t width);
// Number of pixel rows (block rows when compressed) of a level.
uint32_t RowCount(Format format, uint32_t height);
const char* FormatName(Format format);
// True when the format stores alpha (A8R8G8B8, A1R5G5B5, A4R4G4B4, A8,
// DXT2..5; DXT1 counts as having none).
bool HasAlpha(Format format);

// ---------------------------------------------------------------------------
// Where a resource lives.
enum class Pool : uint32_t {
  kDefault = 0,    // device memory; lost with the device, must be released before Reset
  kManaged = 1,    // device memory with a system copy; survives Reset
  kSystemMem = 2,  // system memory only; lockable, not drawable
  kScratch = 3,
};

enum class ResourceType : uint32_t {
  kSurface = 1,
  kTexture = 3,
  kCubeTexture = 5,
  kVertexBuffer = 6,
  kIndexBuffer = 7,
};

// Usage bits for textures and buffers.
constexpr uint32_t kUsageRenderTarget = 0x1;
constexpr uint32_t kUsageDepthStencil = 0x2;
constexpr uint32_t kUsageWriteOnly = 0x8;
constexpr uint32_t kUsageSoftwareProcessing = 0x10;
constexpr uint32_t kUsageDynamic = 0x200;

// Lock flags.
constexpr uint32_t kLockReadOnly = 0x10;
constexpr uint32_t kLockNoSysLock = 0x800;
constexpr uint32_t kLockNoOverwrite = 0x1000;
constexpr uint32_t kLockDiscard = 0x2000;
constexpr uint32_t kLockNoDirtyUpdate = 0x8000;

// Clear flags. This layer never makes a depth or stencil buffer, so only the
// target bit has an effect.
constexpr uint32_t kClearTarget = 0x1;
constexpr uint32_t kClearZBuffer = 0x2;
constexpr uint32_t kClearStencil = 0x4;

// Flexible vertex format bits and the three layouts the renderer draws.
constexpr uint32_t kFvfXyz = 0x002;     // x, y, z: transformed by world, view, projection
constexpr uint32_t kFvfXyzRhw = 0x004;  // x, y in target pixels (centres on integers), z, rhw
constexpr uint32_t kFvfDiffuse = 0x040; // 32-bit 0xAARRGGBB
constexpr uint32_t kFvfSpecular = 0x080;
constexpr uint32_t kFvfTex1 = 0x100;    // one u, v pair
constexpr uint32_t kFvfTex2 = 0x200;    // two u, v pairs
constexpr uint32_t kFvfScreenVertex = kFvfXyzRhw | kFvfDiffuse | kFvfTex1;     // 0x144, 28 bytes
constexpr uint32_t kFvfScreenVertex2UV = kFvfXyzRhw | kFvfDiffuse | kFvfTex2;  // 0x244, 36 bytes
constexpr uint32_t kFvfSceneVertex = kFvfXyz | kFvfDiffuse | kFvfTex1;         // 0x142, 24 bytes
// Bytes of one vertex of a format (0 for formats this layer cannot draw).
uint32_t FvfStride(uint32_t fvf);

enum class PrimitiveType : uint32_t {
  kPointList = 1,
  kLineList = 2,
  kLineStrip = 3,
  kTriangleList = 4,
  kTriangleStrip = 5,
  kTriangleFan = 6,
};
// Vertices (or indices) that primitiveCount primitives of a type use.
uint32_t VertexCountFor(PrimitiveType type, uint32_t primitiveCount);

// ---------------------------------------------------------------------------
// Render states. Values are the numbers below or plain numbers (reference
// values, masks, booleans as 0/1).
enum class RenderState : uint32_t {
  kZEnable = 7,
  kFillMode = 8,
  kShadeMode = 9,
  kZWriteEnable = 14,
  kAlphaTestEnable = 15,
  kLastPixel = 16,
  kSrcBlend = 19,
  kDestBlend = 20,
  kCullMode = 22,
  kZFunc = 23,
  kAlphaRef = 24,   // 0..255
  kAlphaFunc = 25,  // a comparison
  kDitherEnable = 26,
  kAlphaBlendEnable = 27,
  kFogEnable = 28,
  kSpecularEnable = 29,
  kStencilEnable = 52,
  kStencilFail = 53,
  kStencilZFail = 54,
  kStencilPass = 55,
  kStencilFunc = 56,
  kStencilRef = 57,
  kStencilMask = 58,
  kStencilWriteMask = 59,
  kTextureFactor = 60,  // 0xAARRGGBB used by the texture-factor argument
  kWrap0 = 128,         // kWrap0 + n for n = 0..7
  kClipping = 136,
  kLighting = 137,
  kAmbient = 139,
  kColorVertex = 141,
  kVertexBlend = 151,
  kClipPlaneEnable = 152,
  kPointSize = 154,
  kMultisampleAntialias = 161,
  kIndexedVertexBlendEnable = 167,
  kColorWriteEnable = 168,  // red 1, green 2, blue 4, alpha 8
  kBlendOp = 171,
  kScissorTestEnable = 174,
  kSeparateAlphaBlendEnable = 206,
  kSrcBlendAlpha = 207,
  kDestBlendAlpha = 208,
  kBlendOpAlpha = 209,
};
constexpr uint32_t kRenderStateCount = 256;

// Blend factors (kSrcBlend, kDestBlend, kSrcBlendAlpha, kDestBlendAlpha).
enum BlendFactor : uint32_t {
  kBlendZero = 1,
  kBlendOne = 2,
  kBlendSrcColor = 3,
  kBlendInvSrcColor = 4,
  kBlendSrcAlpha = 5,
  kBlendInvSrcAlpha = 6,
  kBlendDestAlpha = 7,
  kBlendInvDestAlpha = 8,
  kBlendDestColor = 9,
  kBlendInvDestColor = 10,
  kBlendSrcAlphaSat = 11,
  kBlendBothSrcAlpha = 12,     // source alpha, destination inverse source alpha
  kBlendBothInvSrcAlpha = 13,  // inverse source alpha, destination source alpha
};

enum BlendOperation : uint32_t {
  kBlendOpAdd = 1,
  kBlendOpSubtract = 2,
  kBlendOpRevSubtract = 3,
  kBlendOpMin = 4,
  kBlendOpMax = 5,
};

// Comparison functions (alpha test, stencil).
enum CompareFunc : uint32_t {
  kCmpNever = 1,
  kCmpLess = 2,
  kCmpEqual = 3,
  kCmpLessEqual = 4,
  kCmpGreater = 5,
  kCmpNotEqual = 6,
  kCmpGreaterEqual = 7,
  kCmpAlways = 8,
};

// Culling: which winding on the screen (y down) is dropped.
enum CullMode : uint32_t {
  kCullNone = 1,
  kCullClockwise = 2,
  kCullCounterClockwise = 3,
};

enum FillMode : uint32_t {
  kFillPoint = 1,
  kFillWireframe = 2,
  kFillSolid = 3,
};

enum StencilOperation : uint32_t {
  kStencilOpKeep = 1,
  kStencilOpZero = 2,
  kStencilOpReplace = 3,
  kStencilOpIncrSat = 4,
  kStencilOpDecrSat = 5,
  kStencilOpInvert = 6,
  kStencilOpIncr = 7,
  kStencilOpDecr = 8,
};

// ---------------------------------------------------------------------------
// Texture-stage states: the two-stage colour and alpha combiner.
enum class TextureStageState : uint32_t {
  kColorOp = 1,
  kColorArg1 = 2,
  kColorArg2 = 3,
  kAlphaOp = 4,
  kAlphaArg1 = 5,
  kAlphaArg2 = 6,
  kTexCoordIndex = 11,
  kTextureTransformFlags = 24,
  kColorArg0 = 26,
  kAlphaArg0 = 27,
  kResultArg = 28,
  kConstant = 32,
};
constexpr uint32_t kTextureStageStateCount = 33;
constexpr uint32_t kMaxTextureStages = 8;  // states are kept for 8; 2 are drawn

// Stage operations.
enum TextureOp : uint32_t {
  kTopDisable = 1,            // this stage and the ones after it do nothing
  kTopSelectArg1 = 2,
  kTopSelectArg2 = 3,
  kTopModulate = 4,
  kTopModulate2x = 5,
  kTopModulate4x = 6,
  kTopAdd = 7,
  kTopAddSigned = 8,
  kTopAddSigned2x = 9,
  kTopSubtract = 10,
  kTopAddSmooth = 11,
  kTopBlendDiffuseAlpha = 12,
  kTopBlendTextureAlpha = 13,
  kTopBlendFactorAlpha = 14,
  kTopBlendCurrentAlpha = 16,  // arg1 * current alpha + arg2 * (1 - current alpha)
};

// Stage arguments, optionally with the modifier bits.
enum TextureArg : uint32_t {
  kTaDiffuse = 0,  // the vertex colour
  kTaCurrent = 1,  // the previous stage's result (the vertex colour on stage 0)
  kTaTexture = 2,  // the stage's texture (white when none is bound)
  kTaTFactor = 3,  // the kTextureFactor render state
  kTaSpecular = 4,
  kTaTemp = 5,
  kTaConstant = 6,
  kTaSelectMask = 0x0F,
  kTaComplement = 0x10,      // 1 - value
  kTaAlphaReplicate = 0x20,  // the alpha copied into the colour channels
};

// ---------------------------------------------------------------------------
// Sampler states, one sampler per stage.
enum class SamplerState : uint32_t {
  kAddressU = 1,
  kAddressV = 2,
  kAddressW = 3,
  kBorderColor = 4,
  kMagFilter = 5,
  kMinFilter = 6,
  kMipFilter = 7,
  kMipMapLodBias = 8,
  kMaxMipLevel = 9,
  kMaxAnisotropy = 10,
};
constexpr uint32_t kSamplerStateCount = 14;

enum TextureAddress : uint32_t {
  kAddressWrap = 1,
  kAddressMirror = 2,
  kAddressClamp = 3,
  kAddressBorder = 4,
  kAddressMirrorOnce = 5,
};

enum TextureFilter : uint32_t {
  kFilterNone = 0,
  kFilterPoint = 1,
  kFilterLinear = 2,
  kFilterAnisotropic = 3,
};

// ---------------------------------------------------------------------------
// Transforms. Matrices are row-major and multiply row vectors: v' = v * M.
// Only the world, view and projection transforms of untransformed (kFvfXyz)
// vertices have an effect; texture transforms are kept but not applied.
enum class TransformState : uint32_t {
  kView = 2,
  kProjection = 3,
  kTexture0 = 16,  // kTexture0 + n for n = 0..7
  kWorld = 256,
};

struct Matrix {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Matrix Identity() { return Matrix{}; }
  bool operator==(const Matrix&) const = default;
};

// ---------------------------------------------------------------------------
// Records.

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;  // exclusive
  int32_t bottom = 0; // exclusive
  bool operator==(const Rect&) const = default;
};

// What a lock hands out: the top-left byte of the locked area and the bytes
// from one row (one row of 4x4 blocks for compressed formats) to the next.
// Rows run top-down.
struct LockedRect {
  int32_t pitch = 0;
  void* bits = nullptr;
};

// The area of the render target drawn into. Pre-transformed vertices keep
// their target-pixel positions; drawing and clearing are cut to the area.
struct Viewport {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  float minZ = 0.0f;
  float maxZ = 1.0f;
  bool operator==(const Viewport&) const = default;
};

struct SurfaceDesc {
  Format format = Format::kUnknown;
  ResourceType type = ResourceType::kSurface;
  uint32_t usage = 0;
  Pool pool = Pool::kDefault;
  uint32_t width = 0;
  uint32_t height = 0;
};

struct BufferDesc {
  Format format = Format::kUnknown;  // kIndex16 / kIndex32 for index buffers
  ResourceType type = ResourceType::kVertexBuffer;
  uint32_t usage = 0;
  Pool pool = Pool::kDefault;
  uint32_t size = 0;  // bytes
  uint32_t fvf = 0;   // vertex buffers
};

struct DisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 0;  // Hz, 0 when unknown
  Format format = Format::kUnknown;
  bool operator==(const DisplayMode&) const = default;
};

struct AdapterIdentifier {
  std::string driver;       // the driver's name (OpenGL: the vendor string)
  std::string description;  // the adapter's name (OpenGL: the renderer string)
  std::string deviceName;  // the display's name
  uint32_t driverVersionHigh = 0;  // (major << 16) | minor
  uint32_t driverVersionLow = 0;   // (patch << 16) | build
  uint32_t vendorId = 0;  // PCI vendor (0x10DE, 0x1002, 0x8086, ...), 0 when unknown
  uint32_t deviceId = 0;
  uint32_t subSysId = 0;
  uint32_t revision = 0;
};

// The device capabilities the renderer reads.
struct Caps {
  bool hwTransformAndLight = false;
  bool hwRasterization = false;
  uint32_t maxTextureWidth = 0;
  uint32_t maxTextureHeight = 0;
  uint32_t maxDrawWidth = 0;   // the largest back buffer it draws; 0 means unknown
  uint32_t maxDrawHeight = 0;
  uint32_t maxTextureAspectRatio = 0;  // 0 means no limit
  bool textureAlpha = false;
  bool textureCubeMap = false;
  bool textureCubeMapPow2 = false;   // cube maps must be powers of two
  bool textureMipmap = false;
  bool textureNonpow2Conditional = false;
  bool texturePow2 = false;            // textures must be powers of two
  bool textureSquareOnly = false;
  bool addressClamp = false;
  bool addressWrap = false;
  uint32_t vertexShaderMajor = 0, vertexShaderMinor = 0;
  uint32_t pixelShaderMajor = 0, pixelShaderMinor = 0;
  bool canCalibrateGamma = false;
  bool fullscreenGamma = false;
  bool canManageResources = false;
  bool dynamicTextures = false;
  uint32_t maxPrimitiveCount = 0;
  uint32_t maxVertexIndex = 0;
  uint32_t maxSimultaneousTextures = 0;
  bool compressedDxt = false;  // DXT1/3/5 textures can be made
};

constexpr uint32_t kPresentIntervalDefault = 0;
constexpr uint32_t kPresentIntervalOne = 1;  // wait for the vertical blank
constexpr uint32_t kPresentIntervalImmediate = 0x80000000;

struct PresentParameters {
  uint32_t backBufferWidth = 0;   // 0: the window's client size
  uint32_t backBufferHeight = 0;
  Format backBufferFormat = Format::kX8R8G8B8;  // or kR5G6B5
  uint32_t backBufferCount = 1;
  bool windowed = true;
  uint32_t refreshRate = 0;  // full screen only
  uint32_t presentationInterval = kPresentIntervalImmediate;
  bool autoDepthStencil = false;  // not offered; must be false
};

// Device creation behaviour flags.
constexpr uint32_t kCreateMultithreaded = 0x4;
constexpr uint32_t kCreateSoftwareVertexProcessing = 0x20;
constexpr uint32_t kCreateHardwareVertexProcessing = 0x40;
constexpr uint32_t kCreateMixedVertexProcessing = 0x80;

struct GammaRamp {
  uint16_t red[256] = {};
  uint16_t green[256] = {};
  uint16_t blue[256] = {};
};

}  // namespace platform::gfx
