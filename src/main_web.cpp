#include "app/application.h"
#include "platform/web/web_host.h"
#include "program/program.h"

// The program in a web page: one run, then the line under the canvas.
int main()
{
    int status = 0;
    {
        auto host = zembriol::make_web_host();
        status = zembriol::start_program(*host, zembriol::run_application);
    }
    zembriol::show_program_end(status);
    return status;
}
