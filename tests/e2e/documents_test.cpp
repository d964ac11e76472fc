// The documents cannot drift from the program: every example of README.md
// and of the manual that runs the program is run here, and a session (a
// block whose lines start with "$ ") must print what the document shows
// after its commands; README's pictures must equal what docs/scripts make
// of them today.
#include "e2e_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace zembriol::testing {
namespace {

std::string read_text(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    return { std::istreambuf_iterator<char>(file), {} };
}

std::vector<std::string> lines_of(std::string const& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

struct Example {
    std::string where;  // the document and the line the example starts on
    std::vector<std::string> lines;
};

// README.md: each block of lines indented by four blanks, after a blank line.
std::vector<Example> markdown_examples(std::string const& name, std::string const& text)
{
    std::vector<Example> examples;
    auto const lines = lines_of(text);
    bool after_blank = true;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        auto const& line = lines[index];
        if (after_blank && line.starts_with("    ")) {
            Example example { name + ":" + std::to_string(index + 1), {} };
            for (; index < lines.size() && (lines[index].starts_with("    ") || lines[index].empty()); ++index)
                example.lines.push_back(lines[index].empty() ? "" : lines[index].substr(4));
            while (!example.lines.empty() && example.lines.back().empty())
                example.lines.pop_back();
            examples.push_back(std::move(example));
            --index;
            after_blank = false;
            continue;
        }
        after_blank = line.empty();
    }
    return examples;
}

// The characters the manual writes with troff escapes.
std::string from_troff(std::string line)
{
    static std::vector<std::pair<std::string, std::string>> const escapes { { "\\(aq", "'" }, { "\\(dq", "\"" },
        { "\\(S2", "\u00B2" }, { "\\(mu", "\u00D7" }, { "\\-", "-" }, { "\\&", "" }, { "\\e", "\\" } };
    for (auto const& [escape, character] : escapes)
        for (auto at = line.find(escape); at != std::string::npos; at = line.find(escape, at + character.size()))
            line.replace(at, escape.size(), character);
    return line;
}

// The manual: each block between .EX and .EE.
std::vector<Example> manual_examples(std::string const& name, std::string const& text)
{
    std::vector<Example> examples;
    auto const lines = lines_of(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index] != ".EX")
            continue;
        Example example { name + ":" + std::to_string(index + 2), {} };
        for (++index; index < lines.size() && lines[index] != ".EE"; ++index)
            example.lines.push_back(from_troff(lines[index]));
        examples.push_back(std::move(example));
    }
    return examples;
}

bool runs_the_program(Example const& example)
{
    static std::regex const program(R"((^|[\s|;&($])(build/)?zembriol(\s|$))");
    return std::any_of(example.lines.begin(), example.lines.end(),
        [](std::string const& line) { return std::regex_search(line, program); });
}

bool is_session(Example const& example) { return example.lines.front().starts_with("$ "); }

// A session's commands and what it shows. A command goes on over lines that
// end with '|' or '\', and through a here-document to its end word.
struct Session {
    std::string commands;
    std::string shown;
};

Session parse_session(Example const& example)
{
    static std::regex const here_document(R"(<<-?\s*'?(\w+)'?)");
    Session session;
    auto const& lines = example.lines;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (!lines[index].starts_with("$ ")) {
            session.shown += lines[index] + "\n";
            continue;
        }
        std::string line = lines[index].substr(2);
        std::optional<std::string> end_word;
        while (true) {
            session.commands += line + "\n";
            std::smatch match;
            if (!end_word && std::regex_search(line, match, here_document))
                end_word = match[1];
            else if (end_word && line == *end_word)
                end_word.reset();
            bool const goes_on = end_word || line.ends_with("|") || line.ends_with("\\");
            if (!goes_on || index + 1 == lines.size())
                break;
            line = lines[++index];
        }
    }
    return session;
}

// Lines without their trailing blanks or a CR before the LF (a document
// cannot show either), and the local time of a log row as one word: the
// document shows the time it was written.
std::string comparable(std::string const& text)
{
    static std::regex const trailing_blanks("[ \\t\\r]+\n");
    static std::regex const local_time(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d([+-]\d\d:\d\d)?)");
    return std::regex_replace(std::regex_replace(text, trailing_blanks, "\n"), local_time, "TIME");
}

