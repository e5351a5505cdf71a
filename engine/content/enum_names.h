#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace Engine {

// One named value of an enumeration, as content files write it.
struct EnumName {
    int64_t value;
    std::string_view name;
};

// The names of an enumeration's values, declared once next to the enumeration, in its namespace:
//
//   enum class ObstacleAffiliation { Enemy = 0, Player = 1 };
//   ENGINE_ENUM_NAMES(ObstacleAffiliation, Enemy, Player)
//
// The macro defines a function that argument-dependent lookup finds from the enumeration type, so it works
// in any namespace (for an enumeration nested in a class, use it after the class, qualifying the type:
// ENGINE_ENUM_NAMES(Outer::Kind, A, B)). Content files then write the value by name ("Player").
#define ENGINE_ENUM_NAMES(Type, ...)                                                                         \
    [[maybe_unused]] constexpr auto EngineEnumNames(Type) {                                                  \
        using EngineEnumType_ = Type;                                                                        \
        return std::array{ENGINE_ENUM_FOR_EACH_(ENGINE_ENUM_ENTRY_, __VA_ARGS__)};                           \
    }

// Whether an enumeration has declared its names.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    EngineEnumNames(value);
};

namespace EnumNamesDetail {
template <typename E> constexpr auto MakeTable() {
    constexpr auto entries = EngineEnumNames(E{});
    std::array<EnumName, entries.size()> table{};
    for (size_t i = 0; i < entries.size(); ++i) {
        table[i] = {static_cast<int64_t>(entries[i].first), entries[i].second};
    }
    return table;
}
template <typename E> inline constexpr auto kTable = MakeTable<E>();
} // namespace EnumNamesDetail

template <NamedEnum E> std::span<const EnumName> EnumNamesOf() {
    return EnumNamesDetail::kTable<E>;
}

// Name of a value, or empty when the value has none.
template <NamedEnum E> std::string_view EnumToName(E value) {
    for (const EnumName& entry : EnumNamesOf<E>()) {
        if (entry.value == static_cast<int64_t>(value)) {
            return entry.name;
        }
    }
    return {};
}

// Value of a name; false when the name is not one of the enumeration's.
template <NamedEnum E> bool EnumFromName(std::string_view name, E& out) {
    for (const EnumName& entry : EnumNamesOf<E>()) {
        if (entry.name == name) {
            out = static_cast<E>(entry.value);
            return true;
        }
    }
    return false;
}

} // namespace Engine

// ---- macro machinery: a bounded recursive for-each over the enumerator names (up to 256) ----
#define ENGINE_ENUM_ENTRY_(name) std::pair<EngineEnumType_, std::string_view>{EngineEnumType_::name, #name},
#define ENGINE_ENUM_PARENS_ ()
#define ENGINE_ENUM_EXPAND_(...)                                                                             \
    ENGINE_ENUM_EXPAND4_(ENGINE_ENUM_EXPAND4_(ENGINE_ENUM_EXPAND4_(ENGINE_ENUM_EXPAND4_(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND4_(...)                                                                            \
    ENGINE_ENUM_EXPAND3_(ENGINE_ENUM_EXPAND3_(ENGINE_ENUM_EXPAND3_(ENGINE_ENUM_EXPAND3_(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND3_(...)                                                                            \
    ENGINE_ENUM_EXPAND2_(ENGINE_ENUM_EXPAND2_(ENGINE_ENUM_EXPAND2_(ENGINE_ENUM_EXPAND2_(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND2_(...)                                                                            \
    ENGINE_ENUM_EXPAND1_(ENGINE_ENUM_EXPAND1_(ENGINE_ENUM_EXPAND1_(ENGINE_ENUM_EXPAND1_(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND1_(...) __VA_ARGS__
#define ENGINE_ENUM_FOR_EACH_(macro, ...)                                                                    \
    __VA_OPT__(ENGINE_ENUM_EXPAND_(ENGINE_ENUM_FOR_EACH_HELPER_(macro, __VA_ARGS__)))
#define ENGINE_ENUM_FOR_EACH_HELPER_(macro, first, ...)                                                      \
    macro(first) __VA_OPT__(ENGINE_ENUM_FOR_EACH_AGAIN_ ENGINE_ENUM_PARENS_(macro, __VA_ARGS__))
#define ENGINE_ENUM_FOR_EACH_AGAIN_() ENGINE_ENUM_FOR_EACH_HELPER_
