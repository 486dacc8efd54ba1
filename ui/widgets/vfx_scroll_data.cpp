/*
 * Lays out, animates and draws a cover-flow row in screen fractions. Two motions are layered: the
 * row's scroll position glides toward its target, and each entry's corners glide toward the
 * targets worked out from that position. Update must run for either to advance; Render draws the
 * corners as they stand. Entries read sizes and speeds through their pointer to the row, so a
 * changed setting takes effect at the next Update.
 */
#include "ui/widgets/vfx_scroll_data.h"

#include <algorithm>
#include <cmath>

#include "core/screen_metrics.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"

namespace vfx {

// ------------------------------------------------------------------ an entry

VFXScrollEntry::VFXScrollEntry(VFXScrollData* row) : owner(row) {
  // Ten pixels, turned into a fraction of the screen height.
  reflectionGap = {0.0f, 10.0f * util::ScreenMetrics::Instance().inverseHeight};
}

VFXScrollEntry::~VFXScrollEntry() = default;

void VFXScrollEntry::SetIndex(int32_t i) {
  index = i;
  ComputeTargets();
}

void VFXScrollEntry::SetPosition(float p) {
  position = p;
  ComputeTargets();
}

// Sets the goal only; the corners stay where they are until Update moves them.
void VFXScrollEntry::ComputeTargets() {
  const VFXScrollData& row = *owner;
  int32_t b;
  float c;
  if (row.partialMovement) {
    // The next entry takes over at about two thirds of the way, and c is the leftover shift.
    // Position 2.5 gives b = 2 and c = 0.5; position 2.7 gives b = 3 and c = -0.3.
    b = static_cast<int32_t>(position + 0.33f);
    c = position - static_cast<float>(b);
  } else {
    // Truncation means that scrolling from 1 up to 2 switches on arrival, while scrolling from 2
    // down to 1 switches as soon as the position drops below 2.
    b = static_cast<int32_t>(position);
    c = 0.0f;
  }
  const float x0 = row.centre[0], y0 = row.centre[1], x1 = row.centre[2], y1 = row.centre[3];
  const float w = row.entrySize.x, h = row.entrySize.y;
  const float cx = x0 + (x1 - x0) * 0.5f + row.spacing * c;
  const float cy = y0 + (y1 - y0) * 0.5f;
  const float top = cy - h * 0.5f;
  // A is a side entry's width, B its short edge, and C the inset that centres the short edge. With
  // h = 0.8 and sideHeight = 0.5, B is 0.4 and C is 0.2.
  const float A = row.sideWidth * w, B = row.sideHeight * h, C = (h - B) * 0.5f;
  if (b == index) {
    placement = kCurrent;
    targets[0] = {cx - w * 0.5f, top};
    targets[1] = {cx - w * 0.5f, top + h};
    targets[2] = {cx + w * 0.5f, top + h};
    targets[3] = {cx + w * 0.5f, top};
  } else if (b > index) {
    placement = kRight;
    // The right side is anchored by its inner, short edge and the left side by its outer, full
    // edge. The two sides therefore mirror each other exactly when sideWidth is 0.5.
    const float x = cx + static_cast<float>(b - index) * row.spacing;
    targets[0] = {x, top + C};
    targets[1] = {x, top + C + B};
    targets[2] = {x + A, top + h};
    targets[3] = {x + A, top};
  } else {
    placement = kLeft;
    const float x = cx - w * 0.5f + static_cast<float>(b - index) * row.spacing;
    targets[0] = {x, top};
    targets[1] = {x, top + h};
    targets[2] = {x + A, top + C + B};
    targets[3] = {x + A, top + C};
  }
}

void VFXScrollEntry::Update(float dt) {
  const float step = owner->cornerSpeed * dt;
  for (int k = 0; k < 4; ++k) {
    const math::Vec2 d = targets[k] - corners[k];
    const float distance = d.Length();
    // Snapping to the target avoids overshoot. At speed 5 and dt 0.02 the step is 0.1, so a
    // distance of 0.25 shrinks to 0.15, then 0.05, then snaps. Corners with less far to go arrive
    // earlier.
    if (distance < step) corners[k] = targets[k];
    else corners[k] += d * (step / distance);
  }
}

void VFXScrollEntry::ReflectionQuad(math::Vec2 out[4]) const {
  out[1] = corners[1] + reflectionGap;
  out[2] = corners[2] + reflectionGap;
  // Corners 0 and 3 become the lower, far edge, which turns the picture upside down with unchanged
  // texture coordinates. With y from 0.2 to 0.6 and a gap of 0.01, the mirror runs from 0.61 down
  // to 1.01.
  out[0] = {out[1].x, out[1].y + (corners[1].y - corners[0].y)};
  out[3] = {out[2].x, out[2].y + (corners[2].y - corners[3].y)};
}

bool VFXScrollEntry::IsOnScreen(const math::Vec2& view, float scale) const {
  for (const math::Vec2& c : corners) {
    const math::Vec2 p = (c - view) * scale;
    if (p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f) return true;
  }
  // Catches an entry with no corner on screen, such as one reaching from x = -0.2 to 1.3. Height
  // is not tested here.
  return (corners[0].x - view.x) * scale < 0.0f && (corners[2].x - view.x) * scale > 0.0f;
}

void VFXScrollEntry::Render(const math::Vec2& view, float scale) {
  static constexpr uint32_t kOutline[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFFFFFFFFu};
  static constexpr uint32_t kMirror[3] = {0x32FF0000u, 0x3200FF00u, 0x32FFFFFFu};
  // Placement is a public field used as a table index, so it is held to the three colours.
  const int32_t p = std::clamp(placement, 0, 2);
  dd::DdMan& dd = dd::DdMan::Instance();
  math::Vec2 mirror[4];
  ReflectionQuad(mirror);
  for (int k = 0; k < 4; ++k) {
    dd.AddLine2D((corners[k] - view) * scale, (corners[(k + 1) % 4] - view) * scale, kOutline[p]);
    dd.AddLine2D((mirror[k] - view) * scale, (mirror[(k + 1) % 4] - view) * scale, kMirror[p]);
  }
}

// ------------------------------------------------------------------ an image entry

namespace {

// One 10 x 4 grid over a quad: rows run from the (a0, a1) edge (t = 0) to
// the (b0, b1) edge (t = 1), columns from the left points to the right
// ones; each row takes its own colour.
void WriteGrid(ScreenVertex* out, const math::Vec2& left0, const math::Vec2& left1, const math::Vec2& right0,
               const math::Vec2& right1, const math::Vec2& uvA, const math::Vec2& uvB, const math::Vec2& view,
               float scale, const uint32_t* rowColours) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
  for (int32_t r = 0; r < VFXScrollImageEntry::kGridRows; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(VFXScrollImageEntry::kGridRows - 1);
    // Interpolating both edges spreads the texture evenly over a slanted quad; just two triangles
    // would show a kink along the diagonal.
    const math::Vec2 L = left0 + (left1 - left0) * t, R = right0 + (right1 - right0) * t;
    for (int32_t k = 0; k < VFXScrollImageEntry::kGridColumns; ++k) {
      const float u = static_cast<float>(k) / static_cast<float>(VFXScrollImageEntry::kGridColumns - 1);
      const math::Vec2 P = L + (R - L) * u;
      // Screen fractions become pixels here, after the view and scale are applied, and then the
      // screen offset is added.
      out[r * VFXScrollImageEntry::kGridColumns + k] = {(P.x - view.x) * scale * W + static_cast<float>(m.offsetX),
                                                        (P.y - view.y) * scale * H + static_cast<float>(m.offsetY),
                                                        0.0f,
                                                        1.0f,
                                                        rowColours[r],
                                                        uvA.x + (uvB.x - uvA.x) * u,
                                                        uvA.y + (uvB.y - uvA.y) * t};
    }
  }
}

// The grey of each mirror row: half bright at the far edge, down to 0.05
// next to the entry.
struct MirrorGreys {
  uint32_t colours[VFXScrollImageEntry::kGridRows];
  MirrorGreys() {
    for (int32_t r = 0; r < VFXScrollImageEntry::kGridRows; ++r) {
      // The 10 goes with kGridRows: row 0 gets 10/20 = 0.5 and row 9 gets 1/20 = 0.05. More rows
      // would bring the grey to zero and below.
      const float grey = static_cast<float>(10 - r) / 20.0f;
      colours[r] = math::PackColor(grey, grey, grey, 1.0f);
    }
  }
};

}  // namespace

