// The yardstick of the start-up measurement: a program linked against the
// same libraries as zembriol that only starts and exits.
#include "platform/make_host.h"

int main(int argc, char**)
{
    // Never true; keeps the display code linked in as in the real program.
    if (argc > 1000)
        return zembriol::make_host_from_environment() ? 1 : 0;
    return 0;
}
