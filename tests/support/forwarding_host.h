#pragma once

#include "ground/host.h"

namespace zembriol::testing {

// A host that hands every call on to another one: a harness derives from
// it and overrides only what it watches or changes.
// `page_seen` is not handed on: a harness may look at the page, so the
// console writes its pixels at once.
class ForwardingHost : public Host {
public:
    explicit ForwardingHost(Host& inner)
        : m_inner(inner)
    {
    }

    StartupDisplay startup_display() override { return m_inner.startup_display(); }
    void show_graphics_page(Page const& page) override { m_inner.show_graphics_page(page); }
    void restore_startup_display() override { m_inner.restore_startup_display(); }
    void beep() override { m_inner.beep(); }

    HostTime now() override { return m_inner.now(); }
    DisplayEvents wait(std::optional<HostTime> deadline, WakeOn wake) override { return m_inner.wait(deadline, wake); }

    StandardHandles standard_handles() override { return m_inner.standard_handles(); }
    void write_standard_output(std::string_view bytes) override { m_inner.write_standard_output(bytes); }
    void flush_standard_output() override { m_inner.flush_standard_output(); }
    InputByte take_standard_input() override { return m_inner.take_standard_input(); }

    bool write_printer(std::uint8_t byte) override { return m_inner.write_printer(byte); }
    SystemVersion system_version() override { return m_inner.system_version(); }
    std::optional<std::string> environment(std::string_view name) override { return m_inner.environment(name); }

private:
    Host& m_inner;
};

}
