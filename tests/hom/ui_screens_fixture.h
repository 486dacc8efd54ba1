#pragma once
// The framework UI's screens (dialog overlay, interaction popup, reward
// popup) over the room tests' data folder: a font of fixed glyphs so that
// texts have sizes, fresh UI, popup and overlay managers, the dialog tables
// forgotten, a room that writes down what it is asked to show, and, for the
// tests that hear voice-overs, a sound back end on OpenAL Soft's loopback
// device (the data folder is the working folder, where the voices lie).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_data.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "common/loopback_audio.h"
#include "cutscene/cutscene_subtitle.h"
#include "dialog/dialog_data.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/data/item_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/progress/hom_inventory.h"
#include "hom/ui/hom_interaction_ui.h"
#include "hom/ui/hom_reward_popup.h"
#include "room_fixture.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui_screens_test {

// Every letter and digit 10 pixels wide, a space 5, lines 20 high.
class GlyphFont : public Font {
 public:
  GlyphFont() : Font("screens_test") {
    height_ = 20;
    textureWidth_ = textureHeight_ = 256;
    for (char16_t c = u'a'; c <= u'z'; ++c) Add(c, 10);
    for (char16_t c = u'A'; c <= u'Z'; ++c) Add(c, 10);
    for (char16_t c = u'0'; c <= u'9'; ++c) Add(c, 10);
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

// A room that writes down the found texts and item transitions it is asked
// for; a transition starts when the test says so.
class ShowRoom : public room_test::TestRoom {
 public:
  void ShowFoundText(const std::string& name) override { shown.push_back("found " + name); }
  bool StartItemTransition(const std::string& spec, const hom::ItemInfo* info, hom::HOMItem*, int32_t count) override {
    shown.push_back("fly " + spec + " " + (info ? info->name : "?") + " x" + std::to_string(count));
    return transitions;
  }
  std::vector<std::string> shown;
  bool transitions = false;
};

class ScreensTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(root_.Dir().Path());
    ResetScreens();
    font_ = new GlyphFont;
    FontManager::Instance().Insert("screens_test", font_);
    FontManager::Instance().SetDefaultFont(font_);
  }
  void TearDown() override {
    ResetScreens();
    FontManager::Instance().SetDefaultFont(nullptr);
    FontManager::Instance().RemoveFont("screens_test");
    hom::HOMInventory::ResetDefault();
    if (audio_) {
      audio::AudioManager::Destroy();
      audio::Audio::SetInstance(nullptr);
      audio_.reset();
    }
    std::filesystem::current_path(saved_);
    RoomTest::TearDown();
  }
  static void ResetScreens() {
    hom::HOMRewardPopup::Destroy();
    hom::HOMPopupContainer::Destroy();
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    cutscene::DialogSceneData::Destroy();
    cutscene::DialogCharAnimData::Destroy();
    cutscene::SubtitleData::Shutdown();
  }
  // Frames of the overlays, the engine popups and the UI.
  static void Frames(float seconds, float step = 0.05f) {
    for (float t = 0.0f; t + 1e-4f < seconds; t += step) {
      gameflow::UIPopupManager::Instance().Update();
      HOMPopupManager::Instance().Tick(step);
      ui::UIManager::Instance().Tick(step);
    }
  }
  static ui::UIWidget* Widget(const char* panel, const char* name) {
    ui::UIWidget* p = ui::UIManager::Instance().FindPanel(panel);
    return p ? p->FindChild(name) : nullptr;
  }
  static std::string TextOf(const char* panel, const char* name) {
    ui::UIWidget* w = Widget(panel, name);
    return w ? w->GetTextString() : "(none)";
  }
  static void Release(const char* panel, const char* name) {
    ui::UIWidget* w = Widget(panel, name);
    ASSERT_NE(w, nullptr) << name;
    w->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  static hom::ItemInfo* Record(const std::string& name) {
    hom::ItemData* items = hom::ItemData::Instance();
    return items ? items->Find(name) : nullptr;
  }
  // A test item of the room carrying the item record of its name.
  room_test::TestItem* Item(hom::HOMRoom& room, const std::string& name, math::Vec2 at = {0.1f, 0.1f}) {
    room_test::TestItem* item = AddItem(room, name, 10, at, {0.1f, 0.1f});
    item->Info = Record(name);
    return item;
  }

  // The loopback sound back end with the voice-overs "vo/<name>.wav".
  void StartAudio(const std::vector<std::pair<std::string, float>>& voices) {
    for (const auto& [name, seconds] : voices)
      Write("vo/" + name + ".wav",
            testing_util::LevelWav(6000, 6000, static_cast<uint32_t>(seconds * testing_util::kTestRate)));
    auto layer = platform::audio::CreateLoopbackSoundSystem();
    layer_ = layer.get();
    audio_ = std::make_unique<audio::BassAudio>(std::move(layer));
    audio::Audio::SetInstance(audio_.get());
    ASSERT_TRUE(audio_->Init("", false));
    ASSERT_TRUE(audio::AudioManager::Instance().Init(new VoiceOnly, true, false));
  }
  void Hear(float seconds) {
    testing_util::RenderFrames(*layer_, static_cast<uint32_t>(seconds * testing_util::kTestRate));
    audio_->Update(0.01f);
    audio::AudioManager::Instance().Update(0.01f);
  }

  // A sound description with nothing but its voice-overs (".wav" in "vo/").
  class VoiceOnly : public audio::AudioData {
   public:
    std::string GetMusicFolder() override { return "music/"; }
    std::string GetExtension() override { return ".wav"; }
    int32_t GetMusicCount() override { return 0; }
    int32_t GetStingCount() override { return 0; }
    int32_t GetEventCount() override { return 0; }
    int32_t GetLoopCount() override { return 0; }
    std::string GetMusicName(int32_t) override { return {}; }
    std::string GetStingName(int32_t) override { return {}; }
    std::string GetEventName(int32_t) override { return {}; }
    std::string GetLoopName(int32_t) override { return {}; }
  };

  std::filesystem::path saved_;
  GlyphFont* font_ = nullptr;
  platform::audio::OpenAlSoundSystem* layer_ = nullptr;
  std::unique_ptr<audio::BassAudio> audio_;
};

}  // namespace ui_screens_test
