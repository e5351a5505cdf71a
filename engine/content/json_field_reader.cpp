/*
 * Fills an object's fields from JSON by running its Reflect with this reader as the visitor. A
 * visit to a field goes through Enter, which finds the value and extends the JSON pointer, then a
 * conversion, then Leave, which cuts the pointer back. Nested records, lists and owned objects
 * push a Frame and visit further fields through the same reader. The first problem is kept in
 * _error, after which Enter returns null and the rest of the visit changes nothing. CheckRange,
 * RejectField and RequireField judge a field already visited, so Reflect must call them after it.
 */
#include "engine/content/json_field_reader.h"

#include "engine/content/asset_database.h"
#include "engine/content/document_scope.h"
#include "engine/content/json_values.h"
#include "engine/content/prefab.h"
#include "engine/content/type_name.h"
#include "engine/content/type_registry.h"

#include <algorithm>

namespace Engine {

using nlohmann::json;

namespace {
// Records inside lists inside records...: content that nests deeper is malformed, and the limit keeps the
// reader's recursion bounded whatever the file holds.
constexpr size_t kMaxDepth = 64;
} // namespace

// Clears what an earlier read left behind, so one reader can serve several reads. A false result
// does not roll anything back: fields read before the fault have already been written to the
// object.
bool JsonFieldReader::ReadWith(const json& fields, const std::string& pointer, std::string_view typeName,
                               ReflectFunction reflect, void* object) {
    _error.reset();
    _frames.clear();
    _pointerMarks.clear();
    _pointer = pointer;
    _lastNumberRead = false;
    if (!fields.is_object()) {
        Fail("expected an object of fields, got " + JsonValues::Describe(fields));
        return false;
    }
    ReadObjectFrame(fields, typeName, reflect, object);
    return !_error;
}

// The depth test counts list frames as well as object frames. With 64 frames open, the next one is
// refused before its Reflect runs, so recursion ends there.
void JsonFieldReader::ReadObjectFrame(const json& object, std::string_view typeName, ReflectFunction reflect,
                                      void* target) {
    if (_frames.size() >= kMaxDepth) {
        Fail("fields nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return;
    }
    _frames.push_back(Frame{&object, 0, {}});
    reflect(target, *this);
    if (!_error) {
        // The frame is looked up only after reflect returns, because nested records and lists push
        // onto _frames and may move its elements. Unknown keys are searched for only when nothing
        // failed: after an error Enter stops matching, and valid keys would look unknown.
        const Frame& frame = _frames.back();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(frame.matched.begin(), frame.matched.end(), it.key()) == frame.matched.end()) {
                std::string pointer = _pointer;
                JsonValues::AppendPointerToken(pointer, it.key());
                FailAt(pointer, "unknown field '" + it.key() + "' of " + std::string(typeName));
                break;
            }
        }
    }
    _frames.pop_back();
}

// A non-null result must be paired with exactly one Leave, and a null result with none. Null is
// not an error by itself: an absent key leaves the field at its present value.
const json* JsonFieldReader::Enter(std::string_view name) {
    // Cleared before any early return, so a range check that follows an absent field finds no
    // number and does not judge the kept default.
    _lastNumberRead = false;
    if (_error || _frames.empty()) {
        return nullptr;
    }
    Frame& frame = _frames.back();
    const json* value = nullptr;
    // Remembers the pointer's length before the token goes on. With "/items" the mark is 6;
    // element 2 makes it "/items/2", and Leave resizes it to 6 again.
    _pointerMarks.push_back(_pointer.size());
    if (frame.value->is_array()) {
        // List elements are found by the index VisitList has set, and the name is ignored. The
        // index must be within the array.
        value = &(*frame.value)[frame.index];
        _pointer += '/';
        _pointer += std::to_string(frame.index);
    } else {
        auto it = frame.value->find(name);
        if (it == frame.value->end()) {
            _pointerMarks.pop_back();
            return nullptr;
        }
        // Only a view of the name is kept, so the text passed to a visit must outlive the reading
        // of the enclosing object, as a string literal does.
        frame.matched.push_back(name);
        value = &*it;
        JsonValues::AppendPointerToken(_pointer, name);
    }
    return value;
}

void JsonFieldReader::Leave() {
    _pointer.resize(_pointerMarks.back());
    _pointerMarks.pop_back();
}

void JsonFieldReader::Fail(std::string problem) {
    FailAt(_pointer, std::move(problem));
}

