/*
 * Turns elapsed time into changes to glyph vertices. Drawing and ticking meet in one set of
 * records: ApplyGlyph makes a record when a character index is first drawn, Tick counts the
 * records down, and later ApplyGlyph calls hand the quad to AnimateGlyph or, while the glyph still
 * waits, to BeforeGlyphStart. Construction only stores the parameter string, so ReadParams has to
 * run before it takes effect, and SetText has to precede drawing because inverted order depends on
 * the text length. Once the records have run out, Tick starts another round or finishes.
 */
#include "ui/fonts/font_animation.h"

#include <algorithm>
#include <cmath>

#include "core/param_set.h"
#include "core/string_util.h"
#include "gfx/screen_vertex.h"

namespace {

FontAnimation* NewBounce(const std::string& p) { return new FontAnimBounce(p); }
FontAnimation* NewDrop(const std::string& p) { return new FontAnimDrop(p); }
FontAnimation* NewScale(const std::string& p) { return new FontAnimScale(p); }
FontAnimation* NewFlipH(const std::string& p) { return new FontAnimFlip(p, true); }
FontAnimation* NewFlipV(const std::string& p) { return new FontAnimFlip(p, false); }

// The six vertices of the glyph just emitted.
ScreenVertex* Quad(ScreenVertex* vertices, int32_t count) { return vertices + count - 6; }

}  // namespace

// --- FontAnimation ---

void FontAnimation::Tick(float seconds) {
  if (finished_ || !IsTimed()) return;
  timer_.Tick(seconds);
  if (!timer_.IsExpired()) return;
  if (Repeats()) {
    timer_.remaining = timer_.start;
    OnRepeat();
  } else {
    Finish();
  }
}

// The flag is set before the hooks run, so a nested call returns at once. The end callback comes
// last, and both Tick methods return right after Finish without touching a member.
void FontAnimation::Finish() {
  if (finished_) return;
  finished_ = true;
  OnFinish();
  if (endCallback_) endCallback_(this, userValue_);
}

FontAnimation::Factory1& FontAnimation::Factory() {
  static Factory1 factory;
  // The static initialiser runs once, and the comma expression gives the void call a value to
  // store. The factory is passed as an argument because calling Factory() from RegisterKinds would
  // re-enter this initialisation.
  static const bool registered = (RegisterKinds(factory), true);
  (void)registered;
  return factory;
}

void FontAnimation::RegisterKinds(Factory1& factory) {
  factory.Register("bounce", &NewBounce);
  factory.Register("drop", &NewDrop);
  factory.Register("scale", &NewScale);
  factory.Register("flip_h", &NewFlipH);
  factory.Register("flip_v", &NewFlipV);
}

FontAnimation* FontAnimation::Create(std::string_view kind, const std::string& params) {
  return Factory().Create(kind, params);
}

// --- FontAnimGlyphBase ---

void FontAnimGlyphBase::ReadParams() {
  const num::ParamSet params(params_);
  time_ = params.GetFloat("time", DefaultTime());
  delay_ = params.GetFloat("delay", DefaultDelay());
  reverse_ = params.HasFlag("reverse");
  invert_ = params.HasFlag("invert");
  // Kinds that repeat by default look only for norepeat, the others only for repeat.
  repeat_ = RepeatsByDefault() ? !params.HasFlag("norepeat") : params.HasFlag("repeat");
  const float start = params.GetFloat("startdelay", -1.0f);
  if (start > 0.0f) {
    startDelay_.start = start;
    startDelay_.remaining = start;
  } else {
    // A missing, zero or negative startdelay leaves the counter already run out, so the first Tick
    // goes straight to the glyphs.
    startDelay_.remaining = -1.0f;
  }
  repeatDelay_.start = params.GetFloat("repeatdelay", 1.0f);
  repeatDelay_.remaining = -1.0f;
  restartRequested_ = false;
  ReadKindParams(params);
}

