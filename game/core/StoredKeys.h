#pragma once
// Every key of the settings store that the game reads or writes, with its kind and the default a read returns,
// written once in QM_STORED_KEYS below. Game code reads and writes stored settings only through these keys:
//
//   Config::STARS = stored::stars.read();                 // "stars", 0 when absent
//   stored::mission.write(12, 3);                         // "mission_12" = 3
//   stored::lastposx.read(MapN, defPos.x);                // a numbered key with the caller's default
//   qm::prefs().save();                                   // writes are durable once saved
//
// Numbered keys take their number as a decimal suffix with no separator. Writes are visible to readers at once;
// `save` (on the store) makes them durable.

#include <span>
#include <string>
#include <string_view>

namespace stored {

enum class Kind { Int, Float, String };

template <class T>
struct KindOf;
template <>
struct KindOf<int> {
  static constexpr Kind value = Kind::Int;
};
template <>
struct KindOf<float> {
  static constexpr Kind value = Kind::Float;
};
template <>
struct KindOf<std::string_view> {
  static constexpr Kind value = Kind::String;
};

/// What a value of kind T reads as (strings come back as std::string).
template <class T>
using ValueOf = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;

/// A key of the store with its kind (int, float or string) and the default a read returns when it is absent.
template <class T>
class Key {
 public:
  constexpr Key(std::string_view name, T fallback) : name_(name), default_(fallback) {}
  std::string_view name() const { return name_; }
  T defaultValue() const { return default_; }
  bool present() const;
  ValueOf<T> read() const { return read(default_); }
  /// With a default of the caller's (a map's default position).
  ValueOf<T> read(T fallback) const;
  void write(T value) const;
  void erase() const;

 private:
  std::string_view name_;
  T default_;
};

/// A family of keys told apart by a number suffix ("mission_" 12 -> "mission_12").
template <class T>
class NumberedKey {
 public:
  constexpr NumberedKey(std::string_view prefix, T fallback) : prefix_(prefix), default_(fallback) {}
  std::string_view prefix() const { return prefix_; }
  T defaultValue() const { return default_; }
  /// The full key for number n.
  std::string name(int n) const;
  bool present(int n) const;
  ValueOf<T> read(int n) const { return read(n, default_); }
  ValueOf<T> read(int n, T fallback) const;
  void write(int n, T value) const;

 private:
  std::string_view prefix_;
  T default_;
};

// kind (int, float, std::string_view), identifier, key or prefix, default. The comment on each line says who reads
// and writes it.
// clang-format off
#define QM_STORED_KEYS(KEY, NUMBERED) \
  KEY(std::string_view, secfirstlaunch, "secfirstlaunch", "0")  /* first launch, seconds since 2010-01-01 UTC; start-up, once */ \
  KEY(int, stars, "stars", 0)                                   /* stars owned; win screen, balloons, garage */ \
  KEY(int, car, "car", 1)                                       /* chosen helicopter model, 1-based; garage */ \
  KEY(float, colorR, "color-r", 0.4862745f)                     /* paint colour, 0..1; garage */ \
  KEY(float, colorG, "color-g", 0.0f) \
  KEY(float, colorB, "color-b", 0.0f) \
  KEY(float, maxspeed, "maxspeed", 0.0f)                        /* top speed reached; value keeper */ \
  KEY(float, distancekm, "distancekm", 0.0f)                    /* km flown; value keeper */ \
  KEY(float, fuel, "fuel", 1.0f)                                /* 1 full, 0 empty, -1 ran dry; instruments */ \
  KEY(int, lowfps, "lowfps", 0)                                 /* low-frame-rate mode */ \
  KEY(int, forcelowfps, "forcelowfps", 0) \
  KEY(int, lefthand, "lefthand", 0)                             /* left-handed layout; main menu */ \
  KEY(int, pad, "pad", 0)                                       /* control mode 0, 1, 2; pause menu */ \
  KEY(int, quality, "quality", 1)                               /* graphics quality -1, 0, 1; pause menu */ \
  KEY(int, tutorial, "tutorial", 1)                             /* tutorial still to be played; tutorial */ \
  KEY(int, muteall, "muteall", 0)                               /* all sound off; main menu */ \
  KEY(int, mutemusic, "mutemusic", 0) \
  KEY(int, pubprovider, "pubprovider", 0)                       /* advertising provider; statistics reply */ \
  NUMBERED(float, lastposx, "lastposx", 0.0f)                   /* respawn point of map N; mission manager */ \
  NUMBERED(float, lastposy, "lastposy", 0.0f) \
  NUMBERED(float, lastposz, "lastposz", 0.0f) \
  NUMBERED(float, lastrotx, "lastrotx", 0.0f)                   /* its rotation, Euler degrees */ \
  NUMBERED(float, lastroty, "lastroty", 0.0f) \
  NUMBERED(float, lastrotz, "lastrotz", 0.0f) \
  NUMBERED(int, mission, "mission_", 0)                         /* best stars 0..3 of mission id N; win screen */ \
  NUMBERED(int, MissionEnter, "MissionEnter", 0)                /* launches of mission start N; mission manager */ \
  NUMBERED(int, findstars, "findstars", 0)                      /* balloon stars found in map N */ \
  NUMBERED(int, star, "star-", 0)                               /* star pick-up N collected */ \
  KEY(float, musicB, "musicB", 0.0f)                            /* music position, s; music fader */ \
  KEY(float, visitedGarage, "visitedGarage", 0.0f)              /* presence: the garage was visited */ \
  KEY(int, VisitGarageCount, "VisitGarageCount", 0) \
  KEY(int, GarageMessageShowed, "GarageMessageShowed", 0)       /* presence: the garage message was shown */ \
  KEY(int, firstlaunch, "firstlaunch", 0)                       /* statistics visit kind */ \
  KEY(int, already_rate, "already_rate", 0)                     /* rating prompt done; main menu */ \
  KEY(int, person, "person", 1)                                 /* personalised-adverts consent, 0 agreed */ \
  KEY(int, person_decline_count, "person_decline_count", 0) \
  NUMBERED(int, paletteN, "paletteN", 0)                        /* texture variant of helicopter model N+1 */
// clang-format on

#define QM_STORED_DECLARE_KEY(type, id, name, fallback) inline constexpr Key<type> id{name, fallback};
#define QM_STORED_DECLARE_NUMBERED(type, id, name, fallback) inline constexpr NumberedKey<type> id{name, fallback};
QM_STORED_KEYS(QM_STORED_DECLARE_KEY, QM_STORED_DECLARE_NUMBERED)
#undef QM_STORED_DECLARE_KEY
#undef QM_STORED_DECLARE_NUMBERED

/// One row of the table, for tools and tests.
struct KeyInfo {
  std::string_view name;  ///< the key, or the prefix of a numbered key
  Kind kind;
  bool numbered;
  std::string_view defaultText;  ///< the default as the dump would show it
};
/// Every key, in the order of the table.
std::span<const KeyInfo> allKeys();

}  // namespace stored
