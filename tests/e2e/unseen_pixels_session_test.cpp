// Redirected input and output over the headless display with no pictures:
// nobody sees the page, so its pixel work is put off. Whole sessions of the
// application write the same bytes and end with the same status as with
// every pixel written at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/headless/headless_host.h"
#include "program/program.h"

namespace zembriol::testing {
namespace {

struct Outcome {
    int status;
    std::string output;
};

// Runs the program within the test process, on files instead of pipes: the whole input can be
// written before anything reads it, and the end of the file ends the session's input.
Outcome run_session(std::string const& input, UnseenPixels unseen)
{
    char input_name[] = "/tmp/zembriol-unseen-in-XXXXXX";
    char output_name[] = "/tmp/zembriol-unseen-out-XXXXXX";
    int const input_fd = mkstemp(input_name);
    int const output_fd = mkstemp(output_name);
    EXPECT_GE(input_fd, 0);
    EXPECT_GE(output_fd, 0);
    // Without a name the files last only as long as their descriptors, so none is left behind even
    // if the run is cut short.
    unlink(input_name);
    unlink(output_name);
    EXPECT_EQ(write(input_fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    // Writing left the offset at the end; without going back, the program would find its input
    // already ended.
    lseek(input_fd, 0, SEEK_SET);
    HostBase::Options options;
    options.standard_input_fd = input_fd;
    options.standard_output_fd = output_fd;
    Outcome outcome {};
    {
        // The host lives only in this block, so anything it writes up to and during its
        // destruction is in the file before that is read back.
        auto host = make_scripted_headless_host(options, KeyScript {}, {}, unseen);
        outcome.status = start_program(*host, [](Machine& machine) { run_application(machine); });
    }
    std::string& output = outcome.output;
    lseek(output_fd, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t got; (got = read(output_fd, buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    close(input_fd);
    close(output_fd);
    return outcome;
}

TEST(UnseenPixelsSessionTest, OutputAndStatusAreThoseOfWritingEveryPixel)
{
    struct Session {
        char const* name;
        std::string input;
    };
    std::vector<Session> const sessions {
        { "every calculator and the farewell", " 1\r60000\r2\r 2\r2\r2.5\r 3\r2\r1\r  X\r " },
        { "rejected and odd entries", " 1\rabc\r-5\r0\r1e40\r \r 2\r\r0\r0\r 3\r1\r2\r 9\rq\r 4\r X\r " },
        { "many calculations in a row",
            [] {
                // Sixty rounds of two calculations: for i = 2 they are 1074 and 3 for choice 1,
                // then 5 and 1.5 for choice 3. The first value for choice 3 runs from 3 to 6, so
                // it stays above 1.5.
                std::string input = " ";
                for (int i = 0; i < 60; ++i)
                    input += "1\r" + std::to_string(1000 + i * 37) + "\r" + std::to_string(1 + i % 9) + "\r 3\r"
                        + std::to_string(3 + i % 4) + "\r1.5\r ";
                return input + "X\r ";
            }() },
        { "input that ends part way through an entry", " 2\r1" },
        { "input that ends at the title", "" },
    };
    for (auto const& session : sessions) {
        auto const at_once = run_session(session.input, UnseenPixels::written);
        auto const put_off = run_session(session.input, UnseenPixels::deferred);
        EXPECT_EQ(put_off.status, at_once.status) << session.name;
        EXPECT_EQ(put_off.output, at_once.output) << session.name;
        // Two empty outputs would compare equal, so the comparison alone proves nothing; even the
        // session without input must write something.
        EXPECT_FALSE(at_once.output.empty()) << session.name;
    }
}

}
}
