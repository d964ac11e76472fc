// The tensile and reduction pages with ZEMBRIOL_UNITS=si: their texts in
// the rows and colours of the customary pages, everything else the same.
#include "e2e_support.h"

namespace zembriol::testing {
namespace {

// The tensile page with 64500 N over 89.0 mm², then the reduction page.
std::string const session = "key Space\n"
                            "type 1\nkey Enter\ntype 64500\nkey Enter\ntype 89.0\nkey Enter\nwait 1100\nsnap tensile\n"
                            "key Space\nsnap menu\n"
                            "type 3\nkey Enter\ntype 2\nkey Enter\ntype 1\nkey Enter\nsnap reduction\n";

ScriptRun run_in_units(char const* units)
{
    BinaryRun run;
    run.key_script = session;
    if (units)
        run.environment["ZEMBRIOL_UNITS"] = units;
    return { run_binary(run) };
}

// The pixels of the two pages are the same outside the given text rows.
::testing::AssertionResult same_outside_rows(PagePicture const& a, PagePicture const& b, std::vector<int> const& rows)
{
    for (int y = 0; y < PagePicture::height; ++y) {
        if (std::find(rows.begin(), rows.end(), y / 16 + 1) != rows.end())
            continue;
        for (int x = 0; x < PagePicture::width; ++x) {
            if (a.at(x, y) != b.at(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") differs";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(SiUnits, TensilePageAsksForNewtonsAndSquareMillimetresAndShowsMegapascals)
{
    auto const si = run_in_units("si");
    ASSERT_TRUE(ended_normally(si.result));
    auto const page = si.text("tensile");
    EXPECT_TRUE(shows_text(page, 10, 13, "Enter the Newtons when Tensile Specimen broke: ", 11));
    EXPECT_TRUE(shows_text(page, 10, 62, "? 64500", 15));
    EXPECT_TRUE(shows_text(page, 14, 15, "Enter the Total Surface Area of Specimen, mm²:", 11));
    EXPECT_TRUE(shows_text(page, 14, 61, "? 89.0", 15));
    EXPECT_TRUE(shows_text(page, 20, 13, "The Tensile Strength of your material is: ", 10));
    EXPECT_TRUE(shows_text(page, 20, 55, "    725 ", 12));
    EXPECT_TRUE(shows_text(page, 20, 63, "MPa     ", 10));

    auto const us = run_in_units(nullptr);
    ASSERT_TRUE(ended_normally(us.result));
    // The longer labels stay inside the frame: its cells are as they were.
    auto const us_page = us.text("tensile");
    for (int row : { 10, 14, 20 }) {
        EXPECT_EQ(page.text(row, 1, 1), us_page.text(row, 1, 1)) << "row " << row;
        EXPECT_EQ(page.text(row, 80, 1), us_page.text(row, 80, 1)) << "row " << row;
    }
    EXPECT_TRUE(same_outside_rows(si.page("tensile"), us.page("tensile"), { 10, 14, 20 }));
    EXPECT_TRUE(same_outside_rows(si.page("menu"), us.page("menu"), {}));
}

TEST(SiUnits, ReductionPageUnitsSaySquareMillimetres)
{
    auto const si = run_in_units("si");
    ASSERT_TRUE(ended_normally(si.result));
    auto const page = si.text("reduction");
    EXPECT_TRUE(shows_text(page, 10, 65, "mm²", 11));
    EXPECT_TRUE(shows_text(page, 14, 63, "mm²", 11));
    EXPECT_TRUE(shows_text(page, 20, 53, "50.000", 12));

    auto const us = run_in_units("us");
    ASSERT_TRUE(ended_normally(us.result));
    EXPECT_TRUE(shows_text(us.text("reduction"), 10, 65, "IN²", 11));
    EXPECT_TRUE(same_outside_rows(si.page("reduction"), us.page("reduction"), { 10, 14 }));
    // Only the unit cells differ on those rows.
    EXPECT_EQ(si.text("reduction").text(10, 1, 64), us.text("reduction").text(10, 1, 64));
    EXPECT_EQ(si.text("reduction").text(14, 1, 62), us.text("reduction").text(14, 1, 62));
}

}
}
