#pragma once

#include <string>
#include <string_view>

#include "ground/page.h"
#include "platform/shared/png_writer.h"

namespace zembriol {

// The page as an indexed picture: pixel = colour index, palette = the 16
// entries in 8 bits.
IndexedImage page_image(Page const& page);

// The text picture of the page: the 30 rows of characters, an empty line,
// the 30 rows of glyph colours, an empty line, the display cursor and the
// number of bells.
std::string page_text_picture(Page const& page, int bells);

// Writes DIRECTORY/NAME.png and DIRECTORY/NAME.txt, making the directory
// when it is missing. False, with the reason in `error`, when either
// cannot be written or the name is not a plain file name.
// The snapshot directory made now if missing, so that a path that cannot
// be one is a bad setting at start rather than a failure at the end.
// Throws BadSetting naming the setting; an empty path (no snapshots) passes.
void check_snapshot_directory(std::string_view setting, std::string const& directory);

bool write_snapshot(
    std::string const& directory, std::string const& name, Page const& page, int bells, std::string& error);

}
