/*
 * Moves values between JSON and registered fields, each given as a raw address plus a FieldType
 * that says what lies there. Both directions switch on the kind and call themselves for list
 * elements and struct fields. Reading extends the JSON path at each level, so that an error names
 * the exact place, and queues references for the caller to resolve later. Writing has no error
 * path: what it cannot express becomes null or an empty object.
 */
#include "engine/assets/FieldJson.h"

#include <cmath>
#include <typeinfo>

#include "engine/assets/JsonData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace qm {
namespace {

using nlohmann::json;

// Returns false in every case, so a caller can fill the error and leave in one return statement.
bool fail(DataError& error, const std::string& path, const std::string& message) {
  error.path = path;
  error.message = message;
  return false;
}

// Needs exactly n numbers. Those before a bad one are already in out, so callers pass a local
// array and copy it to the field only after success.
bool readFloats(const json& v, float* out, std::size_t n, const std::string& path, DataError& error,
                const char* expected) {
  if (!v.is_array() || v.size() != n) return fail(error, path, std::string("expected ") + expected);
  std::string why;
  for (std::size_t i = 0; i < n; ++i)
    if (!jsonFloat(v[i], out[i], why)) return fail(error, path + "/" + std::to_string(i), why);
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool readColor(const json& v, Color& c, const std::string& path, DataError& error) {
  if (v.is_string()) {
    // "#RRGGBB" or "#RRGGBBAA"
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return fail(error, path, "expected \"#RRGGBB[AA]\"");
    float parts[4] = {0, 0, 0, 1};
    // Each step reads the two digits after position i. "#FF8000" runs for i = 0, 2 and 4 and gives
    // 255/255 = 1, 128/255 = 0.502 and 0; parts[3] keeps its 1, so the colour is opaque. With nine
    // characters a fourth step, i = 6, fills the alpha.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
      if (hi < 0 || lo < 0) return fail(error, path, "expected hexadecimal digits");
      parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    c = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Alpha stays 1 when the list has only three numbers.
    float p[4] = {0, 0, 0, 1};
    if (!readFloats(v, p, v.size(), path, error, "[r, g, b] or [r, g, b, a]")) return false;
    c = {p[0], p[1], p[2], p[3]};
    return true;
  }
  return fail(error, path, "expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
}

bool readCurve(const json& v, Curve& c, const std::string& path, DataError& error) {
  // contains has to come before v["linear"]: on a const object operator[] does not add a missing
  // key, and asking for one is undefined.
  if (v.is_object() && v.size() == 1 && v.contains("linear")) {
    float p[4];
    if (!readFloats(v["linear"], p, 4, path + "/linear", error, "[t0, v0, t1, v1]")) return false;
    c = Curve::linear(p[0], p[1], p[2], p[3]);
    return true;
  }
  if (!v.is_array()) return fail(error, path, "expected a list of keys [time, value(, inTangent, outTangent)]");
  std::vector<CurveKey> keys;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string kp = path + "/" + std::to_string(i);
    if (!v[i].is_array() || (v[i].size() != 2 && v[i].size() != 4))
      return fail(error, kp, "expected [time, value] or [time, value, inTangent, outTangent]");
    // Tangents left out stay 0 for now; the second loop sets them, because it also needs the key
    // that follows.
    float p[4] = {0, 0, 0, 0};
    if (!readFloats(v[i], p, v[i].size(), kp, error, "numbers")) return false;
    keys.push_back({p[0], p[1], p[2], p[3]});
  }
  // Keys given without tangents are joined by straight lines.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // v[i] still describes keys[i], since each entry has added one key or ended the function.
    // Tangents given in the file are kept.
    if (v[i].size() == 4) continue;
    // Slope from the previous key, in file order. For [0, 0], [1, 2], [3, 2] the middle key gets
    // before = (2 - 0) / (1 - 0) = 2 and after = (2 - 2) / (3 - 1) = 0, so it arrives rising and
    // leaves flat. Equal times would divide by zero and count as slope 0.
    const float before = i > 0 && keys[i].time != keys[i - 1].time
                             ? (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time)
                             : 0.0f;
    // The last key, or one that shares its time with the next, carries on with the slope before
    // it.
    const float after = i + 1 < keys.size() && keys[i + 1].time != keys[i].time
                            ? (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time)
                            : before;
    // The first key has nothing before it, so both of its tangents take the slope after it.
    keys[i].inTangent = i > 0 ? before : after;
    keys[i].outTangent = after;
  }
  c = Curve(std::move(keys));
  return true;
}

}  // namespace

