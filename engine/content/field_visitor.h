#pragma once

#include "engine/content/asset.h"
#include "engine/content/field_access.h"
#include "engine/core/color.h"
#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/scene/node.h"

#include <concepts>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class FieldVisitor;

// A struct embedded by value that declares its own fields (FloatRange, BehaviourStep, ...). Its Reflect
// need not be virtual.
template <typename T>
concept ReflectedRecord =
    std::is_class_v<T> && !std::derived_from<T, Object> && requires(T & record, FieldVisitor& visitor) {
    record.Reflect(visitor);
};

// Integer fields of any type but int, bool and char.
template <typename T>
concept OtherInteger =
    std::integral<T> && !std::same_as<T, int> && !std::same_as<T, bool> && !std::same_as<T, char>;

// What a Ref<T> field may hold: nodes, components and assets.
template <typename T>
concept Referenceable =
    std::derived_from<T, Node> || std::derived_from<T, Component> || std::derived_from<T, Asset>;

// Returned by the number overloads of Field so a declaration can state bounds:
//   v.Field("max", max).Min(1);   v.Field("chance", chance).Range(0.0f, 1.0f);
template <typename T> class NumberField {
public:
    NumberField(FieldVisitor& visitor, std::string_view name, T value)
        : _visitor(visitor), _name(name), _value(value) {}
    NumberField& Min(T min);
    NumberField& Max(T max);
    NumberField& Range(T min, T max);

private:
    FieldVisitor& _visitor;
    std::string_view _name;
    T _value;
};

// Returned by the reference overload of Field so a declaration can say the object cannot work without
// the reference: a loaded file that leaves it null (or out) is refused at that field, and the schema
// neither takes null nor lets the key be left out of a new object:
//   v.Field("startPoint", startPoint).Required();
class RefFieldDeclaration {
public:
    RefFieldDeclaration(FieldVisitor& visitor, std::string_view name, bool set)
        : _visitor(visitor), _name(name), _set(set) {}
    RefFieldDeclaration& Required();

private:
    FieldVisitor& _visitor;
    std::string_view _name;
    bool _set;
};

