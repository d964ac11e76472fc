/*
 * Drives a headless host through real descriptors to pin down its standard input, standard output
 * and printer file. A socket pair stands in for each redirected handle: the host holds one end and
 * the test reads, writes or closes the other. Output is gathered until a flush or a wait; input is
 * taken byte by byte and tells "nothing yet" from "ended". Waits without a deadline are ended by a
 * helper thread, which is joined before the results are read.
 */
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "ground/run_time_error.h"
#include "platform/headless/headless_fixture.h"

namespace zembriol::testing {
namespace {

using namespace std::chrono_literals;

// Both ends of a socket pair; SOCK_SEQPACKET keeps each write() one message,
// so the test sees how many writes the host made.
struct Socket {
    int ends[2] { -1, -1 };
    explicit Socket(int type)
    {
        if (socketpair(AF_UNIX, type | SOCK_CLOEXEC, 0, ends) != 0)
            throw std::runtime_error("socketpair failed");
    }
    ~Socket()
    {
        // An end closed earlier is marked -1 and skipped, since its number may by now belong to
        // another descriptor.
        for (int fd : ends)
            if (fd >= 0)
                close(fd);
    }
    int host_end() const { return ends[0]; }
    int test_end() const { return ends[1]; }
    // From here on the host's end reads to the end of the input, or fails with a broken pipe when
    // written to.
    void close_test_end()
    {
        close(ends[1]);
        ends[1] = -1;
    }

