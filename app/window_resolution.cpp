/*
 * Works out which size and mode the game is shown at, then opens the display. The mode search is
 * stateful: Begin sets the limits, Consider keeps the better of two modes at each offer, and Pick
 * hands out the result or a forced size instead. The other helpers are plain arithmetic, apart
 * from one report that is logged once and the renderer's own resolution pick. SetupWindow applies
 * its rules in a fixed order, later ones overriding earlier ones, and keeps the running size in
 * the handler, where OpenDisplay's arguments are read from.
 */
#include "app/window_resolution.h"

#include <cstdlib>

#include "app/window_handler.h"
#include "base/log.h"
#include "gfx/graphics.h"

bool PickRendererResolution(bool wide, int32_t& width, int32_t& height) {
  Graphics* g = Graphics::Instance();
  // Without a renderer, width and height keep the caller's values.
  if (!g) return false;
  if (wide) {
    g->PickWideRes(width, height, true);
  } else {
    g->Pick43Res(width, height, true);
  }
  return true;
}

// The lower bound is the float nearest 4/3, so 1600x1200 compares equal to it and counts as
// regular, while 1280x1024 (1.25) falls below it and counts as wide.
bool IsWideAspect(float ratio) { return ratio > 1.5f || ratio < 1.3333334f; }

bool WindowResolution::Begin(uint32_t targetWidth, uint32_t targetHeight, uint32_t nativeWidth,
                             uint32_t nativeHeight) {
  // Restarting a running pass also drops the forced size, so in that case SetForced has to come
  // after Begin.
  if (active_) Clear();
  active_ = targetWidth != 0 && targetHeight != 0 && nativeWidth != 0 && nativeHeight != 0;
  if (!active_) return false;
  targetWidth_ = targetWidth;
  targetHeight_ = targetHeight;
  nativeWidth_ = nativeWidth;
  nativeHeight_ = nativeHeight;
  const float ratio = static_cast<float>(nativeWidth) / static_cast<float>(nativeHeight);
  nativeWide_ = IsWideAspect(ratio);
  nativePortrait_ = ratio < 1.0f;
  return active_;
}

bool WindowResolution::Consider(uint32_t w, uint32_t h) {
  // An exact match ends the search. Height has a lower limit but width has none, so dx below can
  // be negative. As the target height is non-zero, h is at least 1 here and the division is
  // defined.
  if (!active_ || exactFound_ || h < targetHeight_ || w > nativeWidth_ || h > nativeHeight_) return false;
  const float ratio = static_cast<float>(w) / static_cast<float>(h);
  if (IsWideAspect(ratio) != nativeWide_ || (ratio < 1.0f) != nativePortrait_ || !IsModeSupported(w, h))
    return false;
  if (w == targetWidth_ && h == targetHeight_) {
    bestWidth_ = w;
    bestHeight_ = h;
    bestDx_ = 0;
    bestDy_ = 0;
    exactFound_ = true;
    exactIsNative_ = w == nativeWidth_ && h == nativeHeight_;
    return true;
  }
  int32_t dx;
  int32_t dy;
  if (UsesScaledCompare()) {
    // The scaled compare grows the target to the mode's height, so shape decides rather than size.
    // For a target of 800x600, 1920x1200 gives k = 2, dy = 0 and dx = 1920 - 1600 = 320; the plain
    // compare gives dy = 600 and dx = 1120. In portrait k is held at 1, which makes both compares
    // the same.
    float k = static_cast<float>(h) / static_cast<float>(targetHeight_);
    if (nativePortrait_ && k > 1.0f) k = 1.0f;
    dy = static_cast<int32_t>(h) - static_cast<int32_t>(static_cast<float>(targetHeight_) * k);
    dx = static_cast<int32_t>(w) - static_cast<int32_t>(static_cast<float>(targetWidth_) * k);
  } else {
    dy = static_cast<int32_t>(h) - static_cast<int32_t>(targetHeight_);
    dx = static_cast<int32_t>(w) - static_cast<int32_t>(targetWidth_);
  }
  if (bestWidth_ != 0 && bestHeight_ != 0) {
    // Height surplus decides first, and width difference, by magnitude, only breaks ties.
    if (dy > bestDy_) return false;
    if (dy == bestDy_) {
      if (std::abs(dx) > std::abs(bestDx_)) return false;
      // Opposite surpluses of one size: the mode offered first stays.
      if (dx != bestDx_ && std::abs(dx) == std::abs(bestDx_)) return false;
      // Scaled modes of one shape can tie at different sizes: 1600x1200 and 2400x1800 both give 0,
      // 0 for 800x600. The lower one is kept.
      if (dx == bestDx_ && UsesScaledCompare() && h > bestHeight_) return false;
    }
  }
  bestWidth_ = w;
  bestHeight_ = h;
  bestDx_ = dx;
  bestDy_ = dy;
  return true;
}