// The address must hold an object of the type that type.kind names, as the casts check nothing. A
// failed simple field keeps its old value, but a list or struct may already have taken the entries
// before the bad one, so a caller should not use the target after false.
bool fieldFromJson(const json& v, void* address, const FieldType& type, const std::string& path,
                   std::vector<PendingRef>& refs, DataError& error) {
  switch (type.kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) return fail(error, path, "expected true or false");
      *static_cast<bool*>(address) = v.get<bool>();
      return true;
    case FieldKind::Int: {
      std::string why;
      // With jsonInt's default limits the whole int range is allowed: 3.0 is read as 3, while 3.5
      // is refused. On failure fail returns false, so the whole expression does too.
      return jsonInt(v, *static_cast<int*>(address), why) || fail(error, path, why);
    }
    case FieldKind::Float: {
      std::string why;
      return jsonFloat(v, *static_cast<float*>(address), why) || fail(error, path, why);
    }
    case FieldKind::Double:
      if (!v.is_number()) return fail(error, path, "expected a number");
      *static_cast<double*>(address) = v.get<double>();
      return true;
    case FieldKind::String:
      if (!v.is_string()) return fail(error, path, "expected a string");
      *static_cast<std::string*>(address) = v.get<std::string>();
      return true;
    case FieldKind::Vec2: {
      float p[2];
      if (!readFloats(v, p, 2, path, error, "[x, y]")) return false;
      *static_cast<Vec2*>(address) = {p[0], p[1]};
      return true;
    }
    case FieldKind::Vec3: {
      float p[3];
      if (!readFloats(v, p, 3, path, error, "[x, y, z]")) return false;
      *static_cast<Vec3*>(address) = {p[0], p[1], p[2]};
      return true;
    }
    case FieldKind::Vec4: {
      float p[4];
      if (!readFloats(v, p, 4, path, error, "[x, y, z, w]")) return false;
      *static_cast<Vec4*>(address) = {p[0], p[1], p[2], p[3]};
      return true;
    }
    case FieldKind::Quat: {
      // Euler degrees [x, y, z], or a quaternion {"quat": [x, y, z, w]}.
      if (v.is_object() && v.size() == 1 && v.contains("quat")) {
        float p[4];
        if (!readFloats(v["quat"], p, 4, path + "/quat", error, "[x, y, z, w]")) return false;
        *static_cast<Quat*>(address) = Quat{p[0], p[1], p[2], p[3]}.normalized();
        return true;
      }
      float p[3];
      if (!readFloats(v, p, 3, path, error, "Euler angles [x, y, z] in degrees")) return false;
      *static_cast<Quat*>(address) = Quat::euler(p[0], p[1], p[2]);
      return true;
    }
    case FieldKind::Color: return readColor(v, *static_cast<Color*>(address), path, error);
    case FieldKind::Rect: {
      float p[4];
      if (!readFloats(v, p, 4, path, error, "[x, y, width, height]")) return false;
      *static_cast<Rect*>(address) = {p[0], p[1], p[2], p[3]};
      return true;
    }
    case FieldKind::Curve: return readCurve(v, *static_cast<Curve*>(address), path, error);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      auto* ref = static_cast<RefBase*>(address);
      if (v.is_null()) {
        ref->reset();
        return true;
      }
      if (!v.is_string() || v.get<std::string>().empty())
        return fail(error, path, "expected an object path (\"Parent/Child\") or null");
      // The field keeps its old target until the caller works through refs. The entry holds plain
      // pointers to the field and its type, so both must stay in place until then.
      refs.push_back({ref, &type, v.get<std::string>(), path});
      return true;
    }
    case FieldKind::Asset: {
      if (!v.is_string())
        return fail(error, path, std::string("expected a ") + assetKindName(type.assetKind) + " address (a string)");
      type.assetSet(address, v.get<std::string>());
      return true;
    }
    case FieldKind::List: {
      if (!v.is_array()) return fail(error, path, "expected a list");
      // Sized once before any element is read, because refs may come to hold addresses inside the
      // elements and a later resize could move them.
      type.listResize(address, v.size());
      for (std::size_t i = 0; i < v.size(); ++i)
        if (!fieldFromJson(v[i], type.listAt(address, i), *type.element, path + "/" + std::to_string(i), refs, error))
          return false;
      return true;
    }
    case FieldKind::Struct: {
      const StructInfo* s = TypeRegistry::instance().findStruct(type.targetType);
      if (!s) return fail(error, path, "field type is not registered (QM_STRUCT missing)");
      if (!v.is_object()) return fail(error, path, "expected an object with the fields of " + s->name);
      // Goes through the keys of the JSON, not the fields of the struct: a field that is left out
      // keeps its present value, and a misspelt key is reported instead of ignored.
      for (auto it = v.begin(); it != v.end(); ++it) {
        const FieldInfo* f = nullptr;
        for (const FieldInfo& cand : s->fields)
          if (cand.name == it.key()) f = &cand;
        if (!f) return fail(error, path + "/" + it.key(), "unknown field of " + s->name);
        if (!fieldFromJson(it.value(), f->address(address), *f->type, path + "/" + it.key(), refs, error)) return false;
      }
      return true;
    }
  }
  // Each case above returns, so this is reached only for a kind that has no case.
  return fail(error, path, "unsupported field type");
}

