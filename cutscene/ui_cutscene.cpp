/*
 * Plays a panel's widgets as moving pictures. ReadData loads the panel through the holder and then
 * the elements, which each obtain an entry for their widget in the shared AtlasCache. Tick first
 * lets the atlas rebuild itself, which calls Capture to draw widgets into its pages, and then
 * steps the elements, whose ApplyFrame copies timeline values into position, size, rotation and
 * colour. Render draws each entry's part of its page as a rotated quad. Elements reach the atlas
 * through their owner's holder, so captures must be released while that holder still exists.
 */
#include "cutscene/ui_cutscene.h"

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace cutscene {

namespace {

constexpr int32_t kUiKeyL = 76;
constexpr int32_t kUiKeyP = 80;
constexpr int32_t kUiKeyR = 82;

// The spelling must match the names the element constructor passes to AddTimeline, since
// ApplyFrame and Write find the tracks through these.
const util::HashedName kUiPos("Pos");
const util::HashedName kUiSize("Size");
const util::HashedName kUiRotation("Rotation");
const util::HashedName kUiColor("Color");
const util::HashedName kUiSound("Sound");

math::Vec2 ScreenPixels() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return {static_cast<float>(m.width), static_cast<float>(m.height)};
}

}  // namespace

// LoadPanel reads the switch only while taking a panel, so a later change leaves panels already
// taken as they are.
bool& HideCapturedPanels::Value() {
  static bool on = true;
  return on;
}

// ---- Holder ----

void UICutsceneHolder::ReleasePages() { AtlasCache::Instance().ReleasePageCaches(); }

// The atlas is shared, so this marks it dirty as a whole, not only the entries of this holder's
// panel.
void UICutsceneHolder::InvalidateCaptures() { AtlasCache::Instance().SetDirty(); }

// The panel is shown just for this one draw and ends up hidden, whatever its visibility was before
// the call.
void UICutsceneHolder::RenderPanel(const math::Vec2& v, float s) {
  if (!panel) return;
  panel->SetVisible(true);
  panel->RenderAt(v, s, false);
  panel->SetVisible(false);
}

void UICutsceneHolder::Tick(float /*dt*/) { AtlasCache::Instance().Rebuild(); }

// An already open panel is reused rather than loaded a second time. If neither call finds one,
// panel stays null and FindOrCreateEntry then returns null for every widget, so elements simply
// show nothing.
void UICutsceneHolder::LoadPanel(const std::string& name) {
  fileName = name;
  ui::UIManager& manager = ui::UIManager::Instance();
  panel = manager.FindPanel(name);
  if (!panel) panel = manager.LoadPanel(name);
  if (HideCapturedPanels::Value() && panel) panel->SetVisible(false);
}

UICaptureEntry* UICutsceneHolder::FindOrCreateEntry(const std::string& widgetName, bool withChildren) {
  if (!panel) return nullptr;
  ui::UIWidget* w = panel->FindChild(widgetName);
  if (!w) return nullptr;
  AtlasCache& atlas = AtlasCache::Instance();
  // The key joins both names, so a widget "Title" in a panel "Menu" gives "TitleMenu". Elements
  // naming the same widget of the same panel therefore share one entry.
  const std::string key = w->GetName() + panel->GetName();
  if (auto* found = static_cast<UICaptureEntry*>(atlas.Find(key, false))) {
    // The flag belongs to the shared entry, not to the caller: changing it changes the picture for
    // every element using this key, and the atlas must render it again.
    if (found->withChildren != withChildren) {
      found->withChildren = withChildren;
      atlas.SetDirty();
    }
    return found;
  }
  auto* e = new UICaptureEntry;
  e->name = key;
  e->widget = w;
  e->withChildren = withChildren;
  e->rectMin = w->GetPosition();
  e->rectMax = w->GetPosition() + w->GetSize();
  // Children may reach outside their parent, so the captured rectangle has to grow to take them
  // in.
  if (withChildren) w->ExtendBounds(e->rectMin, e->rectMax);
  e->render = &Capture;
  return static_cast<UICaptureEntry*>(atlas.Add(e));
}

