#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zembriol {

// How redirected standard input and output and the printer file carry
// text: as the program's own bytes (code page 437, CR LF line ends), or as
// Unix tools do (UTF-8, LF line ends).
enum class TextMode { dos, unix_tools };

// ZEMBRIOL_TEXT: dos (the default; unset or empty too) or unix, in any
// letter case. Throws BadSetting, naming `setting`, for anything else.
TextMode text_mode_named(std::optional<std::string> const& value, std::string_view setting = "ZEMBRIOL_TEXT");

// Code page 437 text to Unix text: CR LF becomes LF, the upper half of the
// code page its UTF-8 character; ASCII and control codes go as they are. A
// CR is held until the next byte shows whether LF follows it.
class UnixTextEncoder {
public:
    std::string encode(std::string_view cp437);
    // A CR still held, at the end of the stream.
    std::string finish();

private:
    bool m_carriage_return { false };
};

// Unix text to code page 437, a byte at a time: LF and CR LF become the
// CR that ends a line, UTF-8 sequences the code page's codes. A character
// the code page lacks, or a malformed sequence, throws InputTextError.
class UnixTextDecoder {
public:
    // The code the byte completes, if any.
    std::optional<std::uint8_t> feed(std::uint8_t byte);
    // The end of the input: an unfinished sequence throws.
    void finish() const;

private:
    std::optional<std::uint8_t> complete_sequence();
    [[noreturn]] void refuse(std::string const& what) const;

    std::string m_sequence;  // the bytes of a UTF-8 sequence so far
    bool m_after_carriage_return { false };
    std::size_t m_line { 1 };
};

}