// The one declaration of designer fields. Components, assets, records and plain objects call, in
// declaration order, from their Reflect(FieldVisitor&):
//
//   v.Field("distanceToAttack", distanceToAttack);   // bool, int, float, std::string, Vec2, Vec3, Vec2Int,
//                                                    // Vec3Int, Quat, ColorRGBA, ColorRGBA8, double and
//                                                    // other integer types (saved records)
//   v.Field("belongsTo", belongsTo);                 // an enumeration with ENGINE_ENUM_NAMES
//   v.Field("points", points);                       // std::vector of any of these
//   v.Field("delay", delay);                         // a record with its own Reflect
//   v.Field("target", target);                       // Ref<Node>, Ref<SomeComponent>: a path in the document
//   v.Field("settings", settings);                   // AssetRef<SomeAsset> (= Ref<SomeAsset>): a file path
//   v.Field("behaviours", behaviours);               // std::unique_ptr<Base> of a registered type
//   v.Dependency("levelsManager", _levelsManager);   // T* or Ref<T>, filled by the Container
//
// Visitors (JSON reading and writing, copies, the container, an inspector) override the primitives below;
// every primitive does nothing unless overridden. Reflect must visit the same fields in the same order
// every time (no fields that depend on other fields' values): copies replay one visit onto another.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    void Field(std::string_view name, bool& value) { VisitBool(name, value); }
    NumberField<int> Field(std::string_view name, int& value) {
        VisitInt(name, value);
        return {*this, name, value};
    }
    NumberField<float> Field(std::string_view name, float& value) {
        VisitFloat(name, value);
        return {*this, name, value};
    }
    void Field(std::string_view name, std::string& value) { VisitString(name, value); }
    void Field(std::string_view name, Vec2& value) { VisitVec2(name, value); }
    void Field(std::string_view name, Vec3& value) { VisitVec3(name, value); }
    void Field(std::string_view name, Vec2Int& value) { VisitVec2Int(name, value); }
    void Field(std::string_view name, Vec3Int& value) { VisitVec3Int(name, value); }
    void Field(std::string_view name, Quat& value) { VisitQuat(name, value); }
    void Field(std::string_view name, ColorRGBA& value) { VisitColor(name, value); }
    void Field(std::string_view name, ColorRGBA8& value) { VisitColor8(name, value); }
    void Field(std::string_view name, double& value) { VisitDouble(name, value); }
    template <OtherInteger T> void Field(std::string_view name, T& value);

    template <NamedEnum E> void Field(std::string_view name, E& value);
    template <typename T> void Field(std::string_view name, std::vector<T>& values);
    template <ReflectedRecord T> void Field(std::string_view name, T& record);
    template <Referenceable T> RefFieldDeclaration Field(std::string_view name, Ref<T>& ref);
    template <typename T> void Field(std::string_view name, std::unique_ptr<T>& owned);
    // Anything else does not compile, with a message saying what is missing.
    template <typename T> void Field(std::string_view name, T& value);
    // Attributes after the value are for visitors that want them; these visitors ignore them.
    template <typename T, typename Attribute, typename... More>
    void Field(std::string_view name, T& value, const Attribute& /*attribute*/, const More&... /*more*/) {
        Field(name, value);
    }

    template <typename T> void Dependency(std::string_view name, T*& pointer);
    template <typename T> void Dependency(std::string_view name, Ref<T>& ref);

    // Bounds of the number field just visited (from NumberField); the open end is infinite.
    virtual void CheckRange(std::string_view /*name*/, double /*value*/, double /*min*/, double /*max*/,
                            bool /*integral*/) {}
    // The field just visited holds a value of the right kind that the object cannot use (a layer name no
    // layer has, ...). Readers of content fail the load at that field with the problem; other visitors
    // ignore it. Call it right after visiting the field, from the same Reflect.
    virtual void RejectField(std::string_view /*name*/, std::string_view /*problem*/) {}
    // The field just visited is one the object cannot work without (RefFieldDeclaration::Required, or
    // called directly for another kind of field); `set` says whether it holds a usable value now.
    virtual void RequireField(std::string_view /*name*/, bool /*set*/) {}

protected:
    virtual void VisitBool(std::string_view /*name*/, bool& /*value*/) {}
    virtual void VisitInt(std::string_view /*name*/, int& /*value*/) {}
    virtual void VisitFloat(std::string_view /*name*/, float& /*value*/) {}
    virtual void VisitString(std::string_view /*name*/, std::string& /*value*/) {}
    virtual void VisitVec2(std::string_view /*name*/, Vec2& /*value*/) {}
    virtual void VisitVec3(std::string_view /*name*/, Vec3& /*value*/) {}
    virtual void VisitVec2Int(std::string_view /*name*/, Vec2Int& /*value*/) {}
    virtual void VisitVec3Int(std::string_view /*name*/, Vec3Int& /*value*/) {}
    virtual void VisitQuat(std::string_view /*name*/, Quat& /*value*/) {}
    virtual void VisitColor(std::string_view /*name*/, ColorRGBA& /*value*/) {}
    virtual void VisitColor8(std::string_view /*name*/, ColorRGBA8& /*value*/) {}
    virtual void VisitDouble(std::string_view /*name*/, double& /*value*/) {}
    virtual void VisitInteger(std::string_view /*name*/, IntegerField& /*field*/) {}
    virtual void VisitEnum(std::string_view /*name*/, EnumField& /*field*/) {}
    virtual void VisitList(std::string_view /*name*/, ListField& /*field*/) {}
    virtual void VisitRecord(std::string_view /*name*/, RecordField& /*field*/) {}
    virtual void VisitRef(std::string_view /*name*/, RefField& /*field*/) {}
    virtual void VisitOwned(std::string_view /*name*/, OwnedField& /*field*/) {}
    virtual void VisitDependency(std::string_view /*name*/, DependencyField& /*field*/) {}
};

