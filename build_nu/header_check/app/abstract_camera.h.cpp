#include "app/abstract_camera.h"