void UICutsceneHolder::ReleaseEntry(const std::string& key) {
  AtlasCache& atlas = AtlasCache::Instance();
  atlas.Release(key);
  atlas.SetDirty();
  // The last capture gone: the pages' render targets go back to the pool
  // rather than wait for a repack nobody asks for.
  if (atlas.EntryCount() == 0) atlas.DeletePages();
}

// Draws the live widget into its slot by moving it there for the length of one render, then puts
// its position and its children's visibility back. It needs the atlas to have set the entry's
// page, x, y, width and height already.
void UICutsceneHolder::Capture(AtlasCache::AtlasEntry* atlasEntry) {
  auto* e = static_cast<UICaptureEntry*>(atlasEntry);
  ui::UIWidget* w = e->widget;
  if (!w || !e->page || !e->page->cache) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 relative = w->GetRelativePos();
  // The slot is in pixels while widget positions are screen fractions. On a screen 1000 pixels
  // wide, a slot at x = 250 puts the widget at 0.25.
  w->SetAbsPos({static_cast<float>(e->x) * m.inverseWidth, static_cast<float>(e->y) * m.inverseHeight});
  std::vector<std::pair<ui::UIWidget*, bool>> hidden;
  if (!e->withChildren)
    for (int32_t i = 0; i < w->GetChildCount(); ++i)
      if (ui::UIWidget* c = w->GetChild(i)) {
        // The earlier visibility is stored with each child, so that one hidden before the capture
        // is not switched on by the restore.
        hidden.emplace_back(c, c->IsVisible());
        c->SetVisible(false);
      }
  w->RenderAt({0.0f, 0.0f}, 1.0f, false);
  for (auto& [c, visible] : hidden) c->SetVisible(visible);
  w->SetPos(relative);
  const float page = static_cast<float>(AtlasCache::kPageSize);
  const float pad = static_cast<float>(AtlasCache::kPadding);
  // Texture coordinates are fractions of the page, not of the screen. The far corner leaves out
  // the padding: with a page of 1000, padding of 2 and a slot at 0 that is 102 wide, the picture
  // ends at 100 / 1000 = 0.1.
  e->page->cache->MapUV(e->uvMin, {static_cast<float>(e->x) / page, static_cast<float>(e->y) / page});
  e->page->cache->MapUV(e->uvMax, {(static_cast<float>(e->x + e->width) - pad) / page,
                                   (static_cast<float>(e->y + e->height) - pad) / page});
}

// ---- Elements ----

UICutsceneElement::UICutsceneElement(UICutscene* owner) : owner(owner) {
  // All five tracks exist from construction on; Write relies on this when it uses the result of
  // FindTimeline without a null check.
  auto* pos = static_cast<TimelineVec2Key*>(timelines.AddTimeline("Pos", new TimelineVec2Key, 0xFFFFFF00u));
  auto* sz = static_cast<TimelineVec2Key*>(timelines.AddTimeline("Size", new TimelineVec2Key, 0xFFFF0000u));
  pos->scalesWithScreen = true;
  sz->scalesWithScreen = true;
  timelines.AddTimeline("Rotation", new TimelineFloatKey, 0xFFFF00FFu);
  timelines.AddTimeline("Color", new TimelineVec4Key, 0xFFFFFFFFu);
  timelines.AddTimeline("Sound", new TimelineStringKey, 0xFFFFFFFFu);
}

// Releasing goes through owner->holder, so elements have to be deleted before the holder is.
UICutsceneElement::~UICutsceneElement() { ReleaseCapture(); }

void UICutsceneElement::Tick(float dt) {
  frameAccumulator += dt;
  // Whole frames are taken out of the accumulator and the remainder is kept, so uneven steps do
  // not drift. With a frame of 1/30 s, a first step of 0.08 s advances two frames, applies the
  // second and carries about 0.013 s over.
  if (frameAccumulator > VFXEntry::kFrameTime) {
    do {
      ++currentFrame;
      frameAccumulator -= VFXEntry::kFrameTime;
    } while (frameAccumulator > VFXEntry::kFrameTime);
    ApplyFrame(currentFrame);
  }
}

