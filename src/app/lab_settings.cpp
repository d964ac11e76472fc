#include "app/lab_settings.h"

#include "ground/bad_setting.h"

namespace zembriol {

namespace {

Units units_named(std::optional<std::string> const& value)
{
    if (!value || value->empty() || *value == "us")
        return Units::us;
    if (*value == "si")
        return Units::si;
    throw BadSetting("ZEMBRIOL_UNITS", *value, "us (pounds and square inches) or si (newtons and mm\u00B2)");
}

}

LabSettings read_lab_settings(EnvironmentLookup const& environment)
{
    LabSettings settings;
    settings.units = units_named(environment("ZEMBRIOL_UNITS"));
    settings.log_path = environment("ZEMBRIOL_LOG").value_or("");
    return settings;
}

}
