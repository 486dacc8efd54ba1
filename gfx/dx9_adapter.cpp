// Identification of the adapter at start-up: the adapter chosen, the
// capabilities read into the renderer's flags and limits, render targets
// switched off on adapters known to handle them badly, the adapter and
// system report, and the display modes behind the full-screen choices.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "base/log.h"
#include "gfx/dx9_graphics.h"
#include "gfx/graphics_host.h"

namespace pg = platform::gfx;

namespace {

// Shared between two methods: EnumerateModes sets it when it accepts a mode of 32 bits, and
// IdentifyAdapter resets it before the enumeration and reads it afterwards to settle the back
// buffer's depth.
bool g32BitFound = false;

// Only the letters A to Z change, so the result does not depend on the locale and other bytes pass
// through untouched.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Adapters on which render targets misbehave; compared in lower case.
constexpr const char* kRenderTargetExclusions[] = {"82810",  "82815",  "82830",  "82845G",        "82945G",
                                                   "82852",  "82855",  "82865G", "Quadro FX 540", "MX 440"};

// Sorts formats into just two depths, the split that the resolution lists and PickRefreshRate work
// with. Whatever is not named here counts as 32, including kR8G8B8, which IdentifyAdapter also
// enumerates.
uint32_t FormatBits(pg::Format f) {
  switch (f) {
    case pg::Format::kR5G6B5:
    case pg::Format::kX1R5G5B5:
    case pg::Format::kA1R5G5B5: return 16;
    default: return 32;
  }
}

// Used for the log only. A format without a case gives an empty string, so a kR8G8B8 mode is
// logged with empty brackets.
const char* ModeFormatName(pg::Format f) {
  switch (f) {
    case pg::Format::kA8R8G8B8: return "D3DFMT_A8R8G8B8";
    case pg::Format::kX8R8G8B8: return "D3DFMT_X8R8G8B8";
    case pg::Format::kR5G6B5: return "D3DFMT_R5G6B5";
    case pg::Format::kX1R5G5B5: return "D3DFMT_X1R5G5B5";
    case pg::Format::kA1R5G5B5: return "D3DFMT_A1R5G5B5";
    default: return "";
  }
}

// What the system tells of itself, read from the kernel's files.
struct MachineInfo {
  // The defaults stand wherever a file cannot be read or lacks the entry, so a report can be
  // written in either case.
  std::string osName = "Unknown OS";
  std::string osRelease;
  std::string cpuType = "Unknown CPU";
  uint32_t cpuCount = 1;
  uint64_t totalRam = 0, freeRam = 0, totalSwap = 0, freeSwap = 0;
  uint32_t cpuMhz = 0;
};

// A file that cannot be opened gives an empty string, because getline then leaves the line empty;
// callers test for that instead of an error.
std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

MachineInfo ReadMachineInfo() {
  MachineInfo info;
  const std::string type = ReadFirstLine("/proc/sys/kernel/ostype");
  if (!type.empty()) info.osName = type;
  info.osRelease = ReadFirstLine("/proc/sys/kernel/osrelease");
  // hardware_concurrency may return 0 when the count is not known, so the count is held to at
  // least 1.
  info.cpuCount = std::max(1u, std::thread::hardware_concurrency());
  std::ifstream cpu("/proc/cpuinfo");
  std::string line;
  // The file repeats its block of entries for each logical processor. The tests on the values
  // already stored below keep the first model name and the first nonzero clock.
  while (std::getline(cpu, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    // The value starts two characters after the colon, past the space. The length test matters
    // because substr throws when its start lies beyond the end: in "flags:" the colon is at 5 and
    // the size is 6, so 7 is out of range and the value is empty.
    const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
    if (key == "model name" && info.cpuType == "Unknown CPU") info.cpuType = value;
    // The fraction is cut off, so "2400.123" gives 2400. Text that is not a number gives 0, and a
    // later processor's entry may still fill the field.
    if (key == "cpu MHz" && info.cpuMhz == 0) info.cpuMhz = static_cast<uint32_t>(std::atof(value.c_str()));
  }
  std::ifstream mem("/proc/meminfo");
  while (std::getline(mem, line)) {
    std::istringstream s(line);
    std::string key;
    uint64_t kb = 0;
    // Extraction splits on white space, so the key keeps its colon, which is why the names
    // compared below end in one. The figures are in units of 1024 bytes: "MemTotal: 16384 kB" is
    // stored as 16777216.
    s >> key >> kb;
    if (key == "MemTotal:") info.totalRam = kb * 1024;
    if (key == "MemAvailable:") info.freeRam = kb * 1024;
    if (key == "SwapTotal:") info.totalSwap = kb * 1024;
    if (key == "SwapFree:") info.freeSwap = kb * 1024;
  }
  return info;
}

// Log lines written with the log's decorate switch off.
class UndecoratedScope {
 public:
  // The old setting is saved by the initialiser, before the body switches decoration off. The
  // destructor puts it back on each way out of the block, and copying is deleted because a copy
  // would restore the setting a second time.
  UndecoratedScope() : saved_(util::Log::Instance().GetDecorate()) { util::Log::Instance().SetDecorate(false); }
  ~UndecoratedScope() { util::Log::Instance().SetDecorate(saved_); }
  UndecoratedScope(const UndecoratedScope&) = delete;
  UndecoratedScope& operator=(const UndecoratedScope&) = delete;

 private:
  bool saved_;
};

// The minor number counts only when the majors are equal: 2.0 is at least 1.4 although 0 is less
// than 4, while 1.3 is not.
bool AtLeast(uint32_t major, uint32_t minor, uint32_t wantMajor, uint32_t wantMinor) {
  return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}

}  // namespace

// Works in a fixed order: choose the adapter, read its capabilities, derive flags and limits,
// write the report, then enumerate the modes. Later steps depend on earlier ones, since
// capabilities and modes are read for adapterOrdinal_ and the back buffer's depth follows from the
// modes found. system_ must be set on entry, and it is null on return if no adapter gave its
// capabilities.
void Dx9Graphics::IdentifyAdapter() {
  pg::System& sys = *system_;
  gfx::GraphicsHost& host = Host();
  const uint32_t n = sys.GetAdapterCount();
  LOG(MSG_INIT) << "System has " << n << " devices";
  int32_t chosen = -1;
  for (uint32_t i = 0; i < n; ++i) {
    pg::AdapterIdentifier id;
    sys.GetAdapterIdentifier(i, &id);
    LOG(MSG_INIT) << " Adapter : " << i;
    LOG(MSG_INIT) << " - Device Name\t\t: " << id.deviceId;
    LOG(MSG_INIT) << " - Description\t\t: " << id.description;
    LOG(MSG_INIT) << " - Driver\t\t\t: " << id.driver;
    LOG(MSG_INIT) << " - Driver Version\t: [" << id.driverVersionHigh << "," << id.driverVersionLow << "]";
    LOG(MSG_INIT) << " - Vendor Info\t\t: [" << id.vendorId << ", " << id.deviceId;
    if (pg::Succeeded(sys.CheckDeviceType(i, pg::Format::kX8R8G8B8, pg::Format::kUnknown, true))) {
      // The first adapter to pass the check is kept. The loop still runs on, so that the others
      // are logged and compared with the exclusions too.
      if (chosen < 0) chosen = static_cast<int32_t>(i);
      LOG(MSG_INIT) << " - Device supports HAL";
    }
    const std::string description = Lower(id.description);
    for (const char* fragment : kRenderTargetExclusions) {
      // Both sides are lowered and a match anywhere in the description counts, so "Mx 440 Series"
      // is caught by "MX 440". The break keeps it to one warning for an adapter, even if several
      // fragments match.
      if (description.find(Lower(fragment)) != std::string::npos) {
        renderTargetsDisabled = true;
        host.AddAppWarning(3);
        LOG(MSG_WARNING) << "Disabling render target for " << description;
        break;
      }
    }
  }
  if (renderTargetsDisabled)
    LOG(MSG_INIT) << " - Device does not correctly support rendertargets. Disabing Rendertarget support";

  // When no adapter passed the check, adapterOrdinal_ keeps the value it had before the call.
  if (chosen >= 0) adapterOrdinal_ = chosen;
  pg::Caps caps;
  pg::Result r = sys.GetDeviceCaps(static_cast<uint32_t>(adapterOrdinal_), &caps);
  if (pg::Failed(r)) {
    LOG(MSG_ERROR) << "Unable to retrieve graphics card capabilities";
    LOG(MSG_ERROR) << "DX Error: " << DxErrorText(r);
    // Second try, with the adapter at ordinal 1. The ordinal is stored before the call, so it
    // stays 1 whether or not the call succeeds.
    adapterOrdinal_ = 1;
    r = sys.GetDeviceCaps(1, &caps);
    if (pg::Succeeded(r)) {
      if (renderTargetsDisabled) DeleteImageCachePool();
      return;
    }
    LOG(MSG_ERROR) << "Can't find a valid adaptor!";
    LOG(MSG_ERROR) << "DX Error: " << DxErrorText(r);
    // A hard stop: the message box, then the program ends (with a failure
    // code, so that a failed start is not reported as success).
    host.FatalStop("Unable to create Game Window!", "There was an error creating the 3D window. Now exiting.");
    // sys refers to the object that system_ held, so nothing may use it after this line.
    system_.reset();
    return;
  }

  const char* className;
  // The tests run from least to most capable, and the first that fits decides. Without hardware
  // transform and lighting the class is 0 whatever the shader version; with it, pixel shader 1.0
  // gives class 1, and 1.1 or higher gives class 3.
  if (!caps.hwTransformAndLight) {
    graphicsClass = 0;
    className = "DX6";
  } else if (!AtLeast(caps.pixelShaderMajor, caps.pixelShaderMinor, 1, 1)) {
    graphicsClass = 1;
    className = "DX7";
  } else {
    graphicsClass = 3;
    className = "DX9";
  }
  // A capability of 0 is taken as not reported: the limit then keeps its present value instead of
  // becoming 0. The same holds for the three limits below.
  if (caps.maxTextureWidth != 0) maxTextureWidth = static_cast<int32_t>(caps.maxTextureWidth);
  if (caps.maxTextureHeight != 0) maxTextureHeight = static_cast<int32_t>(caps.maxTextureHeight);
  if (caps.maxDrawWidth != 0) maxDrawWidth = static_cast<int32_t>(caps.maxDrawWidth);
  if (caps.maxDrawHeight != 0) maxDrawHeight = static_cast<int32_t>(caps.maxDrawHeight);

  const MachineInfo machine = ReadMachineInfo();
  {
    // Lasts to the end of this block, so the lines logged by EnumerateModes are undecorated as
    // well, and the two summary lines after the block have the earlier setting again.
    UndecoratedScope undecorated;
    LOG(MSG_INIT) << "------------------------------------------";
    LOG(MSG_INIT) << "SYSTEM INFORMATION";
    LOG(MSG_INIT) << "------------------------------------------";
    LOG(MSG_INIT) << "Device info";
    LOG(MSG_INIT) << " - supports HW T&L : " << YesNo(caps.hwTransformAndLight);
    LOG(MSG_INIT) << " - supports HW Rasterizing : " << YesNo(caps.hwRasterization);
    LOG(MSG_INIT) << " - consider graphics card " << className << " class.";
    LOG(MSG_INIT) << "Texture info";
    LOG(MSG_INIT) << " - Max texture size : [" << caps.maxTextureWidth << "x" << caps.maxTextureHeight << "]";
    LOG(MSG_INIT) << " - Max texture aspect: " << caps.maxTextureAspectRatio;
    LOG(MSG_INIT) << " - supports Alpha : " << YesNo(caps.textureAlpha);
    LOG(MSG_INIT) << " - supports Cubemaps : " << YesNo(caps.textureCubeMap);
    LOG(MSG_INIT) << " - supports Cubemaps only Pow2 : " << YesNo(caps.textureCubeMapPow2);
    LOG(MSG_INIT) << " - supports Mipmaps : " << YesNo(caps.textureMipmap);
    LOG(MSG_INIT) << " - supports Conditional non-Pow2 : " << YesNo(caps.textureNonpow2Conditional);
    LOG(MSG_INIT) << " - supports Pow2 textures ONLY : " << YesNo(caps.texturePow2);
    LOG(MSG_INIT) << " - supports only square textures : " << YesNo(caps.textureSquareOnly);
    LOG(MSG_INIT) << "Texture Adress info";
    LOG(MSG_INIT) << " - supports Clamping : " << YesNo(caps.addressClamp);
    LOG(MSG_INIT) << " - supports Wrapping : " << YesNo(caps.addressWrap);
    LOG(MSG_INIT) << "Vertex & Pixel Shaders";
    const uint32_t vsMaj = caps.vertexShaderMajor, vsMin = caps.vertexShaderMinor;
    if (!AtLeast(vsMaj, vsMin, 1, 1)) {
      LOG(MSG_INIT) << " - No Vertex Shader supported";
    } else {
      LOG(MSG_INIT) << " - Vertex Shader 1.1 supported";
      // The lines add up: a card with version 3.0 gets the lines for 1.1, 2.0 and 3.0. The pixel
      // shader lines below work in the same way.
      if (AtLeast(vsMaj, vsMin, 2, 0)) LOG(MSG_INIT) << " - Vertex Shader 2.0 supported";
      if (AtLeast(vsMaj, vsMin, 3, 0)) LOG(MSG_INIT) << " - Vertex Shader 3.0 supported";
    }
    const uint32_t psMaj = caps.pixelShaderMajor, psMin = caps.pixelShaderMinor;
    if (!AtLeast(psMaj, psMin, 1, 1)) {
      LOG(MSG_INIT) << " - No Pixel Shaders supported";
    } else {
      LOG(MSG_INIT) << " - Pixel Shader 1.1 supported";
      if (AtLeast(psMaj, psMin, 1, 2)) LOG(MSG_INIT) << " - Pixel Shader 1.2 supported";
      if (AtLeast(psMaj, psMin, 1, 3)) LOG(MSG_INIT) << " - Pixel Shader 1.3 supported";
      if (AtLeast(psMaj, psMin, 1, 4)) LOG(MSG_INIT) << " - Pixel Shader 1.4 supported";
      if (AtLeast(psMaj, psMin, 2, 0)) LOG(MSG_INIT) << " - Pixel Shader 2.0 supported";
      if (AtLeast(psMaj, psMin, 3, 0)) LOG(MSG_INIT) << " - Pixel Shader 3.0 supported";
    }
    if (caps.canCalibrateGamma) {
      LOG(MSG_INIT) << " - Gamma calibration supported";
    } else {
      // The flag is only ever raised here; a card that can calibrate gamma leaves it as it was.
      noGammaCalibration = true;
    }
    LOG(MSG_INIT) << "Device info";
    LOG(MSG_INIT) << " - supports managed resources : " << YesNo(caps.canManageResources);
    LOG(MSG_INIT) << " - supports dynamic textures : " << YesNo(caps.dynamicTextures);

    // 10. The adapter.
    pg::AdapterIdentifier id;
    // If the identifier cannot be read, the section is left out and adapterText_ keeps its former
    // content for the summary line at the end.
    if (pg::Succeeded(sys.GetAdapterIdentifier(static_cast<uint32_t>(adapterOrdinal_), &id))) {
      LOG(MSG_INIT) << "Adapter info";
      LOG(MSG_INIT) << " - Device\t\t: " << id.description;
      LOG(MSG_INIT) << " - Driver\t\t: " << id.driver << " [ " << id.driverVersionLow << ", "
                    << id.driverVersionHigh << " ]";
      LOG(MSG_INIT) << " - Vendor ID\t: " << id.vendorId;
      LOG(MSG_INIT) << " - Device ID\t: " << id.deviceId;
      char text[512];
      // snprintf cuts the text to 511 characters and a terminator, so a long description shortens
      // the text and cannot overrun the array.
      std::snprintf(text, sizeof(text), "[%s : ] driver [%s Version %i.%i]", id.description.c_str(),
                    id.driver.c_str(), static_cast<int>(id.driverVersionLow),
                    static_cast<int>(id.driverVersionHigh));
      adapterText_ = text;
    }

    // 11. and 12. The system.
    LOG(MSG_INIT) << "System Info";
    LOG(MSG_INIT) << " - CPU Count  : " << machine.cpuCount;
    LOG(MSG_INIT) << " - CPU Type   : " << machine.cpuType;
    LOG(MSG_INIT) << " - OS Version : " << machine.osName << " " << machine.osRelease;
    LOG(MSG_INIT) << " - Network Enabled : " << YesNo(true);
    // A total of 0 means that no usable MemTotal entry was read, so the memory figures are left
    // out of the log.
    if (machine.totalRam == 0) {
      LOG(MSG_ERROR) << "Failed to get GlobalMemoryStatusEx : " << 0;
    } else {
      LOG(MSG_INIT) << " - Total Physical RAM\t\t: " << MegabytesRoundedUp(machine.totalRam) << " MB";
      LOG(MSG_INIT) << " - Free Physical RAM\t\t: " << MegabytesRoundedUp(machine.freeRam) << " MB";
      LOG(MSG_INIT) << " - Total Pagefile\t\t\t: " << MegabytesRoundedUp(machine.totalSwap) << " MB";
      LOG(MSG_INIT) << " - Available Pagefile\t\t: " << MegabytesRoundedUp(machine.freeSwap) << " MB";
      LOG(MSG_INIT) << " - Total Virtual RAM\t\t: " << MegabytesRoundedUp(machine.totalRam + machine.totalSwap)
                    << " MB";
      LOG(MSG_INIT) << " - Available Virtual RAM\t: " << MegabytesRoundedUp(machine.freeRam + machine.freeSwap)
                    << " MB";
    }

    // 13. The modes and the system text.
    LOG(MSG_INIT) << "Viable Display Modes";
    char text[512];
    // The figure labelled Virtual is free RAM plus free swap, the same sum as the available
    // virtual RAM logged above, not the total.
    std::snprintf(text, sizeof(text), "[%s : %s][Total:%i Free:%i Virtual:%i][CPU:%i x %i @ %iMhz ]",
                  machine.osName.c_str(), machine.osRelease.c_str(),
                  static_cast<int>(MegabytesRoundedUp(machine.totalRam)),
                  static_cast<int>(MegabytesRoundedUp(machine.freeRam)),
                  static_cast<int>(MegabytesRoundedUp(machine.freeRam + machine.freeSwap)), 0,
                  static_cast<int>(machine.cpuCount), static_cast<int>(machine.cpuMhz));
    systemText_ = text;

    // 14. Every system this runs on is newer than the one the flag was
    // meant for.
    newerSystem = true;

    // 15. The display modes.
    displayModes_.clear();
    // Must be cleared before the first enumeration, or a 32-bit mode found by an earlier call
    // would still count.
    g32BitFound = false;
    const bool portrait = host.IsPortrait();
    // The smallest mode accepted is 1024 x 768, with the sides exchanged for a portrait display.
    const uint32_t minW = portrait ? 768 : 1024;
    const uint32_t minH = portrait ? 1024 : 768;
    // Only this first call passes true, which empties the mode list and begins the host's
    // resolution lists. The calls after it add to them, so a pass with true must stay in front.
    EnumerateModes(pg::Format::kA1R5G5B5, minW, minH, true);
    EnumerateModes(pg::Format::kR5G6B5, minW, minH, false);
    EnumerateModes(pg::Format::kX1R5G5B5, minW, minH, false);
    EnumerateModes(pg::Format::kA8R8G8B8, minW, minH, false);
    EnumerateModes(pg::Format::kX8R8G8B8, minW, minH, false);
    EnumerateModes(pg::Format::kR8G8B8, minW, minH, false);

    // 16. A forced size, and the back buffer's depth.
    const int32_t fixedW = host.ConfigInt("FixedWidth", 0);
    const int32_t fixedH = host.ConfigInt("FixedHeight", 0);
    // Both sides must be positive for the forced size to apply; one alone is ignored. It comes
    // after the enumeration because the first pass there begins the lists anew.
    if (fixedW > 0 && fixedH > 0)
      host.ResolutionListsForce(static_cast<uint32_t>(fixedW), static_cast<uint32_t>(fixedH));
    // Either reason is enough: no accepted mode had 32 bits, or the desktop itself runs at 16.
    // PickFullscreen later reads the flag to choose between the two resolution lists.
    if (!g32BitFound || host.DesktopBits() == 16) sixteenBitBackBuffer = true;
  }

  // 17.
  squareTexturesOnly = caps.textureSquareOnly || caps.maxTextureAspectRatio == 1;
  tryHardwareVertexProcessing_ = caps.hwTransformAndLight;
  // 18.
  LOG(MSG_COMMENT) << "GfxInfo : " << adapterText_;
  LOG(MSG_COMMENT) << "SysInfo : " << systemText_;
  // 19.
  if (renderTargetsDisabled) DeleteImageCachePool();
}

// Runs once for each format. An accepted mode goes three ways: into displayModes_ for
// PickRefreshRate, to the host's list for its depth, and, if it has exactly the base size, into
// the exact mode that PickFullscreen prefers.
void Dx9Graphics::EnumerateModes(pg::Format format, uint32_t minWidth, uint32_t minHeight, bool rebuild) {
  gfx::GraphicsHost& host = Host();
  const uint32_t baseW = static_cast<uint32_t>(host.BaseWidth());
  const uint32_t baseH = static_cast<uint32_t>(host.BaseHeight());
  // The base size may serve as an exact mode only if desktop and window are both wide or both not,
  // and the desktop is at least that large in each direction. A base of 1920 x 1080 on a 1600 x
  // 900 desktop is refused.
  const bool exactAllowed = host.IsDesktopWide() == host.IsWindowWide() &&
                            static_cast<uint32_t>(host.DesktopWidth()) >= baseW &&
                            static_cast<uint32_t>(host.DesktopHeight()) >= baseH;
  if (rebuild) {
    displayModes_.clear();
    host.ResolutionListsBegin();
  }
  const uint32_t ordinal = static_cast<uint32_t>(adapterOrdinal_);
  const uint32_t count = system_->GetAdapterModeCount(ordinal, format);
  for (uint32_t i = 0; i < count; ++i) {
    pg::DisplayMode mode;
    if (pg::Failed(system_->EnumAdapterModes(ordinal, format, i, &mode))) continue;
    // The minimum sizes are inclusive, and a rate of 59 is dropped while 60 stays. PickRefreshRate
    // therefore never meets a rate below 60.
    if (mode.width < minWidth || mode.height < minHeight || mode.refreshRate <= 59) continue;
    const uint32_t bits = FormatBits(format);
    LOG(MSG_INIT) << " - [" << mode.width << " x " << mode.height << " x " << bits << "] @ " << mode.refreshRate
                  << "(" << ModeFormatName(format) << ")";
    if (bits == 32) g32BitFound = true;
    if (exactAllowed && mode.width == baseW && mode.height == baseH) {
      exactModeWidth_ = static_cast<int32_t>(mode.width);
      exactModeHeight_ = static_cast<int32_t>(mode.height);
      // Passes for several formats may find the same size, and the greater depth wins whatever
      // their order: 16 and then 32 leaves 32.
      exactModeDepth_ = std::max(exactModeDepth_, static_cast<int32_t>(bits));
    }
    // List 0 takes the 32-bit modes and list 1 the 16-bit ones, the same numbering PickFullscreen
    // uses. A size is offered again for each refresh rate it comes with.
    host.ResolutionListOffer(bits == 32 ? 0 : 1, mode.width, mode.height);
    // Set to the format asked for, since PickRefreshRate works out the depth from this field.
    mode.format = format;
    displayModes_.push_back(mode);
  }
  host.ResolutionListsFinish();
}

// Prefers 60 Hz wherever it occurs in the list, and otherwise takes the highest rate: 75 and 144
// give 144, but 75, 60 and 144 give 60. The result is 0 when no mode has this size and depth.
uint32_t Dx9Graphics::PickRefreshRate(uint32_t width, uint32_t height, uint32_t bits) const {
  uint32_t best = 0;
  for (const pg::DisplayMode& m : displayModes_) {
    if (m.width != width || m.height != height) continue;
    const bool is16 = FormatBits(m.format) == 16;
    // Only 16 asks for 16-bit modes; any other value of bits matches those counted as 32.
    if ((bits == 16) != is16) continue;
    if (m.refreshRate == 60) return 60;
    best = std::max(best, m.refreshRate);
  }
  return best;
}

namespace {

// Tries three sources in order: the exact mode, the host's list for the back buffer's depth, and
// the desktop size. forBackBuffer changes only the wording of the log line.
void PickFullscreen(Dx9Graphics& g, bool wide, int32_t& width, int32_t& height, bool forBackBuffer) {
  gfx::GraphicsHost& host = Graphics::Host();
  if (wide) host.SetWidePicked(true);
  if (g.ExactModeWidth() != 0 && g.ExactModeHeight() != 0) {
    width = g.ExactModeWidth();
    height = g.ExactModeHeight();
  } else {
    bool desktopWide = false;
    uint32_t w = 0, h = 0;
    const bool picked = host.ResolutionListPick(g.sixteenBitBackBuffer ? 1 : 0, desktopWide, w, h);
    // A pick is used only if its shape is the one asked for and neither side is 0; otherwise the
    // desktop size stands in.
    if (picked && desktopWide == wide && w != 0 && h != 0) {
      width = static_cast<int32_t>(w);
      height = static_cast<int32_t>(h);
    } else {
      width = host.DesktopWidth();
      height = host.DesktopHeight();
    }
  }
  if (host.IsPortrait() != host.StartedPortrait()) {
    LOG(MSG_COMMENT) << "Orientation changed from original startup orientation";
    // The swap comes after the choice, so it applies to all three sources: 1920 x 1080 becomes
    // 1080 x 1920 once the orientation differs from the one at start-up.
    std::swap(width, height);
  }
  if (wide)
    LOG(MSG_COMMENT) << (forBackBuffer ? "Selecting widescreen res for backbuffer: "
                                       : "Selecting widescreen res for display   : ")
                     << width << " x " << height;
  else
    LOG(MSG_COMMENT) << (forBackBuffer ? "Selecting 4:3 res for backbuffer: " : "Selecting 4:3 res for display   : ")
                     << width << " x " << height;
}

}  // namespace

void Dx9Graphics::PickWideRes(int32_t& width, int32_t& height, bool forBackBuffer) {
  PickFullscreen(*this, true, width, height, forBackBuffer);
}

void Dx9Graphics::Pick43Res(int32_t& width, int32_t& height, bool forBackBuffer) {
  PickFullscreen(*this, false, width, height, forBackBuffer);
}