bool WindowResolution::Pick(uint32_t& width, uint32_t& height) {
  // A forced size wins over the search and needs no active pass. With a pass active it is checked
  // against the native size, but a mismatch is only logged.
  if (forcedWidth_ == 0 && forcedHeight_ == 0) {
    if (!active_ || bestWidth_ == 0 || bestHeight_ == 0) return false;
    width = bestWidth_;
    height = bestHeight_;
    return true;
  }
  width = forcedWidth_;
  height = forcedHeight_;
  if (!active_) return true;
  if (forcedWidth_ > nativeWidth_ || forcedHeight_ > nativeHeight_)
    LOG(MSG_WARNING) << "Forced res " << forcedWidth_ << "x" << forcedHeight_ << " is larger than native desktop res "
                     << nativeWidth_ << "x" << nativeHeight_;
  if ((forcedWidth_ < forcedHeight_) != nativePortrait_)
    LOG(MSG_WARNING) << "Forced res " << forcedWidth_ << "x" << forcedHeight_
                     << " is a different orientation from native desktop res " << nativeWidth_ << "x"
                     << nativeHeight_;
  return true;
}

void WindowResolution::Clear() {
  bestWidth_ = bestHeight_ = 0;
  nativeWidth_ = nativeHeight_ = 0;
  forcedWidth_ = forcedHeight_ = 0;
  bestDx_ = bestDy_ = 0;
  exactFound_ = exactIsNative_ = false;
  nativeWide_ = nativePortrait_ = false;
  targetWidth_ = targetHeight_ = 0;
  active_ = false;
}

bool IsWideDesktop(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return false;
  // Turning the ratio to long over short side keeps portrait from counting as wide by itself:
  // 1080x1920 is judged as 1.78, and 768x1024 as 1.33, which is regular.
  const bool portrait = width < height;
  const float ratio = portrait ? static_cast<float>(height) / static_cast<float>(width)
                               : static_cast<float>(width) / static_cast<float>(height);
  const int32_t longSide = portrait ? height : width;
  return IsWideAspect(ratio) && longSide > 800;
}

ScreenOffsets CenteringOffsets(int32_t cw, int32_t ch, int32_t bw, int32_t bh, float s) {
  // The design is scaled to back-buffer pixels, centred there, and the margin is divided back. A
  // 1920x1080 buffer with an 800x600 design at 1.5 gives 1200x900, margins of 360 and 90, and
  // offsets of 240 and 60. A design larger than the buffer gives negative offsets.
  if (s > 0.0f && s != 1.0f) {
    bw = static_cast<int32_t>(static_cast<float>(bw) * s);
    bh = static_cast<int32_t>(static_cast<float>(bh) * s);
  }
  // A scale of 0 would divide by zero; the offsets then stay in pixels.
  const float divisor = s > 0.0f ? s : 1.0f;
  ScreenOffsets o;
  o.x = static_cast<int32_t>(static_cast<float>((cw - bw) / 2) / divisor);
  o.y = static_cast<int32_t>(static_cast<float>((ch - bh) / 2) / divisor);
  return o;
}

ScreenOffsets ComputeScreenOffsets(int32_t cw, int32_t ch, int32_t bw, int32_t bh, float s) {
  const ScreenOffsets o = CenteringOffsets(cw, ch, bw, bh, s);
  // Shared by all calls in the process, so later small screens are not logged; the offsets are
  // still returned.
  static bool reported = false;
  if (o.y < 0 && !reported) {
    reported = true;
    int32_t sbw = bw, sbh = bh;
    if (s > 0.0f && s != 1.0f) {
      sbw = static_cast<int32_t>(static_cast<float>(bw) * s);
      sbh = static_cast<int32_t>(static_cast<float>(bh) * s);
    }
    LOG(MSG_COMMENT) << "Small screen detected; performing correction for " << cw << "x" << ch << " on a " << sbw
                     << "x" << sbh << " game!!";
    LOG(MSG_COMMENT) << "Final offsets result: " << o.x << ", " << o.y;
  }
  return o;
}

bool FitWindowSize(int32_t& width, int32_t& height, int32_t desktopWidth, int32_t desktopHeight, float& scaleX,
                   float& scaleY) {
  if (width <= 0 || height <= 0 || desktopWidth == 0 || desktopHeight == 0) return false;
  if (desktopWidth >= width && desktopHeight >= height) return false;
  // The shape must be read before width and height are overwritten.
  const bool wide = IsWideAspect(static_cast<float>(width) / static_cast<float>(height));
  width = wide ? 1024 : 800;
  height = desktopHeight < 600 ? desktopHeight : 600;
  // The factors relate the new size to the desktop, not to the old window: 1280x960 on a 1024x768
  // desktop becomes 800x600 with both factors 0.78125.
  scaleX = static_cast<float>(width) / static_cast<float>(desktopWidth);
  scaleY = static_cast<float>(height) / static_cast<float>(desktopHeight);
  return true;
}

