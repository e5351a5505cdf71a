#pragma once

#include "engine/content/content_error.h"
#include "engine/content/field_visitor.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetDatabase;
class DocumentScope;
class TypeRegistry;

// What a reader needs beyond the JSON: the file name for messages, the registry for owned objects, the
// asset database for asset and prefab references, and the document for node and component paths. A null
// database or document makes the references that need it errors.
struct ReadContext {
    std::string_view file;
    const TypeRegistry* registry = nullptr;
    AssetDatabase* assets = nullptr;
    const DocumentScope* scope = nullptr;
};

// Reads designer fields from a JSON object through an object's Reflect. Fields absent from the JSON keep
// their values (so the same reader applies prefab overrides); a JSON key that is not a field, a value of
// the wrong type, an out-of-range number or a reference that does not resolve stops the read with one
// error that names the file, the JSON pointer and the problem.
class JsonFieldReader final : public FieldVisitor {
public:
    explicit JsonFieldReader(const ReadContext& context) : _context(context) {}

    // `fields` is the JSON object found at `pointer` in the file; `typeName` names the object in the
    // message about an unknown field.
    template <typename T>
    bool Read(const nlohmann::json& fields, const std::string& pointer, std::string_view typeName,
              T& object) {
        return ReadWith(
            fields, pointer, typeName,
            [](void* target, FieldVisitor& visitor) { static_cast<T*>(target)->Reflect(visitor); }, &object);
    }

    const std::optional<ContentError>& Error() const { return _error; }

    void CheckRange(std::string_view name, double value, double min, double max, bool integral) override;
    void RejectField(std::string_view name, std::string_view problem) override;
    void RequireField(std::string_view name, bool set) override;

protected:
    void VisitBool(std::string_view name, bool& value) override { ReadValue(name, value); }
    void VisitInt(std::string_view name, int& value) override { ReadNumber(name, value, true); }
    void VisitFloat(std::string_view name, float& value) override { ReadNumber(name, value, false); }
    void VisitDouble(std::string_view name, double& value) override { ReadNumber(name, value, false); }
    void VisitInteger(std::string_view name, IntegerField& field) override { ReadValue(name, field); }
    void VisitString(std::string_view name, std::string& value) override { ReadValue(name, value); }
    void VisitVec2(std::string_view name, Vec2& value) override { ReadValue(name, value); }
    void VisitVec3(std::string_view name, Vec3& value) override { ReadValue(name, value); }
    void VisitVec2Int(std::string_view name, Vec2Int& value) override { ReadValue(name, value); }
    void VisitVec3Int(std::string_view name, Vec3Int& value) override { ReadValue(name, value); }
    void VisitQuat(std::string_view name, Quat& value) override { ReadValue(name, value); }
    void VisitColor(std::string_view name, ColorRGBA& value) override { ReadValue(name, value); }
    void VisitColor8(std::string_view name, ColorRGBA8& value) override { ReadValue(name, value); }
    void VisitEnum(std::string_view name, EnumField& field) override;
    void VisitList(std::string_view name, ListField& field) override;
    void VisitRecord(std::string_view name, RecordField& field) override;
    void VisitRef(std::string_view name, RefField& field) override;
    void VisitOwned(std::string_view name, OwnedField& field) override;

private:
    struct Frame {
        const nlohmann::json* value;
        size_t index = 0;                      // the element being read, in an array frame
        std::vector<std::string_view> matched; // the keys read so far, in an object frame
    };
    using ReflectFunction = void (*)(void*, FieldVisitor&);

    bool ReadWith(const nlohmann::json& fields, const std::string& pointer, std::string_view typeName,
                  ReflectFunction reflect, void* object);
    // The JSON of a field (or of the current element inside a list); null when absent or after an error.
    // On success the field's token is on the pointer until Leave.
    const nlohmann::json* Enter(std::string_view name);
    void Leave();
    // Reads an object frame through `visit`, then fails on the first key nothing read.
    void ReadObjectFrame(const nlohmann::json& object, std::string_view typeName, ReflectFunction reflect,
                         void* target);
    template <typename T> void ReadValue(std::string_view name, T& value);
    template <typename T> void ReadNumber(std::string_view name, T& value, bool integral);
    void Fail(std::string problem);
    void FailAt(const std::string& pointer, std::string problem);
    std::string TypeLabel(const std::type_info& type) const;
    void ResolveNodeReference(const nlohmann::json& json, RefField& field);
    void ResolvePrefabReference(const nlohmann::json& json, RefField& field);
    void ResolveAssetReference(const nlohmann::json& json, RefField& field);

    const ReadContext& _context;
    std::vector<Frame> _frames;
    std::vector<size_t> _pointerMarks;
    std::string _pointer;
    std::optional<ContentError> _error;
    // The number field read last, for CheckRange right after it.
    std::string_view _lastNumberName;
    std::string _lastNumberPointer;
    bool _lastNumberRead = false;
};

} // namespace Engine
