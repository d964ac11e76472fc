#pragma once

// A page picture compared with the expected one that a test keeps in the
// tree.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/e2e_support.h"

namespace zembriol::testing {

// Success when SHOWN has the palette and the pixels of the picture at
// EXPECTED (NAME.png). On a mismatch, writes beside it NAME.actual.png, the
// picture shown, and NAME.diff.png, the expected picture dimmed with each
// differing pixel white, and the failure names both.
::testing::AssertionResult matches_expected_picture(PagePicture const& shown, std::filesystem::path const& expected);

}
