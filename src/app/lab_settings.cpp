/*
 * Turns the raw settings into typed values for one run. Each choice goes through a small helper
 * that pairs the accepted words with their enum values and supplies the wording that describes
 * them; the log path is taken as it stands.
 */
#include "app/lab_settings.h"

#include "ground/setting_choice.h"

namespace zembriol {

namespace {

// An unset value is passed on as an empty string, so unset and empty cannot be told apart from
// here on; the other two helpers do the same.
Units units_named(std::optional<std::string> const& value, std::string_view setting)
{
    return choice_named<Units>(value.value_or(""), setting, { "us", Units::us }, { "si", Units::si },
        "us (pounds and square inches) or si (newtons and mm\u00B2)");
}

DecimalMark decimal_mark_named(std::optional<std::string> const& value, std::string_view setting)
{
    return choice_named<DecimalMark>(value.value_or(""), setting, { "point", DecimalMark::point },
        { "comma", DecimalMark::comma },
        "point (fields separated by commas, a decimal point) or comma (semicolons, a decimal comma)");
}

OnError on_error_named(std::optional<std::string> const& value, std::string_view setting)
{
    return choice_named<OnError>(value.value_or(""), setting, { "end", OnError::end }, { "menu", OnError::menu },
        "end (the program ends) or menu (back to the menu after a key)");
}

}

LabSettings read_lab_settings(Settings const& settings)
{
    LabSettings lab;
    // Values are read in turn, and an unusable one throws, so of several only the first is
    // reported.
    lab.units = units_named(settings.value("ZEMBRIOL_UNITS"), settings.name_of("ZEMBRIOL_UNITS"));
    lab.log_path = settings.value("ZEMBRIOL_LOG").value_or("");
    lab.log_setting = settings.name_of("ZEMBRIOL_LOG");
    lab.decimal_mark = decimal_mark_named(settings.value("ZEMBRIOL_DECIMAL"), settings.name_of("ZEMBRIOL_DECIMAL"));
    lab.on_error = on_error_named(settings.value("ZEMBRIOL_ON_ERROR"), settings.name_of("ZEMBRIOL_ON_ERROR"));
    return lab;
}

}
