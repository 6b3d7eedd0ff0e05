#pragma once
// The two generic singleton holders of the platform glue.
//
// SceneSingleton<T>: the registered scene component T, or else the first active one in the loaded scenes, which is
// then registered and kept across scene loads. None found: logs "场景中未找到类的对象,类名为:" + T's name.
// Singleton<T>: a plain object made on first use (logs "创建单例！"); refuses scene component types.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace singleton_detail {
template <class T>
std::string typeName() {
  if (const qm::TypeInfo* info = qm::TypeRegistry::instance().find(typeid(T))) return info->name;
  return typeid(T).name();
}
}  // namespace singleton_detail

template <class T>
class SceneSingleton {
  static_assert(std::is_base_of_v<qm::Component, T>, "SceneSingleton holds scene components");

 public:
  /// The instance, or nullptr (logged) when the scene has none.
  static T* Instance() {
    if (T* t = instance_.get()) return t;
    if (!qm::World::hasCurrent()) return nullptr;
    T* found = qm::world().findObjectOfType<T>();
    if (!found) {
      qm::log::error("场景中未找到类的对象,类名为:" + singleton_detail::typeName<T>());
      return nullptr;
    }
    instance_ = found;
    qm::world().dontDestroyOnLoad(found->gameObject());
    return found;
  }

 private:
  static inline qm::Ref<T> instance_;
};

template <class T>
class Singleton {
 public:
  /// The instance, made on first use; nullptr (logged) for scene component types, which live in scenes.
  static T* Instance() {
    if constexpr (std::is_base_of_v<qm::Component, T>) {
      qm::log::error(singleton_detail::typeName<T>() + " is a scene component: use SceneSingleton");
      return nullptr;
    } else {
      if (!instance_) {
        instance_ = std::make_unique<T>();
        qm::log::info("创建单例！");
      }
      return instance_.get();
    }
  }

 private:
  static inline std::unique_ptr<T> instance_;
};
