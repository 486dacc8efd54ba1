// soundgen MUSIC_FOLDER [SOUND_FOLDER [VOICE_FOLDER]]: writes the sample
// game's music into MUSIC_FOLDER: "theme_main.ogg" (the menu piece), the
// other pieces and stings of the sound map, and "theme_tracker.mod" (the
// tracker tune); with SOUND_FOLDER, also the sound effects the sound bank
// names, and with VOICE_FOLDER the voice-overs of the dialogs and the
// interactions, as Ogg Vorbis.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/sound_writer.h"
#include "tools/soundgen/sound_gen.h"

namespace {

bool WriteOgg(const std::string& path, const platform::audio::Pcm& pcm) {
  if (!pcm.samples.empty() &&
      platform::audio::WriteSoundFile(path, pcm, platform::audio::SoundFileKind::kOggVorbis))
    return true;
  std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: soundgen MUSIC_FOLDER [SOUND_FOLDER [VOICE_FOLDER]]\n");
    return 2;
  }
  constexpr uint32_t kRate = 44100;
  const std::string folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!WriteOgg(folder + "/theme_main.ogg", soundgen::MakeThemePiece(16.0f, kRate))) return 1;
  for (const std::string& name : soundgen::MusicNames())
    if (!WriteOgg(folder + "/" + name + ".ogg", soundgen::MakeMusic(name, kRate))) return 1;
  const std::string module = soundgen::WriteModule(soundgen::MakeMenuTune());
  std::ofstream out(folder + "/theme_tracker.mod", std::ios::binary);
  out << module;
  if (module.empty() || !out) {
    std::fprintf(stderr, "soundgen: cannot write %s/theme_tracker.mod\n", folder.c_str());
    return 1;
  }
  if (argc >= 3) {
    const std::string sounds = argv[2];
    std::filesystem::create_directories(sounds, ec);
    for (const std::string& name : soundgen::EffectNames())
      if (!WriteOgg(sounds + "/" + name + ".ogg", soundgen::MakeEffect(name, kRate))) return 1;
  }
  if (argc == 4) {
    const std::string voices = argv[3];
    std::filesystem::create_directories(voices, ec);
    for (const std::string& name : soundgen::VoiceNames())
      if (!WriteOgg(voices + "/" + name + ".ogg", soundgen::MakeVoice(name, kRate))) return 1;
  }
  return 0;
}
