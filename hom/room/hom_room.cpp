#include "hom/room/hom_room.h"

namespace hom {

HOMRoom::~HOMRoom() = default;

}  // namespace hom
