#pragma once

#include "ground/host.h"
#include "ground/indexed_image.h"

namespace zembriol {

// The title screen's emblem as a square icon of SIZE pixels: drawn in its
// title colours on a Console of its own over `host`, a display that keeps
// the page in memory, then cut out centred on black and scaled by a whole
// factor (up by repeating pixels; down by taking each block's commonest
// drawn colour, so that the one-pixel lines stay visible).
IndexedImage emblem_icon(Host& host, int size);

}
