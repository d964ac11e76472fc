#include <gtest/gtest.h>

#include "program/report.h"

namespace zembriol {
namespace {

TEST(ReportText, NumberedErrorWithItsLocation)
{
    EXPECT_EQ(report_text(error_code::division_by_zero, { 0x1A2B, 0x00FC }),
        "\r\nDivision by zero in module KLOW     at address 1A2B:00FC\r\n");
    EXPECT_EQ(
        report_text(error_code::overflow, { 0, 0xBEEF }), "\r\nOverflow in module KLOW     at address 0000:BEEF\r\n");
}

TEST(ReportText, CodeWithoutATextIsUnprintableWithTheLocation)
{
    for (std::uint16_t code : { 1, 77, 255 })
        EXPECT_EQ(
            report_text(code, { 0x0F00, 0x000A }), "\r\nUnprintable error in module KLOW     at address 0F00:000A\r\n")
            << code;
}

TEST(ReportText, StartUpFailureHasNoLocation)
{
    EXPECT_EQ(report_text(error_code::old_system, { 0x1234, 0x5678 }), "\r\nRequires DOS 2.10 or later\r\n");
}

TEST(Location, FormattedAsFourUppercaseHexDigitsEach)
{
    EXPECT_EQ(format_location({ 0, 0 }), "0000:0000");
    EXPECT_EQ(format_location({ 0xABCD, 0xEF01 }), "ABCD:EF01");
    EXPECT_EQ(format_location({ 0x000F, 0x0100 }), "000F:0100");
}

TEST(Location, DependsOnTheBaseNameAndLineOnly)
{
    auto const here = location_of("calculators.cpp", 40);
    EXPECT_EQ(location_of("/home/someone/zembriol/src/app/calculators.cpp", 40), here);
    EXPECT_EQ(location_of("C:\\build\\calculators.cpp", 40), here);
    EXPECT_EQ(location_of("calculators.cpp", 40), here);

    auto const next_line = location_of("calculators.cpp", 41);
    EXPECT_EQ(next_line.segment, here.segment);
    EXPECT_NE(next_line.offset, here.offset);
    EXPECT_NE(location_of("application.cpp", 40).segment, here.segment);
}

TEST(Location, SameRaiseSiteSameLocation)
{
    auto raise = [] { return RunTimeError(error_code::overflow); };
    auto const first = raise();
    auto const second = raise();
    EXPECT_EQ(location_of(first.where()), location_of(second.where()));
    EXPECT_NE(location_of(first.where()), location_of(RunTimeError(error_code::overflow).where()));
}

}
}
