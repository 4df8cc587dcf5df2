#include "engine/core/Object.h"

#include "engine/core/SlotTable.h"

namespace yc {
namespace {

// Constant-initialised, so it exists before any object of any file is made and outlives them all,
// without the guard a function-local static checks on every handle lookup.
constinit SlotTable<Object*, ObjectId> gRegistry;

}  // namespace

Object::Object() : id_(gRegistry.Insert(this)) {}

Object::~Object() { gRegistry.Remove(id_); }

Object* Object::Resolve(ObjectId id) {
    Object* const* object = gRegistry.Get(id);
    return object ? *object : nullptr;
}

std::size_t Object::LiveCount() { return gRegistry.Size(); }

}  // namespace yc
