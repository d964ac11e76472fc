#pragma once

#include "ground/page.h"

namespace zembriol {

// One change to the page: the page is marked changed when the change ends,
// however the writing in between ended, so that a host presents it.
class PageChange {
public:
    explicit PageChange(Page& page)
        : m_page(page)
    {
    }
    PageChange(PageChange const&) = delete;
    PageChange& operator=(PageChange const&) = delete;
    ~PageChange() { m_page.touch(); }

private:
    Page& m_page;
};

}
