/*
 * Copies reflected fields between two objects of one type in two passes over a shared tape.
 * CopyWith runs the source's Reflect with a Recorder, which appends entries in visit order, then
 * the destination's Reflect with a Player, which takes them from the front and checks each kind.
 * Some entries hold pointers into the source instead of values, so the source must stay alive and
 * unchanged until the replay ends. The first mismatch sets a problem, after which no more entries
 * are taken.
 */
#include "engine/content/field_copier.h"

#include "engine/content/type_name.h"

#include <cstring>

namespace Engine {

namespace {

using Entry = FieldCopier::TapeEntry;
using Kind = FieldCopier::TapeEntry::Kind;

// Field names are ignored: the replay matches entries by position and kind alone.
class Recorder final : public FieldVisitor {
public:
    explicit Recorder(std::vector<Entry>& tape) : _tape(tape) {}

protected:
    void VisitBool(std::string_view, bool& value) override { Plain(Kind::Bool, value); }
    void VisitInt(std::string_view, int& value) override { Plain(Kind::Int, value); }
    void VisitFloat(std::string_view, float& value) override { Plain(Kind::Float, value); }
    void VisitString(std::string_view, std::string& value) override {
        Entry& entry = Add(Kind::String);
        // Only the address is kept; the characters are copied once, straight into the destination,
        // during the replay.
        entry.pointer = &value;
    }
    void VisitVec2(std::string_view, Vec2& value) override { Plain(Kind::Vec2, value); }
    void VisitVec3(std::string_view, Vec3& value) override { Plain(Kind::Vec3, value); }
    void VisitVec2Int(std::string_view, Vec2Int& value) override { Plain(Kind::Vec2Int, value); }
    void VisitVec3Int(std::string_view, Vec3Int& value) override { Plain(Kind::Vec3Int, value); }
    void VisitQuat(std::string_view, Quat& value) override { Plain(Kind::Quat, value); }
    void VisitColor(std::string_view, ColorRGBA& value) override { Plain(Kind::Color, value); }
    void VisitColor8(std::string_view, ColorRGBA8& value) override { Plain(Kind::Color8, value); }
    void VisitDouble(std::string_view, double& value) override { Plain(Kind::Double, value); }
    void VisitInteger(std::string_view, IntegerField& field) override {
        // The two objects have one type, so the bits go back through the same view.
        Entry& entry = Add(Kind::Integer);
        // An unsigned value above the int64_t maximum is stored as a negative number and cast back
        // on replay: 18446744073709551615 is taped as -1 and returns unchanged.
        entry.number = field.IsSigned() ? field.GetSigned() : static_cast<int64_t>(field.GetUnsigned());
    }
    void VisitEnum(std::string_view, EnumField& field) override { Add(Kind::Enum).number = field.Get(); }
    void VisitList(std::string_view, ListField& field) override {
        const size_t size = field.Size();
        // The size goes before the elements so the replay can resize first. A vector of three ints
        // makes four entries: List with number 3, then three Int.
        Add(Kind::List).number = static_cast<int64_t>(size);
        for (size_t i = 0; i < size; ++i) {
            field.VisitElement(*this, i);
        }
    }
    // A record adds no entry of its own; its fields go on the tape as if the outer object had
    // declared them.
    void VisitRecord(std::string_view, RecordField& field) override { field.VisitFields(*this); }
    void VisitRef(std::string_view, RefField& field) override { Add(Kind::Ref).pointer = field.Get(); }
    void VisitOwned(std::string_view, OwnedField& field) override {
        // An empty field records a null type and no fields after it. Otherwise the type_info
        // pointer stays valid, as such objects live for the whole program.
        Add(Kind::Owned).pointer = field.DynamicType();
        field.VisitFields(*this);
    }
    void VisitDependency(std::string_view, DependencyField& field) override {
        Add(Kind::Dependency).pointer = field.Get();
    }

private:
    // The returned reference is good only until the next Add, which may reallocate the tape, so
    // callers fill the entry before visiting anything nested.
    Entry& Add(Kind kind) {
        Entry& entry = _tape.emplace_back();
        entry.kind = kind;
        return entry;
    }
    template <typename T> void Plain(Kind kind, const T& value) {
        static_assert(sizeof(T) <= sizeof(Entry::value) && std::is_trivially_copyable_v<T>);
        std::memcpy(Add(kind).value, &value, sizeof(T));
    }

    std::vector<Entry>& _tape;
};

class Player final : public FieldVisitor {
public:
    Player(const std::vector<Entry>& tape, const TypeRegistry& registry, FieldCopier::RemapFunction remap,
           const void* context)
        : _tape(tape), _registry(registry), _remap(remap), _context(context) {}