// The phases exclude each other: start delay, then repeat delay, then the glyph records. A tick
// spent on a delay does not reach the records, and time left over from it is not carried on.
void FontAnimGlyphBase::Tick(float seconds) {
  if (finished_) return;
  if (!startDelay_.IsExpired()) {
    startDelay_.Tick(seconds);
    return;
  }
  if (!repeatDelay_.IsExpired()) {
    repeatDelay_.Tick(seconds);
    return;
  }
  bool allDone = true;
  for (GlyphAnim* record : order_) {
    // A restart rewinds each record in a single pass. Clearing allDone keeps that same pass from
    // being taken for the end of a round.
    if (restartRequested_) {
      record->duration.Restart();
      record->startDelay.Restart();
      allDone = false;
    } else if (!record->startDelay.IsExpired()) {
      record->startDelay.Tick(seconds);
      allDone = false;
    } else if (!record->duration.IsExpired()) {
      record->duration.Tick(seconds);
      allDone = false;
    }
    OnGlyphTick(*record, seconds);
  }
  // Without records nothing has been drawn yet, so an empty list must not count as finished.
  if (!order_.empty() && allDone) {
    if (repeat_) {
      // The rewind happens on the next tick, which then starts the repeat delay below. The glyphs
      // therefore wait out the pause already rewound.
      restartRequested_ = true;
      return;
    }
    Finish();
    return;
  }
  if (restartRequested_) {
    repeatDelay_.remaining = repeatDelay_.start;
    restartRequested_ = false;
  }
}

void FontAnimGlyphBase::SetText(std::u16string_view text) {
  // A text that compares equal without regard to case keeps its records and so its progress; any
  // other text starts afresh as its glyphs are drawn.
  if (util::CompareNoCaseW(text, text_) != 0) DeleteRecords();
  text_ = text;
}

void FontAnimGlyphBase::DeleteRecords() {
  order_.clear();
  byIndex_.clear();
}

const FontAnimGlyphBase::GlyphAnim* FontAnimGlyphBase::FindRecord(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(byIndex_.size())) return nullptr;
  return byIndex_[static_cast<size_t>(index)].get();
}

float FontAnimGlyphBase::Progress(const GlyphAnim& record) {
  const float p = record.duration.GetProgress();
  return record.reverse ? 1.0f - p : p;
}

void FontAnimGlyphBase::ApplyGlyph(Font* font, const FontGlyph* glyph, FontLine* lines, int32_t line,
                                   int32_t index, ScreenVertex* vertices, int32_t count) {
  if (index < 0 || count < 6) return;
  if (GlyphAnim* record = index < static_cast<int32_t>(byIndex_.size()) ? byIndex_[static_cast<size_t>(index)].get()
                                                                         : nullptr) {
    if (record->startDelay.IsExpired()) AnimateGlyph(*record, font, glyph, lines, line, index, vertices, count);
    else BeforeGlyphStart(*record, font, glyph, lines, line, index, vertices, count);
    return;
  }
  auto record = std::make_unique<GlyphAnim>();
  const int32_t length = static_cast<int32_t>(text_.size());
  const int32_t s = static_cast<int32_t>(order_.size());
  // Inverted order gives the longest wait to the glyph drawn first: with a length of 5 the places
  // run 4, 3, 2, 1, 0. The clamp keeps the wait from going negative when more glyphs are drawn
  // than the text has characters.
  const int32_t place = invert_ ? std::clamp(length - s - 1, 0, length) : s;
  // The delay is a fraction of the duration: 0.4 * 0.33 s gives 0.132 s a place, so the glyph at
  // place 2 waits 0.264 s.
  const float wait = delay_ * time_ * static_cast<float>(place);
  record->startDelay = math::Counter(wait, wait);
  record->duration = math::Counter(time_, time_);
  const ScreenVertex* q = Quad(vertices, count);
  float left = q[0].x, top = q[0].y, right = q[0].x, bottom = q[0].y;
  for (int i = 1; i < 6; ++i) {
    left = std::min(left, q[i].x);
    right = std::max(right, q[i].x);
    top = std::min(top, q[i].y);
    bottom = std::max(bottom, q[i].y);
  }
  record->bounds[0] = left;
  record->bounds[1] = top;
  record->bounds[2] = right;
  record->bounds[3] = bottom;
  record->reverse = UsesReverse();
  record->index = index;
  record->sequence = s;
  if (static_cast<int32_t>(byIndex_.size()) <= index) byIndex_.resize(static_cast<size_t>(index) + 1);
  GlyphAnim& added = *record;
  byIndex_[static_cast<size_t>(index)] = std::move(record);
  // The raw pointer stays valid when byIndex_ grows, since only the owning pointers move.
  // DeleteRecords clears both vectors together for the same reason.
  order_.push_back(&added);
  OnGlyphCreated(added);
  BeforeGlyphStart(added, font, glyph, lines, line, index, vertices, count);
}

