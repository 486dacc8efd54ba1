#pragma once
// The image tool's pictures and their writer.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/png_file.h"

namespace imagegen {

class Picture;

inline bool Write(const std::filesystem::path& path, const std::vector<uint32_t>& pixels, uint32_t width,
                  uint32_t height) {
  return tools::WritePng(path, pixels, width, height);
}

// The bonus content's pictures, under data_ce/ beside the data folder.
bool WriteBonusPictures(const std::filesystem::path& data);
// The pictures of the demo puzzle boards, under images/puzzle/.
bool WritePuzzlePictures(const std::filesystem::path& data);
// The weather effects' smoke and lightning pictures, under effects/, and
// the dark rooms' light and darkness.
bool WriteWeatherPictures(const std::filesystem::path& data);
// The editors' colour picker (editor_pictures.cpp).
bool WriteEditorPictures(const std::filesystem::path& data);

// The inventory icons of the sample's items, under ui_img/ (see
// item_icons.cpp).
bool WriteItemIcons(const std::filesystem::path& data);

// The sample rooms' pictures under rooms/<room>/ and their scene files
// rooms/<room>.lua.
bool WriteRoomPictures(const std::filesystem::path& data);
// The rooms of the chart's and the lighthouse door's combination puzzles
// (see combination_rooms.cpp).
bool WriteCombinationRooms(const std::filesystem::path& data);
// The rooms of the star chart's link puzzles (see link_rooms.cpp), and
// the study's telescope that opens them.
bool WriteLinkRooms(const std::filesystem::path& data);
// The room of the hall table's chess problem (see board_rooms.cpp).
bool WriteBoardRooms(const std::filesystem::path& data);
void PaintTelescope(Picture& p);
// The garden's map stone that opens the hedge maze (link_rooms.cpp).
void PaintMazeStone(Picture& p);
// The garden's shell table, its pieces and layout (see shell_rooms.cpp), and
// the basket on the garden bench that opens it.
bool WriteShellRooms(const std::filesystem::path& data);
void PaintShellBasket(Picture& p);
// The rooms of the puzzle books' and the ship model's jigsaws (see
// jigsaw_rooms.cpp), and the books and the model that open them.
bool WriteJigsawRooms(const std::filesystem::path& data);
void PaintStudyBooks(Picture& p);
void PaintShipModel(Picture& p);
// The rooms of the node-path and drawing minigames (see path_rooms.cpp), and
// the pond's stones and the sketchbook that open them.
bool WritePathRooms(const std::filesystem::path& data);
void PaintPondStones(Picture& p);
void PaintSketchbook(Picture& p);
// The inventory items' icons and the inventory's buttons, under ui_img/.
bool WriteInventoryPictures(const std::filesystem::path& data);
// The teleport hint's previews, thumbnails and icons of the three rooms.
bool WriteHintPictures(const std::filesystem::path& data);
// The rooms of the picking, card and board minigames (see pick_rooms.cpp).
bool WritePickRooms(const std::filesystem::path& data);
// The in-game interface's buttons and the dragon's power pictures.
bool WriteHUDPictures(const std::filesystem::path& data);
// The desk scene's frame pieces and its way back (frame_pictures.cpp).
bool WriteFramePictures(const std::filesystem::path& data);

// The sea serpent's fight on the shore and its aiming panel's pictures
// (see bossfight_room.cpp).
bool WriteSerpentFight(const std::filesystem::path& data);

}  // namespace imagegen
