#pragma once
// What the actor-cutscene tests share: the cutscene fixture with a sound
// back end that records the sounds asked for, a probe actor kind that
// records what the scene does to it, small bone animations filed once in the
// process-wide animation set, and a voice level the tests set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/biped_data.h"
#include "audio/bass_audio.h"
#include "base/hash.h"
#include "cutscene/char_data.h"
#include "cutscene/cutscene_actor.h"
#include "cutscene/cutscene_storyboard.h"
#include "cutscene/cutscene_subtitle.h"
#include "cutscene_fixture.h"
#include "ui/sprite_set.h"

namespace cutscene_test {

// Records the sounds asked for; channels stay active until told otherwise.
class RecordingAudio : public audio::BassAudio {
 public:
  RecordingAudio() { audio::Audio::SetInstance(this); }
  ~RecordingAudio() override { audio::Audio::SetInstance(nullptr); }
  RecordingAudio(const RecordingAudio&) = delete;
  RecordingAudio& operator=(const RecordingAudio&) = delete;

  audio::ChannelHandle PlaySound(const std::string& name, float) override {
    played.push_back(name);
    return static_cast<audio::ChannelHandle>(played.size());
  }
  bool IsChannelActive(audio::ChannelHandle channel) override { return channel > stoppedUpTo; }
  void StopChannel(audio::ChannelHandle channel) override { stopped.push_back(channel); }

  std::vector<std::string> played;
  std::vector<audio::ChannelHandle> stopped;
  audio::ChannelHandle stoppedUpTo = 0;
};

// An actor kind that records the scene's calls.
class ProbeElement : public cutscene::CutsceneElement {
 public:
  explicit ProbeElement(cutscene::Cutscene* owner) : CutsceneElement(owner) {}
  void Tick(float) override { ++ticks; }
  void Render(const math::Vec2&, float) override { rendered.push_back(name); }
  void SetData(const std::string& data) override { name = data; }
  void SetAnimation(const std::string& anim) override { animations.push_back(anim); }
  void SetSort(float value) override {
    CutsceneElement::SetSort(value);
    ++sortCalls;
  }

  int ticks = 0;
  int sortCalls = 0;
  std::vector<std::string> animations;
  static inline std::vector<std::string> rendered;
};

class ActorTest : public CutsceneTest {
 protected:
  void SetUp() override {
    CutsceneTest::SetUp();
    cutscene::CutsceneElementFactory::Instance().Register(
        "probe", [](cutscene::Cutscene* owner) -> cutscene::CutsceneElement* { return new ProbeElement(owner); });
    ProbeElement::rendered.clear();
    level_ = -1.0f;
    cutscene::voiceLevelSource = [] { return level_; };
    AddBiped("cs_hero", {"body", "cs_hero_lipsync"}, 4, "mouth4");
    AddBiped("cs_hero_idle", {"body"}, 6, "");
    AddBiped("cs_hero_talk", {"body", "cs_hero_talk_lipsync"}, 8, "mouth3");
    AddBiped("cs_walker", {"body"}, 5, "");
    WriteFile("img/box.png", vfx_test::PngBytes(8, 8, 0xFFFFFFFFu));
    for (const char* mouth : {"mouth1", "mouth2", "mouth3", "mouth4"})
      ui::SpriteSet::Instance().AddSprite(mouth, "img/box.png", 1, 10, false, false, 0, 0, false, 0, false, false, 0,
                                          0);
  }
  void TearDown() override {
    cutscene::voiceLevelSource = nullptr;
    cutscene::CharDataSet::Shutdown();
    cutscene::SubtitleData::Shutdown();
    cutscene::StoryboardDataHolder::Shutdown();
    cutscene::StreamStoryboardDataHolder::Shutdown();
    ui::SpriteSet::Instance().Clear();
    CutsceneTest::TearDown();
  }

  // A bone animation of so many frames: one bone per name, each showing
  // the picture named by its own name, the last one "mouth" when given.
  static void AddBiped(const std::string& animName, const std::vector<std::string>& boneNames, int frames,
                       const std::string& mouth) {
    bones::BipedAnimSet& set = bones::BipedAnimSet::Instance();
    if (set.Contains(animName)) return;
    auto* a = new bones::BipedAnimation();
    a->name = animName;
    a->sourcePath = animName;
    a->frameCount = frames;
    a->length = static_cast<float>(frames) * 0.033333335f;
    for (const std::string& boneName : boneNames) {
      bones::BipedBone b;
      b.name = boneName;
      b.nameHash = util::HashNoCase(boneName);
      b.defaultImage = (!mouth.empty() && boneName == boneNames.back()) ? mouth : "img/box.png";
      b.height = 32.0f;
      b.keyCount = frames;
      for (int k = 0; k < frames; ++k) {
        bones::BipedKey key;
        key.flags = bones::BipedKey::kVisible;
        b.keys.push_back(key);
      }
      a->bones.push_back(std::move(b));
    }
    a->boneCount = static_cast<int32_t>(a->bones.size());
    set.Add(animName, a);
  }

  static inline float level_ = -1.0f;
  RecordingAudio sound_;
};

}  // namespace cutscene_test
