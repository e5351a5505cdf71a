/*
 * Lists an object's reflected fields as flat rows and sets a single one of them by path. Both jobs
 * send a FieldWalker through the caller's reflect function: ReadFields gives it a row list and no
 * edit, while WriteField gives it an edit and no list. WriteField first reads the rows to find the
 * field's kind and bounds, and starts the writing walk only when the edit passes those checks.
 * Paths are built the same way in both walks, so a path taken from a row finds the same field
 * again.
 */
#include "apps/lumberlane/devtools/designer_fields.h"

#include "engine/content/asset.h"
#include "engine/content/field_visitor.h"
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

#include <cmath>
#include <limits>
#include <optional>

namespace DevTools {

using Kind = InspectedField::Kind;

// These are the kinds whose visit methods in FieldWalker can write. A kind added here also needs a
// write branch there, or WriteField would accept the edit and then return false.
bool InspectedField::Editable() const {
    switch (kind) {
    case Kind::Bool:
    case Kind::Int:
    case Kind::Float:
    case Kind::Double:
    case Kind::Integer:
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Color:
    case Kind::Enum:
        return true;
    default:
        return false;
    }
}

namespace {

// Asks for the more specific types first and falls back to the object's plain name. An asset
// without a path is shown by its name.
std::string Describe(const Engine::Object* object) {
    if (!object) {
        return "(none)";
    }
    if (const auto* node = dynamic_cast<const Engine::Node*>(object)) {
        return node->Path();
    }
    if (const auto* component = dynamic_cast<const Engine::Component*>(object)) {
        return component->GetNode().Path() + " (component)";
    }
    if (const auto* asset = dynamic_cast<const Engine::Asset*>(object)) {
        return asset->Path().empty() ? asset->Name() : asset->Path();
    }
    return object->Name();
}

// Walks an object's fields keeping the path of the one being visited. Reading appends a row per field;
// writing sets the one field whose path and kind match the edit.
class FieldWalker final : public Engine::FieldVisitor {
public:
    // A walker either reads, with rows set, or writes, with edit set. It keeps the pointers and
    // the view of the target path without copying, so all three must outlive the walk.
    FieldWalker(std::vector<InspectedField>* rows, std::string_view target, const InspectedField* edit)
        : _rows(rows), _target(target), _edit(edit) {}

    bool Written() const { return _written; }

