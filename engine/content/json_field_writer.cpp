/*
 * Turns an object's fields into JSON: each visit method converts its value and hands it to Put,
 * which stores it in the innermost open frame, so a frame must be open before the first visit.
 * Lists, records and owned objects put an empty container, push its address, let their contents be
 * visited into it, and pop. Enum values without a name, unregistered types and references that
 * cannot be expressed do not stop the write: a message goes to _problems and a number or null
 * takes the value's place.
 */
#include "engine/content/json_field_writer.h"

#include "engine/content/asset_database.h"
#include "engine/content/document_scope.h"
#include "engine/content/json_values.h"
#include "engine/content/prefab.h"
#include "engine/content/type_name.h"
#include "engine/content/type_registry.h"

namespace Engine {

using nlohmann::json;

// In an array frame the name is ignored and the order of calls becomes the order of elements; in
// an object frame an existing key is overwritten. Returns the stored value itself, not the
// argument, so that callers can fill a container in place.
json& JsonFieldWriter::Put(std::string_view name, json value) {
    json& frame = *_frames.back();
    if (frame.is_array()) {
        frame.push_back(std::move(value));
        return frame.back();
    }
    json& slot = frame[std::string(name)];
    slot = std::move(value);
    return slot;
}

void JsonFieldWriter::VisitBool(std::string_view name, bool& value) {
    Put(name, JsonValues::Write(value));
}
void JsonFieldWriter::VisitInt(std::string_view name, int& value) {
    Put(name, JsonValues::Write(value));
}
void JsonFieldWriter::VisitFloat(std::string_view name, float& value) {
    Put(name, JsonValues::Write(value));
}
void JsonFieldWriter::VisitDouble(std::string_view name, double& value) {
    Put(name, JsonValues::Write(value));
}
void JsonFieldWriter::VisitInteger(std::string_view name, IntegerField& field) {
    Put(name, JsonValues::Write(field));
}
void JsonFieldWriter::VisitString(std::string_view name, std::string& value) {
    Put(name, JsonValues::Write(value));
}
void JsonFieldWriter::VisitVec2(std::string_view name, Vec2& value) {
    Put(name, JsonValues::Write(value));
}
void JsonFieldWriter::VisitVec3(std::string_view name, Vec3& value) {
    Put(name, JsonValues::Write(value));
}
void JsonFieldWriter::VisitVec2Int(std::string_view name, Vec2Int& value) {
    Put(name, JsonValues::Write(value));
}
void JsonFieldWriter::VisitVec3Int(std::string_view name, Vec3Int& value) {
    Put(name, JsonValues::Write(value));
}
void JsonFieldWriter::VisitQuat(std::string_view name, Quat& value) {
    Put(name, JsonValues::Write(value));
}
void JsonFieldWriter::VisitColor(std::string_view name, ColorRGBA& value) {
    Put(name, JsonValues::Write(value));
}
void JsonFieldWriter::VisitColor8(std::string_view name, ColorRGBA8& value) {
    Put(name, JsonValues::Write(value));
}

// If several names share a value, the first one listed is written.
void JsonFieldWriter::VisitEnum(std::string_view name, EnumField& field) {
    const int64_t value = field.Get();
    for (const EnumName& entry : field.Names()) {
        if (entry.value == value) {
            Put(name, json(std::string(entry.name)));
            return;
        }
    }
    _problems.push_back("field '" + std::string(name) + "': the value " + std::to_string(value) +
                        " has no name");
    // The number keeps the value visible in the output, but JsonFieldReader accepts names only and
    // will refuse it.
    Put(name, json(value));
}

void JsonFieldWriter::VisitList(std::string_view name, ListField& field) {
    json& list = Put(name, json::array());
    // The address stays good while the elements are written, since the parent receives nothing new
    // until this frame is popped.
    _frames.push_back(&list);
    for (size_t i = 0; i < field.Size(); ++i) {
        field.VisitElement(*this, i);
    }
    _frames.pop_back();
}

void JsonFieldWriter::VisitRecord(std::string_view name, RecordField& field) {
    json& record = Put(name, json::object());
    _frames.push_back(&record);
    field.VisitFields(*this);
    _frames.pop_back();
}

// Writes the shape JsonFieldReader::VisitOwned expects, with the registered name of the object's
// actual type. An empty field becomes null, which reads back as empty.
void JsonFieldWriter::VisitOwned(std::string_view name, OwnedField& field) {
    const std::type_info* type = field.DynamicType();
    if (!type) {
        Put(name, nullptr);
        return;
    }
    const TypeInfo* info = _context.registry ? _context.registry->FindByType(*type) : nullptr;
    if (!info) {
        _problems.push_back("field '" + std::string(name) + "': " + DemangledName(*type) +
                            " is not registered");
        Put(name, nullptr);
        return;
    }
    json& owned = Put(name, json{{"type", info->name}, {"fields", json::object()}});
    // The frame is the inner object, so the fields cannot collide with the "type" key beside it.
    _frames.push_back(&owned["fields"]);
    field.VisitFields(*this);
    _frames.pop_back();
}

void JsonFieldWriter::VisitRef(std::string_view name, RefField& field) {
    Put(name, RefValue(name, field));
}

// Picks the form of a reference from its target: an asset by its path, a node in this document by
// its node path, a node in a prefab by the prefab's path plus the way inside.
json JsonFieldWriter::RefValue(std::string_view name, const RefField& field) {
    Object* target = field.Get();
    if (!target) {
        return nullptr;
    }
    if (field.Target() == RefTarget::Asset) {
        const auto* asset = dynamic_cast<const Asset*>(target);
        if (asset && !asset->Path().empty()) {
            return asset->Path();
        }
        _problems.push_back("field '" + std::string(name) + "': the asset was not loaded from a file");
        return nullptr;
    }
    const Node* node = dynamic_cast<const Node*>(target);
    // A component is written as the node it sits on; on reading, the field's type finds the
    // component there again.
    if (const auto* component = dynamic_cast<const Component*>(target)) {
        node = &component->GetNode();
    }
    if (!node) {
        return nullptr;
    }
    // The document is tried before the prefabs, so a node that its scope can name gets the plain
    // string form.
    if (_context.scope) {
        if (auto path = _context.scope->PathOf(*node)) {
            return *path;
        }
    }
    if (_context.assets) {
        if (const Prefab* prefab = _context.assets->PrefabOf(*node)) {
            json reference{{"prefab", prefab->Path()}};
            // The root is written without "node", which the reader takes to mean the root.
            if (node != prefab->Root()) {
                // A scope with the prefab's root as its only root yields a path that starts with
                // the root's name, and the part up to the first slash is cut off.
                // "Door/Frame/Hinge" has its slash at 4, so the text from 5 on, "Frame/Hinge", is
                // stored.
                const DocumentScope inside({prefab->Root()});
                std::string path = *inside.PathOf(*node);
                reference["node"] = path.substr(path.find('/') + 1);
            }
            return reference;
        }
    }
    _problems.push_back("field '" + std::string(name) + "': refers to '" + node->Path() +
                        "', outside the document");
    return nullptr;
}

} // namespace Engine
