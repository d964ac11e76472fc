#pragma once

namespace zembriol::testing {

// Keeps the display libraries that SDL and Mesa loaded in memory after SDL
// lets go of them, so that what they leave allocated at exit can still be
// told apart from the project's own leaks (see third_party_leaks.cpp).
void keep_display_libraries_loaded();

}