    // Attaches a range to the row added last, and only if the label matches, so it has to be
    // called straight after its field was visited and before another row is added. It does nothing
    // in a writing walk.
    void CheckRange(std::string_view name, double /*value*/, double min, double max,
                    bool /*integral*/) override {
        if (!_rows || _rows->empty() || _rows->back().label != Label(name)) {
            return;
        }
        InspectedField& row = _rows->back();
        // The first range starts from infinite limits, so that later ranges can only narrow it: 0
        // to 10 followed by 5 to 20 leaves 5 to 10.
        if (!row.bounded) {
            row.min = -std::numeric_limits<double>::infinity();
            row.max = std::numeric_limits<double>::infinity();
        }
        row.min = std::max(row.min, min);
        row.max = std::min(row.max, max);
        row.bounded = true;
    }

protected:
    void VisitBool(std::string_view name, bool& value) override {
        if (InspectedField* row = Add(name, Kind::Bool)) {
            row->boolean = value;
        }
        if (Writes(name, Kind::Bool)) {
            value = _edit->boolean;
        }
    }
    void VisitInt(std::string_view name, int& value) override {
        if (InspectedField* row = Add(name, Kind::Int)) {
            row->integer = value;
        }
        if (Writes(name, Kind::Int)) {
            // The cast loses nothing, because WriteField has already turned away values outside
            // int.
            value = static_cast<int>(_edit->integer);
        }
    }
    void VisitFloat(std::string_view name, float& value) override {
        if (InspectedField* row = Add(name, Kind::Float)) {
            row->number = value;
        }
        if (Writes(name, Kind::Float)) {
            value = static_cast<float>(_edit->number);
        }
    }
    void VisitDouble(std::string_view name, double& value) override {
        if (InspectedField* row = Add(name, Kind::Double)) {
            row->number = value;
        }
        if (Writes(name, Kind::Double)) {
            value = _edit->number;
        }
    }
    void VisitInteger(std::string_view name, Engine::IntegerField& field) override {
        if (InspectedField* row = Add(name, Kind::Integer)) {
            row->integer = field.IsSigned() ? field.GetSigned() : static_cast<int64_t>(field.GetUnsigned());
        }
        if (Writes(name, Kind::Integer)) {
            // Writes has marked the edit as done, but the field itself may reject the value. The
            // result then replaces that mark, and _refused stops any later field from taking the
            // edit.
            _written = field.SetSigned(_edit->integer);
            _refused = !_written;
        }
    }
    // Strings are only shown; this kind is not editable, so there is no write branch.
    void VisitString(std::string_view name, std::string& value) override {
        if (InspectedField* row = Add(name, Kind::String)) {
            row->text = value;
        }
    }
    void VisitVec2(std::string_view name, Engine::Vec2& value) override {
        if (InspectedField* row = Add(name, Kind::Vec2)) {
            row->vector = {value.x, value.y, 0};
        }
        if (Writes(name, Kind::Vec2)) {
            value = {_edit->vector.x, _edit->vector.y};
        }
    }
    void VisitVec3(std::string_view name, Engine::Vec3& value) override {
        if (InspectedField* row = Add(name, Kind::Vec3)) {
            row->vector = value;
        }
        if (Writes(name, Kind::Vec3)) {
            value = _edit->vector;
        }
    }
    void VisitColor(std::string_view name, Engine::ColorRGBA& value) override {
        if (InspectedField* row = Add(name, Kind::Color)) {
            row->color = value;
        }
        if (Writes(name, Kind::Color)) {
            value = _edit->color;
        }
    }
    // This kind and the others shown as Other get a text for display and cannot be edited.
    void VisitVec2Int(std::string_view name, Engine::Vec2Int& value) override {
        if (InspectedField* row = Add(name, Kind::Other)) {
            row->text = std::to_string(value.x) + ", " + std::to_string(value.y);
        }
    }
    void VisitVec3Int(std::string_view name, Engine::Vec3Int& value) override {
        if (InspectedField* row = Add(name, Kind::Other)) {
            row->text =
                std::to_string(value.x) + ", " + std::to_string(value.y) + ", " + std::to_string(value.z);
        }
    }
    void VisitQuat(std::string_view name, Engine::Quat& value) override {
        if (InspectedField* row = Add(name, Kind::Other)) {
            // The rotation is shown as Euler angles, not as its four stored components.
            const Engine::Vec3 euler = value.EulerAngles();
            row->vector = euler;
            row->text =
                std::to_string(euler.x) + ", " + std::to_string(euler.y) + ", " + std::to_string(euler.z);
        }
    }
    void VisitColor8(std::string_view name, Engine::ColorRGBA8& value) override {
        if (InspectedField* row = Add(name, Kind::Other)) {
            row->text = std::to_string(value.r) + ", " + std::to_string(value.g) + ", " +
                        std::to_string(value.b) + ", " + std::to_string(value.a);
        }
    }
    void VisitEnum(std::string_view name, Engine::EnumField& field) override {
        // The text stays empty when the current value matches none of the names; the number is
        // still in the row.
        if (InspectedField* row = Add(name, Kind::Enum)) {
            row->integer = field.Get();
            for (const Engine::EnumName& entry : field.Names()) {
                row->enumNames.emplace_back(entry.name);
                if (entry.value == row->integer) {
                    row->text = entry.name;
                }
            }
        }
        if (Writes(name, Kind::Enum)) {
            std::optional<int64_t> chosen;
            for (const Engine::EnumName& entry : field.Names()) {
                // A non-empty text chooses by name and the number is ignored; with an empty text
                // the number must equal a named value. An edit that matches neither way is refused
                // and the field keeps its value.
                if ((_edit->text.empty() && entry.value == _edit->integer) ||
                    (!_edit->text.empty() && entry.name == _edit->text)) {
                    chosen = entry.value;
                }
            }
            if (chosen) {
                field.Set(*chosen);
            } else {
                _written = false;
                _refused = true;
            }
        }
    }
    void VisitList(std::string_view name, Engine::ListField& field) override {
        if (InspectedField* row = Add(name, Kind::List)) {
            row->integer = static_cast<int64_t>(field.Size());
            row->text = std::to_string(field.Size()) + " elements";
        }
        // Enter must come before the loop, because the list's own path may depend on the index it
        // has in an outer list, and the loop overwrites that index.
        Enter(name);
        for (size_t i = 0; i < field.Size(); ++i) {
            _elementIndex = i;
            field.VisitElement(*this, i);
        }
        Leave();
    }
    void VisitRecord(std::string_view name, Engine::RecordField& field) override {
        // The row is only a heading without a value; the record's fields follow it one level
        // deeper.
        Add(name, Kind::Record);
        Enter(name);
        field.VisitFields(*this);
        Leave();
    }
    void VisitOwned(std::string_view name, Engine::OwnedField& field) override {
        if (InspectedField* row = Add(name, Kind::Owned)) {
            const std::type_info* type = field.DynamicType();
            const Engine::TypeInfo* info = type ? Engine::TypeRegistry::Shared().FindByType(*type) : nullptr;
            // Tells three cases apart: a registered type by its name, an object whose type the
            // registry does not know, and no object.
            row->text = info ? info->name : type ? "(unregistered type)" : "(none)";
        }
        Enter(name);
        field.VisitFields(*this);
        Leave();
    }
    // A reference is described but not entered, so the target's own fields add no rows.
    void VisitRef(std::string_view name, Engine::RefField& field) override {
        if (InspectedField* row = Add(name, Kind::Reference)) {
            row->text = Describe(field.Get());
        }
    }

private:
    // List elements are visited without a name; they are labelled by index.
    std::string Label(std::string_view name) const {
        return name.empty() ? std::to_string(_elementIndex) : std::string(name);
    }
    // Joins the enclosing path and the label with slashes: a field "speed" in element 2 of the
    // list "waves" has the path "waves/2/speed".
    std::string PathOf(std::string_view name) const {
        return _prefix.empty() ? Label(name) : _prefix + "/" + Label(name);
    }
    // Returns null in a writing walk, which is how the visit methods skip filling a row. The
    // pointer is valid only until the next row is added, since the vector may then move its rows.
    InspectedField* Add(std::string_view name, Kind kind) {
        if (!_rows) {
            return nullptr;
        }
        InspectedField& row = _rows->emplace_back();
        row.path = PathOf(name);
        row.label = Label(name);
        row.depth = _depth;
        row.kind = kind;
        return &row;
    }
    // Answers true at most once per walk and marks the edit as written at that moment. A caller
    // that then cannot store the value must take the mark back and set _refused.
    bool Writes(std::string_view name, Kind kind) {
        if (!_edit || _edit->kind != kind || _written || _refused || PathOf(name) != _target) {
            return false;
        }
        _written = true;
        return true;
    }
    // Saves the prefix and index before building the new path. Each call needs its Leave, or the
    // paths and depths of all later fields would be wrong.
    void Enter(std::string_view name) {
        _stack.push_back({_prefix, _elementIndex});
        _prefix = PathOf(name);
        ++_depth;
    }
    void Leave() {
        _prefix = _stack.back().first;
        _elementIndex = _stack.back().second;
        _stack.pop_back();
        --_depth;
    }

