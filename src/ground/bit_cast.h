#pragma once

namespace zembriol {

// The bits of one value read as another type of the same size. The
// standard library's std::bit_cast is missing from some of the libraries we
// build with (the web build's libc++ 13); the builtin under it is common to
// every compiler we use, and refuses types that are not trivially copyable.
template <typename To, typename From> constexpr To bit_cast(From const& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From), "bit_cast between types of different sizes");
    return __builtin_bit_cast(To, from);
}

}
