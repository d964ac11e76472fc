// The results log opened by a spreadsheet: a typed value that a
// spreadsheet would take for a formula (a number field takes "+E1", which
// reads as 0) comes back as the text it was, never as a formula; the
// numeric columns stay numbers. LibreOffice Calc, headless, converts the
// log to a flat OpenDocument spreadsheet, whose cells are read back here.
#include "e2e_support.h"
#include "shell_run.h"

#include <cstdlib>
#include <regex>

namespace zembriol::testing {
namespace {

struct Cell {
    std::string type;  // office:value-type: string, float, ...
    std::string text;
    bool formula { false };
};

std::string unescaped(std::string text)
{
    std::pair<char const*, char const*> const entities[]
        = { { "&apos;", "'" }, { "&quot;", "\"" }, { "&lt;", "<" }, { "&gt;", ">" }, { "&amp;", "&" } };
    for (auto const& [entity, character] : entities)
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string_view(entity).size(), character);
    return text;
}

// The non-empty cells of a flat OpenDocument spreadsheet, row by row.
std::vector<std::vector<Cell>> read_flat_spreadsheet(std::string const& xml)
{
    std::vector<std::vector<Cell>> rows;
    std::regex const row(R"(<table:table-row[^>]*>([\s\S]*?)</table:table-row>)");
    std::regex const cell(R"(<table:table-cell([^>]*)>\s*<text:p>([\s\S]*?)</text:p>)");
    std::regex const type(R"x(office:value-type="([a-z]+)")x");
    for (std::sregex_iterator r(xml.begin(), xml.end(), row), end; r != end; ++r) {
        auto const inside = (*r)[1].str();
        std::vector<Cell> cells;
        for (std::sregex_iterator c(inside.begin(), inside.end(), cell); c != end; ++c) {
            auto const attributes = (*c)[1].str();
            std::smatch found;
            std::regex_search(attributes, found, type);
            cells.push_back(
                { found[1].str(), unescaped((*c)[2].str()), attributes.find("table:formula") != std::string::npos });
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

TEST(SpreadsheetCells, TypedFormulaStartsComeBackAsText)
{
    if (std::system("command -v soffice > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    std::vector<std::string> const typed = { "-D1#", "+E1", "- e 1 2 !" };
    std::string session = " ";
    for (auto const& load : typed)
        session += "1\\r" + load + "\\r1\\r  ";
    ScratchDirectory directory;
    auto const result = run_shell(directory.path(),
        "printf '" + session
            + "X\\r' | z ZEMBRIOL_LOG=log.csv > /dev/null\n"
              "HOME=\"$PWD\" soffice -env:UserInstallation=file://\"$PWD\"/profile --headless --convert-to fods "
              "log.csv "
              "> /dev/null 2>&1; echo \"converted: $?\"\n");
    ASSERT_EQ(result.output, "converted: 0\n");
    auto const rows = read_flat_spreadsheet(file_text(directory / "log.fods"));
    ASSERT_EQ(rows.size(), 1 + typed.size());
    for (std::size_t index = 0; index < typed.size(); ++index) {
        SCOPED_TRACE(typed[index]);
        auto const& row = rows[index + 1];
        bool text_found = false;
        bool number_found = false;
        for (auto const& cell : row) {
            EXPECT_FALSE(cell.formula) << cell.text;
            text_found = text_found || (cell.type == "string" && cell.text == "'" + typed[index]);
            number_found = number_found || cell.type == "float";
        }
        EXPECT_TRUE(text_found);
        EXPECT_TRUE(number_found);
    }
}

}
}
