/*
 * Gives each object a unique rising id and a life token cleared on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace qm {
namespace {
std::atomic<std::uint64_t> gNextId{1};
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(gNextId.fetch_add(1)) {}

Object::~Object() { life_->alive = false; }

}  // namespace qm
