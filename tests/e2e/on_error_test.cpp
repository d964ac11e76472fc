// With on-error=menu, a run-time error of a calculator is reported as
// always, then a key brings the menu back instead of ending the program;
// the run ends with status 1 and the log keeps the error's row.
#include "e2e_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/csv_reader.h"

namespace zembriol::testing {
namespace {

namespace fs = std::filesystem;

ScriptRun run_with(
    std::string const& script, std::vector<std::string> arguments, std::map<std::string, std::string> const& settings)
{
    BinaryRun run;
    run.key_script = script;
    run.arguments = std::move(arguments);
    for (auto const& [name, value] : settings)
        run.environment[name] = value;
    return { run_binary(run) };
}

std::string const zero_area = "key Space\ntype 1\nkey Enter\ntype 5\nkey Enter\nkey Enter\nsnap report\n";
// The prompt waits 250 ms before it takes a key, as the closing prompt does.
std::string const elongation_then_exit = "wait 300\nkey Space\nsnap menu\ntype 2\nkey Enter\ntype 2\nkey Enter\ntype "
                                         "2.5\nkey Enter\nsnap result\nkey Space\n"
                                         "type X\nkey Enter\nkey Space\n";

TEST(OnErrorMenuRun, TheReportSaysSoAndAKeyBringsTheMenuBack)
{
    auto const log = fs::temp_directory_path() / ("zembriol-on-error-" + std::to_string(getpid()) + ".csv");
    struct Way {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> settings;
    };
    Way const ways[] = {
        { { "--on-error=menu" }, { { "ZEMBRIOL_LOG", log.string() } } },
        { {}, { { "ZEMBRIOL_ON_ERROR", "menu" }, { "ZEMBRIOL_LOG", log.string() } } },
    };
    auto const as_always = run_with(zero_area + "key Space\n", {}, {});
    ASSERT_TRUE(ended_with(as_always.result, 1));
    for (auto const& way : ways) {
        fs::remove(log);
        auto const run = run_with(zero_area + elongation_then_exit, way.arguments, way.settings);
        EXPECT_TRUE(ended_with(run.result, 1));
        auto const report = run.text("report");
        EXPECT_EQ(report.text(15, 1, 56), as_always.text("report").text(15, 1, 56));  // the same report
        EXPECT_EQ(report.text(17, 1, 30), "Hit any key to return to menu ");
        EXPECT_TRUE(shows_text(run.text("menu"), 22, 25, "ENTER YOUR CHOICE : ", 15));
        EXPECT_EQ(run.text("result").text(20, 53, 6), "25.000");

        std::ifstream in(log, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        auto const rows = read_csv(contents.str());
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1][18], "Division by zero");
        EXPECT_EQ(rows[2][15], "25.000");
    }
    fs::remove(log);
}

TEST(OnErrorMenuRun, ABadValueIsRefusedBeforeAnythingIsShown)
{
    // The message names the setting as it was given.
    struct Case {
        ScriptRun run;
        std::string_view named;
    };
    for (auto const& [run, named] : { Case { run_with("", { "--on-error=later" }, {}), "--on-error" },
             Case { run_with("", {}, { { "ZEMBRIOL_ON_ERROR", "later" } }), "ZEMBRIOL_ON_ERROR" } }) {
        EXPECT_EQ(run.result.exit_status, 2);
        EXPECT_TRUE(run.result.standard_error.starts_with("zembriol: " + std::string(named) + " is \"later\""))
            << run.result.standard_error;
        EXPECT_FALSE(run.has_picture("final"));
    }
}

}
}