void UICutsceneElement::SetFrame(int32_t frame) {
  frameAccumulator = 0.0f;
  ApplyFrame(frame);
}

void UICutsceneElement::ApplyFrame(int32_t frame) {
  currentFrame = frame;
  timelines.GetVec2(kUiPos, frame, position);
  timelines.GetVec2(kUiSize, frame, size);
  timelines.GetFloat(kUiRotation, frame, rotation);
  // The keys hold the authored place, so the snap offset is added anew after the Pos track has
  // been read.
  position += snapOffset;
  // The current colour is unpacked first to serve as the starting value handed to the Color track.
  math::Vec4 c(math::ColorRed(colour), math::ColorGreen(colour), math::ColorBlue(colour), math::ColorAlpha(colour));
  timelines.GetVec4(kUiColor, frame, c);
  colour = math::PackColor(c.x, c.y, c.z, c.w);
  std::string sound;
  // Applying a frame can start a sound, so jumping with SetFrame or Rewind may be heard as well as
  // seen.
  if (timelines.GetString(kUiSound, frame, sound) && !sound.empty()) audio::Audio::Instance().PlaySound(sound, 1.0f);
}

void UICutsceneElement::Render(const math::Vec2& v, float s) {
  // Before the atlas has placed the capture there is no picture to show.
  if (!entry || !entry->page) return;
  Graphics* g = Graphics::Instance();
  if (!g) return;
  entry->Bind();
  if (additive) SetAdditiveBlending(true);
  ScreenVertex* vertices = GetScratchVertices();
  // The view transform applies to position and size alike: a position of 0.5 seen from 0.1 at
  // scale 2 lands at 0.8.
  const int n = BuildRotatedScreenQuad((position - v) * s, size * s, rotation, entry->uvMin, entry->uvMax, colour,
                                       vertices);
  g->DrawArray(vertices, n, Graphics::kTriangleList);
  // Blending is switched back at once so that elements drawn later are not additive too.
  if (additive) SetAdditiveBlending(false);
}

// Besides drawing the outline, this fills the polygon that HitTest reads. Until it has run, and
// after the element or view moves without a new call, picking works on the older corners.
void UICutsceneElement::RenderDebug(const math::Vec2& v, float s) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = size.x / 2.0f, h = size.y / 2.0f;
  const float r = rotation * math::kDegToRad;
  const float quarter = 90.0f * math::kDegToRad;
  // a and b are the half-width and half-height axes after rotation. At 0 degrees they are (w, 0)
  // and (0, -h). The aspect factors convert between fractions of the width and of the height: at
  // 90 degrees a becomes (0, -w * widthOverHeight), which keeps its length in pixels.
  const math::Vec2 a(w * -std::sin(r - quarter), w * -std::cos(r - quarter) * m.widthOverHeight);
  const math::Vec2 b(h * -std::sin(r) * m.heightOverWidth, h * -std::cos(r));
  const math::Vec2 points[4] = {position - a - b, position + a - b, position + a + b, position - a + b};
  InitHitPolygon(hitPolygon);
  hitPolygon.count = hitPolygon.transformedCount = 4;
  hitPolygon.scale = {s, s};
  for (int i = 0; i < 4; ++i) {
    hitPolygon.points[i] = points[i];
    hitPolygon.transformed[i] = (points[i] - v) * s;
  }
  const math::Vec2* corners = hitPolygon.transformed;
  dd::DdMan& dd = dd::DdMan::Instance();
  for (int i = 0; i < 4; ++i) dd.AddLine2D(corners[i], corners[(i + 1) % 4], 0xFFFF0000u);
  if (widget && entry)
    dd.AddBox2D((widget->GetPosition() - v) * s, (widget->GetPosition() + widget->GetSize() - v) * s, 0x32969696u,
                false);
}

