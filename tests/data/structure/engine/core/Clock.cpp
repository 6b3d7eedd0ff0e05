// A lower module reaching up: the structure check must refuse this tree.
#include "engine/render/Camera.h"
