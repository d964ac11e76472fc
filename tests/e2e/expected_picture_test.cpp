// A picture that differs from the expected one leaves the picture shown and
// a difference picture beside the expected one, and the failure names them.
#include "expected_picture.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "ground/indexed_image.h"
#include "platform/shared/png_writer.h"

namespace zembriol::testing {
namespace {

namespace fs = std::filesystem;

// Checks the picture comparison by what it returns and by the files it leaves. Each test starts
// with a fresh temporary folder holding page.png, an all-blue page written from the same pixels
// and palette as m_expected, so memory and file agree until a test changes its own copy. That copy
// goes to the comparison with the file's path, and the test then looks in the folder for the
// pictures written there.
class ExpectedPictureTest : public ::testing::Test {
protected:
    ExpectedPictureTest()
    {
        auto pattern = (fs::temp_directory_path() / "zembriol-expected-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the folder's name is known only afterwards;
        // m_directory must be set before expected_path() is used below.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_directory = pattern;
        m_expected.pixels.assign(PagePicture::width * PagePicture::height, 1);
        m_expected.palette = { 0x000000, 0x0000AA, 0xAAAAAA };
        // These three colours repeat m_expected.palette, there packed as 0xRRGGBB, and the two
        // lists must stay equal.
        IndexedImage image { PagePicture::width, PagePicture::height, m_expected.pixels,
            { { 0, 0, 0 }, { 0, 0, 0xAA }, { 0xAA, 0xAA, 0xAA } } };
        std::string error;
        if (!write_indexed_png(expected_path().string(), image, error))
            throw std::runtime_error(error);
    }
    ~ExpectedPictureTest() override { fs::remove_all(m_directory); }

    fs::path expected_path() const { return m_directory / "page.png"; }
    fs::path beside(char const* name) const { return m_directory / name; }

    PagePicture m_expected;

private:
    fs::path m_directory;
};

TEST_F(ExpectedPictureTest, TheSamePictureMatchesAndWritesNothing)
{
    EXPECT_TRUE(matches_expected_picture(m_expected, expected_path()));
    EXPECT_FALSE(fs::exists(beside("page.actual.png")));
    EXPECT_FALSE(fs::exists(beside("page.diff.png")));
}

TEST_F(ExpectedPictureTest, AMismatchWritesThePictureShownAndTheDifferenceBesideTheExpectedOne)
{
    auto shown = m_expected;
    // Pixels lie row by row, so row 5 comes before row 9 and (7, 5) is the one the message must
    // call the first.
    shown.pixels[5 * PagePicture::width + 7] = 2;  // (7, 5)
    shown.pixels[9 * PagePicture::width + 3] = 0;  // (3, 9)

    auto const result = matches_expected_picture(shown, expected_path());
    ASSERT_FALSE(result);
    std::string const message = result.message();
    EXPECT_NE(message.find("2 pixel(s) differ, the first at (7, 5)"), std::string::npos) << message;
    EXPECT_NE(message.find(beside("page.actual.png").string()), std::string::npos) << message;
    EXPECT_NE(message.find(beside("page.diff.png").string()), std::string::npos) << message;

    auto const actual = read_page_picture(beside("page.actual.png").string());
    EXPECT_EQ(actual.palette, shown.palette);
    EXPECT_TRUE(actual.pixels == shown.pixels);

    auto const difference = read_page_picture(beside("page.diff.png").string());
    auto const white = difference.palette.at(static_cast<std::size_t>(difference.at(7, 5)));
    EXPECT_EQ(white, 0xFFFFFFu);
    EXPECT_EQ(difference.at(3, 9), difference.at(7, 5));
    EXPECT_EQ(difference.palette.at(static_cast<std::size_t>(difference.at(0, 0))), 0x00002Au);  // dimmed blue
}

TEST_F(ExpectedPictureTest, APaletteMismatchIsNamed)
{
    auto shown = m_expected;
    // The pixels keep their indexes, hence the count of 0, yet the comparison must still fail.
    shown.palette[1] = 0x0000FF;
    auto const result = matches_expected_picture(shown, expected_path());
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("its palette differs; 0 pixel(s) differ"), std::string::npos)
        << result.message();
    EXPECT_TRUE(fs::exists(beside("page.diff.png")));
}

}
}