    std::vector<InspectedField>* _rows;
    std::string_view _target;
    const InspectedField* _edit;
    // Path of the list, record or owned object being walked; empty at the top level.
    std::string _prefix;
    size_t _elementIndex = 0;
    int _depth = 0;
    // The enclosing prefixes and element indexes, innermost last.
    std::vector<std::pair<std::string, size_t>> _stack;
    bool _written = false;
    // Set when the target was found but its value was rejected, which keeps the walk from trying
    // another field.
    bool _refused = false;
};

// Both ends of the range are allowed. A NaN fails the comparisons and so is out of bounds.
bool InBounds(const InspectedField& declared, const InspectedField& edit) {
    if (!declared.bounded) {
        return true;
    }
    const double value = declared.kind == Kind::Int || declared.kind == Kind::Integer
                             ? static_cast<double>(edit.integer)
                             : edit.number;
    return value >= declared.min && value <= declared.max;
}

} // namespace

// Rows come in visiting order, with a container's row directly before those of its contents.
// Without an edit the walk changes no field.
std::vector<InspectedField> ReadFields(const ReflectFunction& reflect) {
    std::vector<InspectedField> rows;
    FieldWalker walker(&rows, {}, nullptr);
    reflect(walker);
    return rows;
}

// Returns true only if the value was stored; an unknown path, another kind, a value out of range
// or a refusal by the field gives false. The reflect function is called twice and has to visit the
// same fields both times.
bool WriteField(const ReflectFunction& reflect, std::string_view path, const InspectedField& edit) {
    const std::vector<InspectedField> rows = ReadFields(reflect);
    const InspectedField* declared = nullptr;
    for (const InspectedField& row : rows) {
        if (row.path == path) {
            declared = &row;
        }
    }
    if (!declared || !declared->Editable() || declared->kind != edit.kind || !InBounds(*declared, edit)) {
        return false;
    }
    // Catches NaN and infinity for fields without declared bounds, which InBounds lets through.
    if ((edit.kind == Kind::Float || edit.kind == Kind::Double) && !std::isfinite(edit.number)) {
        return false;
    }
    // The edit carries a wider integer than the field, so the range is checked before VisitInt
    // narrows it.
    if (edit.kind == Kind::Int &&
        (edit.integer < std::numeric_limits<int>::min() || edit.integer > std::numeric_limits<int>::max())) {
        return false;
    }
    FieldWalker walker(nullptr, path, &edit);
    reflect(walker);
    return walker.Written();
}

} // namespace DevTools
