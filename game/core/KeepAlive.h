#pragma once
// One object kept for the whole run: the first one registers itself and survives scene loads; any later copy (a
// scene loaded again) destroys its own object.

#include "engine/core/Behaviour.h"

class KeepAlive : public qm::Behaviour {
 public:
  /// The registered instance, or nullptr.
  static KeepAlive* instance() { return instance_.get(); }

 protected:
  void awake() override;

 private:
  static inline qm::Ref<KeepAlive> instance_;
};
