#pragma once

#include "engine/content/enum_names.h"

#include <cstdint>
#include <span>
#include <typeinfo>

namespace Engine {

class FieldVisitor;
class Node;
class Object;

// Type-erased handles on one designer field, given to FieldVisitor's primitives for the kinds of fields
// that are not plain values. FieldVisitor::Field makes them on the stack from the typed member; they live
// for one visit.

class EnumField {
public:
    virtual std::span<const EnumName> Names() const = 0;
    virtual int64_t Get() const = 0;
    virtual void Set(int64_t value) = 0;

protected:
    ~EnumField() = default;
};

// An integer field of a type other than int (int64_t counters, uint8_t lives, ...), seen as 64 bits.
// The setters refuse (false, no change) a value outside the field type's range.
class IntegerField {
public:
    virtual bool IsSigned() const = 0;
    virtual int64_t GetSigned() const = 0;
    virtual uint64_t GetUnsigned() const = 0;
    virtual bool SetSigned(int64_t value) = 0;
    virtual bool SetUnsigned(uint64_t value) = 0;

protected:
    ~IntegerField() = default;
};

// A std::vector of any supported element type. Elements are visited one by one with an empty field name.
class ListField {
public:
    virtual size_t Size() const = 0;
    virtual void Resize(size_t size) = 0;
    virtual void VisitElement(FieldVisitor& visitor, size_t index) = 0;

protected:
    ~ListField() = default;
};

// A nested record: a struct with its own Reflect, held by value.
class RecordField {
public:
    virtual const std::type_info& Type() const = 0;
    virtual void VisitFields(FieldVisitor& visitor) = 0;

protected:
    ~RecordField() = default;
};

// What a reference field can point at.
enum class RefTarget : uint8_t { Node, Component, Asset };

// An Engine::Ref<T> field: a node or component (by path inside the document, or a prefab's template), or
// an asset (by file path).
class RefField {
public:
    virtual RefTarget Target() const = 0;
    virtual const std::type_info& TargetType() const = 0;
    virtual Object* Get() const = 0;
    // Null clears. False (and no change) when the object is not of the field's type.
    virtual bool Set(Object* object) = 0;
    // For node and component fields: the node itself, or its first component of the field's type.
    virtual Object* FindOn(Node& node) const = 0;

protected:
    ~RefField() = default;
};

// A std::unique_ptr<Base> holding an object of any registered type derived from Base (state behaviours,
// handler lists); content files write {"type": "Name", "fields": {...}}.
class OwnedField {
public:
    virtual const std::type_info& BaseType() const = 0;
    // Type of the held object, or null when empty.
    virtual const std::type_info* DynamicType() const = 0;
    // Takes ownership of an object made by TypeRegistry::CreateAs(name, BaseType()) (a Base* as void*);
    // null empties the field.
    virtual void Adopt(void* object) = 0;
    virtual void VisitFields(FieldVisitor& visitor) = 0;

protected:
    ~OwnedField() = default;
};

// A field the Container fills with a bound single instance (T* or Ref<T>).
class DependencyField {
public:
    virtual const std::type_info& Type() const = 0;
    // T derives from Engine::Object, so a bound object of a derived type can fill it.
    virtual bool IsObjectType() const = 0;
    virtual void* Get() const = 0;
    // The pointer is a T* (as void*), e.g. a bound object of exactly the type T or a copy's source value.
    virtual void SetExact(void* object) = 0;
    // Checked: false when the object is not a T.
    virtual bool SetObject(Object* object) = 0;

protected:
    ~DependencyField() = default;
};

} // namespace Engine
