#pragma once
// A handle to a component seen through an interface it implements, for calling a partner whose type is defined in
// a higher layer (the flight model calling the mission layer through an abstract I). Like Ref<T> it tests as empty
// once the component is destroyed; it holds the component's life token and the I* found by a cross-cast.
//
//   class MissionEvents { public: virtual ~MissionEvents() = default; virtual void crashed() = 0; };
//   PartnerRef<MissionEvents> missions = world().findPartner<MissionEvents>("Missions");   // once, at creation
//   if (missions) missions->crashed();

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qm {

template <class I>
class PartnerRef {
 public:
  PartnerRef() = default;
  PartnerRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  /// Holds `c` when it implements I; empty otherwise (or when c is null).
  explicit PartnerRef(Component* c) { assign(c); }

  /// The interface, or nullptr once the component is destroyed (or when the handle was never set).
  I* get() const { return component_ ? interface_ : nullptr; }
  I* operator->() const { return get(); }
  I& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// The component behind the interface (nullptr once destroyed).
  Component* component() const { return component_.get(); }

  void assign(Component* c) {
    I* i = c ? dynamic_cast<I*>(c) : nullptr;
    component_ = i ? c : nullptr;
    interface_ = i;
  }
  void reset() { assign(nullptr); }
  PartnerRef& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

 private:
  Ref<Component> component_;
  I* interface_ = nullptr;
};

}  // namespace qm
