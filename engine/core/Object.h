#pragma once
// Base of everything that lives in a world (game objects and components), and the handle that refers to one.
//
// A handle (`Ref<T>`) tests as empty once its target has been destroyed, so nothing ever dangles: keep handles,
// not raw pointers, in anything that outlives the current call. Raw pointers returned by lookups are valid until the
// end of the current frame phase (destruction is deferred to the end of the phase).

#include <cstdint>
#include <memory>
#include <type_traits>

namespace qm {

/// Shared between an object and its handles; `alive` turns false when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique per process, increasing with creation (creation order is the order of every lookup and update).
  std::uint64_t instanceId() const { return id_; }
  /// False once destroyed (the memory may live on until the end of the frame phase).
  bool isAlive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  void markDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
  std::uint64_t id_;
};

/// Untyped part of a handle (the field registry remaps these when copying templates).
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Object* target) { assign(target); }
  Object* object() const { return life_ && life_->alive ? target_ : nullptr; }
  void assign(Object* target) {
    target_ = target;
    life_ = target ? target->lifeToken() : nullptr;
  }
  void reset() { assign(nullptr); }

 protected:
  Object* target_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                // NOLINT(google-explicit-constructor)
  Ref(T* target) : RefBase(target) {}   // NOLINT(google-explicit-constructor)
  Ref(T& target) : RefBase(&target) {}  // NOLINT(google-explicit-constructor)
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(static_cast<T*>(other.get())) {}  // NOLINT

  /// The target, or nullptr once it is destroyed (or when the handle was never set).
  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  Ref& operator=(T* target) {
    assign(target);
    return *this;
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

}  // namespace qm
