/*
 * Plays a cutscene: a list of owned objects, each with a keyframe track and perhaps a visual, on
 * one shared clock. ReadData builds the list from Lua tables, and Refresh sorts it and derives the
 * frame count. Tick advances the clock, hands the time to the objects, updates the visuals and
 * redraws the mask image, which Render later draws in among the other objects. Objects added while
 * Tick or Refresh walks the list wait in a queue until the end of a tick, where flagged ones are
 * also deleted. An optional editor receives input and must let go of objects before they are
 * deleted.
 */
#include "cutscene/video.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/profiler.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "cutscene/vfx_entry_cache.h"
#include "cutscene/video_vis.h"
#include "cutscene/vidobj_base.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "ui/fonts/font_manager.h"

namespace cutscene {

namespace {

constexpr int32_t kKeyP = 'P';
constexpr int32_t kKeyR = 'R';
constexpr int32_t kKeyZ = 'Z';

// Limits a region to the screen and keeps its size from turning negative: lo 0.8 with hi 0.2 ends
// as 0.8 for both, an empty region.
void ClampRegion(math::Vec2& lo, math::Vec2& hi) {
  lo.x = std::clamp(lo.x, 0.0f, 1.0f);
  lo.y = std::clamp(lo.y, 0.0f, 1.0f);
  hi.x = std::clamp(hi.x, 0.0f, 1.0f);
  hi.y = std::clamp(hi.y, 0.0f, 1.0f);
  hi.x = std::max(hi.x, lo.x);
  hi.y = std::max(hi.y, lo.y);
}

// One maker serves all videos. Until SetEditorMaker is called it is null and ToggleEditor opens
// nothing.
Video::EditorMaker gEditorMaker = nullptr;

}  // namespace

Video::Video() {
  // Holds only until the first Refresh, which counts the frames from the keyframes.
  frameCount = 300;
  Graphics* g = Graphics::Instance();
  // Decided once per video. When false, mask objects are not drawn and the objects they would cut
  // are drawn whole.
  renderTargetsOk = g && g->RenderTargetsEnabled() && HasImageCachePool();
}

Video::~Video() {
  // A brush holding an object records into it as it goes.
  editor_.reset();
  ReleaseMaskTarget();
  StopTrackedSounds();
  DeleteObjects();
}

void Video::DeleteObjects() {
  for (VidObjBase* o : objects) delete o;
  objects.clear();
  // Queued objects are owned as well, though they have not reached the main list yet.
  for (VidObjBase* o : pending_) delete o;
  pending_.clear();
  selectedObject = nullptr;
}

// Drops the content and rewinds, but leaves settings such as looping and the native size alone;
// ReadData assigns those itself.
bool Video::Clear() {
  // Loading replaces every object: no brush may keep one.
  if (editor_) editor_->DropBrush();
  time = 0.0f;
  stepAccumulator = 0.0f;
  selectedObject = nullptr;
  totalMin = maskMin = {0.0f, 0.0f};
  totalMax = maskMax = {1.0f, 1.0f};
  DeleteObjects();
  StopTrackedSounds();
  return true;
}

// Depends on the native size and absoluteRes, so the answer is right only once the settings are
// read. ReadData reads them before it creates any object.
PositionMap Video::GetPositionMap() const {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return PositionMap::FromNative(nativeWidth, nativeHeight, static_cast<int32_t>(m.width),
                                 static_cast<int32_t>(m.height), absoluteRes);
}

// ---- Files ----

bool Video::ReadData(script::LuaState* state) {
  Clear();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const script::LuaObject settings = script::GetGlobal(state, "VideoSettings");
  // Without a stored size the file counts as made for the current screen, which makes the position
  // map an identity.
  nativeWidth = static_cast<int32_t>(m.width);
  nativeHeight = static_cast<int32_t>(m.height);
  looping = canSkip = disableMask = containAudio = absoluteRes = false;
  // A minimum above the maximum marks bounds the file did not give. The test after the objects are
  // read turns them into the whole screen.
  math::Vec2 tMin{1.0f, 1.0f}, tMax{-1.0f, -1.0f};
  if (settings.IsTable()) {
    nativeWidth = script::ReadInt(settings, "NativeWidth", nativeWidth);
    nativeHeight = script::ReadInt(settings, "NativeHeight", nativeHeight);
    looping = script::ReadBool(settings, "Looping", false);
    canSkip = script::ReadBool(settings, "CanSkip", false);
    disableMask = script::ReadBool(settings, "DisableMask", false);
    containAudio = script::ReadBool(settings, "ContainAudio", false);
    tMin = script::ReadVec2(settings, "TotalMin", tMin);
    tMax = script::ReadVec2(settings, "TotalMax", tMax);
    // The mask region falls back to the total region, so the total has to be read first.
    maskMin = script::ReadVec2(settings, "MaskMin", tMin);
    maskMax = script::ReadVec2(settings, "MaskMax", tMax);
    absoluteRes = script::ReadBool(settings, "AbsoluteRes", false);
  } else {
    maskMin = tMin;
    maskMax = tMax;
  }
  totalMin = tMin;
  totalMax = tMax;
  // These copies let ResetState undo changes made to the settings during play.
  authoredLooping = looping;
  authoredCanSkip = canSkip;
  authoredDisableMask = disableMask;
  authoredContainAudio = containAudio;

  const script::LuaObject list = script::GetGlobal(state, "VideoObjects");
  if (list.IsTable()) {
    const int32_t count = list.GetLength();
    for (int32_t i = 1; i <= count; ++i) {
      const script::LuaObject element = list[i];
      if (!element.IsTable()) continue;
      VidObjBase* object = VidObjFactory::Instance().Create(script::ReadString(element, "Type", ""), this);
      // An object that could not be created is skipped and the rest of the file still loads.
      if (!object) continue;
      object->Read(element);
      // Counts the objects kept, not the file's elements. It preserves the file order among
      // objects with equal ids when Refresh sorts.
      object->index = static_cast<int32_t>(objects.size());
      objects.push_back(object);
    }
  }
  if (totalMax.x < totalMin.x || totalMax.y < totalMin.y) {
    totalMin = maskMin = {0.0f, 0.0f};
    totalMax = maskMax = {1.0f, 1.0f};
  }
  // Makes the next unpaused Tick run Refresh, even with a dt of zero, so that order and frame
  // count exist before the clock moves.
  prepared = false;
  return true;
}

bool Video::WriteData(WriteLua& writer) {
  // Plays through all frames to find the regions really covered, so saving moves the objects and
  // the clock.
  ComputeBounds(totalMin, totalMax, &maskMin, &maskMax);
  ClampRegion(totalMin, totalMax);
  ClampRegion(maskMin, maskMax);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  writer.BeginTable("VideoSettings");
  WriteBool(writer, "Looping", looping);
  WriteBool(writer, "CanSkip", canSkip);
  WriteBool(writer, "DisableMask", disableMask);
  WriteBool(writer, "ContainAudio", containAudio);
  // Positions were converted to the current screen when read, so this size and not the loaded one
  // belongs to them.
  writer.WriteInt("NativeWidth", static_cast<int32_t>(m.width));
  writer.WriteInt("NativeHeight", static_cast<int32_t>(m.height));
  writer.WriteVec2("TotalMin", totalMin);
  writer.WriteVec2("TotalMax", totalMax);
  writer.WriteVec2("MaskMin", maskMin);
  writer.WriteVec2("MaskMax", maskMax);
  WriteBool(writer, "AbsoluteRes", absoluteRes);
  writer.EndTable(false);
  writer.BeginTable("VideoObjects");
  for (VidObjBase* o : objects) o->Write(writer);
  writer.EndTable(false);
  Stop();
  // The measured regions are kept only in the file; the live video goes back to the whole screen.
  totalMin = maskMin = {0.0f, 0.0f};
  totalMax = maskMax = {1.0f, 1.0f};
  // Puts the objects back at the current time after the stop.
  Refresh(true, true, false);
  return true;
}

// ---- Order and time ----

void Video::Refresh(bool fireEvents, bool fireSounds, bool setVisualTime) {
  // Lower ids come first and are therefore drawn first, further back. Equal ids fall back on the
  // index from the last ordering.
  std::stable_sort(objects.begin(), objects.end(), [](const VidObjBase* a, const VidObjBase* b) {
    if (a->id != b->id) return a->id < b->id;
    if (a->index != -1 && b->index != -1) return a->index < b->index;
    return false;
  });
  frameCount = 0;
  // While this is set, AddObject queues instead of growing the vector, which could otherwise
  // reallocate under the loop.
  processing_ = true;
  for (size_t i = 0; i < objects.size(); ++i) {
    VidObjBase* o = objects[i];
    o->index = static_cast<int32_t>(i);
    if (setVisualTime && o->visual) o->visual->SetTime(time);
    // An object without keyframes neither lengthens the video nor receives the time here.
    if (!o->HasKeyframes()) continue;
    // Files are read within the bound; a frame set some other way must not
    // wrap the count either.
    frameCount = std::max(frameCount, std::min(o->sequence.Keyframes().back().frame, VidKeyframe::kMaxFrame) + 1);
    o->SetTime(time, fireEvents, fireSounds);
  }
  processing_ = false;
  prepared = true;
}

void Video::SetTime(float seconds) {
  time = std::clamp(seconds, 0.0f, kMaxTime);
  // During Restart the visuals' time is left alone, as Restart starts them over itself right
  // after.
  Refresh(true, true, !restarting);
}

// Used when a looping video passes its end. It only resets the clock and the visuals; the object
// loop that follows in Tick applies time 0 to the tracks.
void Video::Rewind() {
  for (VidObjBase* o : objects)
    if (o->visual) o->visual->Restart();
  time = 0.0f;
}

void Video::Restart() {
  // Must be set before SetTime, which reads it to decide whether the visuals get the time.
  restarting = true;
  stepAccumulator = 0.0f;
  StopTrackedSounds();
  SetTime(0.0f);
  for (VidObjBase* o : objects)
    if (o->visual) o->visual->Restart();
  restarting = false;
}

void Video::Stop() {
  // Cleared before the objects stop, so that a trigger fired from there finds no listener.
  triggerCallback = nullptr;
  triggerUser = nullptr;
  finished.Clear();
  ReleaseMaskTarget();
  for (VidObjBase* o : objects) o->Stop();
  StopTrackedSounds();
}

void Video::ResetState() {
  speed = 1.0f;
  looping = authoredLooping;
  canSkip = authoredCanSkip;
  disableMask = authoredDisableMask;
  containAudio = authoredContainAudio;
  stepAccumulator = 0.0f;
  // Clearing prepared makes a later Tick sort and count again. The clock itself is not reset here.
  maskDirty = skipRequested = prepared = false;
  for (VidObjBase* o : objects) o->ResetState();
}

void Video::ReleaseImages() {
  // UpdateMaskTarget allocates a new target in a later tick if a mask is still active.
  ReleaseMaskTarget();
  for (VidObjBase* o : objects)
    if (o->visual) o->visual->ReleaseImages();
}

void Video::Tick(float dt, bool force) {
  if (editor_) editor_->Tick(dt);
  // 1. Short ticks add up to the minimum step.
  bool advances = !prepared || dt > 0.0f;
  float step = 0.0f;
  if (advances) {
    // If the minimum were 0.01, two ticks of 0.004 would be held back and the third would advance
    // by 0.012, so no time is lost.
    stepAccumulator += dt;
    if (prepared && stepAccumulator < kMinimumStep) {
      advances = false;
    } else {
      step = stepAccumulator;
      stepAccumulator = 0.0f;
    }
  }
  // A forced tick below the minimum runs with a step of 0: everything is applied again at the
  // current time, and the gathered time is kept.
  if (!advances && force) advances = true;
  // A tick in which no time passes fires neither events nor sounds.
  const bool triggers = dt > 0.0f;
  // Has to precede the computation of end below, which needs the new frame count. A paused video
  // is prepared only when forced.
  if ((!paused && !prepared && advances) || force) Refresh(triggers, triggers, false);

  // 5. Long sounds that ended are forgotten.
  if (!soundChannels.empty() && !audio::Audio::Instance().IsPaused()) {
    audio::Audio& a = audio::Audio::Instance();
    soundChannels.erase(std::remove_if(soundChannels.begin(), soundChannels.end(),
                                       [&](audio::ChannelHandle c) { return !a.IsChannelActive(c); }),
                        soundChannels.end());
  }
  // Taken before the clock moves; RenderMask compares it with the frame afterwards to see whether
  // the image is out of date.
  const int32_t frameBefore = GetCurrentFrame();
  const float end = static_cast<float>(frameCount) * frameTime;

  if (!objects.empty() && !paused && advances) {
    float s = speed * step;
    if (skipRequested) maskDirty = true;
    processing_ = true;
    // Normally runs once. During a skip it goes on frame by frame until an object reports a change
    // or the end is reached.
    for (;;) {
      time += s;
      bool changed = false;
      if (time > end) {
        // A video that does not loop is held at end, so further advancing ticks pass it again and
        // listeners must expect repeated calls.
        finished.Fire(this);
        // A loop restarts at exactly 0; the time by which the step overshot the end is dropped.
        if (looping) Rewind();
        else time = end;
        skipRequested = false;
      }
      for (VidObjBase* o : objects)
        if (o->SetTime(time, triggers, triggers && !skipRequested)) changed = true;
      // Without the test of s, a speed of zero would keep a skip in this loop forever.
      if (!skipRequested || !(s > 0.0f) || changed) break;
      s = kFrameTime;
    }
    processing_ = false;
  }

  // 8. Visuals animate with the tick's own step.
  maskActive = false;
  processing_ = true;
  for (VidObjBase* o : objects) {
    // Runs also while the video is paused or the step is still being gathered, and is not scaled
    // by speed.
    o->Update(dt);
    if (renderTargetsOk && !disableMask && o->visual && o->visual->isMask) maskActive = true;
  }
  processing_ = false;
  UpdateMaskTarget();
  if (maskActive && maskTarget) RenderMask(force, frameBefore);
  for (VidObjBase* o : objects)
    if (o->visual) o->visual->PreRender(dt);
  // Comes last, when no loop is walking the list any more.
  ApplyPending();
}

// The video takes ownership. A queued object is not found by FindObject or drawn until
// ApplyPending moves it into the list.
void Video::AddObject(VidObjBase* object) {
  if (!object) return;
  if (processing_) {
    pending_.push_back(object);
    return;
  }
  object->index = static_cast<int32_t>(objects.size());
  objects.push_back(object);
}

void Video::ApplyPending() {
  // Walking backwards keeps the positions still to be visited valid when an entry is erased. A
  // flagged object that cannot be removed yet is looked at again next tick.
  for (size_t i = objects.size(); i-- > 0;) {
    VidObjBase* o = objects[i];
    if (!o->IsRemoveFlagged() || !o->CanBeRemoved()) continue;
    if (selectedObject == o) selectedObject = nullptr;
    delete o;
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (VidObjBase* o : pending_) {
    o->index = static_cast<int32_t>(objects.size());
    objects.push_back(o);
  }
  pending_.clear();
}

// ---- Masks ----

void Video::ReleaseMaskTarget() {
  if (maskTarget) ReleaseImageCache(maskTarget);
  maskTarget = nullptr;
}

void Video::UpdateMaskTarget() {
  if (maskActive && !maskTarget) {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
    // Rounded up so that a partly covered pixel still fits. On a screen 1280 wide, a mask from
    // 0.25 to 0.75 needs 640 pixels, gets a texture of 1024 and uses 0.625 of its width.
    const uint32_t w = static_cast<uint32_t>(std::ceil((maskMax.x - maskMin.x) * W));
    const uint32_t h = static_cast<uint32_t>(std::ceil((maskMax.y - maskMin.y) * H));
    const uint32_t tw = math::NextPowerOfTwo(w), th = math::NextPowerOfTwo(h);
    maskUV = {static_cast<float>(w) / static_cast<float>(tw), static_cast<float>(h) / static_cast<float>(th)};
    maskUV.x = std::floor(maskUV.x * W + 0.5f) / W;
    maskUV.y = std::floor(maskUV.y * H + 0.5f) / H;
    maskTarget = AllocateImageCache(tw, th, 32, __FILE__, "cutscene::Video::Tick", __LINE__);
    // The pool may hand out a target that is too small. If it cannot be made larger it is given
    // back, masking is off for this tick and the maskable objects are drawn uncut.
    if (maskTarget && (maskTarget->width < tw || maskTarget->height < th) && !maskTarget->Create(tw, th, 32))
      ReleaseMaskTarget();
    if (!maskTarget) maskActive = false;
    // A new target has no picture of this video yet, so the next RenderMask must draw.
    maskDirty = true;
  }
  // If there is merely no mask at the moment the target is kept, and a returning mask needs no new
  // allocation.
  if (!maskActive && (disableMask || !renderTargetsOk)) {
    ReleaseMaskTarget();
    maskDirty = false;
  }
}

void Video::RenderMask(bool force, int32_t frameBefore) {
  // The image is reused while the frame number stands still, unless it was marked dirty or the
  // tick is forced.
  if (!maskDirty && !force && maskTarget->hasContent && frameBefore == GetCurrentFrame()) return;
  Graphics* g = Graphics::Instance();
  // Leaves maskDirty set when the target cannot be opened, so the next tick tries again.
  if (!g || !maskTarget->BeginRender()) return;
  // Remembers the view the image was made for; DrawMaskQuad compares it with the view it draws in.
  maskViewPos = viewPos;
  maskViewScale = viewScale;
  maskDirty = false;
  maskTarget->Clear(0x00000000u);
  // The target covers just the mask region, so the view is shifted by that region's corner.
  const math::Vec2 drawPos = maskMin + viewPos;
  for (VidObjBase* o : objects) {
    if (!o->visual) continue;
    if (o->visual->isMask) {
      // Masks write only alpha and maskable objects only colour, so the finished image holds the
      // objects' colours with the masks' shape as its alpha.
      g->SetRenderStateKind(Graphics::kColourWrite, 8);  // alpha only
      o->Render(drawPos, viewScale);
    } else if (o->canMask) {
      g->SetRenderStateKind(Graphics::kColourWrite, 7);  // red, green, blue
      o->Render(drawPos, viewScale);
    }
  }
  maskTarget->EndRender();
  // All four channels (8 + 7) are switched on again, or later drawing would lose some of them.
  g->SetRenderStateKind(Graphics::kColourWrite, 15);
  maskTarget->hasContent = true;
}

void Video::DrawMaskQuad() {
  Graphics* g = Graphics::Instance();
  if (!g || !maskTarget) return;
  math::Vec2 position = maskMin, size = maskMax - maskMin;
  const bool moved = (viewPos - maskViewPos).LengthSquared() > 0.0f;
  const bool rescaled = std::fabs(viewScale - maskViewScale) > 0.00001f;
  // The view has changed since the image was made. The old image is moved and stretched for now
  // (scale 1 to 2 gives k 2), and the flag has the next tick draw a proper one.
  if (moved || rescaled) {
    const float k = maskViewScale > 0.0f ? viewScale / maskViewScale : viewScale;
    position = (maskMin + maskViewPos - viewPos) * k;
    size = size * k;
    maskDirty = true;
  }
  math::Vec2 uv0{0.0f, 0.0f}, uv1 = maskUV;
  maskTarget->MapUV(uv0, uv0);
  maskTarget->MapUV(uv1, maskUV);
  ScreenVertex* v = Graphics::GetScratchVertices();
  const int n = BuildScreenQuad(position, size, uv0, uv1, 0xFFFFFFFFu, v);
  maskTarget->Bind(0);
  g->DrawArray(v, n, Graphics::kTriangleList);
  g->SetTexture(0, nullptr);
}

// ---- Drawing ----

void Video::Render(const math::Vec2& newViewPos, float newViewScale) {
  util::ProfilingScope scope("Render Video");
  viewPos = newViewPos;
  viewScale = newViewScale;
  bool maskDrawn = false;
  for (VidObjBase* o : objects) {
    if (!o->visual) continue;
    const bool isMask = o->visual->isMask;
    if (!renderTargetsOk) {
      // Without render targets a mask cannot cut anything, so it is left out and the other objects
      // are drawn plainly.
      if (isMask) continue;
      o->Render(viewPos, viewScale);
      continue;
    }
    // One quad stands for all masks and maskable objects together, and it is drawn at the first
    // mask's place in the order.
    if (isMask && !disableMask && !maskDrawn) {
      if (!maskTarget || !maskActive) continue;
      DrawMaskQuad();
      maskDrawn = true;
      continue;
    }
    // These objects are already part of the quad; drawing them again would show them uncut.
    if ((isMask || o->canMask) && maskActive && !disableMask) continue;
    // A mask's own picture is shown only when masking is disabled.
    if (isMask && !disableMask) continue;
    o->Render(viewPos, viewScale);
  }
  // Keeps a stencil left on by an object from affecting whatever is drawn after the video.
  if (Graphics* g = Graphics::Instance()) g->StencilOff();
}

void Video::RenderDebug(const math::Vec2& newViewPos, float newViewScale) {
  viewPos = newViewPos;
  viewScale = newViewScale;
  FontManager::Printf({0.85f, 0.0f}, "FRAME %i/%i (%.2f secs)", GetCurrentFrame(), frameCount, time);
  for (VidObjBase* o : objects)
    if (o->enabled) o->RenderDebug(viewPos, viewScale);
  if (editor_) editor_->Render(viewPos, viewScale);
  dd::DdMan& dd = dd::DdMan::Instance();
  // The frame's bounds are moved with the view but not scaled by it.
  dd.AddBox2D(math::Vec2{frameBounds[0], frameBounds[1]} - viewPos, math::Vec2{frameBounds[2], frameBounds[3]} - viewPos,
              0xFFFFFFFFu);
  dd.AddBox2D((maskMin - viewPos) * viewScale, (totalMax - viewPos) * viewScale, 0x640000FFu, true);
}

void Video::Layout(const math::Vec2& layoutViewPos, float layoutViewScale) {
  for (VidObjBase* o : objects) o->Layout(layoutViewPos, layoutViewScale);
}

// ---- Bounds ----

math::Vec2 Video::ComputeFrameBounds(math::Vec2* maskMinOut, math::Vec2* maskMaxOut) {
  // Starts inside out, so the first object with a visual sets both corners.
  frameBounds[0] = frameBounds[1] = 1.0f;
  frameBounds[2] = frameBounds[3] = 0.0f;
  for (VidObjBase* o : objects) {
    if (!o->visual) continue;
    const math::Vec2 p = o->GetScreenPos();
    const math::Vec2 sc = o->GetScreenScale();
    const math::Vec2 s{o->size.x * sc.x, o->size.y * sc.y};
    const float bw = o->bounds[2] - o->bounds[0], bh = o->bounds[3] - o->bounds[1];
    math::Vec2 lo, hi;
    if (s.x < bw || s.y < bh) {
      lo = {std::min(o->bounds[0], p.x), std::min(o->bounds[1], p.y)};
      hi = {std::max(o->bounds[2], p.x + s.x), std::max(o->bounds[3], p.y + s.y)};
    } else {
      // Reaches half the object's size beyond it on each side: position 0.4 with size 0.2 gives
      // 0.3 to 0.7.
      lo = p - s * 0.5f;
      hi = p + s * 1.5f;
    }
    frameBounds[0] = std::min(frameBounds[0], lo.x);
    frameBounds[1] = std::min(frameBounds[1], lo.y);
    frameBounds[2] = std::max(frameBounds[2], hi.x);
    frameBounds[3] = std::max(frameBounds[3], hi.y);
    // The mask corners are widened and not reset, so a caller can gather them over many frames. It
    // must start them inside out, as ComputeBounds does.
    if (o->visual->isMask && maskMinOut && maskMaxOut) {
      maskMinOut->x = std::min(maskMinOut->x, lo.x);
      maskMinOut->y = std::min(maskMinOut->y, lo.y);
      maskMaxOut->x = std::max(maskMaxOut->x, hi.x);
      maskMaxOut->y = std::max(maskMaxOut->y, hi.y);
      ClampRegion(*maskMinOut, *maskMaxOut);
    }
  }
  for (float& f : frameBounds) f = std::clamp(f, 0.0f, 1.0f);
  // With no visual at all the start values 1 and 0 collapse to an empty region at 0.
  frameBounds[0] = std::min(frameBounds[0], frameBounds[2]);
  frameBounds[1] = std::min(frameBounds[1], frameBounds[3]);
  return {frameBounds[2] - frameBounds[0], frameBounds[3] - frameBounds[1]};
}

void Video::ComputeBounds(math::Vec2& totalMinOut, math::Vec2& totalMaxOut, math::Vec2* maskMinOut,
                          math::Vec2* maskMaxOut) {
  const int32_t frameBefore = GetCurrentFrame();
  float saved[4];
  std::copy(std::begin(frameBounds), std::end(frameBounds), saved);
  math::Vec2 lo{1.0f, 1.0f}, hi{-1.0f, -1.0f};
  math::Vec2 mlo{1.0f, 1.0f}, mhi{-1.0f, -1.0f};
  // Steps through the whole video with events and sounds off. A frame count of 0 skips the loop,
  // and the tests below then answer the whole screen.
  for (int32_t i = 0; i < frameCount; ++i) {
    // Every frame, also those past the play limit of SetTime.
    time = static_cast<float>(i) * frameTime;
    Refresh(false, false, false);
    ComputeFrameBounds(maskMinOut ? &mlo : nullptr, maskMaxOut ? &mhi : nullptr);
    lo = {std::min(lo.x, frameBounds[0]), std::min(lo.y, frameBounds[1])};
    hi = {std::max(hi.x, frameBounds[2]), std::max(hi.y, frameBounds[3])};
  }
  if (hi.x < lo.x || hi.y < lo.y) lo = {0.0f, 0.0f}, hi = {1.0f, 1.0f};
  if (mhi.x < mlo.x || mhi.y < mlo.y) mlo = {0.0f, 0.0f}, mhi = {1.0f, 1.0f};
  ClampRegion(lo, hi);
  ClampRegion(mlo, mhi);
  totalMinOut = lo;
  totalMaxOut = hi;
  if (maskMinOut) *maskMinOut = mlo;
  if (maskMaxOut) *maskMaxOut = mhi;
  // Returns to the start of the earlier frame, not to the exact time, and does so with events and
  // sounds on.
  SetTime(static_cast<float>(frameBefore) * frameTime);
  // ComputeFrameBounds has overwritten this member for each frame, so the earlier values are put
  // back.
  std::copy(std::begin(saved), std::end(saved), frameBounds);
}

// ---- Objects, sounds, triggers, input ----

VidObjBase* Video::FindObject(const std::string& name) const {
  // With duplicate names the first in the sorted list wins.
  for (VidObjBase* o : objects)
    if (o->name == name) return o;
  return nullptr;
}

void Video::SetLipSync(const std::string& target, audio::LipSyncLevels* tracker, const std::string& voice) {
  std::string name = target, inner;
  // "hero[mouth]" splits into the object "hero" and the inner name "mouth". Without a proper pair
  // of brackets the whole text is the object's name.
  const size_t open = target.find('['), close = target.rfind(']');
  if (open != std::string::npos && close != std::string::npos && close > open) {
    name = target.substr(0, open);
    inner = target.substr(open + 1, close - open - 1);
  }
  // An empty name, also from a target such as "[mouth]", detaches lip sync from all visuals.
  if (name.empty()) {
    for (VidObjBase* o : objects)
      if (o->visual) o->visual->SetLipSync(nullptr, "", "");
    return;
  }
  if (VidObjBase* o = FindObject(name))
    if (o->visual) o->visual->SetLipSync(tracker, voice, inner);
}

int32_t Video::IndexOf(const VidObjBase* object) const {
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i] == object) return static_cast<int32_t>(i);
  return -1;
}

