#pragma once
// The world's GUI system: the immediate-mode GUI of behaviours' onGui and the retained widgets on canvases.
//   beginFrame  reads this frame's touches (the mouse is touch 0 on desktop) and runs the retained widgets' presses,
//               slider drags and clicks, so their handlers run before the frame's updates
//   beginGui    bakes fonts asked for in the last frame, opens the frame's immediate-mode drawing
//   endGui      closes it, draws the canvases underneath, builds the frame's draw data (GuiDrawData.h) and hands it
//               to the world's RenderSystem as its 2D overlay when that renderer draws (has a GPU)
// It works the same without a window (layout, hit tests, the dump's "labels" and "widgets"); drawing the output is
// the renderer's. Add it after the input system, so that it sees each frame's input, and before the renderer.
// It installs the input system's handler for scripted "click OBJECT" and the on-screen sticks' painter.

#include <memory>
#include <string>

#include "engine/core/System.h"

namespace qm {

class World;

class GuiSystem final : public System {
 public:
  explicit GuiSystem(World& world);
  ~GuiSystem() override;
  GuiSystem(const GuiSystem&) = delete;
  GuiSystem& operator=(const GuiSystem&) = delete;

  /// The data folder the GUI reads "gui/MainGui.json" and "gui/Fonts.json" (and textures) from; set before the
  /// system is created.
  static void setDataRoot(std::string root);

  const char* name() const override { return "gui"; }
  void beginFrame(World& world) override;
  void beginGui(World& world) override;
  void endGui(World& world) override;
  void beforeBehaviourGui(World&, Behaviour&) override { beginBehaviourGui(); }
  void sceneUnloading(World& world) override;

  /// Resets the immediate-mode state (matrix, colours, depth, groups) for the next behaviour's onGui.
  void beginBehaviourGui();
  /// Clicks the retained button (or flips the toggle) on the active object `objectName` as a tap on it would.
  /// False when the object or its control does not exist; a control that is off screen or not interactable is
  /// logged and not clicked.
  bool click(World& world, const std::string& objectName);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
