#pragma once
// Every game object and component is an Object with a slot in one registry.
// A slot's generation grows each time its object dies, so a handle to a dead
// object reads as null instead of dangling.
#include <cstdint>
#include <vector>

namespace yc {

struct ObjectId {
    // Index 0 is never used, so a zero id is null.
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // Null when the id names no living object.
    static Object* Resolve(ObjectId id);
    static std::size_t LiveCount();

private:
    ObjectId id_;
};

}  // namespace yc
