/*
 * Pins the exact bytes of the report text and the rule that turns a failing step into a segment
 * and offset, without running a program.
 */
#include <gtest/gtest.h>

#include "program/report.h"

namespace zembriol {
namespace {

TEST(ReportText, NumberedErrorWithItsLocation)
{
    // Both halves are padded with zeros to four digits, so 0x00FC prints as 00FC.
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
    // The location passed in is deliberately not zero, to show that it is left out for this code.
    EXPECT_EQ(report_text(error_code::old_system, { 0x1234, 0x5678 }), "\r\nRequires DOS 2.10 or later\r\n");
}

TEST(Location, FormattedAsFourUppercaseHexDigitsEach)
{
    EXPECT_EQ(format_location({ 0, 0 }), "0000:0000");
    EXPECT_EQ(format_location({ 0xABCD, 0xEF01 }), "ABCD:EF01");
    EXPECT_EQ(format_location({ 0x000F, 0x0100 }), "000F:0100");
}

TEST(Location, DependsOnTheStepsNameOnly)
{
    // The same name given as a literal and as a string_view must give the same location. The
    // differing offset is checked for this one pair of names only.
    auto const tensile = location_of(FailingStep("tensile strength formula"));
    EXPECT_EQ(location_of(FailingStep(std::string_view("tensile strength formula"))), tensile);
    auto const elongation = location_of(FailingStep("elongation formula"));
    EXPECT_EQ(elongation.segment, tensile.segment);  // the one module
    EXPECT_NE(elongation.offset, tensile.offset);
}

}
}
