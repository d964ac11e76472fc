#include "app/application.h"
#include "platform/make_host.h"
#include "program/program.h"

int main()
{
    auto host = zembriol::make_host_from_environment();
    return zembriol::start_program(*host, zembriol::run_application);
}
