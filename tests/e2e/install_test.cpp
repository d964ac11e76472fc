// `make install` and `make uninstall`: what the one puts in place under a
// prefix the other takes away, empty folders included, with nothing from
// the build folder.
#include "e2e_support.h"

#include <stdlib.h>

#include <filesystem>

namespace zembriol::testing {
namespace {

// Runs the real install and uninstall commands through a shell and judges them by listings of the
// folders. The listings are sorted, relative to their root and include folders, so an empty folder
// left behind shows up. The test works inside one temporary folder, first with a prefix in it and
// then with a staged root, and the first listing's size is the measure for the second.
std::vector<std::string> entries_under(std::filesystem::path const& root)
{
    std::vector<std::string> entries;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(root))
        entries.push_back(std::filesystem::relative(entry.path(), root).string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A status other than 0 is recorded here with the command and its output, then returned so that
// the caller's ASSERT_EQ can stop the test.
int shell(std::string const& command)
{
    BinaryRun run;
    run.binary = "/bin/sh";
    run.arguments = { "-c", command };
    run.environment = { { "PATH", "/usr/bin:/bin" } };
    run.snapshots = false;
    run.input = BinaryRun::Handle::null;
    run.output = BinaryRun::Handle::pipe;
    run.timeout = std::chrono::seconds(120);
    auto const result = run_binary(run);
    EXPECT_EQ(result.exit_status, 0) << command << "\n" << result.standard_output << result.standard_error;
    return result.exit_status;
}

TEST(InstallTest, UninstallTakesAwayWhatInstallPutInPlaceAndTheFoldersItMade)
{
    auto pattern = (std::filesystem::temp_directory_path() / "zembriol-prefix-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    std::filesystem::path const root = pattern;
    // A shared_ptr calls its deleter even for a null pointer, so the folder is removed on every
    // return, also after a failed ASSERT.
    std::shared_ptr<void> const remove_root(nullptr, [&root](void*) { std::filesystem::remove_all(root); });
    auto const prefix = root / "home/user/.local";

    ASSERT_EQ(shell("cmake --install '" ZEMBRIOL_BUILD_DIR "' --prefix '" + prefix.string() + "'"), 0);
    auto const installed = entries_under(prefix);
    for (char const* file : { "bin/zembriol", "share/man/man1/zembriol.1.gz",
             "share/applications/org.example.zembriol.desktop", "share/doc/zembriol/copyright" })
        EXPECT_NE(std::find(installed.begin(), installed.end(), file), installed.end()) << file;
    std::filesystem::create_directories(prefix / "share/doc/other");  // someone else's: stays

    ASSERT_EQ(shell("make -s -C '" ZEMBRIOL_SOURCE_DIR "' uninstall PREFIX='" + prefix.string() + "' >/dev/null"), 0);
    // share and share/doc stay because they still hold the other folder; bin must be gone.
    EXPECT_EQ(entries_under(prefix), (std::vector<std::string> { "share", "share/doc", "share/doc/other" }));

    // A staged install (DESTDIR) the same way, down to nothing at all.
    std::filesystem::remove_all(prefix / "share");
    auto const stage = root / "stage";
    ASSERT_EQ(shell("DESTDIR='" + stage.string() + "' cmake --install '" ZEMBRIOL_BUILD_DIR "' --prefix /opt/zb"), 0);
    EXPECT_EQ(entries_under(stage / "opt/zb").size(), installed.size());
    ASSERT_EQ(shell("make -s -C '" ZEMBRIOL_SOURCE_DIR "' uninstall PREFIX=/opt/zb DESTDIR='" + stage.string()
                  + "' >/dev/null"),
        0);
    // The iterator throws for a missing root, so the prefix folder itself must still exist, empty.
    EXPECT_EQ(entries_under(stage / "opt/zb"), std::vector<std::string> {});
}

}
}