void Video::MoveObjectBack(VidObjBase* object) {
  const int32_t i = IndexOf(object);
  // Covers both an object that is not in the list (-1) and one already at the back (0).
  if (i <= 0) return;
  // Swaps the ids and not the places; the sort in Refresh then moves the objects. Neighbours with
  // ids 3 and 5 change places this way.
  std::swap(objects[static_cast<size_t>(i)]->id, objects[static_cast<size_t>(i) - 1]->id);
  Refresh(true, true, false);
}

void Video::MoveObjectForward(VidObjBase* object) {
  const int32_t i = IndexOf(object);
  if (i < 0 || i + 1 >= static_cast<int32_t>(objects.size())) return;
  std::swap(objects[static_cast<size_t>(i)]->id, objects[static_cast<size_t>(i) + 1]->id);
  Refresh(true, true, false);
}

void Video::PlayKeyframeSound(const std::string& name) {
  audio::Audio& a = audio::Audio::Instance();
  const audio::ChannelHandle channel = a.PlaySound(name, 1.0f);
  // Only sounds longer than 3 seconds are tracked, and only if the video contains audio. Shorter
  // ones play out even after a stop.
  if (!containAudio || channel == 0 || a.GetChannelLength(channel) <= 3.0f) return;
  // A handle already in the list is not stored twice.
  if (std::find(soundChannels.begin(), soundChannels.end(), channel) == soundChannels.end())
    soundChannels.push_back(channel);
}

