// Each setting's option against its variable: the option wins either way
// (a good option over a bad variable runs, a bad option over a good
// variable is refused naming the option), in both GNU forms, with values in
// any letter case, and an option means what its variable means.
#include "e2e_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace zembriol::testing {
namespace {

// Holds one test's files. Copying is deleted because both copies would remove the same directory,
// the first to go taking the files from under the other.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp needs the six X at the end and overwrites them in place, so after the call
        // pattern holds the name of the directory really made. The name is unique, so test
        // programs running side by side do not meet in one folder.
        auto pattern = (std::filesystem::temp_directory_path() / "zembriol-options-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TemporaryFolder()
    {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(TemporaryFolder const&) = delete;
    TemporaryFolder& operator=(TemporaryFolder const&) = delete;

    std::string file(std::string const& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// One row of the table the tests loop over. The bad value has to be one the program refuses, as
// the tests tell from the refusal which of the two sources was read.
struct Setting {
    std::string option;  // without "--"
    std::string variable;
    std::string good;
    std::string bad;
};

// The calculation of the README, through redirected handles.
constexpr char const* session = " 1\r60000\r2\r  X\r";

// Runs the fixed session with both handles as pipes. The arguments and variables are the only
// things that differ between calls, so a difference between two results comes from them.
BinaryResult run_with(std::vector<std::string> arguments, std::map<std::string, std::string> const& variables)
{
    BinaryRun run;
    run.arguments = std::move(arguments);
    for (auto const& [name, value] : variables)
        run.environment[name] = value;
    run.snapshots = false;
    run.input = BinaryRun::Handle::pipe;
    run.standard_input = session;
    run.output = BinaryRun::Handle::pipe;
    return run_binary(run);
}

// Builds the table for one folder, with good paths inside it. The bad paths fail because nothing
// creates missing.txt or the subfolder "missing". The folder must outlive the runs, as the rows
// hold only path strings.
std::vector<Setting> settings(TemporaryFolder const& folder)
{
    // The unnamed stream is closed at the end of this statement, so the key file is complete
    // before a run reads it.
    std::ofstream(folder.file("keys.txt")) << "type 1\n";
    return {
        { "display", "ZEMBRIOL_DISPLAY", "HEADLESS", "sdl" },
        { "console", "ZEMBRIOL_CONSOLE", "Handles", "window" },
        { "units", "ZEMBRIOL_UNITS", "SI", "metric" },
        { "text", "ZEMBRIOL_TEXT", "Unix", "utf8" },
        { "keys", "ZEMBRIOL_KEYS", folder.file("keys.txt"), folder.file("missing.txt") },
        { "printer", "ZEMBRIOL_PRINTER", folder.file("printer.txt"), folder.file("missing/printer.txt") },
        { "log", "ZEMBRIOL_LOG", folder.file("log.csv"), folder.file("missing/log.csv") },
    };
}

// The two GNU forms of an option with a value.
std::vector<std::vector<std::string>> forms(std::string const& option, std::string const& value)
{
    // For "units" and "SI" this gives { "--units=SI" } and { "--units", "SI" }: one argument, then
    // two.
    return { { "--" + option + "=" + value }, { "--" + option, value } };
}

TEST(OptionsTest, AnOptionWinsOverItsVariableInBothForms)
{
    TemporaryFolder const folder;
    for (auto const& setting : settings(folder)) {
        for (auto const& arguments : forms(setting.option, setting.good)) {
            // The variable alone would stop the program, so a normal end shows that the option's
            // value was used in its place.
            auto const result = run_with(arguments, { { setting.variable, setting.bad } });
            EXPECT_TRUE(ended_normally(result)) << arguments.front();
        }
        for (auto const& arguments : forms(setting.option, setting.bad)) {
            auto const result = run_with(arguments, { { setting.variable, setting.good } });
            EXPECT_EQ(result.exit_status, 2) << arguments.front();
            // A refusal either quotes the value after "is" or gives a reason after a colon. Both
            // must name the option, since the variable holds a good value here.
            EXPECT_TRUE(result.standard_error.starts_with("zembriol: --" + setting.option + " is \"")
                || result.standard_error.starts_with("zembriol: --" + setting.option + ": "))
                << result.standard_error;
            EXPECT_EQ(std::count(result.standard_error.begin(), result.standard_error.end(), '\n'), 1);
            EXPECT_EQ(result.standard_output, "");
        }
    }
}

TEST(OptionsTest, AnOptionMeansWhatItsVariableMeans)
{
    TemporaryFolder const folder;
    for (auto const& setting : settings(folder)) {
        // The same good value is given once by each route, with nothing else set, so equal streams
        // and statuses mean equal effect.
        auto const by_variable = run_with({}, { { setting.variable, setting.good } });
        auto const by_option = run_with({ "--" + setting.option + "=" + setting.good }, {});
        EXPECT_TRUE(ended_normally(by_variable)) << setting.variable;
        EXPECT_EQ(by_option.standard_output, by_variable.standard_output) << setting.option;
        EXPECT_EQ(by_option.exit_status, by_variable.exit_status) << setting.option;
    }
    // Two rows: one by the variable's run, one by the option's.
    std::ifstream log(folder.file("log.csv"));
    std::string const rows { std::istreambuf_iterator<char>(log), {} };
    // The header line makes the third line end. The second run appends to the log of the first
    // without writing the header again, and the other settings' runs name no log.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 3) << rows;
}

TEST(OptionsTest, ValuesAreTakenInAnyLetterCase)
{
    auto const lower = run_with({}, { { "ZEMBRIOL_UNITS", "si" }, { "ZEMBRIOL_TEXT", "unix" } });
    ASSERT_TRUE(ended_normally(lower));
    // This one text proves both settings took effect: MPa comes from the SI units, and the bare
    // line feed after it from the Unix text, where the default stream has CR LF. Without it, the
    // comparisons below would also pass if both settings were ignored.
    EXPECT_NE(lower.standard_output.find("MPa\n"), std::string::npos) << lower.standard_output;
    for (auto const& [units, text] :
        std::vector<std::pair<std::string, std::string>> { { "SI", "UNIX" }, { "Si", "Unix" }, { "sI", "uNiX" } }) {
        EXPECT_EQ(run_with({}, { { "ZEMBRIOL_UNITS", units }, { "ZEMBRIOL_TEXT", text } }).standard_output,
            lower.standard_output)
            << units;
        // The two options use different forms on purpose, so one command line mixes them.
        EXPECT_EQ(run_with({ "--units=" + units, "--text", text }, {}).standard_output, lower.standard_output) << units;
    }
}

TEST(OptionsTest, TheSnapshotsGoWhereTheOptionSays)
{
    TemporaryFolder const folder;
    std::filesystem::create_directory(folder.file("by-variable"));
    std::filesystem::create_directory(folder.file("by-option"));
    for (auto const& arguments : forms("snapshots", folder.file("by-option"))) {
        // The picture left by the first form would satisfy the check for the second, so it is
        // removed before each run. On the first pass there is none, and remove just returns false.
        std::filesystem::remove(folder.file("by-option/final.png"));
        // Both folders exist and either would do, so only the precedence of the option decides
        // where the picture lands.
        auto const result = run_with(arguments, { { "ZEMBRIOL_SNAPSHOTS", folder.file("by-variable") } });
        EXPECT_TRUE(ended_normally(result));
        EXPECT_TRUE(std::filesystem::exists(folder.file("by-option/final.png"))) << arguments.front();
        EXPECT_FALSE(std::filesystem::exists(folder.file("by-variable/final.png")));
    }
}

}
}