// The point must be in the same view-transformed space as the last RenderDebug call, since the
// transformed corners are compared. A point exactly on an edge gives a cross product of 0, sets
// neither flag and counts as inside.
bool UICutsceneElement::HitTest(const math::Vec2& point) const {
  // Inside a convex polygon: on the same side of every edge.
  const int32_t n = std::min(hitPolygon.transformedCount, HitPolygon::kMaxPoints);
  if (n < 3) return false;
  const math::Vec2* corners = hitPolygon.transformed;
  bool positive = false, negative = false;
  for (int32_t i = 0; i < n; ++i) {
    const math::Vec2& p = corners[i];
    const math::Vec2& q = corners[(i + 1) % n];
    const float cross = (q.x - p.x) * (point.y - p.y) - (q.y - p.y) * (point.x - p.x);
    if (cross > 0.0f) positive = true;
    if (cross < 0.0f) negative = true;
  }
  // A polygon shrunk to one point gives 0 for every edge and would otherwise be hit by any point
  // at all.
  const bool degenerate = corners[0] == corners[1] && corners[1] == corners[2];
  return !degenerate && !(positive && negative);
}

// The old capture goes first, while entry still refers to it. InitFromWidget comes after Attach
// because it measures the new widget; it also resets position, colour and rotation, so a caller
// with keys has to apply a frame afterwards.
void UICutsceneElement::SetWidgetName(const std::string& newName) {
  if (newName != widgetName) {
    ReleaseCapture();
    widgetName = newName;
    Attach();
    InitFromWidget();
  } else {
    widgetName = newName;
  }
}

// The atlas key is the same with and without children, so the use is given back and taken again
// under the new flag. Attach then measures the size anew, as the extent may differ.
void UICutsceneElement::SetWithChildren(bool on) {
  if (on == withChildren) return;
  withChildren = on;
  ReleaseCapture();
  Attach();
}

// Takes a use of the widget's capture and derives size and snap offset from the widget. Without a
// holder, panel or matching child, widget ends up null and Render draws nothing unless an entry is
// held.
void UICutsceneElement::Attach() {
  if (widgetName.empty()) return;
  widget = nullptr;
  if (!owner || !owner->holder) return;
  entry = owner->holder->FindOrCreateEntry(widgetName, withChildren);
  if (!entry) return;
  widget = entry->widget;
  size = GetWidgetExtent();
  ComputeSnapOffset();
}

// Clears both pointers after giving the use back, so a second call does nothing. widgetName stays,
// which lets Attach take the capture again later.
void UICutsceneElement::ReleaseCapture() {
  if (!entry || !owner || !owner->holder) return;
  owner->holder->ReleaseEntry(entry->name);
  entry = nullptr;
  widget = nullptr;
}

void UICutsceneElement::InitFromWidget() {
  size = GetWidgetExtent();
  if (widget) {
    // position is the centre of the picture, not its corner: a widget at 0.2 with an extent of 0.1
    // gives 0.25.
    position = widget->GetPosition() + size / 2.0f;
    capturedExtent = size;
    capturedPosition = widget->GetPosition();
  }
  colour = 0xFFFFFFFFu;
  rotation = 0.0f;
}

math::Vec2 UICutsceneElement::GetWidgetExtent() const {
  // Without a widget the current size is the answer, so InitFromWidget leaves it unchanged.
  if (!widget) return size;
  math::Vec2 lo = widget->GetPosition(), hi = widget->GetPosition() + widget->GetSize();
  if (withChildren) widget->ExtendBounds(lo, hi);
  return hi - lo;
}

void UICutsceneElement::ComputeSnapOffset() {
  TimelineAbstractBase* pos = timelines.FindTimeline(kUiPos);
  if (!widget || !pos || pos->IsEmpty()) return;
  bool snaps = false;
  // Ancestors are checked too, because a parent that snaps carries the widget along with it.
  for (const ui::UIWidget* w = widget; w; w = w->GetParent())
    if (w->GetSnapHorz() != ui::UIWidget::kSnapNone || w->GetSnapVert() != ui::UIWidget::kSnapNone) snaps = true;
  if (!movable && !snaps) {
    snapOffset = {0.0f, 0.0f};
    return;
  }
  // If GetPosition gives 0.9 and GetPos gives 0.8, the offset is 0.1 and ApplyFrame shifts each
  // Pos value by that much.
  snapOffset = widget->GetPosition() - widget->GetPos(true, true);
}

