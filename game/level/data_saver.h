#pragma once

#include "engine/content/json_record.h"
#include "engine/platform/decimal_text.h"
#include "engine/platform/key_value_store.h"

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Services {

// Every value the game saves goes through here: whole records as JSON text under the simple name of their
// type ("Info" for Haptic::Scripts::Info), single values as text under an explicit key. The store commits
// each write to disk before the call returns, so a value survives the app being killed right after it.
//
// Saved text is outside input. A read that finds nothing or empty text gives the caller's default; so does
// text that does not parse (a record's JSON that is too long or does not read, an int's text that is too
// long, not decimal or out of range), with one warning naming the key. Reading never changes what is stored.
//
// The "Encrypted" forms only hex-encode the text (see Encrypt): that hides nothing, so nothing secret may
// be stored through them. No part of the game uses them.
//
// DataSaver keeps no state but the store it works on. The composition root hands it the app's store
// before anything loads and takes it back (SetStore(nullptr)) before the store is destroyed; tests set
// their own. With no store set, reads give their defaults and writes log an error and store nothing.
// Main thread only.
class DataSaver {
public:
    // Saved text of a single int value longer than this is refused without parsing.
    static constexpr std::size_t MaxIntTextLength = 32;
    // Saved text of a record longer than this is refused without parsing.
    static constexpr std::size_t MaxRecordTextLength = 4096;

    static void SetStore(Engine::KeyValueStore* store);
    static Engine::KeyValueStore* Store();

    // The key a record of type T is saved under: the type's name without its namespaces.
    template <typename T> static std::string KeyOf() { return SimpleTypeName(typeid(T)); }

    template <typename T> static void Save(const T& data) {
        Write(KeyOf<T>(), Engine::JsonRecord::ToJson(data));
    }
    template <typename T> static T Get(T defaultValue) {
        const std::string key = KeyOf<T>();
        std::optional<std::string> text = Read(key);
        return text ? ParseRecord(key, *text, std::move(defaultValue)) : defaultValue;
    }
    // Writes an integer as decimal digits, text as it is.
    template <typename T> static void SaveProperty(std::string_view key, const T& value) {
        Write(key, TextOf(value));
    }
    static int GetIntProperty(std::string_view key, int defaultValue);
    // Writes empty text under the type's key, so a later Get of that type gives its default.
    template <typename T> static void Clear() { Write(KeyOf<T>(), {}); }

    template <typename T> static void SaveEncrypted(const T& data) {
        Write(KeyOf<T>(), Encrypt(Engine::JsonRecord::ToJson(data)));
    }
    template <typename T> static T GetEncrypted(T defaultValue) {
        const std::string key = KeyOf<T>();
        std::optional<std::string> text = ReadEncoded(key);
        return text ? ParseRecord(key, *text, std::move(defaultValue)) : defaultValue;
    }
    template <typename T> static void SavePropertyEncrypted(std::string_view key, const T& value) {
        Write(key, Encrypt(TextOf(value)));
    }
    static int GetIntPropertyEncrypted(std::string_view key, int defaultValue);

    // Hex encoding, not encryption (the names are kept for the saved format): the bytes of the text as
    // uppercase hexadecimal, two digits per byte, no separators. "Hi" gives "4869".
    static std::string Encrypt(std::string_view toEncrypt);
    // The text whose encoding this is; none for empty text, an odd length, a pair that is not hexadecimal
    // (either case accepted) or bytes that are not well-formed UTF-8.
    static std::optional<std::string> Decrypt(std::string_view toDecrypt);

    // "Info" for Haptic::Scripts::Info; template arguments are kept ("Box<int>").
    static std::string SimpleTypeName(const std::type_info& type);

private:
    template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool>) static std::string TextOf(T value) {
        return Engine::FormatDecimal(value);
    }
    static std::string TextOf(std::string_view value) { return std::string(value); }

    template <typename T> static T ParseRecord(std::string_view key, std::string_view text, T fallback) {
        if (text.size() > MaxRecordTextLength) {
            WarnUnreadable(key, "is too long for a record");
            return fallback;
        }
        std::string problem;
        std::optional<T> record = Engine::JsonRecord::FromJson<T>(text, problem);
        if (!record) {
            WarnUnreadable(key, "is not a readable record (" + problem + ")");
            return fallback;
        }
        return std::move(*record);
    }

    // Commits `text` under `key`; logs an error when there is no store.
    static void Write(std::string_view key, std::string_view text);
    // The stored text; none when there is no store, nothing is stored or the text is empty.
    static std::optional<std::string> Read(std::string_view key);
    // The decoded stored text; none as for Read, and (with a warning) when the text does not decode.
    static std::optional<std::string> ReadEncoded(std::string_view key);
    static int ParseInt(std::string_view key, std::string_view text, int defaultValue);
    static void WarnUnreadable(std::string_view key, const std::string& problem);
};

} // namespace Services
