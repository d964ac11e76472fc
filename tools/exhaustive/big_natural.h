/*
 * Does exact unsigned arithmetic by carrying 64-bit intermediates through a vector of 32-bit
 * words. Zero is the empty vector and any other number has a nonzero top word, which compare and
 * is_zero rely on. times and divide can leave zero on top, so both end with trim. multiply and
 * divide change the object itself, while times and shifted_left return a new number.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zembriol::exhaustive {

// A natural number of any size in 32-bit words, least significant first:
// just the operations an exact comparison of D * 10^s with N * 2^t needs.
class BigNatural {
public:
    BigNatural() = default;
    explicit BigNatural(std::uint64_t value)
    {
        for (; value != 0; value >>= 32)
            m_words.push_back(static_cast<std::uint32_t>(value));
    }

    // A nonzero factor needs no trim: if the low half of the top product is zero, the carry is
    // not, and it becomes the new top word.
    BigNatural& multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (auto& word : m_words) {
            std::uint64_t const product = std::uint64_t { word } * factor + carry;
            word = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            m_words.push_back(static_cast<std::uint32_t>(carry));
        return *this;
    }

    BigNatural times(BigNatural const& other) const
    {
        BigNatural product;
        product.m_words.assign(m_words.size() + other.m_words.size(), 0);
        for (std::size_t i = 0; i < m_words.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < other.m_words.size(); ++j) {
                // This cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
                std::uint64_t const sum
                    = std::uint64_t { m_words[i] } * other.m_words[j] + product.m_words[i + j] + carry;
                product.m_words[i + j] = static_cast<std::uint32_t>(sum);
                carry = sum >> 32;
            }
            // Earlier rows have not reached this word yet, so the carry is stored, not added.
            product.m_words[i + other.m_words.size()] = static_cast<std::uint32_t>(carry);
        }
        product.trim();
        return product;
    }

    BigNatural shifted_left(unsigned bits) const
    {
        // Without this, zero shifted by 32 or more would become a non-empty run of zero words.
        if (m_words.empty())
            return *this;
        BigNatural shifted;
        shifted.m_words.assign(bits / 32, 0);
        unsigned const within = bits % 32;
        std::uint32_t carry = 0;
        for (auto word : m_words) {
            // A shift by a multiple of 32 only moves whole words; it is kept apart because
            // shifting a 32-bit word by 32 is undefined.
            shifted.m_words.push_back(within ? (word << within) | carry : word);
            carry = within ? word >> (32 - within) : 0;
        }
        if (carry != 0)
            shifted.m_words.push_back(carry);
        return shifted;
    }

    bool is_zero() const { return m_words.empty(); }

    // Divides in place and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (std::size_t i = m_words.size(); i-- > 0;) {
            std::uint64_t const current = (remainder << 32) | m_words[i];
            // The remainder is below the divisor, so the quotient fits in 32 bits. The divisor
            // must not be zero.
            m_words[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    friend int compare(BigNatural const& a, BigNatural const& b)
    {
        if (a.m_words.size() != b.m_words.size())
            return a.m_words.size() < b.m_words.size() ? -1 : 1;
        for (std::size_t i = a.m_words.size(); i-- > 0;) {
            if (a.m_words[i] != b.m_words[i])
                return a.m_words[i] < b.m_words[i] ? -1 : 1;
        }
        return 0;
    }

    std::string to_decimal() const
    {
        if (m_words.empty())
            return "0";
        BigNatural rest = *this;
        std::string text;
        while (!rest.is_zero()) {
            auto part = std::to_string(rest.divide(1'000'000'000));
            // Groups below the top one keep their leading zeros: 5000000007 gives 7, padded to
            // "000000007", and then "5".
            if (!rest.is_zero())
                part.insert(0, 9 - part.size(), '0');
            text.insert(0, part);
        }
        return text;
    }

private:
    void trim()
    {
        while (!m_words.empty() && m_words.back() == 0)
            m_words.pop_back();
    }

    std::vector<std::uint32_t> m_words;
};

}
