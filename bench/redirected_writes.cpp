// The program over the headless display with standard input a pipe that a
// session's bytes arrive on one at a time, 30 ms apart, and standard output
// a file. Run under strace by tools/measure-redirected-writes.sh: every wait
// for input is a system call the trace shows, either the blocking poll of
// standard input or, for a wait of the display (the timed pause), a write
// of nothing to the marker descriptor, so that the script can count the
// writes to standard output between two waits. The first line printed
// names the descriptors.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "app/application.h"
#include "platform/headless/headless_host.h"
#include "program/program.h"
#include "support/forwarding_host.h"

namespace {

// Past the title, the three calculators, and out through X.
constexpr std::string_view session = " 1\r60000\r2\r 2\r2\r2.5\r 3\r2\r1\r  X\r ";

class MarkedHost final : public zembriol::testing::ForwardingHost {
public:
    MarkedHost(Host& inner, int marker)
        : ForwardingHost(inner)
        , m_marker(marker)
    {
    }
    zembriol::DisplayEvents wait(std::optional<zembriol::HostTime> deadline, zembriol::WakeOn wake) override
    {
        ForwardingHost::flush_standard_output();
        (void)!write(m_marker, "", 0);
        return ForwardingHost::wait(deadline, wake);
    }

private:
    int m_marker;
};

}

int main()
{
    int input[2];
    if (pipe(input) != 0)
        return 1;
    char output_name[] = "/tmp/zembriol-writes-XXXXXX";
    int const output = mkstemp(output_name);
    int const marker = open("/dev/null", O_WRONLY);
    if (output < 0 || marker < 0)
        return 1;
    unlink(output_name);
    std::printf("descriptors: input %d output %d marker %d\n", input[0], output, marker);
    std::fflush(stdout);

    std::thread typist { [&] {
        for (char byte : session) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            (void)!write(input[1], &byte, 1);
        }
        close(input[1]);
    } };
    zembriol::HostBase::Options options;
    options.standard_input_fd = input[0];
    options.standard_output_fd = output;
    int status = 0;
    {
        auto headless = zembriol::make_scripted_headless_host(options, zembriol::KeyScript {});
        MarkedHost host { *headless, marker };
        status = zembriol::start_program(host, [](zembriol::Machine& machine) { zembriol::run_application(machine); });
    }
    typist.join();
    std::printf("status %d, %ld bytes written\n", status, static_cast<long>(lseek(output, 0, SEEK_END)));
    return status == 0 ? 0 : 1;
}
