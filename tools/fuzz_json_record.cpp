// Fuzzes reading saved records: any text either gives no record or a record that writes and reads back
// to the same text.
#include "engine/content/json_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Inner {
    bool Flag = true;
    float Ratio = 0.5f;
    template <typename V> void Reflect(V& v) {
        v.Field("Flag", Flag);
        v.Field("Ratio", Ratio);
    }
};

struct Record {
    int Count = 0;
    int64_t Big = 0;
    // Holds 0 to 255 only, so a number such as 300 in the text tests the reader's handling of a
    // value that does not fit.
    uint8_t Small = 0;
    double Precise = 0;
    std::string Name;
    Inner Nested;
    template <typename V> void Reflect(V& v) {
        v.Field("Count", Count);
        v.Field("Big", Big);
        v.Field("Small", Small);
        v.Field("Precise", Precise);
        v.Field("Name", Name);
        v.Field("Nested", Nested);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view borrows the fuzzer's buffer, which is valid only during this call.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = Engine::JsonRecord::FromJson<Record>(text);
    if (!record) {
        return 0;
    }
    const std::string written = Engine::JsonRecord::ToJson(*record);
    auto again = Engine::JsonRecord::FromJson<Record>(written);
    // The comparison is with the first written text, not with the input, whose spacing or key
    // order may differ. Comparing texts also spares Record an equality operator. The abort is what
    // reports a mismatch to the fuzzer.
    if (!again || Engine::JsonRecord::ToJson(*again) != written) {
        std::abort();
    }
    return 0;
}