bool UICutsceneElement::Read(const script::LuaObject& table) {
  name = script::ReadString(table, "Name", "");
  additive = script::ReadBool(table, "Additive", false);
  withChildren = script::ReadBool(table, "WithChildren", false);
  movable = script::ReadBool(table, "Movable", false);
  // The flags and timelines must be in place before SetWidgetName: attaching uses withChildren for
  // the capture, and movable and the Pos keys for the snap offset. ApplyFrame comes last to
  // replace the defaults InitFromWidget has set.
  timelines.Read(script::GetField(table, "Timeline"));
  SetWidgetName(script::ReadString(table, "Widget", ""));
  ApplyFrame(0);
  return true;
}

void UICutsceneElement::Write(WriteLua& writer) {
  writer.BeginTable("");
  writer.WriteString("Name", name);
  writer.WriteString("Widget", widgetName);
  writer.WriteInt("WithChildren", withChildren ? 1 : 0);
  writer.WriteInt("Additive", additive ? 1 : 0);
  writer.WriteInt("Movable", movable ? 1 : 0);
  // An element never keyed would lose its placement on saving, so its current position and size
  // become keys at frame 0. Writing can therefore change the timelines.
  if (timelines.FindTimeline(kUiPos)->IsEmpty()) timelines.SetVec2(0, kUiPos, position);
  if (timelines.FindTimeline(kUiSize)->IsEmpty()) timelines.SetVec2(0, kUiSize, size);
  writer.BeginTable("Timeline");
  timelines.Write(writer);
  writer.EndTable(true);
  writer.EndTable(true);
}

// ---- The effect ----

UICutscene::UICutscene() { frameTime = kFrameTime; }

UICutscene::~UICutscene() {
  // The editor holds rows of the elements' timelines.
  editor_.reset();
  // Clear deletes the elements, whose destructors give their captures back through holder; only
  // then may holder go.
  Clear();
  delete holder;
}

bool UICutscene::Clear() {
  // The listener is told before the elements are deleted, while pointers it may hold are still
  // valid.
  if (onCleared) onCleared();
  for (UICutsceneElement* e : elements) delete e;
  elements.clear();
  time = 0.0f;
  looping = true;
  paused = true;
  return true;
}

void UICutscene::Tick(float dt, bool force) {
  // The atlas is rebuilt even while paused or editing, so a still picture also gets its place in a
  // page.
  if (holder) holder->Tick(dt);
  // force advances the effect despite a pause or an open editor. Step, below, runs in either case.
  if (force || (!IsEditing() && !paused)) {
    time += dt;
    for (UICutsceneElement* e : elements) e->Tick(dt);
  }
  for (UICutsceneElement* e : elements) e->Step(dt);
  if (editor_) editor_->Tick(dt);
}

void UICutscene::Render(const math::Vec2& newViewPos, float newViewScale) {
  viewPos = newViewPos;
  viewScale = newViewScale;
  for (UICutsceneElement* e : elements) e->Render(viewPos, viewScale);
  if (editor_) editor_->Render(viewPos, viewScale);
}

void UICutscene::RenderDebug(const math::Vec2& v, float s) {
  for (UICutsceneElement* e : elements) e->RenderDebug(v, s);
  AtlasCache::Instance().DrawDebug();
}