void Video::StopTrackedSounds() {
  if (soundChannels.empty()) return;
  audio::Audio& a = audio::Audio::Instance();
  for (audio::ChannelHandle c : soundChannels) a.StopChannel(c);
  soundChannels.clear();
}

void Video::FireTrigger(VidObjBase* object, const VidKeyframe* keyframe) {
  if (triggerCallback) triggerCallback(object, keyframe, triggerUser);
}

bool Video::HitTest(const math::Vec2& point, bool anyObject) {
  for (VidObjBase* o : objects)
    if ((anyObject || o->canClick) && o->HitTest(point)) return true;
  return false;
}

void Video::SetEditorMaker(EditorMaker maker) { gEditorMaker = maker; }

void Video::ToggleEditor() {
  if (editor_) {
    // Destroying the editor may still record into objects through its brush, so it must happen
    // while they exist.
    editor_.reset();
  } else if (gEditorMaker) {
    editor_ = gEditorMaker(*this);
  }
}

void Video::OnKeyRepeat(const int32_t* key) {
  if (key && editor_) editor_->OnKeyRepeat(*key);
}

void Video::OnMouseDown(const math::Vec2& point, int32_t button) {
  if (editor_) editor_->OnMouseDown(button, point);
}

void Video::OnMouseUp(const math::Vec2& point, int32_t button) {
  if (editor_) editor_->OnMouseUp(button, point);
}

