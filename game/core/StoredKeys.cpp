/*
 * Gives the settings store typed access. Key and NumberedKey turn themselves into a string name,
 * and get and set choose the store call from the value type at compile time. The same key list is
 * also expanded into the table returned by allKeys.
 */
#include "game/core/StoredKeys.h"

#include <array>

#include "engine/store/Prefs.h"

namespace stored {
namespace {

std::string text(std::string_view s) { return std::string(s); }

// Whatever is neither int nor float is handled as text, so a further type needs its own branch
// here and in set.
template <class T>
ValueOf<T> get(const std::string& key, T fallback) {
  const qm::SettingsStore& p = qm::prefs();
  if constexpr (std::is_same_v<T, int>) {
    return p.getInt(key, fallback);
  } else if constexpr (std::is_same_v<T, float>) {
    return p.getFloat(key, fallback);
  } else {
    return p.getString(key, text(fallback));
  }
}

template <class T>
void set(const std::string& key, T value) {
  qm::SettingsStore& p = qm::prefs();
  if constexpr (std::is_same_v<T, int>) {
    p.setInt(key, value);
  } else if constexpr (std::is_same_v<T, float>) {
    p.setFloat(key, value);
  } else {
    p.setString(key, text(value));
  }
}

}  // namespace

template <class T>
bool Key<T>::present() const {
  return qm::prefs().hasKey(text(name_));
}
template <class T>
ValueOf<T> Key<T>::read(T fallback) const {
  return get<T>(text(name_), fallback);
}
// Changes the value without calling save; callers such as ProgressDevTool do that themselves.
template <class T>
void Key<T>::write(T value) const {
  set<T>(text(name_), value);
}
template <class T>
void Key<T>::erase() const {
  qm::prefs().deleteKey(text(name_));
}

template <class T>
std::string NumberedKey<T>::name(int n) const {
  // The number follows the prefix with no separator: "pos" and 12 give "pos12". A prefix ending in
  // a digit could therefore collide with another key.
  return text(prefix_) + std::to_string(n);
}
template <class T>
bool NumberedKey<T>::present(int n) const {
  return qm::prefs().hasKey(name(n));
}
template <class T>
ValueOf<T> NumberedKey<T>::read(int n, T fallback) const {
  return get<T>(name(n), fallback);
}
template <class T>
void NumberedKey<T>::write(int n, T value) const {
  set<T>(name(n), value);
}

// The member bodies are visible only in this source file, so a key of another value type needs its
// own instantiation here or its users fail to link.
template class Key<int>;
template class Key<float>;
template class Key<std::string_view>;
template class NumberedKey<int>;
template class NumberedKey<float>;
template class NumberedKey<std::string_view>;

std::span<const KeyInfo> allKeys() {
// #fallback stores the default as it is spelled in the key list, not its value.
#define QM_STORED_INFO_KEY(type, id, name, fallback) KeyInfo{name, KindOf<type>::value, false, #fallback},
#define QM_STORED_INFO_NUMBERED(type, id, name, fallback) KeyInfo{name, KindOf<type>::value, true, #fallback},
  // Static storage keeps the returned span valid after the function ends.
  static constexpr KeyInfo table[] = {QM_STORED_KEYS(QM_STORED_INFO_KEY, QM_STORED_INFO_NUMBERED)};
#undef QM_STORED_INFO_KEY
#undef QM_STORED_INFO_NUMBERED
  return table;
}

}  // namespace stored