// Puts each ancestor's name in front while walking up, so the root ends up first: CenterMass below
// Player gives "Player/CenterMass".
std::string objectPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// Mostly writes the forms that fieldFromJson accepts, so the two switches should be changed
// together. The exceptions are the null and empty results noted in the cases below.
json fieldToJson(const void* address, const FieldType& type) {
  switch (type.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(address);
    case FieldKind::Int: return *static_cast<const int*>(address);
    case FieldKind::Float: {
      const float f = *static_cast<const float*>(address);
      // JSON has no NaN or infinity, so these become null, which fieldFromJson refuses for a
      // number.
      return std::isfinite(f) ? json(f) : json(nullptr);
    }
    case FieldKind::Double: {
      const double d = *static_cast<const double*>(address);
      return std::isfinite(d) ? json(d) : json(nullptr);
    }
    case FieldKind::String: return *static_cast<const std::string*>(address);
    case FieldKind::Vec2: {
      const auto& v = *static_cast<const Vec2*>(address);
      return json::array({v.x, v.y});
    }
    case FieldKind::Vec3: {
      const auto& v = *static_cast<const Vec3*>(address);
      return json::array({v.x, v.y, v.z});
    }
    case FieldKind::Vec4: {
      const auto& v = *static_cast<const Vec4*>(address);
      return json::array({v.x, v.y, v.z, v.w});
    }
    case FieldKind::Quat: {
      // Three numbers, the Euler form, rather than the {"quat": ...} form that reading also takes.
      const Vec3 e = static_cast<const Quat*>(address)->eulerAngles();
      return json::array({e.x, e.y, e.z});
    }
    case FieldKind::Color: {
      const auto& c = *static_cast<const Color*>(address);
      return json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Rect: {
      const auto& r = *static_cast<const Rect*>(address);
      return json::array({r.x, r.y, r.width, r.height});
    }
    case FieldKind::Curve: {
      // All four numbers of a key are written, so reading the list back does not work out the
      // tangents again.
      json keys = json::array();
      for (const CurveKey& k : static_cast<const Curve*>(address)->keys())
        keys.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
      return keys;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      const Object* target = static_cast<const RefBase*>(address)->object();
      if (!target) return nullptr;
      // The pointer casts give null on a mismatch, so they tell the two kinds of target apart. A
      // component is written as the path of its object, without saying which component it was.
      if (const auto* o = dynamic_cast<const GameObject*>(target)) return objectPath(*o);
      if (const auto* c = dynamic_cast<const Component*>(target)) return objectPath(c->gameObject());
      return nullptr;
    }
    case FieldKind::Asset: return type.assetGet(address);
    case FieldKind::List: {
      json out = json::array();
      // The list callbacks are given a non-const address; here they are used only to read.
      void* list = const_cast<void*>(address);
      const std::size_t n = type.listSize(list);
      for (std::size_t i = 0; i < n; ++i) out.push_back(fieldToJson(type.listAt(list, i), *type.element));
      return out;
    }
    case FieldKind::Struct: {
      json out = json::object();
      // An unregistered struct comes out as {}, whereas fieldFromJson reports it as an error.
      if (const StructInfo* s = TypeRegistry::instance().findStruct(type.targetType))
        for (const FieldInfo& f : s->fields) out[f.name] = fieldToJson(f.address(const_cast<void*>(address)), *f.type);
      return out;
    }
  }
  return nullptr;
}

// Looks the component up by its dynamic type, so fields registered for the derived type are found
// through a base reference. An unregistered type gives an empty object, which callers can merge
// without a check.
json componentToJson(const Component& component) {
  json out = json::object();
  const TypeInfo* info = TypeRegistry::instance().find(typeid(component));
  if (!info) return out;
  auto* self = const_cast<Component*>(&component);
  for (const FieldInfo* f : info->allFields()) out[f->name] = fieldToJson(f->address(self), *f->type);
  // Statics share one level with the instance fields and are written last, so a static of the same
  // name wins.
  for (const StaticFieldInfo* f : info->allStaticFields()) out[f->name] = fieldToJson(f->address, *f->type);
  return out;
}

}  // namespace qm
