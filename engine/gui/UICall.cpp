#include "engine/gui/UICall.h"

#include "engine/core/Log.h"
#include "engine/core/NamedAccess.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace qm {

QM_STRUCT(UICall) {
  type.field("target", &UICall::target);
  type.field("operation", &UICall::operation);
  type.field("argument", &UICall::argument);
}

void runCalls(const std::vector<UICall>& calls, const std::string& value, const char* what) {
  // Copied first: a call may change the control's own list (a handler that replaces the handlers).
  const std::vector<UICall> copy = calls;
  for (const UICall& c : copy) {
    GameObject* target = c.target.get();
    if (!target) {
      log::warning(std::string(what) + ": the target of '" + c.operation + "' is gone");
      continue;
    }
    named::send(*target, c.operation, c.argument.empty() ? value : c.argument, what);
  }
}

}  // namespace qm
