// soundgen OUT_FOLDER: writes the sample game's music into OUT_FOLDER:
// "theme_main.ogg" (the menu piece) and "theme_tracker.mod" (the tracker
// tune).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/sound_writer.h"
#include "tools/soundgen/sound_gen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const platform::audio::Pcm theme = soundgen::MakeThemePiece(16.0f, 44100);
  if (!platform::audio::WriteSoundFile(folder + "/theme_main.ogg", theme, platform::audio::SoundFileKind::kOggVorbis)) {
    std::fprintf(stderr, "soundgen: cannot write %s/theme_main.ogg\n", folder.c_str());
    return 1;
  }
  const std::string module = soundgen::WriteModule(soundgen::MakeMenuTune());
  std::ofstream out(folder + "/theme_tracker.mod", std::ios::binary);
  out << module;
  if (module.empty() || !out) {
    std::fprintf(stderr, "soundgen: cannot write %s/theme_tracker.mod\n", folder.c_str());
    return 1;
  }
  return 0;
}
