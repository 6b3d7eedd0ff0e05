#pragma once
// The label tables' own singleton holder: one plain object of T, made on first use and kept for the whole run.
// Scene components cannot be made this way; they are reached through the scene singleton instead.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace LanguageUI {

template <class T>
class LanSingleTon {
 public:
  /// The one instance of T.
  static inline std::unique_ptr<T> single;

  /// The instance, made with T's default construction on first use; nullptr (with an error line) for a scene
  /// component type.
  static T* Singel() {
    if (single) return single.get();
    if constexpr (std::is_base_of_v<qm::Component, T>) {
      qm::log::info("创建单例！");
      qm::log::error(typeName() + " is a scene component type: it must use the scene singleton");
      return nullptr;
    } else {
      single = std::make_unique<T>();
      qm::log::info("创建单例！");
      return single.get();
    }
  }

 private:
  static std::string typeName() {
    if (const qm::TypeInfo* info = qm::TypeRegistry::instance().find(typeid(T))) return info->name;
    return typeid(T).name();
  }
};

}  // namespace LanguageUI
