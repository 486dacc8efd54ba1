#pragma once
// A back end of its own for each test: a BassAudio on the loopback layer,
// installed as the process-wide one, working in a fresh folder that holds
// the test's sound files (loose files reach the file system from the
// working directory). Time is the test's: it calls Update with the frame
// times it wants and renders the mix when it wants to hear it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "audio/audio.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "common/log_capture.h"
#include "common/loopback_audio.h"
#include "common/temp_dir.h"

namespace testing_util {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    oldFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    auto layer = platform::audio::CreateLoopbackSoundSystem();
    layer_ = layer.get();
    audio_ = std::make_unique<audio::BassAudio>(std::move(layer));
    audio::Audio::SetInstance(audio_.get());
  }
  void TearDown() override {
    audio::AudioManager::Destroy();
    audio::Audio::SetInstance(nullptr);
    audio_.reset();
    std::filesystem::current_path(oldFolder_);
  }
  // Starts the back end (with a bank file when given); fails the test when
  // the loopback device does not open.
  void Start(const std::string& bankPath = "", bool precache = false) {
    ASSERT_TRUE(audio_->Init(bankPath, precache));
    ASSERT_TRUE(audio_->IsInitialised());
  }
  std::string WriteFile(const std::string& name, const std::string& bytes) { return dir_.Write(name, bytes); }
  void WriteLevel(const std::string& name, int16_t left, int16_t right, uint32_t frames) {
    WriteFile(name, LevelWav(left, right, frames));
  }
  std::vector<float> Render(uint32_t frames) { return RenderFrames(*layer_, frames); }
  float Volume(audio::ChannelHandle channel) {
    float v = -1.0f;
    layer_->ChannelGetAttribute(channel, platform::audio::kAttribVol, &v);
    return v;
  }
  float Freq(audio::ChannelHandle channel) {
    float v = -1.0f;
    layer_->ChannelGetAttribute(channel, platform::audio::kAttribFreq, &v);
    return v;
  }
  // Runs the back end's update in equal frames.
  void Tick(float seconds, float frame = 0.05f) {
    for (float t = 0.0f; t + 1e-4f < seconds; t += frame) audio_->Update(frame);
  }
  bool Logged(const std::string& text) const {
    for (const auto& line : log_.Lines())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }

  TempDir dir_;
  std::filesystem::path oldFolder_;
  LogCapture log_;
  platform::audio::OpenAlSoundSystem* layer_ = nullptr;
  std::unique_ptr<audio::BassAudio> audio_;
};

}  // namespace testing_util
