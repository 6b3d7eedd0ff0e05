#pragma once
// One running game around a world: the data folder's roots for every kind of resource, the world with its runtime
// systems in their frame order (input, GUI, audio, physics, network, renderer last), and the scene source. The app
// runs it; the benchmarks build the same thing.

#include <memory>
#include <string>

namespace qm {

class AssetDatabase;
class InputSystem;
class RenderSystem;
class World;

class GameSession {
 public:
  struct Options {
    std::string assets;  ///< the data folder (already checked to exist)
    bool gpu = false;    ///< a GL context is current: draw; otherwise the renderer only culls
    bool sound = false;  ///< open a sound device; otherwise the silent device
  };
  /// Builds the session; the project settings must already be installed.
  explicit GameSession(const Options& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  World& world() { return *world_; }
  InputSystem& input() { return *input_; }
  RenderSystem& renderer() { return *renderer_; }
  AssetDatabase& database() { return *database_; }

 private:
  std::unique_ptr<AssetDatabase> database_;
  std::unique_ptr<World> world_;
  InputSystem* input_ = nullptr;
  RenderSystem* renderer_ = nullptr;
};

}  // namespace qm
