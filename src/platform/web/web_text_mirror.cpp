/*
 * Sends the open page's rows and newly announced lines to the browser's script, and makes no call
 * when neither has changed.
 */
#include "platform/web/web_text_mirror.h"

#include <emscripten.h>

#include <string>

// The page side lives in web_shell.html, as Module.zembriol.showText.
// clang-format off
EM_JS(void, zembriol_show_text, (char const* rows, int rows_length, char const* news, int news_length), {
    Module.zembriol.showText(UTF8ToString(rows, rows_length), UTF8ToString(news, news_length));
});
// clang-format on

namespace zembriol {

namespace {

void show_text(std::string const& rows, std::string const& news)
{
    // Lengths are in bytes; UTF8ToString also stops at a zero byte.
    zembriol_show_text(rows.data(), static_cast<int>(rows.size()), news.data(), static_cast<int>(news.size()));
}

}

void WebTextMirror::close()
{
    m_page = nullptr;
    m_mirror = {};
    m_presented = false;
    show_text({}, {});
}

void WebTextMirror::present()
{
    if (!m_page || (m_presented && m_page->generation == m_presented_generation))
        return;
    auto const update = m_mirror.update(*m_page);
    // Noted before the early return, so that a generation which changed no text is not compared
    // again at the next present.
    m_presented = true;
    m_presented_generation = m_page->generation;
    if (!update.rows_changed && update.announcements.empty())
        return;
    std::string news;
    for (auto const& line : update.announcements)
        news += line + '\n';
    show_text(m_mirror.text(), news);
}

}