void VFXScrollImageEntry::Update(float dt) {
  VFXScrollEntry::Update(dt);
  sprite.Tick(dt);
}

bool VFXScrollImageEntry::HasImage() const { return sprite.HasImage(); }

void VFXScrollImageEntry::BindTexture() { sprite.BindTexture(); }

void VFXScrollImageEntry::Render(const math::Vec2& view, float scale) {
  Graphics* g = Graphics::Instance();
  if (!g || !IsOnScreen(view, scale) || !HasImage()) return;
  static const MirrorGreys kGreys;
  static constexpr uint32_t kWhite[kGridRows] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                                 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  ScreenVertex* v = GetScratchVertices();
  uint16_t* indices = GetScratchIndices();
  int32_t n = 0;
  for (int32_t k = 0; k + 1 < kGridColumns; ++k)
    for (int32_t r = 0; r + 1 < kGridRows; ++r) {
      const auto F = static_cast<uint16_t>(r * kGridColumns + k);
      // Two triangles for each cell. The offsets 4 and 5 assume four columns: F + 4 is the vertex
      // one row on and F + 5 its right neighbour, so cell 0 gives 0, 5, 4 and 0, 1, 5. The 9 x 3
      // cells fill 162 indices.
      for (uint16_t i : {F, static_cast<uint16_t>(F + 5), static_cast<uint16_t>(F + 4), F,
                         static_cast<uint16_t>(F + 1), static_cast<uint16_t>(F + 5)})
        indices[n++] = i;
    }
  WriteGrid(v, corners[0], corners[1], corners[3], corners[2], sprite.uv1, sprite.uv2, view, scale, kWhite);
  BindTexture();
  g->DrawIndexedArray(v, kGridVertices, indices, kGridIndices, Graphics::kTriangleList);

  math::Vec2 mirror[4];
  ReflectionQuad(mirror);
  // Overwrites the scratch vertices, so the entry itself has to be drawn first. The grid has the
  // same shape, so the indices still fit.
  WriteGrid(v, mirror[0], mirror[1], mirror[3], mirror[2], sprite.uv1, sprite.uv2, view, scale, kGreys.colours);
  BindTexture();
  g->DrawIndexedArray(v, kGridVertices, indices, kGridIndices, Graphics::kTriangleList);
}

