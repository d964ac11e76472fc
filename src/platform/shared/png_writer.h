#pragma once

#include <string>

#include "ground/indexed_image.h"

namespace zembriol {

// Writes the picture as an 8-bit palette PNG. Returns false, with the reason
// in `error`, when the file cannot be written.
bool write_indexed_png(std::string const& path, IndexedImage const& image, std::string& error);

}
