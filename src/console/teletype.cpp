/*
 * Writes bytes to the whole grid at the page's display cursor, in a fixed colour and without
 * regard to the text window or the text cursor. teletype_write handles bell, backspace and line
 * ends and paints the other codes as glyphs; teletype_next_row moves down or scrolls.
 */
#include "console/control_codes.h"
#include "console/page_change.h"
#include "console/text_screen.h"
#include "ground/font.h"

namespace zembriol {

namespace {

constexpr ColorIndex teletype_color = 15;

}

void TextScreen::teletype_write(std::string_view bytes)
{
    if (bytes.empty())
        return;
    erase_cursor_glyph();
    PageChange change { m_page };
    TextCell& at = m_page.display_cursor;
    auto const& font = vga_font();
    for (char c : bytes) {
        auto code = static_cast<std::uint8_t>(c);
        switch (code) {
        case control_code::bell:
            beep();
            break;
        case control_code::backspace:
            if (at.column > 1)
                --at.column;
            break;
        case control_code::line_feed:
            teletype_next_row();
            break;
        case control_code::carriage_return:
            at.column = 1;
            break;
        default:
            // Text drawn by draw_text_glyph can leave the display cursor one past the last column,
            // so that wrap is made up here first.
            if (at.column > grid_columns) {
                at.column = 1;
                teletype_next_row();
            }
            m_pixels.paint_glyph(at.row, at.column, font[code], teletype_color);
            // The wrap happens at once here, not with the next glyph as in draw_text_glyph.
            if (++at.column > grid_columns) {
                at.column = 1;
                teletype_next_row();
            }
            break;
        }
    }
    m_used = true;
}

void TextScreen::teletype_next_row()
{
    TextCell& at = m_page.display_cursor;
    if (at.row >= grid_rows) {
        at.row = grid_rows;
        m_pixels.scroll_text_rows(1, grid_rows);
    } else {
        ++at.row;
    }
}

}
