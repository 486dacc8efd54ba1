/*
 * Drawing calls end up as entries in plain vectors, so a test can read back what would have
 * appeared on screen. The service owns its fonts and hands each one a pointer to its drawn list,
 * which gathers direct draws in call order across fonts. Queued text takes a second path: it waits
 * in queued until RenderQueuedText moves it to rendered. The service registers itself when built
 * and clears the registration when destroyed, so it has to outlive the code that fetches fonts
 * through it.
 */
#pragma once
// A font manager for the shell's tests: fonts that record what is drawn and
// set on them, and a manager that records queued texts, creations, deletions
// and the default font. Installed for the object's life.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/console_fonts.h"

namespace testing_util {

// Keeps the font's name instead of a pointer, so an entry stays readable after its font is
// deleted.
struct DrawnText {
  std::string font;
  std::string text;
  math::Vec2 position;
  uint32_t colour = 0;
};

class FakeFont : public shell::FontRef {
 public:
  explicit FakeFont(std::string name, std::vector<DrawnText>* drawn) : name(std::move(name)), drawn_(drawn) {}

  math::Vec2 Measure(const std::string& text) override {
    // The width counts bytes at 0.01 each and the height ignores the text: "abcd" measures 0.04 by
    // 0.05 at the default lineHeight.
    return {0.01f * static_cast<float>(text.size()), lineHeight};
  }
  float GetLineHeight() override { return lineHeight; }
  void Draw(const std::string& text, const math::Vec2& position, float /*scale*/, uint32_t colour,
            uint32_t /*flags*/) override {
    drawn_->push_back({name, text, position, colour});
  }
  void SetUp(const std::string& f, int32_t w, int32_t h, int32_t wt, int32_t cs, bool shadow) override {
    file = f;
    width = w;
    height = h;
    weight = wt;
    charSet = cs;
    dropShadow = shadow;
    ++setUps;
  }
  void SetLineSpacing(int32_t s) override { lineSpace = s; }
  void SetBorder(bool on) override {
    border = on;
    borderSet = true;
  }
  void SetColour(float r, float g, float b, float a) override {
    colour = {r, g, b, a};
    colourSet = true;
  }
  void SetLinePreOffset(int32_t offset) override { preOffset = offset; }
  void SetHighlightColour(uint32_t argb) override { highlight = argb; }
  void AddHighlightColour(uint32_t argb) override { highlights.push_back(argb); }

  std::string name;
  bool bitmap = false;
  std::string file;
  // A value of -1 means the setting was not made yet; preOffset starts at 0 instead.
  int32_t width = -1, height = -1, weight = -1, charSet = -1, lineSpace = -1, preOffset = 0;
  bool dropShadow = false, border = false, borderSet = false, colourSet = false;
  int setUps = 0;
  math::Vec4 colour;
  uint32_t highlight = 0;
  std::vector<uint32_t> highlights;
  float lineHeight = 0.05f;

 private:
  // Not owned. It points at the service's vector, which must outlive the font.
  std::vector<DrawnText>* drawn_;
};

class FakeFontService : public shell::FontService {
 public:
  FakeFontService() { shell::SetFontService(this); }
  // Installs null, not whatever service was there before, so these objects are not meant to be
  // nested.
  ~FakeFontService() override { shell::SetFontService(nullptr); }
  FakeFontService(const FakeFontService&) = delete;
  FakeFontService& operator=(const FakeFontService&) = delete;

  FakeFont* Add(const std::string& name) {
    auto& slot = fonts_[Key(name)];
    // A second Add under the same key destroys the earlier font, and pointers to that one must no
    // longer be used.
    slot = std::make_unique<FakeFont>(name, &drawn);
    return slot.get();
  }
  FakeFont* Get(const std::string& name) const {
    auto it = fonts_.find(Key(name));
    return it == fonts_.end() ? nullptr : it->second.get();
  }
  size_t Count() const { return fonts_.size(); }

  shell::FontRef* Find(const std::string& name) override { return Get(name); }
  shell::FontRef* GetDefault() override { return defaultFont; }
  void SetDefault(shell::FontRef* font) override {
    defaultFont = font;
    ++defaultSets;
  }
  void QueueText(shell::FontRef* font, const math::Vec2& position, uint32_t colour,
                 const std::string& text) override {
    // The cast holds only for fonts that are FakeFont objects. A null font is recorded with an
    // empty name.
    queued.push_back({font ? static_cast<FakeFont*>(font)->name : std::string(), text, position, colour});
  }
  void RenderQueuedText() override {
    ++queueRenders;
    rendered.insert(rendered.end(), queued.begin(), queued.end());
    queued.clear();
  }
  void DeleteFont(const std::string& name) override {
    // Recorded even when no font has this name.
    deleted.push_back(name);
    fonts_.erase(Key(name));
  }
  shell::FontRef* GetOrCreateFont(const std::string& name, const std::string& file, int32_t width, int32_t height,
                                  int32_t weight, bool dropShadow, int32_t charSet) override {
    // An existing font comes back unchanged: the other arguments are ignored and created gets no
    // entry. A new font has its fields written directly, so its setUps stays 0.
    if (FakeFont* f = Get(name)) return f;
    FakeFont* f = Add(name);
    f->file = file;
    f->width = width;
    f->height = height;
    f->weight = weight;
    f->dropShadow = dropShadow;
    f->charSet = charSet;
    created.push_back(name);
    return f;
  }
  shell::FontRef* GetOrCreateBitmapFont(const std::string& name, const std::string& file) override {
    if (FakeFont* f = Get(name)) return f;
    FakeFont* f = Add(name);
    f->bitmap = true;
    f->file = file;
    created.push_back(name);
    return f;
  }
  void ReloadAllFonts() override { ++reloads; }

  std::vector<DrawnText> drawn;     // drawn at once
  std::vector<DrawnText> queued;    // waiting for RenderQueuedText
  std::vector<DrawnText> rendered;  // drawn from the queue
  std::vector<std::string> deleted;
  std::vector<std::string> created;
  shell::FontRef* defaultFont = nullptr;
  int defaultSets = 0;
  int queueRenders = 0;
  int reloads = 0;

 private:
  // Lowers ASCII letters only, so "Arial" and "ARIAL" share one slot while the font keeps the
  // spelling it was added with.
  static std::string Key(const std::string& name) {
    std::string k = name;
    for (char& c : k)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
  }
  std::map<std::string, std::unique_ptr<FakeFont>> fonts_;
};

}  // namespace testing_util