// ---- typed handles -------------------------------------------------------------------------------------

namespace FieldAccess {

template <typename E> class EnumOf final : public EnumField {
public:
    explicit EnumOf(E& value) : _value(value) {}
    std::span<const EnumName> Names() const override { return EnumNamesOf<E>(); }
    int64_t Get() const override { return static_cast<int64_t>(_value); }
    void Set(int64_t value) override { _value = static_cast<E>(value); }

private:
    E& _value;
};

template <typename T> class IntegerOf final : public IntegerField {
public:
    explicit IntegerOf(T& value) : _value(value) {}
    bool IsSigned() const override { return std::is_signed_v<T>; }
    int64_t GetSigned() const override { return static_cast<int64_t>(_value); }
    uint64_t GetUnsigned() const override { return static_cast<uint64_t>(_value); }
    bool SetSigned(int64_t value) override { return Set(value); }
    bool SetUnsigned(uint64_t value) override { return Set(value); }

private:
    template <typename V> bool Set(V value) {
        if (!std::in_range<T>(value)) {
            return false;
        }
        _value = static_cast<T>(value);
        return true;
    }

    T& _value;
};

template <typename T> class ListOf final : public ListField {
public:
    explicit ListOf(std::vector<T>& values) : _values(values) {}
    size_t Size() const override { return _values.size(); }
    void Resize(size_t size) override { _values.resize(size); }
    void VisitElement(FieldVisitor& visitor, size_t index) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool element = _values[index];
            visitor.Field(std::string_view{}, element);
            _values[index] = element;
        } else {
            visitor.Field(std::string_view{}, _values[index]);
        }
    }

private:
    std::vector<T>& _values;
};

template <typename T> class RecordOf final : public RecordField {
public:
    explicit RecordOf(T& record) : _record(record) {}
    const std::type_info& Type() const override { return typeid(T); }
    void VisitFields(FieldVisitor& visitor) override { _record.Reflect(visitor); }

private:
    T& _record;
};

template <typename T> class RefOf final : public RefField {
public:
    explicit RefOf(Ref<T>& ref) : _ref(ref) {}
    RefTarget Target() const override {
        if constexpr (std::derived_from<T, Node>) {
            return RefTarget::Node;
        } else if constexpr (std::derived_from<T, Component>) {
            return RefTarget::Component;
        } else {
            return RefTarget::Asset;
        }
    }
    const std::type_info& TargetType() const override { return typeid(T); }
    Object* Get() const override { return _ref.Get(); }
    bool Set(Object* object) override {
        if (!object) {
            _ref = nullptr;
            return true;
        }
        T* typed = dynamic_cast<T*>(object);
        if (!typed) {
            return false;
        }
        _ref = typed;
        return true;
    }
    Object* FindOn(Node& node) const override {
        if constexpr (std::derived_from<T, Node>) {
            return dynamic_cast<T*>(&node);
        } else if constexpr (std::derived_from<T, Component>) {
            return node.GetComponent<T>();
        } else {
            return nullptr;
        }
    }

private:
    Ref<T>& _ref;
};

template <typename T> class OwnedOf final : public OwnedField {
public:
    explicit OwnedOf(std::unique_ptr<T>& owned) : _owned(owned) {}
    const std::type_info& BaseType() const override { return typeid(T); }
    const std::type_info* DynamicType() const override { return _owned ? &typeid(*_owned) : nullptr; }
    void Adopt(void* object) override { _owned.reset(static_cast<T*>(object)); }
    void VisitFields(FieldVisitor& visitor) override {
        if (_owned) {
            _owned->Reflect(visitor);
        }
    }

private:
    std::unique_ptr<T>& _owned;
};

