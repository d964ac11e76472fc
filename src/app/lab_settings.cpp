#include "app/lab_settings.h"

#include "ground/bad_setting.h"

namespace zembriol {

namespace {

Units units_named(std::optional<std::string> const& value, std::string_view setting)
{
    auto const named = lower_case(value.value_or(""));
    if (named.empty() || named == "us")
        return Units::us;
    if (named == "si")
        return Units::si;
    throw BadSetting(setting, *value, "us (pounds and square inches) or si (newtons and mm\u00B2)");
}

}

LabSettings read_lab_settings(Settings const& settings)
{
    LabSettings lab;
    lab.units = units_named(settings.value("ZEMBRIOL_UNITS"), settings.name_of("ZEMBRIOL_UNITS"));
    lab.log_path = settings.value("ZEMBRIOL_LOG").value_or("");
    lab.log_setting = settings.name_of("ZEMBRIOL_LOG");
    return lab;
}

}
