#pragma once

#include <type_traits>

namespace zembriol {

// The bits of one value read as another type of the same size. The
// standard library's std::bit_cast is missing from some of the libraries we
// build with (the web build's libc++ 13); the builtin under it is common to
// every compiler we use.
template <typename To, typename From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To bit_cast(From const& from) noexcept
{
    return __builtin_bit_cast(To, from);
}

}
