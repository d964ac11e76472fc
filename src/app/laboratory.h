#pragma once

namespace zembriol {

class ResultsLog;

// The units the tensile and reduction pages ask in: the customary ones
// (pounds, square inches) or SI (newtons, square millimetres, megapascals).
enum class Units { us, si };

// How numbers are written in the CSV of the log and of batch output: with a
// decimal point and fields separated by commas (RFC 4180), or with a decimal
// comma and fields separated by semicolons, as spreadsheets in
// decimal-comma locales read them.
enum class DecimalMark { point, comma };

// What a run-time error of a calculator does: end the program (as it always
// did) or, when asked, report and return to the menu after a key.
enum class OnError { end, menu };

// The run-time errors a run has reported and gone on from.
struct ErrorTally {
    int reported { 0 };
};

// What the laboratory's settings ask of the calculators: their units, what
// an error does and, when one is kept, the log every calculation is written
// to (and the form of its numbers).
struct Laboratory {
    Units units { Units::us };
    ResultsLog* log { nullptr };
    OnError on_error { OnError::end };
    ErrorTally* errors { nullptr };  // with OnError::menu: where the errors are counted
};

}
