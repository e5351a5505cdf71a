/*
 * Moves text between callers and the key-value store, with all store access going through Write
 * and Read. Reads pass through stages, from fetching to optional hex decoding to parsing, and a
 * failed stage ends in the caller's default. Missing or empty text is silent, whereas text that is
 * present but unusable is logged by the stage that rejects it.
 */
#include "game/level/data_saver.h"

#include "engine/content/type_name.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_file_format.h"
#include "engine/platform/utf8.h"

namespace Services {

namespace {

// Shared by all DataSaver calls and not owned: nothing here deletes it, so it must outlive its
// use.
Engine::KeyValueStore* g_store = nullptr;

std::string Quoted(std::string_view key) {
    return Engine::KeyValueFileFormat::QuoteKey(key);
}

// Value of one hexadecimal digit, or -1.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

void DataSaver::SetStore(Engine::KeyValueStore* store) {
    g_store = store;
}

Engine::KeyValueStore* DataSaver::Store() {
    return g_store;
}

int DataSaver::GetIntProperty(std::string_view key, int defaultValue) {
    // An empty result here means nothing was stored, so the default is returned without a warning.
    std::optional<std::string> text = Read(key);
    return text ? ParseInt(key, *text, defaultValue) : defaultValue;
}

int DataSaver::GetIntPropertyEncrypted(std::string_view key, int defaultValue) {
    std::optional<std::string> text = ReadEncoded(key);
    return text ? ParseInt(key, *text, defaultValue) : defaultValue;
}

std::string DataSaver::Encrypt(std::string_view toEncrypt) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(toEncrypt.size() * 2);
    for (char c : toEncrypt) {
        // The unsigned cast keeps bytes of 0x80 and above from turning into negative indexes where
        // char is signed. The byte 0xC3 becomes "C3".
        const auto byte = static_cast<unsigned char>(c);
        encoded.push_back(Digits[byte >> 4]);
        encoded.push_back(Digits[byte & 0x0F]);
    }
    return encoded;
}

std::optional<std::string> DataSaver::Decrypt(std::string_view toDecrypt) {
    // Each byte takes two digits, so an odd length cannot be a complete encoding.
    if (toDecrypt.empty() || toDecrypt.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string decoded;
    decoded.reserve(toDecrypt.size() / 2);
    for (std::size_t i = 0; i < toDecrypt.size(); i += 2) {
        const int high = HexDigitValue(toDecrypt[i]);
        const int low = HexDigitValue(toDecrypt[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The first digit is the upper half: "4" and "8" give 0x48, the letter H.
        decoded.push_back(static_cast<char>((high << 4) | low));
    }
    // Valid hex can still hold arbitrary bytes, so the whole result is checked once decoding is
    // done; a multi-byte character cannot be judged byte by byte.
    if (!Engine::IsValidUtf8(decoded)) {
        return std::nullopt;
    }
    return decoded;
}

std::string DataSaver::SimpleTypeName(const std::type_info& type) {
    return Engine::UnqualifiedName(Engine::DemangledName(type));
}

void DataSaver::Write(std::string_view key, std::string_view text) {
    if (!g_store) {
        Engine::Log::Error("DataSaver: no store is set; " + Quoted(key) + " was not saved");
        return;
    }
    // The store logs a refused entry or a failed commit itself, naming the key.
    g_store->Set(key, text);
}

std::optional<std::string> DataSaver::Read(std::string_view key) {
    if (!g_store) {
        return std::nullopt;
    }
    std::optional<std::string> text = g_store->Get(key);
    // Empty text counts as absent because Clear writes empty text instead of removing the key.
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> DataSaver::ReadEncoded(std::string_view key) {
    std::optional<std::string> text = Read(key);
    // Returning before the decode keeps a missing value from being reported as badly encoded.
    if (!text) {
        return std::nullopt;
    }
    std::optional<std::string> decoded = Decrypt(*text);
    if (!decoded) {
        WarnUnreadable(key, "is not hex-encoded UTF-8 text");
    }
    return decoded;
}

int DataSaver::ParseInt(std::string_view key, std::string_view text, int defaultValue) {
    // The length is checked before parsing, so oversized text costs no parse. Exactly 32
    // characters still go on to the parser.
    if (text.size() > MaxIntTextLength) {
        WarnUnreadable(key, "is too long for a decimal int");
        return defaultValue;
    }
    std::optional<int> value = Engine::ParseDecimal<int>(text);
    if (!value) {
        WarnUnreadable(key, "is not a decimal int in range");
        return defaultValue;
    }
    return *value;
}

void DataSaver::WarnUnreadable(std::string_view key, const std::string& problem) {
    // The message names the key and the problem but leaves out the stored text.
    Engine::Log::Warning("DataSaver: the saved value of " + Quoted(key) + " " + problem +
                         "; using the default");
}

} // namespace Services