// The first error wins and later ones are dropped, so the message points at the original fault and
// not at something that followed from it.
void JsonFieldReader::FailAt(const std::string& pointer, std::string problem) {
    if (!_error) {
        _error = ContentError{std::string(_context.file), pointer, std::move(problem)};
    }
}

// Picks the name a content author would know: the registered one when the type has it, otherwise
// the demangled C++ name. Prefab is answered before the registry is asked, and a null registry is
// allowed.
std::string JsonFieldReader::TypeLabel(const std::type_info& type) const {
    if (type == typeid(Prefab)) {
        return "prefab";
    }
    if (_context.registry) {
        if (const TypeInfo* info = _context.registry->FindByType(type)) {
            return info->name;
        }
    }
    return DemangledName(type);
}

template <typename T> void JsonFieldReader::ReadValue(std::string_view name, T& value) {
    const json* json = Enter(name);
    if (!json) {
        return;
    }
    std::string problem;
    if (!JsonValues::Read(*json, value, problem)) {
        Fail(std::move(problem));
    }
    Leave();
}

// Works like ReadValue, but also remembers the name and pointer of a number it read. CheckRange
// runs after Leave has removed the field's token, so it could not report the place from _pointer.
template <typename T> void JsonFieldReader::ReadNumber(std::string_view name, T& value, bool /*integral*/) {
    const json* json = Enter(name);
    if (!json) {
        return;
    }
    std::string problem;
    if (JsonValues::Read(*json, value, problem)) {
        _lastNumberName = name;
        _lastNumberPointer = _pointer;
        _lastNumberRead = true;
    } else {
        Fail(std::move(problem));
    }
    Leave();
}

// Acts only on the number read last and uses it up, so a second check of the same read does
// nothing. The limits themselves are allowed: with 0 to 10, a value of 10 passes and 11 is
// reported as above the maximum.
void JsonFieldReader::CheckRange(std::string_view name, double value, double min, double max, bool integral) {
    if (_error || !_lastNumberRead || name != _lastNumberName) {
        return;
    }
    _lastNumberRead = false;
    if (value < min) {
        FailAt(_lastNumberPointer, JsonValues::FormatNumber(value, integral) + " is below the minimum " +
                                       JsonValues::FormatNumber(min, integral));
    } else if (value > max) {
        FailAt(_lastNumberPointer, JsonValues::FormatNumber(value, integral) + " is above the maximum " +
                                       JsonValues::FormatNumber(max, integral));
    }
}

// The field's own token has left the pointer by now, so it is appended again to a copy of the
// enclosing object's pointer.
void JsonFieldReader::RejectField(std::string_view name, std::string_view problem) {
    if (_error || _frames.empty()) {
        return;
    }
    // Only a value this file wrote is the file's fault; a kept default is not.
    const Frame& frame = _frames.back();
    // List frames do not record names, so a rejection made directly on a list element is ignored
    // here.
    if (!frame.value->is_object() ||
        std::find(frame.matched.begin(), frame.matched.end(), name) == frame.matched.end()) {
        return;
    }
    std::string pointer = _pointer;
    JsonValues::AppendPointerToken(pointer, name);
    FailAt(pointer, std::string(problem));
}

// Here, unlike in RejectField, an absent key is a fault too. The matched keys only choose the
// message: a key that was written but left the field unset is told apart from one that is missing.
void JsonFieldReader::RequireField(std::string_view name, bool set) {
    if (_error || set || _frames.empty() || !_frames.back().value->is_object()) {
        return;
    }
    const Frame& frame = _frames.back();
    const bool written = std::find(frame.matched.begin(), frame.matched.end(), name) != frame.matched.end();
    std::string pointer = _pointer;
    JsonValues::AppendPointerToken(pointer, name);
    FailAt(pointer, written ? "required: it cannot be null or empty" : "required, and missing");
}

void JsonFieldReader::VisitEnum(std::string_view name, EnumField& field) {
    const json* json = Enter(name);
    if (!json) {
        return;
    }
    // Names are compared exactly, including case. A value that is not a string and a string that
    // matches no name both fall through to the error below, which lists the accepted names.
    if (json->is_string()) {
        const std::string& text = json->get_ref<const std::string&>();
        for (const EnumName& entry : field.Names()) {
            if (entry.name == text) {
                field.Set(entry.value);
                Leave();
                return;
            }
        }
    }
    std::string expected = "expected one of ";
    bool first = true;
    for (const EnumName& entry : field.Names()) {
        expected += first ? "\"" : ", \"";
        expected += entry.name;
        expected += '"';
        first = false;
    }
    Fail(expected + ", got " + JsonValues::Describe(*json));
    Leave();
}

