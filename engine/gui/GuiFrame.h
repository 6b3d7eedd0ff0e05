#pragma once
// Runtime-internal: the immediate-mode GUI of one frame. Holds the state game code sets between draw calls (GUI
// matrix, colours, depth, skin, the group stack) and the draw lists the calls fill. A new draw list starts whenever
// the depth in force differs from the last one drawn at; at the end the lists are ordered by depth, larger depths
// first (further back), keeping drawing order among equal depths.

#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/gui/Affine2.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace qm {
class GuiSkin;
class Texture;
}  // namespace qm

namespace qm::gui {

struct LabelRecord {
  std::string text;
  Rect rect;  ///< px on screen (bounding box after the GUI matrix)
  std::string style;
};

class GuiFrame {
 public:
  explicit GuiFrame(const ImDrawListSharedData& shared);
  ~GuiFrame();

  /// Starts a frame on a screen of `screen` px whose font atlas is texture `atlas`.
  void begin(Vec2 screen, ImTextureID atlas);
  /// Ends it: unclosed groups are logged and closed; records move to the last frame's.
  void end();
  bool isOpen() const { return open_; }
  /// Matrix, colours and depth back to their defaults and the group stack emptied (each behaviour starts clean).
  void resetState();

  // --- state game code sets ---
  Affine2 matrix;
  Color color = Color::white();
  Color contentColor = Color::white();
  Color backgroundColor = Color::white();
  int depth = 0;
  GuiSkin* skin = nullptr;  ///< nullptr: the default skin

  // --- groups ---
  void beginGroup(const Rect& r);
  void endGroup();
  /// Offset of the innermost group (px, before the matrix).
  Vec2 origin() const { return groups_.empty() ? Vec2{} : groups_.back().origin; }
  /// Current clip rectangle in screen px.
  ImVec4 clip() const { return groups_.empty() ? fullClip_ : groups_.back().clip; }
  /// True when a screen point is inside the clip and, mapped back through the matrix, inside `absolute`.
  bool hits(const Rect& absolute, Vec2 screenPoint) const;

  // --- drawing ---
  /// The draw list for the current depth, with the current clip rectangle in force (`extraClip` intersects it).
  ImDrawList& list(const ImVec4* extraClip = nullptr);
  ImTextureID atlasTexture() const { return atlas_; }
  /// Keeps a texture alive until the frame has been drawn.
  void keep(std::shared_ptr<Texture> texture);

  /// The frame's lists in drawing order (after end()).
  void collect(ImVector<ImDrawList*>& out) const;

  // --- records ---
  void recordLabel(std::string text, const Rect& screenRect, std::string style);
  void recordButton(const Rect& screenRect) { buttons_.push_back(screenRect); }
  const std::vector<LabelRecord>& lastLabels() const { return lastLabels_; }
  const std::vector<Rect>& lastButtons() const { return lastButtons_; }

 private:
  struct Group {
    Vec2 origin;
    ImVec4 clip;
  };
  struct Segment {
    int depth = 0;
    ImDrawList* list = nullptr;
    ImVec4 clip;
  };
  const ImDrawListSharedData& shared_;
  std::vector<std::unique_ptr<ImDrawList>> pool_;
  std::vector<Segment> segments_;
  std::vector<Group> groups_;
  std::vector<std::shared_ptr<Texture>> kept_;
  std::vector<LabelRecord> labels_, lastLabels_;
  std::vector<Rect> buttons_, lastButtons_;
  ImVec4 fullClip_;
  ImTextureID atlas_ = nullptr;
  bool open_ = false;
  bool reportedUnbalanced_ = false;
};

}  // namespace qm::gui
