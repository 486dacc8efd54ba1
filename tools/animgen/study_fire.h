#pragma once
// Writes the study's fireplace scene, its picture and its flames below the
// data folder (see study_fire.cpp).

#include <filesystem>

namespace animgen {

bool WriteStudyFire(const std::filesystem::path& data);

}  // namespace animgen
