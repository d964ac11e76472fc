#pragma once

namespace zembriol {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that
// no descriptor the program opens later (the signal pipe, a printer file)
// takes the place of a standard handle. Called first thing in main().
void keep_standard_descriptors_open();

}
