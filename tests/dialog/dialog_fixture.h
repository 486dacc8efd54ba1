#pragma once
// The dialogs' tests: a data folder (also the working folder, where the
// voice-overs are found) holding the three dialog files and the panels the
// test writes, a fresh UI manager, and, for the tests that hear voice-overs,
// a sound back end on OpenAL Soft's loopback device whose time the test
// renders. The screen is the sample's 1366 x 768 unless a test sets another.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "audio/fake_description.h"
#include "common/data_root.h"
#include "common/log_capture.h"
#include "common/loopback_audio.h"
#include "core/screen_metrics.h"
#include "dialog/dialog.h"
#include "dialog/dialog_anim.h"
#include "dialog/dialog_data.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace dialog_test {

// A font of fixed glyphs, so that texts have sizes: every letter and digit
// 10 pixels wide, a space 5, each line 20 high.
class GlyphFont : public Font {
 public:
  GlyphFont() : Font("dialog_test") {
    height_ = 20;
    textureWidth_ = textureHeight_ = 256;
    for (char16_t c = u'a'; c <= u'z'; ++c) Add(c, 10);
    for (char16_t c = u'A'; c <= u'Z'; ++c) Add(c, 10);
    for (char16_t c = u'0'; c <= u'9'; ++c) Add(c, 10);
    for (char16_t c : std::u16string(u".,!?'-")) Add(c, 4);
    Add(u' ', 5);
  }
  void DrawTextW(std::u16string_view, const math::Vec2&, const math::Vec2&, uint32_t, uint32_t, bool) override {}
  void BindTexture(bool) override {}

 private:
  void Add(char16_t code, int32_t width) {
    auto* g = new FontGlyph();
    g->code = code;
    g->width = width;
    g->height = height_;
    g->pending = false;
    glyphTable_.Add(g);
  }
};

// A scene table entry from its fields ("Name = 'a', Slot1 = 'b'").
inline std::string Scene(const std::string& fields) { return "{ " + fields + " },\n"; }

// The dialog panel every runner test uses: a bubble with its text child, a
// title, three options each with a text child, and a stage for the
// characters.
inline const char* kPanel =
    "Panel = { Name = 'talk', Pos = { 0.0, 0.0 }, Size = { 1.0, 1.0 }, Children = {\n"
    "  { Name = 'stage', Pos = { 0.0, 0.0 }, Size = { 1.0, 0.7 } },\n"
    "  { Name = 'bubble', Pos = { 0.1, 0.7 }, Size = { 0.8, 0.1 }, Children = {\n"
    "    { Name = 'bubble_text', Pos = { 0.01, 0.01 }, Size = { 0.78, 0.05 } } } },\n"
    "  { Name = 'title', Pos = { 0.1, 0.65 }, Size = { 0.3, 0.04 } },\n"
    "  { Name = 'option1', Pos = { 0.1, 0.82 }, Size = { 0.25, 0.05 }, Children = {\n"
    "    { Name = 'option1_label', Pos = { 0.0, 0.0 }, Size = { 0.25, 0.05 } } } },\n"
    "  { Name = 'option2', Pos = { 0.4, 0.82 }, Size = { 0.25, 0.05 }, Children = {\n"
    "    { Name = 'option2_label', Pos = { 0.0, 0.0 }, Size = { 0.25, 0.05 } } } },\n"
    "  { Name = 'option3', Pos = { 0.7, 0.82 }, Size = { 0.25, 0.05 }, Children = {\n"
    "    { Name = 'option3_label', Pos = { 0.0, 0.0 }, Size = { 0.25, 0.05 } } } },\n"
    "  { Name = 'portrait', Pos = { 0.8, 0.1 }, Size = { 0.1, 0.1 } },\n"
    "} }\n";

