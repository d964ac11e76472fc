#pragma once

namespace zembriol {

class ResultsLog;

// The units the tensile and reduction pages ask in: the customary ones
// (pounds, square inches) or SI (newtons, square millimetres, megapascals).
enum class Units { us, si };

// What the laboratory's settings ask of the calculators: their units and,
// when one is kept, the log every calculation is written to.
struct Laboratory {
    Units units { Units::us };
    ResultsLog* log { nullptr };
};

}