void ViewportFromOffsets(int32_t offsetX, int32_t offsetY, int32_t virtualWidth, int32_t virtualHeight, float& left,
                         float& top, float& right, float& bottom) {
  // The crop is the same on both sides: an offset of -60 on a virtual height of 600 gives top 0.1
  // and bottom 0.9. Offsets of zero or more leave the full 0 to 1 range.
  left = (offsetX < 0 && virtualWidth > 0) ? -static_cast<float>(offsetX) / static_cast<float>(virtualWidth) : 0.0f;
  top = (offsetY < 0 && virtualHeight > 0) ? -static_cast<float>(offsetY) / static_cast<float>(virtualHeight) : 0.0f;
  right = 1.0f - left;
  bottom = 1.0f - top;
}

bool SetupWindow(WindowHandler& handler, WindowSetupEnv& env, WindowSetupResult& result) {
  LOG(MSG_COMMENT) << "Setting up window";
  int32_t w = handler.GetClientWidth();
  int32_t h = handler.GetClientHeight();
  bool fullscreen = result.fullscreen;
  if (env.StartFullscreen()) fullscreen = true;
  int32_t W = 0, H = 0, bits = 0;
  handler.GetDesktopMode(W, H, bits);

  if (!fullscreen) {
    LOG(MSG_COMMENT) << "Setting up windowed mode";
    int32_t bw = 0, bh = 0;
    handler.GetFrameBorder(bw, bh);
    // The frame counts towards the fit. With a 6x32 frame on a 1024x768 desktop, a 1024x600 client
    // needs 1030 across, so if allowed it narrows to 800x600, which needs 806x632.
    if (w + bw > W || h + bh > H) {
      const int32_t w43 = static_cast<int32_t>(static_cast<float>(h) * 1.3333334f);
      if (h > 0 && IsWideAspect(static_cast<float>(w) / static_cast<float>(h)) && env.AllowNarrowWindow() &&
          w43 + bw <= W && h + bh <= H) {
        w = w43;
        handler.SetClientSize(w, h);
      } else {
        LOG(MSG_WARNING) << "Computer unable to support windowed mode, resolution too low! Changing to fullscreen";
        fullscreen = true;
        result.warnForcedFullscreen = env.AllowFullscreen();
      }
    }
  }
  // This veto comes after the fallback above, so a window that does not fit still opens as a
  // window when full screen is not allowed.
  if (!env.AllowFullscreen()) fullscreen = false;
  // A portrait desktop without large textures overrides even a forced full screen, so its warning
  // is replaced by the portrait one.
  if (W < H && !env.LargeTexturesOK()) {
    result.warnPortrait = true;
    result.warnForcedFullscreen = false;
    fullscreen = false;
  }
  if (fullscreen) {
    bool picked = false;
    if (handler.IsDesktopWide()) picked = env.PickWideRes(w, h);
    else if (handler.IsWindowWide()) picked = env.Pick43Res(w, h);
    if (picked) handler.SetClientSize(w, h);
  }
  env.ComputeScreenOffsets(fullscreen);

  // An explicit size always means a window, whatever was decided above. The command line hides the
  // configured size, which counts only when both values are positive.
  if (handler.HasCommandLineSize()) {
    fullscreen = false;
    handler.SetClientSize(handler.GetCmdWidth(), handler.GetCmdHeight());
  } else {
    const int32_t fw = env.ConfigInt("ForceWidth", 0);
    const int32_t fh = env.ConfigInt("ForceHeight", 0);
    if (fw > 0 && fh > 0) {
      fullscreen = false;
      handler.SetSize(fw, fh);
      handler.SetClientSize(fw, fh);
    }
  }

  bool opened = env.OpenDisplay(handler.GetClientWidth(), handler.GetClientHeight(), fullscreen);
  // Only a full-screen failure gets a second try. The desktop mode, offsets and base size are put
  // back first, since the size picked for full screen would otherwise carry over to the window.
  if (!opened && fullscreen) {
    LOG(MSG_ERROR) << "**** UNABLE TO START FULLSCREEN ****";
    LOG(MSG_ERROR) << "**** Forcing windowed mode ****";
    fullscreen = false;
    if (handler.IsModeChanged()) handler.RestoreDesktopMode();
    env.ResetScreenOffsets();
    handler.SetClientSize(handler.GetBaseWidth(), handler.GetBaseHeight());
    opened = env.OpenDisplay(handler.GetClientWidth(), handler.GetClientHeight(), false);
  }
  // Written before the failure check, so the caller sees the last mode tried even when false is
  // returned.
  result.fullscreen = fullscreen;
  if (!opened) {
    LOG(MSG_ERROR) << "Failed again. I'm giving up";
    env.FlushLog();
    handler.SystemMessageBox(
        u"Unable to init DX8",
        u"We had a problem initializing the window. It looks like we won't be able to start the game. ");
    return false;
  }
  env.OnDisplayOpened();
  handler.SetFullscreenFlag(fullscreen);
  return true;
}
