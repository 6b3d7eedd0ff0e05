// Map generator: turns a flying map's short description (assets/maps/<Name>.json) into the data the game loads:
//   terrain/<Name>.qmhf                 the heightfield (hills, mountains, coast, lakes, rivers, levelled roads,
//                                       sites and pads)
//   textures/maps/<Name>_ground.jpg     the ground's colour map (grass, rock, snow, sand, forest floor, fields,
//                                       roads, river banks)
//   meshes/<Name>/road_<Road>.obj       the roads' asphalt and markings
//   templates/Maps/<Name>World.json     the world template: terrain, water, roads and lanes, pads, obstacles, deadly
//                                       lines, border volumes, villages, sites, bridges, fields' hedges, forests
//                                       and trees, landmarks for the missions
// All outputs are committed; the game never regenerates them.
//
//   gen_map [--assets DIR] NAME...      (default DIR: this repository's assets/)
//   gen_map [--assets DIR] --meshes     writes the props' meshes (meshes/prop_*.obj) used by templates/Props/ and
//                                       the vehicles' (meshes/vehicle_*.obj)
//   --preview DIR                       also writes DIR/<Name>.png: the colour map north up, for looking at a layout
//
// The same description always gives the same files: the noise and the random sequences are fixed by the
// description's seeds, and output numbers are rounded.
//
// The work is split under tools/map/: Description (reading), Ground (the height function), Layout (where every
// decoration stands), ColorMap (the ground's colours), World (the template and road meshes), PropMeshes,
// VehicleMeshes, MeshBuilder, Geometry and Json (helpers).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/assets/JsonData.h"
#include "engine/physics/Heightfield.h"
#include "engine/render/RenderSystem.h"
#include "tools/map/ColorMap.h"
#include "tools/map/Description.h"
#include "tools/map/Ground.h"
#include "tools/map/Json.h"
#include "tools/map/Layout.h"
#include "tools/map/PropMeshes.h"
#include "tools/map/VehicleMeshes.h"
#include "tools/map/World.h"

#ifndef QM_DEFAULT_ASSETS
#define QM_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;
using namespace mapgen;

