#pragma once
// Font animations move, scale or hide the glyphs of one text while it is
// drawn: glyph by glyph, each starting a little after the one before,
// optionally repeating. A text block owns them and ticks the first of its
// queue once a frame; around each draw it hooks that one into the font as
// the glyph effect, and the font calls it for every glyph quad it emits.
//
// Kinds are made by name ("bounce", "drop", "scale", "flip_h", "flip_v")
// with a parameter string of name[value] entries and bare flags: time,
// delay (a fraction of time), startdelay, repeatdelay, reverse, invert,
// norepeat / repeat, and the kind's own (bounce: height, scale: scale).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/counter.h"
#include "core/meta_factory.h"
#include "core/vec.h"

namespace num {
class ParamSet;
}

class Font;
struct FontGlyph;
struct FontLine;
struct ScreenVertex;

class FontAnimation {
 public:
  using EndCallback = void (*)(FontAnimation* animation, uintptr_t userValue);
  using Factory1 = num::MetaFactory1<FontAnimation, const std::string&>;

  explicit FontAnimation(std::string params) : params_(std::move(params)) {}
  virtual ~FontAnimation() = default;
  FontAnimation(const FontAnimation&) = delete;
  FontAnimation& operator=(const FontAnimation&) = delete;

  virtual void ReadParams() = 0;
  virtual void OnFinish() {}
  virtual void OnRepeat() {}
  virtual void Restart() { timer_.remaining = timer_.start; }
  virtual void Tick(float seconds);
  virtual void SetText(std::u16string_view text) { text_ = text; }
  // Called for every glyph quad: the six vertices that end at count.
  virtual void ApplyGlyph(Font* /*font*/, const FontGlyph* /*glyph*/, FontLine* /*lines*/, int32_t /*line*/,
                          int32_t /*index*/, ScreenVertex* /*vertices*/, int32_t /*count*/) {}
  // Called for every batch before it is drawn.
  virtual void ApplyBatch(Font* /*font*/, const math::Vec2& /*leftTop*/, const math::Vec2& /*rightBottom*/,
                          ScreenVertex* /*vertices*/, int32_t /*count*/) {}
  virtual bool IsTimed() const { return timer_.start > 0.0f; }
  virtual bool Repeats() const { return false; }

  // The kinds by name (without regard to case), registered on first use.
  static Factory1& Factory();
  // A new animation of the kind with the parameters; null for an unknown kind.
  static FontAnimation* Create(std::string_view kind, const std::string& params);

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& GetParams() const { return params_; }
  const std::u16string& GetText() const { return text_; }
  bool IsFinished() const { return finished_; }
  void SetEndCallback(EndCallback callback, uintptr_t userValue) {
    endCallback_ = callback;
    userValue_ = userValue;
  }
  math::Counter& GetTimer() { return timer_; }

 protected:
  // Once: the finished flag, OnFinish, the end callback.
  void Finish();

  std::u16string text_;
  std::string name_;
  std::string params_;
  math::Counter timer_{0.0f, 0.0f};
  bool finished_ = false;
  EndCallback endCallback_ = nullptr;
  uintptr_t userValue_ = 0;

 private:
  static void RegisterKinds(Factory1& factory);
};

// The base of the registered kinds: one record per glyph, made when the
// glyph is first drawn.
class FontAnimGlyphBase : public FontAnimation {
 public:
  struct GlyphAnim {
    math::Counter duration;
    math::Counter startDelay;
    float bounds[4] = {0, 0, 0, 0};  // left, top, right, bottom of the first-drawn quad, pixels
    bool reverse = false;
    int32_t index = 0;     // the character's index in the text
    int32_t sequence = 0;  // records that existed when this one was made
  };

  using FontAnimation::FontAnimation;

  void ReadParams() override;
  void Restart() override { restartRequested_ = true; }
  void Tick(float seconds) override;
  void SetText(std::u16string_view text) override;
  void ApplyGlyph(Font* font, const FontGlyph* glyph, FontLine* lines, int32_t line, int32_t index,
                  ScreenVertex* vertices, int32_t count) override;
  bool IsTimed() const override { return false; }
  bool Repeats() const override { return repeat_; }

