#include "engine/app/GameSession.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DumpSections.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/TextResources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace qm {

GameSession::GameSession(const Options& options) {
  const std::string& assets = options.assets;
  Texture::setAssetsRoot(assets);
  AudioClip::setAssetsRoot(assets);
  TextResources::setRoot(assets);
  GuiSystem::setDataRoot(assets);
  // The dump shows the player's body velocity next to its pose.
  dump::setObjectExtras([](GameObject& o, nlohmann::json& out) {
    if (const Body* body = o.getComponent<Body>()) {
      const Vec3 v = body->velocity();
      out["velocity"] = nlohmann::json::array({v.x, v.y, v.z});
    }
  });

  database_ = std::make_unique<AssetDatabase>(assets);
  world_ = std::make_unique<World>();
  world_->time().fixedDeltaTime = ProjectSettings::current().fixedTimestep;
  world_->setSceneSource(database_.get());
  input_ = &world_->addSystem(std::make_unique<InputSystem>());
  // The GUI after the input (it reads each frame's touches) and before the renderer (which draws its output).
  world_->addSystem(std::make_unique<GuiSystem>(*world_));
  world_->addSystem(std::make_unique<AudioSystem>(options.sound ? AudioOutput::Device : AudioOutput::Null));
  world_->addSystem(std::make_unique<PhysicsWorld>(*world_, assets));
  // HTTP results are delivered at the start of a frame, like input, before anything updates.
  world_->addSystem(std::make_unique<NetSystem>());
  // Added last: its fixed-step hook records the poses the steps ended with, and it draws after the GUI phase.
  renderer_ =
      &world_->addSystem(std::make_unique<RenderSystem>(options.gpu ? RenderBackend::OpenGL : RenderBackend::Null));
}

GameSession::~GameSession() {
  world_.reset();  // before the scene source it reads from
}

}  // namespace qm