void JsonFieldReader::VisitList(std::string_view name, ListField& field) {
    const json* json = Enter(name);
    if (!json) {
        return;
    }
    // A list pushes its frame here and not through ReadObjectFrame, so it has to make the depth
    // test itself.
    if (!json->is_array()) {
        Fail("expected an array, got " + JsonValues::Describe(*json));
    } else if (_frames.size() >= kMaxDepth) {
        Fail("fields nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } else {
        // The list takes the length of the array before any element is read, so an empty array
        // gives a list of length 0, unlike an absent key, which leaves the list alone.
        field.Resize(json->size());
        _frames.push_back(Frame{json, 0, {}});
        for (size_t i = 0; i < json->size() && !_error; ++i) {
            // The frame is fetched again on every pass, since reading an element may push frames
            // and reallocate the vector. VisitElement comes back into this reader, where Enter
            // uses this index.
            _frames.back().index = i;
            field.VisitElement(*this, i);
        }
        _frames.pop_back();
    }
    Leave();
}

void JsonFieldReader::VisitRecord(std::string_view name, RecordField& field) {
    const json* json = Enter(name);
    if (!json) {
        return;
    }
    if (!json->is_object()) {
        Fail("expected an object, got " + JsonValues::Describe(*json));
    } else {
        // ReflectFunction is a plain function pointer and cannot capture, so the field travels as
        // the void target and is cast back inside the lambda.
        ReadObjectFrame(
            *json, TypeLabel(field.Type()),
            [](void* target, FieldVisitor& visitor) {
                static_cast<RecordField*>(target)->VisitFields(visitor);
            },
            &field);
    }
    Leave();
}

// Reads null or an object with "type" and optional "fields". The wrapper gets no frame, so its
// keys are checked by hand. The field keeps what it holds until the type has been found and an
// object made.
void JsonFieldReader::VisitOwned(std::string_view name, OwnedField& field) {
    const json* json = Enter(name);
    if (!json) {
        return;
    }
    const std::string base = TypeLabel(field.BaseType());
    if (json->is_null()) {
        field.Adopt(nullptr);
        Leave();
        return;
    }
    if (!json->is_object()) {
        Fail("expected {\"type\": ..., \"fields\": {...}} or null, got " + JsonValues::Describe(*json));
        Leave();
        return;
    }
    for (auto it = json->begin(); it != json->end(); ++it) {
        if (it.key() != "type" && it.key() != "fields") {
            std::string pointer = _pointer;
            JsonValues::AppendPointerToken(pointer, it.key());
            FailAt(pointer, "unknown key '" + it.key() + "' (expected \"type\" and \"fields\")");
            Leave();
            return;
        }
    }
    auto type = json->find("type");
    if (type == json->end() || !type->is_string()) {
        Fail("expected a \"type\" naming a " + base);
        Leave();
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const TypeInfo* info = _context.registry ? _context.registry->Find(typeName) : nullptr;
    // CreateAs gives null when the type cannot serve as the field's base. Together with info this
    // separates an unknown type name from a known type of the wrong kind.
    void* object = info ? TypeRegistry::CreateAs(*info, field.BaseType()) : nullptr;
    if (!object) {
        FailAt(_pointer + "/type",
               info ? "'" + typeName + "' is not a " + base : "unknown type '" + typeName + "'");
        Leave();
        return;
    }
    // Adopted before its fields are read, because VisitFields reaches the new object through the
    // field. If a later field fails, the field still holds that partly filled object.
    field.Adopt(object);
    auto fields = json->find("fields");
    if (fields != json->end()) {
        // "fields" is a step in the pointer that Enter did not make, so its mark is pushed by hand
        // and needs the extra Leave below. A fault inside is then placed under "/fields" of the
        // owned value.
        _pointerMarks.push_back(_pointer.size());
        _pointer += "/fields";
        if (!fields->is_object()) {
            Fail("expected an object of fields, got " + JsonValues::Describe(*fields));
        } else {
            ReadObjectFrame(
                *fields, typeName,
                [](void* target, FieldVisitor& visitor) {
                    static_cast<OwnedField*>(target)->VisitFields(visitor);
                },
                &field);
        }
        Leave();
    }
    Leave();
}

// The form of the value chooses the lookup: null clears the reference, a string is an asset path
// or a node path depending on the target, and an object names a prefab. An asset field does not
// accept the object form.
void JsonFieldReader::VisitRef(std::string_view name, RefField& field) {
    const json* json = Enter(name);
    if (!json) {
        return;
    }
    if (json->is_null()) {
        field.Set(nullptr);
    } else if (field.Target() == RefTarget::Asset) {
        if (json->is_string()) {
            ResolveAssetReference(*json, field);
        } else {
            Fail("expected an asset path or null, got " + JsonValues::Describe(*json));
        }
    } else if (json->is_string()) {
        ResolveNodeReference(*json, field);
    } else if (json->is_object()) {
        ResolvePrefabReference(*json, field);
    } else {
        Fail("expected a node path, {\"prefab\": \"file\"} or null, got " + JsonValues::Describe(*json));
    }
    Leave();
}

void JsonFieldReader::ResolveNodeReference(const json& json, RefField& field) {
    const std::string& path = json.get_ref<const std::string&>();
    if (!_context.scope) {
        Fail("a node path needs a document; outside one, refer to a prefab: {\"prefab\": \"file\"}");
        return;
    }
    Node* node = _context.scope->Find(path);
    if (!node) {
        Fail("no node '" + path + "' in this document");
        return;
    }
    // The path gives a node, but the field may want a component on it; FindOn turns one into the
    // other, and null means the node lacks it.
    Object* target = field.FindOn(*node);
    if (!target) {
        Fail("node '" + path + "' has no " + TypeLabel(field.TargetType()) + " component");
        return;
    }
    field.Set(target);
}

// The shape of the object is checked in full before the database is asked, so a misspelt key is
// reported without resolving the prefab.
void JsonFieldReader::ResolvePrefabReference(const json& json, RefField& field) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "prefab" && it.key() != "node") {
            std::string pointer = _pointer;
            JsonValues::AppendPointerToken(pointer, it.key());
            FailAt(pointer, "unknown key '" + it.key() + "' (expected \"prefab\" and \"node\")");
            return;
        }
    }
    auto file = json.find("prefab");
    if (file == json.end() || !file->is_string()) {
        Fail("expected a node path, {\"prefab\": \"file\"} or null, got " + JsonValues::Describe(json));
        return;
    }
    auto nodePath = json.find("node");
    if (nodePath != json.end() && !nodePath->is_string()) {
        FailAt(_pointer + "/node",
               "expected a node path inside the prefab, got " + JsonValues::Describe(*nodePath));
        return;
    }
    if (!_context.assets) {
        Fail("prefab references need the asset database");
        return;
    }
    const std::string& path = file->get_ref<const std::string&>();
    std::string problem;
    Prefab* prefab = _context.assets->ResolvePrefab(path, problem);
    if (!prefab) {
        FailAt(_pointer + "/prefab", problem);
        return;
    }
    Node* node = prefab->Root();
    std::string where = "the root of '" + path + "'";
    if (nodePath != json.end()) {
        const std::string& inside = nodePath->get_ref<const std::string&>();
        // An absent or empty "node" both mean the prefab's root; other text is looked up from the
        // root.
        node = inside.empty() ? node : node->Find(inside);
        if (!node) {
            FailAt(_pointer + "/node", "no node '" + inside + "' in the prefab '" + path + "'");
            return;
        }
        if (!inside.empty()) {
            where = "node '" + inside + "' of '" + path + "'";
        }
    }
    Object* target = field.FindOn(*node);
    if (!target) {
        Fail(where + " has no " + TypeLabel(field.TargetType()) + " component");
        return;
    }
    field.Set(target);
}

void JsonFieldReader::ResolveAssetReference(const json& json, RefField& field) {
    const std::string& path = json.get_ref<const std::string&>();
    if (!_context.assets) {
        Fail("asset references need the asset database");
        return;
    }
    std::string problem;
    Asset* asset = _context.assets->ResolveAsset(path, problem);
    if (!asset) {
        Fail(problem);
        return;
    }
    // The asset is resolved by path alone, so its type is checked only here, when the field
    // refuses it. The message gives the type of the asset found beside the one the field wants.
    if (!field.Set(asset)) {
        Fail("'" + path + "' is of type " + TypeLabel(typeid(*asset)) + ", not " +
             TypeLabel(field.TargetType()));
    }
}

} // namespace Engine