// Returns false before changing anything if render targets are unavailable or the table is absent.
bool UICutscene::ReadData(script::LuaState* state) {
  Graphics* g = Graphics::Instance();
  if (!g || !g->RenderTargetsEnabled()) {
    LOG(MSG_ERROR) << "This device doesn't support render-targets. UIAnim disabled";
    return false;
  }
  const script::LuaObject root = script::GetGlobal(state, "UICutscene");
  if (!root.IsTable()) {
    LOG(MSG_BADDATA) << "No UICutscene table found";
    return false;
  }
  const math::Vec2 screen = ScreenPixels();
  // The current screen size stands in for an authoring size the file does not give.
  nativeWidth = static_cast<int32_t>(screen.x);
  nativeHeight = static_cast<int32_t>(screen.y);
  const script::LuaObject settings = script::GetField(root, "Settings");
  if (settings.IsTable()) {
    const std::string uiFile = script::ReadString(settings, "UIFile", "");
    // The panel must be loaded before the elements are read, since each one attaches to its widget
    // while reading.
    if (!uiFile.empty()) SetUIFile(uiFile);
    nativeWidth = script::ReadInt(settings, "NativeWidth", nativeWidth);
    nativeHeight = script::ReadInt(settings, "NativeHeight", nativeHeight);
  }
  // Each file's keys follow its own authoring size, never the last file's.
  ReadMembersAtNativeSize(root, "Elements", nativeWidth, nativeHeight, this, elements);
  // The length can be measured only now that all timelines are filled; the reload callback then
  // sees the final frameCount.
  UpdateEndFrame();
  if (onReloaded) onReloaded();
  return true;
}

bool UICutscene::WriteData(WriteLua& writer) {
  const math::Vec2 screen = ScreenPixels();
  writer.BeginTable("UICutscene");
  writer.BeginTable("Settings");
  if (holder && holder->panel) writer.WriteString("UIFile", holder->fileName);
  // The size saved is that of the current screen, not the NativeWidth and NativeHeight read from
  // the earlier file.
  writer.WriteUInt("NativeWidth", static_cast<uint32_t>(screen.x));
  writer.WriteUInt("NativeHeight", static_cast<uint32_t>(screen.y));
  writer.EndTable(true);
  writer.BeginTable("Elements");
  for (UICutsceneElement* e : elements) e->Write(writer);
  writer.EndTable(true);
  writer.EndTable(false);
  return true;
}

namespace {
UICutscene::EditorMaker gUICutsceneEditorMaker = nullptr;
}  // namespace

void UICutscene::SetEditorMaker(EditorMaker maker) { gUICutsceneEditorMaker = maker; }

void UICutscene::ToggleEditor() {
  if (editor_) editor_.reset();
  else if (gUICutsceneEditorMaker) editor_ = gUICutsceneEditorMaker(*this);
  // Editing can move the last key, so the length is measured again and the time returns to 0.
  UpdateEndFrame();
}

void UICutscene::OnKeyRepeat(const int32_t* key) {
  if (key && editor_) editor_->OnKeyRepeat(*key);
}
void UICutscene::OnMouseDown(const math::Vec2& point, int32_t button) {
  if (editor_) editor_->OnMouseDown(button, point);
}
void UICutscene::OnMouseUp(const math::Vec2& point, int32_t button) {
  if (editor_) editor_->OnMouseUp(button, point);
}
void UICutscene::OnMouseRepeat(const math::Vec2& point, int32_t button) {
  if (editor_) editor_->OnMouseRepeat(button, point);
}
void UICutscene::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  if (editor_) editor_->OnMouseMove(from, to);
}
void UICutscene::OnMouseWheel(int32_t delta) {
  if (editor_) editor_->OnMouseWheel(delta);
}

void UICutscene::OnKeyDown(const int32_t* key) {
  if (!key) return;
  // A key the editor reports as handled stops here, so it does not also toggle looping or pausing.
  if (editor_ && editor_->OnKeyDown(*key)) return;
  switch (*key) {
    case kUiKeyL:
      looping = !looping;
      break;
    case kUiKeyP:
      paused = !paused;
      break;
    case kUiKeyR:
      SetTime(frameTime * 0.0f);
      break;
    default:
      break;
  }
}

void UICutscene::SetTime(float seconds) {
  time = seconds;
  // The division truncates: 0.05 s at 1/30 s per frame is 1.5 and selects frame 1. SetFrame also
  // empties each element's accumulator, so the next frame is a full frame time away.
  const auto frame = static_cast<int32_t>(seconds / kFrameTime);
  for (UICutsceneElement* e : elements) e->SetFrame(frame);
}

