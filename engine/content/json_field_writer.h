#pragma once

#include "engine/content/field_visitor.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine {

class AssetDatabase;
class DocumentScope;
class TypeRegistry;

// What a writer needs to name things: the registry for owned objects' types, the document for node and
// component paths, and the database to recognise references to prefab templates.
struct WriteContext {
    const TypeRegistry* registry = nullptr;
    const DocumentScope* scope = nullptr;
    const AssetDatabase* assets = nullptr;
};

// Writes an object's designer fields as the JSON object JsonFieldReader reads back. Dependencies are not
// content and are left out. What cannot be written (a reference outside the document, an unregistered
// owned type, an enumeration value without a name) is written as null (or the number) and listed in
// Problems().
class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(const WriteContext& context) : _context(context) {}

    // Reflect is non-const because the same declaration also reads; the object is not changed.
    template <typename T> nlohmann::json Write(const T& object) {
        nlohmann::json fields = nlohmann::json::object();
        _frames.assign(1, &fields);
        const_cast<T&>(object).Reflect(*this);
        _frames.clear();
        return fields;
    }

    const std::vector<std::string>& Problems() const { return _problems; }

protected:
    void VisitBool(std::string_view name, bool& value) override;
    void VisitInt(std::string_view name, int& value) override;
    void VisitFloat(std::string_view name, float& value) override;
    void VisitDouble(std::string_view name, double& value) override;
    void VisitInteger(std::string_view name, IntegerField& field) override;
    void VisitString(std::string_view name, std::string& value) override;
    void VisitVec2(std::string_view name, Vec2& value) override;
    void VisitVec3(std::string_view name, Vec3& value) override;
    void VisitVec2Int(std::string_view name, Vec2Int& value) override;
    void VisitVec3Int(std::string_view name, Vec3Int& value) override;
    void VisitQuat(std::string_view name, Quat& value) override;
    void VisitColor(std::string_view name, ColorRGBA& value) override;
    void VisitColor8(std::string_view name, ColorRGBA8& value) override;
    void VisitEnum(std::string_view name, EnumField& field) override;
    void VisitList(std::string_view name, ListField& field) override;
    void VisitRecord(std::string_view name, RecordField& field) override;
    void VisitRef(std::string_view name, RefField& field) override;
    void VisitOwned(std::string_view name, OwnedField& field) override;

private:
    nlohmann::json& Put(std::string_view name, nlohmann::json value);
    nlohmann::json RefValue(std::string_view name, const RefField& field);

    const WriteContext& _context;
    std::vector<nlohmann::json*> _frames;
    std::vector<std::string> _problems;
};

} // namespace Engine