    // The messages waiting now, one string each.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> all;
        // A SOCK_SEQPACKET message longer than the buffer would be cut short, so the block is far
        // larger than what the tests send.
        char block[1 << 17];
        for (;;) {
            // MSG_DONTWAIT makes an empty queue return -1 at once instead of blocking; a closed
            // peer gives 0. Both end the loop.
            auto const got = recv(test_end(), block, sizeof block, MSG_DONTWAIT);
            if (got <= 0)
                return all;
            all.emplace_back(block, static_cast<std::size_t>(got));
        }
    }
};

// The tests declare their Socket before the host, so the descriptors stay open until the host is
// gone.
HostBase::Options with_handles(int input_fd, int output_fd)
{
    HostBase::Options options;
    options.standard_input_fd = input_fd;
    options.standard_output_fd = output_fd;
    return options;
}

TEST(StandardOutputTest, SmallWritesReachTheHandleInOneWriteAtTheFlush)
{
    Socket output(SOCK_SEQPACKET);
    auto host = make_headless_host(with_handles(0, output.host_end()), {});
    EXPECT_FALSE(host->standard_handles().output_is_console);
    std::string expected;
    // The 500 pieces come to 2390 bytes: 1390 digits and 1000 line-end bytes. They must arrive as
    // a single message.
    for (int i = 0; i < 500; ++i) {
        std::string const piece = std::to_string(i) + "\r\n";
        host->write_standard_output(piece);
        expected += piece;
    }
    EXPECT_TRUE(output.messages().empty());
    host->flush_standard_output();
    EXPECT_EQ(output.messages(), std::vector<std::string> { expected });
    host->flush_standard_output();  // nothing left: no empty write
    EXPECT_TRUE(output.messages().empty());
}

TEST(StandardOutputTest, EveryWaitFlushesFirst)
{
    Socket output(SOCK_SEQPACKET);
    auto host = make_headless_host(with_handles(0, output.host_end()), {});
    host->write_standard_output("prompt? ");
    // The test never calls flush here, so only the wait can have sent the prompt.
    host->wait_for_event(10ms);
    EXPECT_EQ(output.messages(), std::vector<std::string> { "prompt? " });
}

TEST(StandardOutputTest, AVanishedReaderIsIgnored)
{
    Socket output(SOCK_STREAM);
    output.close_test_end();
    auto host = make_headless_host(with_handles(0, output.host_end()), {});
    // Writing to a closed peer raises SIGPIPE, which by default ends the process, so getting to
    // the last line is the check. The second round covers a write after the first has already
    // failed.
    host->write_standard_output("nobody reads this");
    host->flush_standard_output();  // no SIGPIPE, no exception
    host->write_standard_output("nor this");
    host->flush_standard_output();
    SUCCEED();
}

InputByte byte_of(std::uint8_t value) { return { InputByte::Kind::byte, value }; }

TEST(StandardInputTest, BytesInOrderThenTheEndForGood)
{
    Socket input(SOCK_STREAM);
    // The bytes stay in the socket's buffer after the close, so they are read before the end is
    // reported. 0xFF must come through as data, not be taken for an end marker.
    ASSERT_EQ(write(input.test_end(), "a\r\xFF", 3), 3);
    input.close_test_end();
    auto host = make_headless_host(with_handles(input.host_end(), 1), {});
    EXPECT_FALSE(host->standard_handles().input_is_console);
    EXPECT_EQ(host->take_standard_input(), byte_of('a'));
    EXPECT_EQ(host->take_standard_input(), byte_of('\r'));
    EXPECT_EQ(host->take_standard_input(), byte_of(0xFF));
    EXPECT_EQ(host->take_standard_input().kind, InputByte::Kind::ended);
    EXPECT_EQ(host->take_standard_input().kind, InputByte::Kind::ended);
}

TEST(StandardInputTest, ASilentInputHasNoByteYetAndTheWaitEndsWhenOneArrives)
{
    Socket input(SOCK_STREAM);
    auto host = make_headless_host(with_handles(input.host_end(), 1), {});
    EXPECT_EQ(host->take_standard_input().kind, InputByte::Kind::none_yet);
    std::thread writer([&input] {
        std::this_thread::sleep_for(50ms);
        [[maybe_unused]] auto written = write(input.test_end(), "7", 1);
    });
    // With no deadline and no keys, only the writer's byte can end this wait.
    host->wait(std::nullopt, WakeOn::keys_or_standard_input);
    writer.join();
    EXPECT_EQ(host->take_standard_input(), byte_of('7'));
}

TEST(StandardInputTest, AWaitForInputFlushesOutputAndWakesForASignal)
{
    Socket input(SOCK_STREAM);  // kept open, never written: the wait must block
    Socket output(SOCK_SEQPACKET);
    auto host = make_headless_host(with_handles(input.host_end(), output.host_end()), {});
    host->write_standard_output("? ");
    // The signal goes to the process rather than to one thread, and the wait must wake from it all
    // the same.
    std::thread signaller([] {
        std::this_thread::sleep_for(50ms);
        kill(getpid(), SIGTERM);
    });
    // EXPECT rather than ASSERT, so that a failure still reaches the join; destroying a thread
    // that is still joinable terminates the program.
    EXPECT_THROW(host->wait(std::nullopt, WakeOn::keys_or_standard_input), ProgramExit);
    signaller.join();
    // The prompt went out although the wait ended in an exception.
    EXPECT_EQ(output.messages(), std::vector<std::string> { "? " });
    EXPECT_EQ(host->ending_signal(), SIGTERM);
}

TEST(PrinterTest, BytesAreAppendedToTheFile)
{
    TemporaryDirectory directory;
    directory.write("printer", "old\n");
    HostBase::Options options;
    options.printer_path = directory.file("printer");
    {
        auto host = make_headless_host(options, {});
        EXPECT_TRUE(host->write_printer('x'));
        EXPECT_TRUE(host->write_printer(13));
        EXPECT_TRUE(host->write_printer(10));
        EXPECT_EQ(directory.read("printer"), "old\nx\r\n");  // written at once, not at the end
    }
}

TEST(PrinterTest, NoPrinterOrAFileThatCannotBeOpenedRefusesEveryByte)
{
    auto no_printer = make_headless_host({}, {});
    EXPECT_FALSE(no_printer->write_printer('x'));

    HostBase::Options options;
    options.printer_path = "/nonexistent-directory/printer";
    auto unopenable = make_headless_host(options, {});
    EXPECT_FALSE(unopenable->write_printer('x'));
    // A second byte is refused as well: the failed opening does not count as done after the first.
    EXPECT_FALSE(unopenable->write_printer('y'));
}

TEST(HostBaseTest, Environment)
{
    auto host = make_headless_host({}, {});
    // Set after the host was made, so the value has to be looked up at the call and not kept from
    // construction. Once unset it reads as nullopt, not as an empty string.
    setenv("ZEMBRIOL_TEST_VALUE", "on", 1);
    EXPECT_EQ(host->environment("ZEMBRIOL_TEST_VALUE"), "on");
    unsetenv("ZEMBRIOL_TEST_VALUE");
    EXPECT_EQ(host->environment("ZEMBRIOL_TEST_VALUE"), std::nullopt);
}

}
}
