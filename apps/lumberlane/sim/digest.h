#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace Lumberlane {

// A 64-bit FNV-1a hash built up piece by piece: the digests of content, of game states and of races.
// Numbers go in by their bytes, so equal digests mean bit-equal values.
class Digest {
public:
    Digest& Add(std::string_view bytes) {
        for (const char c : bytes) {
            _value = (_value ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        }
        return *this;
    }
    // Strings carry their length, so ("ab", "c") and ("a", "bc") differ.
    Digest& AddText(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        return Add(text);
    }
    template <typename T> Digest& Add(T number) requires std::is_arithmetic_v<T> {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &number, sizeof(T));
        return Add(std::string_view(bytes, sizeof(T)));
    }

    uint64_t Value() const { return _value; }
    // Sixteen lowercase hex digits.
    std::string Hex() const;

private:
    uint64_t _value = 0xcbf29ce484222325ull;
};

inline std::string Digest::Hex() const {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 0; i < 16; ++i) {
        text[static_cast<size_t>(15 - i)] = Digits[(_value >> (4 * i)) & 0xF];
    }
    return text;
}

} // namespace Lumberlane
