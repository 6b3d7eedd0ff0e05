/*
 * Reads a JSON map description into plain structs and stops at the first value that breaks a rule.
 * Objects are handled alike: the permitted keys are listed, values are fetched by type with
 * defaults for optional ones, and ranges are checked beside the read. Checks that span lists, such
 * as a bridge's road and river or names shared between places, wait until those lists are in the
 * Description. Many structs are filled by position, so values in braces must follow the field
 * order in the header. forestDepth stands apart from the reading and gives the noisy forest edge
 * used when painting.
 */
#include "tools/map/Description.h"

#include <algorithm>
#include <set>

namespace mapgen {
namespace {

XZ readXZ(const Node& n, const std::string& key) {
  const std::vector<double> v = n.numbers(key, 2);
  return {v[0], v[1]};
}

std::vector<XZ> readPoints(const Node& n, const std::string& key, std::size_t atLeast) {
  std::vector<XZ> out;
  for (const auto& [x, z] : n.pairList(key)) out.push_back({x, z});
  if (out.size() < atLeast) n.fail(key + ": expected at least " + std::to_string(atLeast) + " [x, z] points");
  return out;
}

std::vector<double> readColor(const Node& n, const std::string& key = "color") {
  std::vector<double> c = n.numbers(key, 3);
  for (double v : c)
    if (v < 0.0 || v > 1.0) n.fail(key + ": components are 0..1");
  return c;
}

Placement readPlacement(const Node& p) {
  p.only({"template", "name", "at", "yaw", "scale", "color"});
  Placement out;
  out.templ = p.text("template");
  out.name = p.text("name", "");
  out.at = readXZ(p, "at");
  out.yaw = p.number("yaw", 0.0);
  out.scale = p.positive("scale", 1.0);
  if (p.has("color")) out.color = readColor(p);
  return out;
}

// insert returns false in second when the name is already in the set, so the first repeat is the
// one reported. The comparison is exact: "Mill" and "mill" are two names.
void checkUnique(const Node& root, const std::vector<std::string>& names, const std::string& what) {
  std::set<std::string> seen;
  for (const std::string& n : names)
    if (!seen.insert(n).second) root.fail(what + ": the name '" + n + "' is used twice");
}

}  // namespace

// The distance to the outline is signed by the inside test, then bent by a broad wave of 30 m and
// a finer one of 10 m. A point 12 m outside where the noises are 0.5 and 0.2 gets -12 + 15 + 2 = 5
// and counts as inside.
double forestDepth(XZ p, const std::vector<XZ>& outline) {
  const double edge = distanceToOutline(p, outline);
  const double depth = insidePolygon(p, outline) ? edge : -edge;
  return depth + 30.0 * noise(p.x / 170.0 + 7.7, p.z / 170.0 - 1.9) + 10.0 * noise(p.x / 40.0, p.z / 40.0 + 3.1);
}

Description readDescription(const json& doc, const std::string& file) {
  const Node root(doc, file);
  root.only({"name", "terrain", "waterLevel", "look", "roads", "bridges", "pads", "villages", "sites", "fields",
             "forests", "scatter", "rocks", "clearings", "landmarks", "solids", "deadly", "borders"});
  Description d;
  d.name = root.text("name");

  const Node t = root.object("terrain");
  t.only({"size", "samples", "heightScale", "baseHeight", "hills", "mountains", "coast", "rivers", "lakes"});
  d.size = t.positive("size");
  d.samples = t.integer("samples");
  // Two samples are the fewest that span a distance; 4097 is 4096 steps plus the closing sample.
  if (d.samples < 2 || d.samples > 4097) t.fail("samples: expected 2..4097");
  d.heightScale = t.positive("heightScale");
  d.baseHeight = t.number("baseHeight");

  const Node h = t.object("hills");
  h.only({"amplitude", "wavelength", "octaves", "persistence", "offset"});
  d.hills = {h.number("amplitude"), h.positive("wavelength"), h.integer("octaves"), h.number("persistence"),
             readXZ(h, "offset")};
  if (d.hills.octaves < 1 || d.hills.octaves > 10) h.fail("octaves: expected 1..10");

  d.mountains = t.list<Mountain>("mountains", [](const Node& m) {
    m.only({"name", "center", "radius", "height", "roughness"});
    return Mountain{m.text("name"), readXZ(m, "center"), m.positive("radius"), m.number("height"),
                    m.number("roughness", 0.0)};
  });
  if (t.has("coast")) {
    const Node c = t.object("coast");
    c.only({"at", "beach", "seaFloor", "wobble", "wobbleWavelength"});
    d.coast = Coast{c.number("at"), c.positive("beach"), c.number("seaFloor"), c.number("wobble", 0.0),
                    c.number("wobbleWavelength", 1000.0)};
  }
  d.rivers = t.list<River>("rivers", [](const Node& r) {
    r.only({"name", "width", "bank", "depth", "below", "points"});
    return River{r.text("name"),      r.positive("width"), r.positive("bank"),
                 r.positive("depth"), r.positive("below"), readPoints(r, "points", 2)};
  });
  d.lakes = t.list<Lake>("lakes", [](const Node& l) {
    l.only({"name", "center", "radius", "shore", "level", "depth"});
    return Lake{l.text("name"),      readXZ(l, "center"), l.positive("radius"),
                l.positive("shore"), l.number("level"),   l.positive("depth")};
  });

  d.waterLevel = root.number("waterLevel");
  const Node look = root.object("look");
  look.only({"sandAbove", "snowHeight", "texture", "treeLine", "steepest"});
  d.look.sandAbove = look.number("sandAbove");
  d.look.snowHeight = look.number("snowHeight");
  d.look.texture = look.integer("texture", 0);
  // A power of two shares no bit with the number below it: 512 & 511 is 0, while 768 & 767 is 512
  // and is refused. Zero is let through first, as it stands for no colour map.
  if (d.look.texture != 0 && (d.look.texture < 64 || d.look.texture > 8192 || (d.look.texture & (d.look.texture - 1))))
    look.fail("texture: expected 0 or a power of two from 64 to 8192");
  // An unset tree line sits at 1e9 m, so at real heights paintGround mixes in no alpine meadow and
  // does not thin the forest floor by height.
  d.look.treeLine = look.number("treeLine", 1e9);
  d.look.steepest = look.positive("steepest", 30.0);

  // Name, width and points have no default; the rest may be left out. The default maxGrade of 0.09
  // lets a road climb 9 m in 100 m.
  d.roads = root.list<Road>("roads", [](const Node& r) {
    r.only({"name", "width", "shoulder", "bank", "maxGrade", "avenue", "avenueSpacing", "points"});
    Road road{r.text("name"),
              r.positive("width"),
              r.number("shoulder", 2.0),
              r.positive("bank", 14.0),
              r.positive("maxGrade", 0.09),
              r.text("avenue", ""),
              r.positive("avenueSpacing", 18.0),
              readPoints(r, "points", 2)};
    return road;
  });
  d.bridges = root.list<Bridge>("bridges", [](const Node& b) {
    b.only({"name", "road", "river", "near", "template", "span", "clearance"});
    return Bridge{b.text("name"),
                  b.text("road"),
                  b.text("river"),
                  readXZ(b, "near"),
                  b.text("template"),
                  b.positive("span"),
                  b.positive("clearance", 5.0)};
  });
  // Has to run after both roads and rivers are in d. Bridges refer to them by exact name, so a
  // misspelt one is reported here together with the bridge it belongs to.
  for (const Bridge& b : d.bridges) {
    if (std::none_of(d.roads.begin(), d.roads.end(), [&](const Road& r) { return r.name == b.road; }))
      root.fail("bridges/" + b.name + ": no road '" + b.road + "'");
    if (std::none_of(d.rivers.begin(), d.rivers.end(), [&](const River& r) { return r.name == b.river; }))
      root.fail("bridges/" + b.name + ": no river '" + b.river + "'");
  }

  d.pads = root.list<Pad>("pads", [](const Node& p) {
    p.only({"name", "position", "size", "flatten", "main", "ground"});
    const std::vector<double> s = p.numbers("size", 3);
    if (s[0] <= 0 || s[1] <= 0 || s[2] <= 0) p.fail("size: expected three sizes above 0");
    // The last two values are placeholders: fixedGround is set just below if "ground" is given,
    // and ground is filled in after reading.
    Pad pad{p.text("name"),        readXZ(p, "position"), s[0],         s[1], s[2],
            p.positive("flatten"), p.flag("main", false), std::nullopt, 0.0};
    if (p.has("ground")) pad.fixedGround = p.number("ground");
    return pad;
  });
  // Comparing the count with 1 catches none as well as several, so an empty pads list fails too.
  if (std::count_if(d.pads.begin(), d.pads.end(), [](const Pad& p) { return p.main; }) != 1)
    root.fail("pads: exactly one pad must be \"main\" (the helicopter's default start)");

  d.villages = root.list<Village>("villages", [](const Node& v) {
    v.only({"name", "center", "radius", "houses", "seed", "kinds", "wallColors", "trees"});
    // The two empty braces hold the places of wallColors and trees, which are optional and filled
    // in below.
    Village out{v.text("name"),
                readXZ(v, "center"),
                v.positive("radius"),
                v.integer("houses"),
                v.integer("seed", 1),
                v.weights("kinds"),
                {},
                {}};
    if (v.has("wallColors")) out.wallColors = v.colors("wallColors");
    if (out.houses < 1 || out.houses > 200) v.fail("houses: expected 1..200");
    if (v.has("trees")) out.trees = v.weights("trees");
    return out;
  });

  d.sites = root.list<Site>("sites", [](const Node& s) {
    s.only({"name", "position", "yaw", "flatten", "level", "clear", "ground", "groundRadius", "objects", "fences",
            "fenceTemplate"});
    Site out;
    out.name = s.text("name");
    out.position = readXZ(s, "position");
    out.yaw = s.number("yaw", 0.0);
    out.flatten = s.number("flatten", 0.0);
    if (s.has("level")) out.fixedGround = s.number("level");
    out.clear = s.number("clear", 0.0);
    out.ground = s.text("ground", "");
    // These words go with siteColour, which paints whatever is not paved, gravel or dirt as grass;
    // a new word needs a branch there too, or it would come out green.
    if (!out.ground.empty() && out.ground != "paved" && out.ground != "gravel" && out.ground != "dirt" &&
        out.ground != "grass")
      s.fail("ground: expected \"paved\", \"gravel\", \"dirt\" or \"grass\"");
    // Must follow the read of flatten, its default: a site with flatten 40 and no groundRadius is
    // painted to about 40 m, and one with neither gets no paint.
    out.groundRadius = s.number("groundRadius", out.flatten);
    out.objects = s.list<Placement>("objects", readPlacement);
    out.fences = s.list<std::vector<XZ>>("fences", [](const Node& f) {
      f.only({"points"});
      return readPoints(f, "points", 2);
    });
    out.fenceTemplate = s.text("fenceTemplate", "Props/Fence");
    return out;
  });

  d.fields = root.list<Fields>("fields", [](const Node& f) {
    f.only({"name", "center", "size", "yaw", "cols", "rows", "seed", "hedge"});
    const std::vector<double> s = f.numbers("size", 2);
    if (s[0] <= 0 || s[1] <= 0) f.fail("size: expected two sizes above 0");
    Fields out{f.text("name"),
               readXZ(f, "center"),
               s[0],
               s[1],
               f.number("yaw", 0.0),
               f.integer("cols", 1),
               f.integer("rows", 1),
               f.integer("seed", 1),
               f.text("hedge", "")};
    if (out.cols < 1 || out.rows < 1 || out.cols * out.rows > 400)
      f.fail("cols, rows: expected 1 or more, 400 parcels at most");
    return out;
  });

  // Shared by the forests and the scatter. needsOutline decides two things: whether the outline is
  // required, and the default of marked, which is false for forests and true for the scatter. A
  // scatter that does give an outline still needs three points.
  auto readForest = [](const Node& f, bool needsOutline) {
    f.only({"name", "outline", "spacing", "seed", "kinds", "marked"});
    Forest out;
    out.name = f.text("name", "Scatter");
    if (needsOutline || f.has("outline")) out.outline = readPoints(f, "outline", 3);
    out.spacing = f.positive("spacing");
    // The number of spots grows with the inverse square of the spacing: a 3 m grid has about
    // 111,000 per square kilometre, a 1 m grid nine times as many.
    if (out.spacing < 3.0) f.fail("spacing: expected 3 m or more");
    out.seed = f.integer("seed", 1);
    out.kinds = f.weights("kinds");
    out.marked = f.flag("marked", !needsOutline);
    return out;
  };
  d.forests = root.list<Forest>("forests", [&](const Node& f) { return readForest(f, true); });
  if (root.has("scatter")) d.scatter = readForest(root.object("scatter"), false);

  if (root.has("rocks")) {
    const Node r = root.object("rocks");
    r.only({"spacing", "seed", "minSlope", "minHeight", "scale", "template"});
    d.rocks.spacing = r.positive("spacing");
    if (d.rocks.spacing < 5.0) r.fail("spacing: expected 5 m or more");
    d.rocks.seed = r.integer("seed", 1);
    d.rocks.minSlope = r.number("minSlope", 18.0);
    // At the default of 1e9 m the height rule is out of reach, which leaves minSlope alone to
    // decide where boulders lie.
    d.rocks.minHeight = r.number("minHeight", 1e9);
    const std::vector<double> sc = r.numbers("scale", 2);
    // Written as !(x > 0) so that a NaN is refused as well. Equal values pass: [1, 1] gives one
    // fixed size.
    if (!(sc[0] > 0.0) || sc[1] < sc[0]) r.fail("scale: expected [smallest, largest] above 0");
    d.rocks.scaleMin = sc[0];
    d.rocks.scaleMax = sc[1];
    d.rocks.templ = r.text("template");
  }
  d.clearings = root.list<Area>("clearings", [](const Node& c) {
    c.only({"name", "outline"});
    return Area{c.text("name"), readPoints(c, "outline", 3)};
  });
  d.landmarks = root.list<Landmark>("landmarks", [](const Node& l) {
    l.only({"name", "position"});
    return Landmark{l.text("name"), readXZ(l, "position")};
  });

  d.solids = root.list<Solid>("solids", [](const Node& s) {
    s.only({"name", "layer", "shape", "position", "size", "yaw", "color"});
    const int layer = s.integer("layer");
    if (layer != 11 && layer != 16 && layer != 17 && layer != 25)
      s.fail("layer: solid obstacles are on layer 11, 16, 17 or 25");
    const std::string shape = s.text("shape");
    if (shape != "box") s.fail("shape: expected \"box\"");
    const std::vector<double> z = s.numbers("size", 3);
    if (z[0] <= 0 || z[1] <= 0 || z[2] <= 0) s.fail("size: expected three sizes above 0");
    return Solid{s.text("name"),       layer,       shape, readXZ(s, "position"), z[0], z[1], z[2],
                 s.number("yaw", 0.0), readColor(s)};
  });

  d.deadly = root.list<Deadly>("deadly", [](const Node& v) {
    v.only({"name", "from", "to", "heightAboveGround", "thickness", "wires", "color"});
    const std::vector<double> th = v.numbers("thickness", 2);
    if (th[0] <= 0 || th[1] <= 0) v.fail("thickness: expected two sizes above 0");
    // The two thickness numbers are stored swapped: the first is the width across the line and
    // goes to depth, the second is the height and goes to thickness. [2, 6] in the JSON gives
    // depth 2 and thickness 6.
    Deadly out{v.text("name"), readXZ(v, "from"),  readXZ(v, "to"), v.number("heightAboveGround"), th[1],
               th[0],          v.integer("wires"), readColor(v)};
    // Ends less than a metre apart count as one point, since a line needs some length to have a
    // usable direction.
    if (distance(out.to, out.from) < 1.0) v.fail("from and to are the same point");
    return out;
  });

  const Node b = root.object("borders");
  b.only({"inner", "outer", "height", "force"});
  d.borders = {b.positive("inner"), b.positive("outer"), b.positive("height"), b.number("force")};
  if (d.borders.outer <= d.borders.inner) b.fail("outer: must be beyond inner");

  // These five kinds share one set of names, so a village and a lake cannot both be "Mill". Pads,
  // fields and forests are not in it and may repeat a name.
  std::vector<std::string> places;
  for (const Village& v : d.villages) places.push_back(v.name);
  for (const Site& s : d.sites) places.push_back(s.name);
  for (const Bridge& br : d.bridges) places.push_back(br.name);
  for (const Landmark& l : d.landmarks) places.push_back(l.name);
  for (const Lake& l : d.lakes) places.push_back(l.name);
  checkUnique(root, places, "villages, sites, bridges, lakes and landmarks");
  // Bridges refer to their road by name, so two roads with the same name would leave it unclear
  // which one is meant.
  std::vector<std::string> roads;
  for (const Road& r : d.roads) roads.push_back(r.name);
  checkUnique(root, roads, "roads");
  return d;
}

}  // namespace mapgen