// ------------------------------------------------------------------ the row

VFXScrollData::VFXScrollData() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  spacing = 200.0f * m.inverseWidth;
  entrySize = {512.0f * m.inverseWidth, 512.0f * m.inverseHeight};
}

// Named with its class because an override in a derived class can no longer run during this
// destructor.
VFXScrollData::~VFXScrollData() { VFXScrollData::Clear(); }

void VFXScrollData::Clear() { entries_.clear(); }

void VFXScrollData::AddEntry(VFXScrollEntry* entry) {
  if (!entry) return;
  // The count before insertion is the new index. SetIndex lays the entry out through its own owner
  // pointer, so the entry must have been built with a row.
  entry->SetIndex(GetEntryCount());
  entries_.emplace_back(entry);
}

void VFXScrollData::AddImage(const std::string& imageName) {
  auto* entry = new VFXScrollImageEntry(this);
  entry->imageName = imageName;
  entry->sprite.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  AddEntry(entry);
}

// Rounds up, so 2.3 becomes 3. The range is left to the caller: once the position is past the last
// entry, none is current and FindCurrent gives -1.
void VFXScrollData::SetTarget(float x) { target_ = partialMovement ? x : std::ceil(x); }

int32_t VFXScrollData::FindCurrent() const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->placement == VFXScrollEntry::kCurrent) return static_cast<int32_t>(i);
  return -1;
}

int32_t VFXScrollData::HitTest(const math::Vec2& point) const {
  auto contains = [&point](const VFXScrollEntry& e) {
    const float top = std::min(e.corners[0].y, e.corners[3].y);
    const float bottom = std::max(e.corners[1].y, e.corners[2].y);
    // The sideways range comes from where the entry is heading, the height from its corners as
    // they stand now. It is a plain box, so the slant is ignored.
    return point.x >= e.targets[0].x && point.x <= e.targets[2].x && point.y >= top && point.y <= bottom;
  };
  const int32_t current = FindCurrent();
  // The current entry is drawn over its neighbours, so it wins where they overlap.
  if (current >= 0 && contains(*entries_[static_cast<size_t>(current)])) return current;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (contains(*entries_[i])) return static_cast<int32_t>(i);
  return -1;
}

void VFXScrollData::Update(float dt) {
  const float d = target_ - position_, step = scrollSpeed * dt;
  // Landing exactly on the target matters: a position left at 2.9999 would truncate to entry 2
  // instead of 3.
  if (std::fabs(d) < step) position_ = target_;
  else if (d < 0.0f) position_ -= step;
  else if (d > 0.0f) position_ += step;
  for (auto& e : entries_) {
    // The position goes in first, so the corners already move toward this frame's targets.
    e->SetPosition(position_);
    e->Update(dt);
  }
}

void VFXScrollData::Render(const math::Vec2& view, float scale) {
  VFXScrollEntry* current = nullptr;
  // Each side is drawn from the outside in, so nearer entries cover farther ones. With entry 2
  // current out of five, the order is 0, 1, 4, 3, 2.
  for (auto& e : entries_) {
    if (e->placement == VFXScrollEntry::kCurrent) current = e.get();
    else if (e->placement == VFXScrollEntry::kRight) e->Render(view, scale);
  }
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if ((*it)->placement == VFXScrollEntry::kLeft) (*it)->Render(view, scale);
  if (current) current->Render(view, scale);
}

}  // namespace vfx
