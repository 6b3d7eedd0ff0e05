/*
 * Collects the immediate-mode drawing of a frame into depth-tagged draw lists, under the matrix,
 * clip and group state in force. begin opens a frame, list hands out the draw list to fill, end
 * closes it, and collect then sorts the lists for drawing. Groups narrow the clip that both
 * drawing and hit tests use. end also moves the label and button records to where lastLabels and
 * lastButtons read them.
 */
#include "engine/gui/GuiFrame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace qm::gui {
namespace {

ImVec4 intersect(const ImVec4& a, const ImVec4& b) {
  ImVec4 r(std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w));
  if (r.z < r.x) r.z = r.x;
  if (r.w < r.y) r.w = r.y;
  return r;
}

bool sameClip(const ImVec4& a, const ImVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

GuiFrame::GuiFrame(const ImDrawListSharedData& shared) : shared_(shared) {}
GuiFrame::~GuiFrame() = default;

void GuiFrame::begin(Vec2 screen, ImTextureID atlas) {
  segments_.clear();
  kept_.clear();
  labels_.clear();
  buttons_.clear();
  fullClip_ = ImVec4(0.0f, 0.0f, screen.x, screen.y);
  atlas_ = atlas;
  resetState();
  open_ = true;
}

void GuiFrame::resetState() {
  matrix = Affine2{};
  color = contentColor = backgroundColor = Color::white();
  depth = 0;
  if (!groups_.empty() && open_ && !reportedUnbalanced_) {
    reportedUnbalanced_ = true;
    log::error("Gui::beginGroup without a matching endGroup in an onGui; the group is closed");
  }
  groups_.clear();
}

void GuiFrame::end() {
  // Must run while open_ is still true, or groups left open would be dropped without the log
  // message.
  resetState();
  open_ = false;
  for (Segment& s : segments_) s.list->_PopUnusedDrawCmd();
  lastLabels_ = std::move(labels_);
  labels_.clear();
  lastButtons_ = std::move(buttons_);
  buttons_.clear();
}

void GuiFrame::beginGroup(const Rect& r) {
  const Vec2 o = origin();
  // Nested groups add up: a group at (10, 20) inside one whose origin is (100, 50) gets origin
  // (110, 70).
  const Rect absolute{o.x + r.x, o.y + r.y, r.width, r.height};
  const Rect onScreen = matrix.bounds(absolute);
  const ImVec4 c = intersect(clip(), ImVec4(onScreen.xMin(), onScreen.yMin(), onScreen.xMax(), onScreen.yMax()));
  groups_.push_back({absolute.position(), c});
}

void GuiFrame::endGroup() {
  if (groups_.empty()) {
    if (!reportedUnbalanced_) log::error("Gui::endGroup without a group to close");
    reportedUnbalanced_ = true;
    return;
  }
  groups_.pop_back();
}

bool GuiFrame::hits(const Rect& absolute, Vec2 p) const {
  const ImVec4 c = clip();
  if (p.x < c.x || p.x >= c.z || p.y < c.y || p.y >= c.w) return false;
  Affine2 inverse;
  // A matrix without an inverse maps no screen point back, so nothing is hit.
  if (!matrix.inverse(inverse)) return false;
  return absolute.contains(inverse.apply(p));
}

ImDrawList& GuiFrame::list(const ImVec4* extraClip) {
  if (segments_.empty() || segments_.back().depth != depth) {
    // Lists are pooled by segment index and reused in later frames; a new one is made only when a
    // frame needs more segments than before.
    if (pool_.size() <= segments_.size()) pool_.push_back(std::make_unique<ImDrawList>(&shared_));
    ImDrawList* l = pool_[segments_.size()].get();
    l->_ResetForNewFrame();
    l->PushTextureID(atlas_);
    l->PushClipRect({fullClip_.x, fullClip_.y}, {fullClip_.z, fullClip_.w});
    segments_.push_back({depth, l, fullClip_});
  }
  Segment& s = segments_.back();
  const ImVec4 want = extraClip ? intersect(clip(), *extraClip) : clip();
  if (!sameClip(want, s.clip)) {
    // The clip is replaced, not nested, so the list's clip stack stays one deep however often
    // groups change.
    s.list->PopClipRect();
    s.list->PushClipRect({want.x, want.y}, {want.z, want.w});
    s.clip = want;
  }
  return *s.list;
}

void GuiFrame::keep(std::shared_ptr<Texture> texture) {
  if (texture) kept_.push_back(std::move(texture));
}

void GuiFrame::collect(ImVector<ImDrawList*>& out) const {
  std::vector<const Segment*> order;
  for (const Segment& s : segments_)
    if (s.list->CmdBuffer.Size > 0 && s.list->VtxBuffer.Size > 0) order.push_back(&s);
  // Depths drawn as 0, 5, 0 come out as 5, 0, 0, with the two zeros still in drawing order.
  std::stable_sort(order.begin(), order.end(), [](const Segment* a, const Segment* b) { return a->depth > b->depth; });
  for (const Segment* s : order) out.push_back(s->list);
}

void GuiFrame::recordLabel(std::string text, const Rect& screenRect, std::string style) {
  labels_.push_back({std::move(text), screenRect, std::move(style)});
}

}  // namespace qm::gui
