/*
 * Numbers objects from 1 upwards and clears the shared liveness flag on destruction.
 */
#include "engine/core/object.h"

namespace Engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : _id(g_nextId++), _life(std::make_shared<Life>()) {}

Object::~Object() { _life->alive = false; }

}  // namespace Engine
