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

DecimalMark decimal_mark_named(std::optional<std::string> const& value)
{
    if (!value || value->empty() || *value == "point")
        return DecimalMark::point;
    if (*value == "comma")
        return DecimalMark::comma;
    throw BadSetting("ZEMBRIOL_DECIMAL", *value,
        "point (fields separated by commas, a decimal point) or comma (semicolons, a decimal comma)");
}

OnError on_error_named(std::optional<std::string> const& value)
{
    if (!value || value->empty() || *value == "end")
        return OnError::end;
    if (*value == "menu")
        return OnError::menu;
    throw BadSetting("ZEMBRIOL_ON_ERROR", *value, "end (the program ends) or menu (back to the menu after a key)");
}

}

LabSettings read_lab_settings(EnvironmentLookup const& environment)
{
    LabSettings settings;
    settings.units = units_named(environment("ZEMBRIOL_UNITS"));
    settings.log_path = environment("ZEMBRIOL_LOG").value_or("");
    settings.decimal_mark = decimal_mark_named(environment("ZEMBRIOL_DECIMAL"));
    settings.on_error = on_error_named(environment("ZEMBRIOL_ON_ERROR"));
    return settings;
}

}