void UICutscene::Activate() {
  if (holder) holder->InvalidateCaptures();
}

// Gives the captures back but keeps the elements and the panel; ResetState attaches them again by
// widget name.
void UICutscene::Stop() {
  for (UICutsceneElement* e : elements) e->ReleaseCapture();
}

void UICutscene::ResetState() {
  speed = 1.0f;
  looping = authoredLooping;
  canSkip = authoredCanSkip;
  skipRequested = false;
  prepared = false;
  for (UICutsceneElement* e : elements) e->Attach();
  // Comes after the Attach calls so that the next rebuild covers the entries they have just taken.
  if (holder) holder->InvalidateCaptures();
}

void UICutscene::ReleaseImages() {
  // Must precede deleting the holder, because ReleaseCapture does nothing once holder is null.
  // Afterwards Attach has no effect until SetUIFile creates a new holder.
  for (UICutsceneElement* e : elements) e->ReleaseCapture();
  delete holder;
  holder = nullptr;
}

// Unlike SetTime(0), this leaves each element's partly accumulated frame time in place.
void UICutscene::Rewind() {
  time = 0.0f;
  for (UICutsceneElement* e : elements) e->ApplyFrame(0);
}

void UICutscene::ApplyFrame(int32_t frame) {
  for (UICutsceneElement* e : elements) e->ApplyFrame(frame);
}

void UICutscene::UpdateEndFrame() {
  time = 0.0f;
  frameCount = 0;
  for (UICutsceneElement* e : elements) {
    e->timelines.UpdateBounds();
    // Keeps the highest last frame: elements ending at 30 and 45 give 45, and no elements give 0.
    frameCount = std::max(frameCount, e->timelines.lastFrame);
  }
}

void UICutscene::SetUIFile(const std::string& fileName) {
  delete holder;
  holder = new UICutsceneHolder;
  holder->LoadPanel(fileName);
  for (UICutsceneElement* e : elements) {
    // Entries live in the atlas, not in the deleted holder, and carry their full key. The new
    // holder can therefore release a capture made from the former panel before Attach looks the
    // widget up in the new one.
    e->ReleaseCapture();
    e->Attach();
  }
}

UICutsceneElement* UICutscene::FindElementByName(const std::string& n) const {
  for (UICutsceneElement* e : elements)
    if (util::EqualsNoCase(e->name, n)) return e;
  return nullptr;
}

// Where elements overlap, the first in the list is returned, which is also the one Render draws
// first.
UICutsceneElement* UICutscene::FindElementAt(const math::Vec2& point) const {
  for (UICutsceneElement* e : elements)
    if (e->HitTest(point)) return e;
  return nullptr;
}

UICutsceneElement* UICutscene::FindElementByTimeline(const CutsceneTimeline* set) const {
  // The match is by address: set has to be the element's own timelines member, not an equal copy.
  for (UICutsceneElement* e : elements)
    if (&e->timelines == set) return e;
  return nullptr;
}

// Deletes the element as well as unlisting it. A pointer that is not in the list is ignored and
// not deleted.
void UICutscene::RemoveElement(UICutsceneElement* element) {
  auto it = std::find(elements.begin(), elements.end(), element);
  if (it == elements.end()) return;
  delete *it;
  elements.erase(it);
}

void UICutscene::ReorderElements(const std::vector<std::string>& names) {
  // Elements the list does not name are dropped (deleted).
  std::vector<UICutsceneElement*> ordered;
  // Elements already taken are passed over, so a repeated name picks the next element that bears
  // it. With elements A, B, A, the names A, A keep both A elements in order and drop B.
  for (const std::string& n : names)
    for (UICutsceneElement* e : elements)
      if (util::EqualsNoCase(e->name, n) && std::find(ordered.begin(), ordered.end(), e) == ordered.end()) {
        ordered.push_back(e);
        break;
      }
  for (UICutsceneElement* e : elements)
    if (std::find(ordered.begin(), ordered.end(), e) == ordered.end()) delete e;
  elements = std::move(ordered);
}

}  // namespace cutscene
