#pragma once
// An identity for the design objects that gestures, menus and dialogs keep across edits (hosts,
// facilities, doors and windows, lights). An address says nothing once its object is deleted: a
// new object may be allocated at the same place. An identity is never given twice in a
// process, so a kept one names its own object or none. A copy is a new object with a new
// identity; an object moved back into its design (as an undone deletion is) keeps its own.
#include <cstdint>

class CObjectId {
public:
    CObjectId() : value_(Next()) {}
    CObjectId(const CObjectId&) : value_(Next()) {}
    CObjectId& operator=(const CObjectId&) { return *this; }

    uint64_t Value() const { return value_; }

private:
    static uint64_t Next();
    uint64_t value_;
};

// A design object as kept across edits: its address and its identity when it was taken. Still
// its object when the design holds the address and the object there has that identity.
template <class T>
struct SKeptObject {
    T* object = nullptr;
    uint64_t id = 0;

    SKeptObject() = default;
    explicit SKeptObject(T* o) : object(o), id(o ? o->objectId.Value() : 0) {}
    // `held`: the design holds the address (tested before the object is read).
    bool Same(bool held) const { return object && held && object->objectId.Value() == id; }
};
