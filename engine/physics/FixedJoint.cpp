/*
 * Registers the fixed joint as a component with no fields of its own.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/core/TypeRegistry.h"

namespace qm {

QM_COMPONENT(FixedJoint, Joint) { FixedJoint::describe(type); }

void FixedJoint::describe(TypeBuilder<FixedJoint>&) {}

}  // namespace qm