namespace {

bool readText(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

bool writeText(const fs::path& path, const std::string& text, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    error = path.string() + ": cannot be written";
    return false;
  }
  return true;
}

// A template's footprint from the box collider on its root (templates without one count as 2 m across).
TemplateInfo templateInfo(const std::string& assets, const std::string& address) {
  std::string text;
  if (!readText(fs::path(assets) / "templates" / (address + ".json"), text))
    throw DataError("template '" + address + "' is not under templates/");
  TemplateInfo info;
  json doc;
  std::string error;
  if (!qm::parseJsonData(text, "template '" + address + "'", doc, error)) throw DataError(error);
  try {
    const json& obj = doc.at("object");
    double sx = 1.0, sz = 1.0;
    std::string why;
    if (obj.contains("layer") && !obj["layer"].is_string() && !qm::jsonInt(obj["layer"], info.layer, why, 0, 31))
      throw DataError("template '" + address + "': /object/layer: " + why);
    if (obj.contains("scale")) sx = obj["scale"][0].get<double>(), sz = obj["scale"][2].get<double>();
    if (obj.contains("components"))
      for (const json& c : obj["components"])
        if (c.value("type", "") == "BoxCollider" && c.contains("size")) {
          info.sx = c["size"][0].get<double>() * sx;
          info.sz = c["size"][2].get<double>() * sz;
          info.radius = std::max(info.sx, info.sz) / 2.0;
          break;
        }
  } catch (const json::exception& e) {
    throw DataError("template '" + address + "': " + e.what());
  }
  return info;
}

bool generate(const std::string& assets, const std::string& name, const std::string& preview) {
  const fs::path source = fs::path(assets) / "maps" / (name + ".json");
  std::string text;
  if (!readText(source, text)) {
    std::fprintf(stderr, "gen_map: %s: cannot be read\n", source.string().c_str());
    return false;
  }
  const std::string label = "maps/" + name + ".json";
  try {
    json doc;
    std::string parseError;
    if (!qm::parseJsonData(text, "", doc, parseError)) throw DataError(parseError);
    Description d = readDescription(doc, "");
    if (d.name != name) throw DataError("/name: expected \"" + name + "\"");

    Ground ground(d);
    for (const Pad& p : d.pads)
      if (p.ground < d.waterLevel + 1.0)
        throw DataError("pad '" + p.name + "' would be in the water (ground " + std::to_string(p.ground) + " m)");

    const double half = d.size / 2.0;
    const qm::Heightfield field = qm::Heightfield::fromFunction(
        d.samples, d.samples, static_cast<float>(d.size), static_cast<float>(d.size), static_cast<float>(d.heightScale),
        [&](float lx, float lz) { return static_cast<float>(ground.height(lx - half, lz - half)); });
    // What the game will find there after quantisation.
    for (Pad& p : d.pads)
      p.ground = field.sampleLocal(static_cast<float>(p.position.x + half), static_cast<float>(p.position.z + half));
    const GroundAt groundAt = [&](double x, double z) {
      return static_cast<double>(field.sampleLocal(static_cast<float>(x + half), static_cast<float>(z + half)));
    };
    for (const Lake& l : d.lakes)
      for (int a = 0; a < 16; ++a) {
        const XZ corner = l.center + direction(a * 22.5) * (l.radius * 1.42 + 6.0);
        if (groundAt(corner.x, corner.z) < l.level + 0.2)
          std::printf("  warning: lake %s: its water may show above the ground near [%.0f, %.0f]\n", l.name.c_str(),
                      corner.x, corner.z);
      }

    std::map<std::string, TemplateInfo> infos;
    const Layout layout = layOut(d, ground, groundAt, [&](const std::string& address) {
      auto it = infos.find(address);
      if (it == infos.end()) it = infos.emplace(address, templateInfo(assets, address)).first;
      return it->second;
    });

    std::string error;
    const fs::path terrainFile = fs::path(assets) / "terrain" / (name + ".qmhf");
    fs::create_directories(terrainFile.parent_path());
    if (!field.save(terrainFile.string(), error)) throw DataError(error);

    std::string texture;
    if (d.look.texture > 0) {
      texture = "maps/" + name + "_ground";
      const std::vector<std::uint8_t> pixels = paintGround(d, ground, layout, groundAt, d.look.texture);
      const fs::path file = fs::path(assets) / "textures" / (texture + ".jpg");
      fs::create_directories(file.parent_path());
      if (!stbi_write_jpg(file.string().c_str(), d.look.texture, d.look.texture, 4, pixels.data(), 92))
        throw DataError(file.string() + ": cannot be written");
      if (!preview.empty()) {
        // Unwrapped (the map's centre back in the middle) and turned north up.
        const int n = d.look.texture;
        std::vector<std::uint8_t> image(pixels.size());
        for (int row = 0; row < n; ++row)
          for (int col = 0; col < n; ++col) {
            const int j = ((n - 1 - row) + n / 2) % n, i = (col + n / 2) % n;
            for (int k = 0; k < 4; ++k)
              image[(static_cast<std::size_t>(row) * n + col) * 4 + k] =
                  pixels[(static_cast<std::size_t>(j) * n + i) * 4 + k];
          }
        const std::string file = (fs::path(preview) / (name + ".png")).string();
        if (!qm::writePng(file, n, n, image, error)) throw DataError(error);
      }
    }

    WorldOutput world = buildWorld(d, ground, layout, field, texture);
    for (const auto& [address, mesh] : world.meshes)
      if (!writeText(fs::path(assets) / "meshes" / (address + ".obj"),
                     mesh.obj("generated by tools/gen_map from maps/" + name + ".json"), error))
        throw DataError(error);
    const fs::path worldFile = fs::path(assets) / "templates" / "Maps" / (name + "World.json");
    if (!writeText(worldFile, formatJson(world.world), error)) throw DataError(error);

    int groups[4] = {0, 0, 0, 0};
    for (const Item& it : layout.items) ++groups[static_cast<int>(it.group)];
    std::printf("%s: %s (%d x %d samples, %.0f..%.0f m), %s\n", name.c_str(), terrainFile.string().c_str(), d.samples,
                d.samples, field.minHeight(), field.maxHeight(), worldFile.string().c_str());
    std::printf("  %d buildings and site objects, %d forest trees, %d other trees, %d small props, %zu field parcels\n",
                groups[0], groups[3], groups[1], groups[2], layout.parcels.size());
    for (const std::string& note : layout.notes) std::printf("  %s\n", note.c_str());
    for (const Pad& p : d.pads)
      std::printf("  pad %-12s top at (%.2f, %.2f, %.2f)%s\n", p.name.c_str(), p.position.x, p.ground + p.sy,
                  p.position.z, p.main ? "  <- main pad" : "");
    for (const Layout::Place& p : layout.places)
      std::printf("  landmark %-16s (%.0f, %.1f, %.0f)\n", p.name.c_str(), p.x, p.y, p.z);
    return true;
  } catch (const DataError& e) {
    std::fprintf(stderr, "gen_map: %s: %s\n", label.c_str(), e.what());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = QM_DEFAULT_ASSETS;
  std::vector<std::string> names;
  bool meshes = false;
  std::string preview;
  const char* usage = "usage: gen_map [--assets DIR] [--preview DIR] NAME... | gen_map [--assets DIR] --meshes\n";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (a == "--preview" && i + 1 < argc) {
      preview = argv[++i];
    } else if (a == "--meshes") {
      meshes = true;
    } else if (a == "--help" || a == "-h") {
      std::printf("%s", usage);
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "gen_map: unknown option '%s' (%s)", a.c_str(), usage);
      return 2;
    } else {
      names.push_back(a);
    }
  }
  if (names.empty() && !meshes) {
    std::fprintf(stderr, "%s", usage);
    return 2;
  }
  bool ok = true;
  if (meshes) {
    std::string error;
    if (!writePropMeshes((fs::path(assets) / "meshes").string(), error) ||
        !writeVehicleMeshes((fs::path(assets) / "meshes").string(), error)) {
      std::fprintf(stderr, "gen_map: %s\n", error.c_str());
      ok = false;
    } else {
      std::printf("prop and vehicle meshes written to %s\n", (fs::path(assets) / "meshes").string().c_str());
    }
  }
  for (const std::string& n : names) ok = generate(assets, n, preview) && ok;
  return ok ? 0 : 1;
}
