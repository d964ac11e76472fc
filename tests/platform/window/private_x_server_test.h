#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "x_server.h"

namespace zembriol::testing {

// A test with a private X server of the given screen size; skipped where
// Xvfb is not installed.
class PrivateXServerTest : public ::testing::Test {
protected:
    PrivateXServerTest(int width, int height)
        : m_width(width)
        , m_height(height)
    {
    }

    void SetUp() override
    {
        if (!PrivateXServer::installed())
            GTEST_SKIP() << "Xvfb is not installed";
        m_server = std::make_unique<PrivateXServer>(m_width, m_height);
        ASSERT_TRUE(m_server->running()) << "no private X server could be started";
    }

    // A derived SetUp goes on only when this one went through.
    bool server_ready() const { return !IsSkipped() && !HasFatalFailure(); }

    std::string const& display() const { return m_server->display(); }

    std::string xdotool(std::string const& arguments) const
    {
        auto const output = command_output("DISPLAY=" + display() + " xdotool " + arguments + " 2>&1");
        EXPECT_TRUE(output) << "xdotool " << arguments;
        return output.value_or("");
    }

    std::unique_ptr<PrivateXServer> m_server;

private:
    int m_width;
    int m_height;
};

}
