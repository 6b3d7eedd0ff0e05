#pragma once
// Runtime-internal: a 2-D affine map of screen points (x right, y down, pixels), p' = A p + t. The GUI matrix and
// the retained widgets' transforms are made of these.

#include <cmath>

#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace qm::gui {

struct Affine2 {
  float a = 1, b = 0;  // x' = a x + c y + tx
  float c = 0, d = 1;  // y' = b x + d y + ty
  float tx = 0, ty = 0;

  static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  /// Turns by `degrees` clockwise on screen (y down).
  static Affine2 rotationClockwise(float degrees) {
    const float r = degrees * 0.017453292f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  /// The GUI matrix's effect on the screen plane (z is dropped).
  static Affine2 fromMat4(const Mat4& m) { return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]}; }
  Mat4 toMat4() const {
    Mat4 m;
    m.m[0][0] = a, m.m[0][1] = b, m.m[1][0] = c, m.m[1][1] = d, m.m[3][0] = tx, m.m[3][1] = ty;
    return m;
  }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// this after o: (this * o)(p) = this(o(p)).
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  bool isTranslationOnly() const { return a == 1 && b == 0 && c == 0 && d == 1; }
  /// False (and identity) when the map flattens the plane.
  bool inverse(Affine2& out) const {
    const float det = determinant();
    if (std::fabs(det) < 1e-12f) return false;
    const float id = 1.0f / det;
    out.a = d * id, out.b = -b * id, out.c = -c * id, out.d = a * id;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
  }
  /// Bounding box of a mapped rectangle.
  Rect bounds(const Rect& r) const {
    const Vec2 p[4] = {apply({r.xMin(), r.yMin()}), apply({r.xMax(), r.yMin()}), apply({r.xMax(), r.yMax()}),
                       apply({r.xMin(), r.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p)
      x0 = std::fmin(x0, q.x), x1 = std::fmax(x1, q.x), y0 = std::fmin(y0, q.y), y1 = std::fmax(y1, q.y);
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace qm::gui