    // Checking for a problem is not enough: if the source taped five entries and the destination
    // visited four, every kind matched but _next stops at 4 of 5.
    bool Finished() const { return _problem.empty() && _next == _tape.size(); }
    std::string Problem() const {
        return _problem.empty() ? std::string("the two objects visited different numbers of fields")
                                : _problem;
    }

protected:
    void VisitBool(std::string_view, bool& value) override { Plain(Kind::Bool, value); }
    void VisitInt(std::string_view, int& value) override { Plain(Kind::Int, value); }
    void VisitFloat(std::string_view, float& value) override { Plain(Kind::Float, value); }
    void VisitString(std::string_view, std::string& value) override {
        if (const Entry* entry = Next(Kind::String)) {
            value = *static_cast<const std::string*>(entry->pointer);
        }
    }
    void VisitVec2(std::string_view, Vec2& value) override { Plain(Kind::Vec2, value); }
    void VisitVec3(std::string_view, Vec3& value) override { Plain(Kind::Vec3, value); }
    void VisitVec2Int(std::string_view, Vec2Int& value) override { Plain(Kind::Vec2Int, value); }
    void VisitVec3Int(std::string_view, Vec3Int& value) override { Plain(Kind::Vec3Int, value); }
    void VisitQuat(std::string_view, Quat& value) override { Plain(Kind::Quat, value); }
    void VisitColor(std::string_view, ColorRGBA& value) override { Plain(Kind::Color, value); }
    void VisitColor8(std::string_view, ColorRGBA8& value) override { Plain(Kind::Color8, value); }
    void VisitDouble(std::string_view, double& value) override { Plain(Kind::Double, value); }
    void VisitInteger(std::string_view, IntegerField& field) override {
        if (const Entry* entry = Next(Kind::Integer)) {
            if (field.IsSigned()) {
                field.SetSigned(entry->number);
            } else {
                field.SetUnsigned(static_cast<uint64_t>(entry->number));
            }
        }
    }
    void VisitEnum(std::string_view, EnumField& field) override {
        if (const Entry* entry = Next(Kind::Enum)) {
            field.Set(entry->number);
        }
    }
    void VisitList(std::string_view, ListField& field) override {
        const Entry* entry = Next(Kind::List);
        if (!entry) {
            return;
        }
        const size_t size = static_cast<size_t>(entry->number);
        // Elements must exist before they can be visited. Existing ones are overwritten in place
        // and any surplus is dropped.
        field.Resize(size);
        for (size_t i = 0; i < size && _problem.empty(); ++i) {
            field.VisitElement(*this, i);
        }
    }
    void VisitRecord(std::string_view, RecordField& field) override { field.VisitFields(*this); }
    void VisitRef(std::string_view, RefField& field) override {
        if (const Entry* entry = Next(Kind::Ref)) {
            Object* target = static_cast<Object*>(const_cast<void*>(entry->pointer));
            // Null references skip the remap and clear the field. With no remap, the copy refers
            // to the same object as the source.
            if (target && _remap) {
                target = _remap(_context, target);
            }
            field.Set(target);
        }
    }
    void VisitOwned(std::string_view name, OwnedField& field) override {
        const Entry* entry = Next(Kind::Owned);
        if (!entry) {
            return;
        }
        const auto* type = static_cast<const std::type_info*>(entry->pointer);
        if (!type) {
            // The source held nothing, so the destination's object is released. The Recorder taped
            // no fields here, so there are none to skip.
            field.Adopt(nullptr);
            return;
        }
        const TypeInfo* info = _registry.FindByType(*type);
        void* object = info ? TypeRegistry::CreateAs(*info, field.BaseType()) : nullptr;
        if (!object) {
            _problem = "field '" + std::string(name) + "' holds a " + DemangledName(*type) +
                       ", which is not registered as a " + DemangledName(field.BaseType());
            return;
        }
        // A new object replaces whatever the destination held, so its type matches the source's.
        // It must be in place before VisitFields, which visits the held object and takes the
        // entries taped after this one.
        field.Adopt(object);
        field.VisitFields(*this);
    }
    void VisitDependency(std::string_view, DependencyField& field) override {
        if (const Entry* entry = Next(Kind::Dependency)) {
            // Dependencies are not remapped: the copy shares the source's instance.
            field.SetExact(const_cast<void*>(entry->pointer));
        }
    }

private:
    // Moves forward only when the kind matches. Once a problem is set it returns null for every
    // later field, so the first message is kept and the remaining fields are left alone.
    const Entry* Next(Kind kind) {
        if (!_problem.empty()) {
            return nullptr;
        }
        if (_next >= _tape.size() || _tape[_next].kind != kind) {
            _problem = "the two objects visited different fields";
            return nullptr;
        }
        return &_tape[_next++];
    }
    template <typename T> void Plain(Kind kind, T& value) {
        if (const Entry* entry = Next(kind)) {
            std::memcpy(&value, entry->value, sizeof(T));
        }
    }

    const std::vector<Entry>& _tape;
    const TypeRegistry& _registry;
    FieldCopier::RemapFunction _remap;
    const void* _context;
    size_t _next = 0;
    std::string _problem;
};

} // namespace

bool FieldCopier::CopyWith(ReflectFunction reflect, void* source, void* destination, RemapFunction remap,
                           const void* context) {
    _problem.clear();
    // Entries from an earlier copy may point into objects that no longer exist, so they go before
    // recording starts.
    _tape.clear();
    Recorder recorder(_tape);
    reflect(source, recorder);
    Player player(_tape, _registry, remap, context);
    reflect(destination, player);
    // On failure the destination keeps the fields already replayed; nothing is rolled back.
    if (!player.Finished()) {
        _problem = player.Problem();
        return false;
    }
    return true;
}

} // namespace Engine