// Settings over the panel above; extra fields are appended.
inline std::string Settings(const std::string& extra = "") {
  return "DialogData = { Panel = 'talk', TextBubble = 'bubble', TextTitle = 'title', OptionWidget = 'option', "
         "OptionC = 3, CharacterWidget = 'stage', SlotC = 3, Slot1 = { 0.2, 0.7 }, Slot2 = { 0.5, 0.7 }, "
         "Slot3 = { 0.8, 0.7 }" +
         (extra.empty() ? "" : ", " + extra) + " }\n";
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(data_.Dir().Path());
    util::ScreenMetrics::Instance().Update(1366, 768);
    ForgetTables();
    ui::UIManager::Instance().Reset();
    font_ = new GlyphFont;
    FontManager::Instance().Insert("dialog_test", font_);
    FontManager::Instance().SetDefaultFont(font_);
  }
  void TearDown() override {
    dialog_.reset();
    ui::UIManager::Instance().Reset();
    FontManager::Instance().SetDefaultFont(nullptr);
    FontManager::Instance().RemoveFont("dialog_test");
    ForgetTables();
    cutscene::DialogCharAnimData::SetDefaultEnterAnim("");
    cutscene::DialogCharAnimData::SetDefaultLeaveAnim("");
    if (audio_) {
      audio::AudioManager::Destroy();
      audio::Audio::SetInstance(nullptr);
      audio_.reset();
    }
    util::ScreenMetrics::Instance().Reset();
    std::filesystem::current_path(saved_);
  }
  static void ForgetTables() {
    cutscene::DialogSceneData::Destroy();
    cutscene::DialogCharAnimData::Destroy();
  }

  void Write(const std::string& name, const std::string& text) { data_.Write(name, text); }
  // The three files; an empty anim text writes no anim file.
  void Data(const std::string& settings, const std::string& scenes, const std::string& anims = "") {
    Write("dialog/dialog_data.lua", settings);
    Write("dialog/dialog_scene.lua", "DialogScene = {\n" + scenes + "}\n");
    if (!anims.empty()) Write("dialog/dialog_anim.lua", "DialogAnim = {\n" + anims + "}\n");
    Write("ui/talk.ui", kPanel);
  }
  static cutscene::DialogSceneData& Scenes() { return cutscene::DialogSceneData::Instance(); }
  static cutscene::DialogScene* SceneOf(const std::string& name) { return Scenes().FindScene(name); }

  // A runner over the panel.
  cutscene::Dialog& Make() {
    dialog_ = std::make_unique<cutscene::Dialog>();
    return *dialog_;
  }
  // Frames of the runner and the UI (movers).
  void Run(float seconds, float step = 0.05f) {
    for (float t = 0.0f; t + 1e-4f < seconds; t += step) {
      if (dialog_) dialog_->Update(step);
      ui::UIManager::Instance().Tick(step);
    }
  }
  // Runs until no character animates (at most 5 s).
  void Settle() {
    for (int i = 0; i < 100 && dialog_ && Animating(); ++i) Run(0.05f);
    Run(0.05f);
  }
  bool Animating() const {
    for (const auto& c : dialog_->GetCharacters())
      if (c->IsAnimating()) return true;
    return false;
  }
  // The characters' names in stage order.
  std::vector<std::string> Cast() const {
    std::vector<std::string> out;
    for (const auto& c : dialog_->GetCharacters()) out.push_back(c->name);
    return out;
  }
  static ui::UIWidget* Widget(const char* name) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("talk");
    return panel ? panel->FindChild(name) : nullptr;
  }
  static std::string TextOf(const char* name) {
    ui::UIWidget* w = Widget(name);
    return w ? w->GetTextString() : "(none)";
  }
  // A release of the widget, as the UI delivers it.
  static void Release(const char* name) {
    ui::UIWidget* w = Widget(name);
    ASSERT_NE(w, nullptr) << name;
    w->FireEvent(ui::UIWidget::kEventLmbRelease);
  }

  // The loopback sound back end with the voice-overs "vo/<name>.wav" of the
  // given lengths in seconds.
  void StartAudio(const std::vector<std::pair<std::string, float>>& voices) {
    for (const auto& [name, seconds] : voices)
      Write("vo/" + name + ".wav",
            testing_util::LevelWav(6000, 6000, static_cast<uint32_t>(seconds * testing_util::kTestRate)));
    auto layer = platform::audio::CreateLoopbackSoundSystem();
    layer_ = layer.get();
    audio_ = std::make_unique<audio::BassAudio>(std::move(layer));
    audio::Audio::SetInstance(audio_.get());
    ASSERT_TRUE(audio_->Init("", false));
    ASSERT_TRUE(audio::AudioManager::Instance().Init(new testing_util::FakeDescription, true, false));
  }
  // The mix moves on by the seconds (the voice-over's position with it).
  void Hear(float seconds) {
    testing_util::RenderFrames(*layer_, static_cast<uint32_t>(seconds * testing_util::kTestRate));
    audio_->Update(0.01f);
    audio::AudioManager::Instance().Update(0.01f);
  }

  testing_util::DataRoot data_;
  std::filesystem::path saved_;
  std::unique_ptr<cutscene::Dialog> dialog_;
  platform::audio::OpenAlSoundSystem* layer_ = nullptr;
  std::unique_ptr<audio::BassAudio> audio_;
  GlyphFont* font_ = nullptr;
};

}  // namespace dialog_test
