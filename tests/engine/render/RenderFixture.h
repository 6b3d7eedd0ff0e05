#pragma once
// A world with a renderer, a 320x240 screen and a main camera at the origin looking along +z; helpers to place
// primitives. Null backend unless a test makes its own GL context (see GlContext.h).

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace qm::test {

class RenderWorld {
 public:
  explicit RenderWorld(RenderBackend backend = RenderBackend::Null, int width = 320, int height = 240) {
    Device& d = Device::current();
    savedW_ = d.screenWidth;
    savedH_ = d.screenHeight;
    d.screenWidth = width;
    d.screenHeight = height;
    RenderSettings::reset();
    Platform::setQualityLevel(1);
    renderer = &world.addSystem(std::make_unique<RenderSystem>(backend));
    GameObject& c = world.createObject("Main Camera");
    c.setTag("MainCamera");
    camera = &c.addComponent<Camera>();
  }
  ~RenderWorld() {
    world.clear();
    Device::current().screenWidth = savedW_;
    Device::current().screenHeight = savedH_;
    RenderSettings::reset();
    Platform::setQualityLevel(1);
  }

  /// A primitive at `position` on `layer` with an inline colour.
  MeshRenderer& place(const std::string& name, const std::string& mesh, const Vec3& position, int layer = 0,
                      Color color = Color::white()) {
    GameObject& o = world.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(position);
    MeshRenderer& r = o.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.color = color;
    return r;
  }
  /// One frame of 1/60 s.
  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) world.frame(1.0f / 60.0f);
  }

  World world;
  RenderSystem* renderer = nullptr;
  Camera* camera = nullptr;

 private:
  int savedW_ = 1280, savedH_ = 720;
};

}  // namespace qm::test