void Video::OnMouseRepeat(const math::Vec2& point, int32_t button) {
  if (editor_) editor_->OnMouseRepeat(button, point);
}

void Video::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  if (editor_) editor_->OnMouseMove(from, to);
}

void Video::OnMouseWheel(int32_t delta) {
  if (editor_) editor_->OnMouseWheel(delta);
}

void Video::OnKeyDown(const int32_t* key) {
  if (!key) return;
  // The editor sees a key first, and answering true keeps it from the shortcuts below.
  if (editor_ && editor_->OnKeyDown(*key)) return;
  switch (*key) {
    case kKeyP:
      paused = !paused;
      break;
    case kKeyR:
      time = 0.0f;
      // Goes to the objects directly and not through SetTime, so nothing is sorted or counted
      // again and the visuals are not restarted.
      for (VidObjBase* o : objects) o->SetTime(0.0f, true, true);
      break;
    case kKeyZ:
      overview = !overview;
      break;
    default:
      break;
  }
}

// ---- Provider ----

VideoProvider& VideoProvider::Instance() {
  static VideoProvider provider;
  return provider;
}

// Each video obtained here must be handed back through Release.
Video* VideoProvider::Acquire(const std::string& name) {
  VFXEntry* entry = VFXEntryCache::Instance().Acquire("Video", name);
  if (!entry) return nullptr;
  // The static_cast below checks nothing itself, so the type is tested first. A wrong entry is
  // released before returning, or the cache would count it as still in use.
  if (entry->GetEntryType() != "video") {
    LOG(MSG_ERROR) << "Invalid data returned!";
    VFXEntryCache::Instance().Release(entry);
    return nullptr;
  }
  return static_cast<Video*>(entry);
}

void VideoProvider::Release(Video* video) { VFXEntryCache::Instance().Release(video); }

}  // namespace cutscene