class Workspace {
public:
    Workspace()
    {
        auto pattern = (std::filesystem::temp_directory_path() / "zembriol-documents-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
        // The program as README calls it (build/zembriol) and as the manual
        // does (zembriol, on the path).
        std::filesystem::create_directories(m_path / "work/build");
        std::filesystem::create_directories(m_path / "bin");
        std::filesystem::create_directories(m_path / "home");
        std::filesystem::create_symlink(ZEMBRIOL_BINARY, m_path / "work/build/zembriol");
        std::filesystem::create_symlink(ZEMBRIOL_BINARY, m_path / "bin/zembriol");
    }
    ~Workspace()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    Workspace(Workspace const&) = delete;
    Workspace& operator=(Workspace const&) = delete;

    // The commands under bash in the work folder, standard input on
    // /dev/null, standard error with standard output.
    BinaryResult run(std::string const& commands) const
    {
        BinaryRun run;
        run.binary = "/bin/bash";
        run.arguments = { "-c", "cd '" + (m_path / "work").string() + "' || exit 99\nexec 2>&1\n" + commands };
        run.environment = { { "PATH", (m_path / "bin").string() + ":/usr/bin:/bin" },
            { "HOME", (m_path / "home").string() }, { "LC_ALL", "C.UTF-8" } };
        run.snapshots = false;
        run.input = BinaryRun::Handle::null;
        run.output = BinaryRun::Handle::pipe;
        return run_binary(run);
    }

private:
    std::filesystem::path m_path;
};

std::vector<Example> document_examples()
{
    std::filesystem::path const source = ZEMBRIOL_SOURCE_DIR;
    auto examples = markdown_examples("README.md", read_text(source / "README.md"));
    auto manual = manual_examples("dist/zembriol.1.in", read_text(source / "dist/zembriol.1.in"));
    examples.insert(examples.end(), manual.begin(), manual.end());
    return examples;
}

TEST(DocumentsTest, EverySessionShowsWhatTheProgramPrints)
{
    int sessions = 0;
    for (auto const& example : document_examples()) {
        if (example.lines.empty() || !is_session(example))
            continue;
        ++sessions;
        Workspace const workspace;
        auto const session = parse_session(example);
        auto const result = workspace.run(session.commands);
        EXPECT_FALSE(result.timed_out) << example.where;
        EXPECT_EQ(comparable(result.standard_output), comparable(session.shown)) << example.where << ":\n"
                                                                                 << session.commands;
    }
    EXPECT_GE(sessions, 8) << "the documents' sessions were not found";
}

// The examples that show no output: each must run to a normal end.
TEST(DocumentsTest, EveryOtherExampleOfTheProgramRunsToANormalEnd)
{
    int runs = 0;
    for (auto const& example : document_examples()) {
        if (example.lines.empty() || is_session(example) || !runs_the_program(example))
            continue;
        ++runs;
        Workspace const workspace;
        std::string commands;
        for (auto const& line : example.lines)
            commands += line + "\n";
        auto const result = workspace.run(commands);
        EXPECT_EQ(result.exit_status, 0) << example.where << ":\n" << commands << result.standard_output;
    }
    EXPECT_GE(runs, 3) << "the documents' examples were not found";
}

// A picture that README shows is the one its key script makes today.
TEST(DocumentsTest, TheReadmePicturesAreWhatTheirKeyScriptsMake)
{
    std::filesystem::path const source = ZEMBRIOL_SOURCE_DIR;
    int pictures = 0;
    for (auto const& entry : std::filesystem::directory_iterator(source / "docs/scripts")) {
        if (entry.path().extension() != ".keys")
            continue;
        ++pictures;
        auto const name = entry.path().stem().string();
        auto const run = run_script(read_text(entry.path()));
        ASSERT_TRUE(run.has_picture(name)) << entry.path() << " made no picture " << name;
        auto const made = run.page(name);
        auto const shown = read_page_picture((source / "docs/pictures" / (name + ".png")).string());
        EXPECT_EQ(made.palette, shown.palette) << name;
        EXPECT_TRUE(made.pixels == shown.pixels) << "docs/pictures/" << name << ".png is stale: make pictures";
    }
    EXPECT_EQ(pictures, 7);
    auto const readme = read_text(source / "README.md");
    for (auto const& entry : std::filesystem::directory_iterator(source / "docs/pictures"))
        EXPECT_NE(readme.find("(docs/pictures/" + entry.path().filename().string() + ")"), std::string::npos)
            << entry.path().filename() << " is not shown in README.md";
}

}
}