  virtual void AnimateGlyph(GlyphAnim& record, Font* font, const FontGlyph* glyph, FontLine* lines, int32_t line,
                            int32_t index, ScreenVertex* vertices, int32_t count) = 0;
  virtual void ReadKindParams(const num::ParamSet& params) = 0;
  virtual void BeforeGlyphStart(GlyphAnim& /*record*/, Font* /*font*/, const FontGlyph* /*glyph*/,
                                FontLine* /*lines*/, int32_t /*line*/, int32_t /*index*/,
                                ScreenVertex* /*vertices*/, int32_t /*count*/) {}
  virtual void OnGlyphCreated(GlyphAnim& /*record*/) {}
  virtual void OnGlyphTick(GlyphAnim& /*record*/, float /*seconds*/) {}
  virtual float DefaultTime() const { return 0.33f; }
  virtual float DefaultDelay() const { return 0.4f; }
  virtual bool RepeatsByDefault() const { return true; }
  virtual bool UsesReverse() const { return reverse_; }

  float GetTime() const { return time_; }
  float GetDelay() const { return delay_; }
  bool IsReverse() const { return reverse_; }
  bool IsInvert() const { return invert_; }
  const math::Counter& GetStartDelay() const { return startDelay_; }
  const math::Counter& GetRepeatDelay() const { return repeatDelay_; }
  // The record of a character index, or null.
  const GlyphAnim* FindRecord(int32_t index) const;
  int32_t GetRecordCount() const { return static_cast<int32_t>(order_.size()); }

 protected:
  // The glyph's progress: 0 to 1, or 1 to 0 for a reversed record.
  static float Progress(const GlyphAnim& record);
  void DeleteRecords();

  std::vector<std::unique_ptr<GlyphAnim>> byIndex_;
  std::vector<GlyphAnim*> order_;
  float time_ = 0.33f;
  float delay_ = 0.4f;
  bool repeat_ = true;
  math::Counter startDelay_{0.1f, 0.1f};
  math::Counter repeatDelay_{1.0f, 1.0f};
  bool restartRequested_ = false;
  bool reverse_ = false;
  bool invert_ = false;
};

// The glyph hops up and lands.
class FontAnimBounce : public FontAnimGlyphBase {
 public:
  using FontAnimGlyphBase::FontAnimGlyphBase;
  void AnimateGlyph(GlyphAnim& record, Font* font, const FontGlyph* glyph, FontLine* lines, int32_t line,
                    int32_t index, ScreenVertex* vertices, int32_t count) override;
  void ReadKindParams(const num::ParamSet& params) override;
  bool UsesReverse() const override { return false; }
  float GetHeight() const { return height_; }

 private:
  float height_ = 8.0f;
};

// The glyph falls from the top of the screen into place.
class FontAnimDrop : public FontAnimGlyphBase {
 public:
  using FontAnimGlyphBase::FontAnimGlyphBase;
  void AnimateGlyph(GlyphAnim& record, Font* font, const FontGlyph* glyph, FontLine* lines, int32_t line,
                    int32_t index, ScreenVertex* vertices, int32_t count) override;
  void ReadKindParams(const num::ParamSet& /*params*/) override {}
  void BeforeGlyphStart(GlyphAnim& record, Font* font, const FontGlyph* glyph, FontLine* lines, int32_t line,
                        int32_t index, ScreenVertex* vertices, int32_t count) override;
  bool RepeatsByDefault() const override { return false; }
};

// The glyph grows from nothing to scale times its size.
class FontAnimScale : public FontAnimGlyphBase {
 public:
  using FontAnimGlyphBase::FontAnimGlyphBase;
  void AnimateGlyph(GlyphAnim& record, Font* font, const FontGlyph* glyph, FontLine* lines, int32_t line,
                    int32_t index, ScreenVertex* vertices, int32_t count) override;
  void ReadKindParams(const num::ParamSet& params) override;
  float GetScale() const { return scale_; }

 private:
  float scale_ = 1.2f;
};

// The glyph unfolds about the middle of its quad (horizontal) or its bottom
// edge (vertical).
class FontAnimFlip : public FontAnimGlyphBase {
 public:
  FontAnimFlip(std::string params, bool horizontal) : FontAnimGlyphBase(std::move(params)), horizontal_(horizontal) {}
  void AnimateGlyph(GlyphAnim& record, Font* font, const FontGlyph* glyph, FontLine* lines, int32_t line,
                    int32_t index, ScreenVertex* vertices, int32_t count) override;
  void ReadKindParams(const num::ParamSet& /*params*/) override {}
  void BeforeGlyphStart(GlyphAnim& record, Font* font, const FontGlyph* glyph, FontLine* lines, int32_t line,
                        int32_t index, ScreenVertex* vertices, int32_t count) override;
  bool RepeatsByDefault() const override { return false; }

 private:
  bool horizontal_;
};