template <typename T, typename Holder> class DependencyOf final : public DependencyField {
public:
    explicit DependencyOf(Holder& holder) : _holder(holder) {}
    const std::type_info& Type() const override { return typeid(T); }
    bool IsObjectType() const override { return std::derived_from<T, Object>; }
    void* Get() const override {
        if constexpr (std::is_pointer_v<Holder>) {
            return const_cast<std::remove_const_t<T>*>(_holder);
        } else {
            return const_cast<std::remove_const_t<T>*>(_holder.Get());
        }
    }
    void SetExact(void* object) override { _holder = static_cast<T*>(object); }
    bool SetObject(Object* object) override {
        if constexpr (std::derived_from<T, Object>) {
            T* typed = dynamic_cast<T*>(object);
            if (typed || !object) {
                _holder = typed;
                return true;
            }
        }
        return false;
    }

private:
    Holder& _holder;
};

} // namespace FieldAccess

// ---- FieldVisitor templates ----------------------------------------------------------------------------

template <NamedEnum E> void FieldVisitor::Field(std::string_view name, E& value) {
    FieldAccess::EnumOf<E> access(value);
    VisitEnum(name, access);
}

template <OtherInteger T> void FieldVisitor::Field(std::string_view name, T& value) {
    FieldAccess::IntegerOf<T> access(value);
    VisitInteger(name, access);
}

template <typename T> void FieldVisitor::Field(std::string_view name, std::vector<T>& values) {
    FieldAccess::ListOf<T> access(values);
    VisitList(name, access);
}

template <ReflectedRecord T> void FieldVisitor::Field(std::string_view name, T& record) {
    FieldAccess::RecordOf<T> access(record);
    VisitRecord(name, access);
}

template <Referenceable T> RefFieldDeclaration FieldVisitor::Field(std::string_view name, Ref<T>& ref) {
    FieldAccess::RefOf<T> access(ref);
    VisitRef(name, access);
    return {*this, name, ref.Get() != nullptr};
}

inline RefFieldDeclaration& RefFieldDeclaration::Required() {
    _visitor.RequireField(_name, _set);
    return *this;
}

template <typename T> void FieldVisitor::Field(std::string_view name, std::unique_ptr<T>& owned) {
    static_assert(std::has_virtual_destructor_v<T>, "an owned field's base type needs a virtual destructor");
    static_assert(
        requires(T & object, FieldVisitor & visitor) { object.Reflect(visitor); },
        "an owned field's base type declares Reflect(FieldVisitor&)");
    FieldAccess::OwnedOf<T> access(owned);
    VisitOwned(name, access);
}

template <typename T> void FieldVisitor::Field(std::string_view /*name*/, T& /*value*/) {
    static_assert(sizeof(T) == 0, "unsupported field type: enumerations need ENGINE_ENUM_NAMES, records a "
                                  "Reflect(FieldVisitor&) member, numbers are integers, float or double");
}

template <typename T> void FieldVisitor::Dependency(std::string_view name, T*& pointer) {
    FieldAccess::DependencyOf<T, T*> access(pointer);
    VisitDependency(name, access);
}

template <typename T> void FieldVisitor::Dependency(std::string_view name, Ref<T>& ref) {
    FieldAccess::DependencyOf<T, Ref<T>> access(ref);
    VisitDependency(name, access);
}

template <typename T> NumberField<T>& NumberField<T>::Min(T min) {
    _visitor.CheckRange(_name, static_cast<double>(_value), static_cast<double>(min),
                        std::numeric_limits<double>::infinity(), std::is_integral_v<T>);
    return *this;
}

template <typename T> NumberField<T>& NumberField<T>::Max(T max) {
    _visitor.CheckRange(_name, static_cast<double>(_value), -std::numeric_limits<double>::infinity(),
                        static_cast<double>(max), std::is_integral_v<T>);
    return *this;
}

template <typename T> NumberField<T>& NumberField<T>::Range(T min, T max) {
    _visitor.CheckRange(_name, static_cast<double>(_value), static_cast<double>(min),
                        static_cast<double>(max), std::is_integral_v<T>);
    return *this;
}

} // namespace Engine
