/*
 * Runs the whole program once inside the calling process and collects its exit status, its
 * redirected output and its last page. The program reads and writes two in-memory files through
 * their descriptors, while a host wrapped around the scripted headless one answers for the
 * environment and the standard handles. That wrapper remembers the page on display, checks it at
 * waits and when the display is given back, and copies it out at that last moment. A failed check
 * aborts the process instead of returning an outcome.
 */
#include "program_run.h"

#include <sys/mman.h>
#include <unistd.h>

#include "app/application.h"
#include "fuzz_checks.h"
#include "platform/headless/headless_host.h"
#include "program/program.h"
#include "support/forwarding_host.h"

namespace zembriol::fuzzing {

namespace {

// An anonymous in-memory file: the redirected standard input holds the
// fuzzer's bytes, the standard output collects what the program writes.
class MemoryFile {
public:
    explicit MemoryFile(std::string const& contents)
        : m_fd(memfd_create("zembriol-fuzz", 0))
    {
        require(m_fd >= 0);
        std::size_t written = 0;
        // A write may take fewer bytes than it was offered, so each pass goes on from the count so
        // far; empty contents skip the loop.
        while (written < contents.size()) {
            auto const n = write(m_fd, contents.data() + written, contents.size() - written);
            require(n > 0);
            written += static_cast<std::size_t>(n);
        }
        // Writing left the offset at the end, where the program's first read would find end of
        // file.
        require(lseek(m_fd, 0, SEEK_SET) == 0);
    }
    ~MemoryFile() { close(m_fd); }
    MemoryFile(MemoryFile const&) = delete;
    MemoryFile& operator=(MemoryFile const&) = delete;

    int fd() const { return m_fd; }

    std::string contents() const
    {
        std::string text;
        char block[4096];
        require(lseek(m_fd, 0, SEEK_SET) == 0);
        for (ssize_t n; (n = read(m_fd, block, sizeof block)) > 0;)
            text.append(block, static_cast<std::size_t>(n));
        return text;
    }

private:
    int m_fd;
};

// The headless display as the program sees it, with the standard handles
// and the environment of the run, and a check of the page at every moment
// a display would show it.
class WatchedHost final : public testing::ForwardingHost {
public:
    WatchedHost(Host& inner, ProgramInput const& input, ProgramOutcome& outcome)
        : ForwardingHost(inner)
        , m_input(input)
        , m_outcome(outcome)
    {
    }

    void show_graphics_page(Page const& page) override
    {
        // Only the address is kept, so later checks see changes made to the same page; it must
        // stay alive until the display is restored.
        m_page = &page;
        ForwardingHost::show_graphics_page(page);
    }
    void restore_startup_display() override
    {
        if (m_page) {
            // Checked whatever its generation, then copied before the pointer is dropped.
            check_page();
            m_outcome.final_page = std::make_unique<Page>(*m_page);
        }
        m_page = nullptr;
        ForwardingHost::restore_startup_display();
    }

    DisplayEvents wait(std::optional<HostTime> deadline, WakeOn wake) override
    {
        // An unchanged generation spares a scan of every pixel at each wait.
        if (m_page && m_page->generation != m_checked_generation)
            check_page();
        return ForwardingHost::wait(deadline, wake);
    }

    StandardHandles standard_handles() override { return { !m_input.redirected, !m_input.redirected }; }
    InputByte take_standard_input() override
    {
        require(m_input.redirected);
        return ForwardingHost::take_standard_input();
    }

    // Only what the run asks for: nothing of the fuzzer's own environment.
    std::optional<std::string> environment(std::string_view name) override
    {
        if (name == "NO87" && m_input.software_arithmetic)
            return std::string { "NO87" };
        return std::nullopt;
    }

private:
    void check_page()
    {
        require(is_valid_page(*m_page));
        m_checked_generation = m_page->generation;
    }

    ProgramInput const& m_input;
    ProgramOutcome& m_outcome;
    Page const* m_page { nullptr };
    // All ones, so that a first page of generation 0 still counts as unchecked.
    std::uint64_t m_checked_generation { ~std::uint64_t { 0 } };
};

}

ProgramOutcome run_program(ProgramInput const& input)
{
    ProgramOutcome outcome;
    MemoryFile standard_input { input.standard_input };
    MemoryFile standard_output { "" };
    HostBase::Options options;
    options.standard_input_fd = standard_input.fd();
    options.standard_output_fd = standard_output.fd();
    {
        // The inner block destroys the wrapper, then the host it refers to, before the output is
        // collected; the files outlive both.
        auto headless = make_scripted_headless_host(options, input.keys);
        WatchedHost host { *headless, input, outcome };
        outcome.status = start_program(host, [](Machine& machine) { run_application(machine); });
    }
    outcome.standard_output = standard_output.contents();
    return outcome;
}

}