// --- The kinds ---

void FontAnimBounce::AnimateGlyph(GlyphAnim& record, Font*, const FontGlyph*, FontLine*, int32_t, int32_t,
                                  ScreenVertex* vertices, int32_t count) {
  // Half a sine wave: no lift at progress 0, the full height (8 pixels by default) at 0.5, and
  // back down at 1. Screen y grows downwards, so the lift is subtracted.
  const float lift = std::sin(Progress(record) * 3.14159f) * height_;
  ScreenVertex* q = Quad(vertices, count);
  for (int i = 0; i < 6; ++i) q[i].y -= lift;
}

void FontAnimBounce::ReadKindParams(const num::ParamSet& params) { height_ = params.GetFloat("height", 8.0f); }

void FontAnimDrop::AnimateGlyph(GlyphAnim& record, Font*, const FontGlyph*, FontLine*, int32_t, int32_t,
                                ScreenVertex* vertices, int32_t count) {
  const float t = Progress(record);
  ScreenVertex* q = Quad(vertices, count);
  // Scaling y itself pulls the quad towards y = 0 and flattens it as well: edges at 200 and 216
  // are drawn at 100 and 108 when t is 0.5.
  for (int i = 0; i < 6; ++i) q[i].y *= t;
}

// Glyphs whose turn has not come stay hidden, so the text is revealed glyph
// by glyph; during the pause between rounds they show in place.
void FontAnimDrop::BeforeGlyphStart(GlyphAnim& record, Font*, const FontGlyph*, FontLine*, int32_t, int32_t,
                                    ScreenVertex* vertices, int32_t count) {
  if (record.reverse || !repeatDelay_.IsExpired()) return;
  ScreenVertex* q = Quad(vertices, count);
  for (int i = 0; i < 6; ++i) q[i].colour = 0;
}

void FontAnimScale::AnimateGlyph(GlyphAnim& record, Font*, const FontGlyph*, FontLine*, int32_t, int32_t,
                                 ScreenVertex* vertices, int32_t count) {
  // The factor runs from 0 to scale_, not to 1: at 1.2 a vertex 10 pixels from the centre ends 12
  // pixels from it. The centre comes from the bounds recorded at the first draw.
  const float k = Progress(record) * scale_;
  const float cx = (record.bounds[0] + record.bounds[2]) * 0.5f;
  const float cy = (record.bounds[1] + record.bounds[3]) * 0.5f;
  ScreenVertex* q = Quad(vertices, count);
  for (int i = 0; i < 6; ++i) {
    q[i].x = cx + (q[i].x - cx) * k;
    q[i].y = cy + (q[i].y - cy) * k;
  }
}

void FontAnimScale::ReadKindParams(const num::ParamSet& params) { scale_ = params.GetFloat("scale", 1.2f); }

void FontAnimFlip::AnimateGlyph(GlyphAnim& record, Font*, const FontGlyph*, FontLine*, int32_t, int32_t,
                                ScreenVertex* vertices, int32_t count) {
  const float t = Progress(record);
  ScreenVertex* q = Quad(vertices, count);
  if (horizontal_) {
    float left = q[0].x, right = q[0].x;
    for (int i = 1; i < 6; ++i) {
      left = std::min(left, q[i].x);
      right = std::max(right, q[i].x);
    }
    // The middle is taken from the current quad, not from the record, so the fold follows wherever
    // the glyph is drawn now.
    const float m = (left + right) * 0.5f;
    for (int i = 0; i < 6; ++i) q[i].x = m + t * (q[i].x - m);
  } else {
    float bottom = q[0].y;
    for (int i = 1; i < 6; ++i) bottom = std::max(bottom, q[i].y);
    for (int i = 0; i < 6; ++i) q[i].y = bottom + t * (q[i].y - bottom);
  }
}

void FontAnimFlip::BeforeGlyphStart(GlyphAnim& record, Font*, const FontGlyph*, FontLine*, int32_t, int32_t,
                                    ScreenVertex* vertices, int32_t count) {
  // A reversed glyph starts out fully unfolded, so it stays visible while it waits.
  if (record.reverse || !repeatDelay_.IsExpired()) return;
  ScreenVertex* q = Quad(vertices, count);
  for (int i = 0; i < 6; ++i) q[i].colour = 0;
}
