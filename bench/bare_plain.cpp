// The plainest yardstick of the start-up measurement: a C++ program that
// links the standard library only, and starts and exits.
#include <string>

int main(int argc, char**)
{
    // Never true; keeps libstdc++ in use, as any C++ program has it.
    return argc > 1000 ? static_cast<int>(std::to_string(argc).size()) : 0;
}
