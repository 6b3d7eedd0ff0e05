#include "engine/render/SettledRenderers.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace qm::render {

SettledRenderers::~SettledRenderers() { clear(); }

void SettledRenderers::adopt(std::vector<StaticBatch> batches, ComponentList<MeshRenderer>& loose) {
  clear();
  loose_ = &loose;
  batches_ = std::move(batches);
  kept_.resize(batches_.size());
  std::unordered_map<GameObject*, Watch*> byObject;
  for (std::size_t b = 0; b < batches_.size(); ++b) {
    kept_[b].resize(batches_[b].members.size());
    for (std::size_t i = 0; i < batches_[b].members.size(); ++i) {
      MeshRenderer* r = batches_[b].members[i].renderer.get();
      if (!r) continue;
      loose.remove(r->looseSlot_);
      GameObject* o = &r->gameObject();
      Watch*& w = byObject[o];
      if (!w) {
        watches_.push_back(std::make_unique<Watch>());
        w = watches_.back().get();
        w->owner = this;
        w->object = o;
        o->addWatcher(w);
      }
      w->members.emplace_back(static_cast<int>(b), static_cast<int>(i));
      ++w->remaining;
      kept_[b][i].watch = w;
    }
  }
}

void SettledRenderers::clear() {
  // Renderers that outlive the batches (kept across a scene load) keep the last frame's answer as their mark.
  for (std::size_t b = 0; b < batches_.size(); ++b)
    for (std::size_t i = 0; i < batches_[b].members.size(); ++i) {
      const StaticBatch::Member& m = batches_[b].members[i];
      MeshRenderer* r = m.renderer.get();
      if (m.left || !r) continue;
      if (answer(*r, static_cast<int>(b), static_cast<int>(i))) r->markVisible(lastFrame_);
      if (loose_ && r->registrySlot_ >= 0) loose_->add(r, r->looseSlot_);
    }
  for (const auto& w : watches_)
    if (GameObject* o = w->object.get()) o->removeWatcher(w.get());
  watches_.clear();
  unwatch_.clear();
  batches_.clear();
  kept_.clear();
}

void SettledRenderers::frameCulled(std::int64_t frame, std::vector<CullView> views) {
  views_ = std::move(views);
  ++cullCount_;
  lastFrame_ = frame;
  // Objects whose renderers have all left are no longer watched (not from inside their watcher's call).
  for (Watch* w : unwatch_)
    if (GameObject* o = w->object.get()) o->removeWatcher(w);
  unwatch_.clear();
}

bool SettledRenderers::find(const MeshRenderer& r, int& batch, int& index) const {
  batch = r.batchIndex_;
  index = r.batchMember_;
  if (batch < 0 || index < 0 || static_cast<std::size_t>(batch) >= batches_.size()) return false;
  const auto& members = batches_[static_cast<std::size_t>(batch)].members;
  if (static_cast<std::size_t>(index) >= members.size()) return false;
  const StaticBatch::Member& m = members[static_cast<std::size_t>(index)];
  return !m.left && m.renderer.get() == &r;
}

bool SettledRenderers::seen(int batch, int index) const {
  const StaticBatch& b = batches_[static_cast<std::size_t>(batch)];
  const StaticBatch::Member& m = b.members[static_cast<std::size_t>(index)];
  for (const CullView& v : views_)
    if (v.inMask(b.layer) && v.sees(b.layer, m.centre, m.radius)) return true;
  return false;
}

bool SettledRenderers::answer(const MeshRenderer& r, int batch, int index) const {
  const Kept& k = kept_[static_cast<std::size_t>(batch)][static_cast<std::size_t>(index)];
  if (k.cull == cullCount_) return k.visible;
  // Nothing changed since the frame: it is as it was then. Registered means its onEnable has run (an object
  // being switched on reports active a moment before its components hear of it).
  return cullCount_ > 0 && r.registrySlot_ >= 0 && seen(batch, index);
}

bool SettledRenderers::visible(const MeshRenderer& r, bool& seen) const {
  int b = 0, i = 0;
  if (!find(r, b, i)) return false;
  seen = answer(r, b, i);
  return true;
}

void SettledRenderers::keep(int batch, int index, bool wasOn) {
  Kept& k = kept_[static_cast<std::size_t>(batch)][static_cast<std::size_t>(index)];
  if (k.cull == cullCount_) return;  // an earlier change since the frame kept it
  k.cull = cullCount_;
  k.visible = cullCount_ > 0 && wasOn && seen(batch, index);
}

void SettledRenderers::leave(int batch, int index) {
  StaticBatch::Member& m = batches_[static_cast<std::size_t>(batch)].members[static_cast<std::size_t>(index)];
  MeshRenderer* r = m.renderer.get();
  m.left = true;
  Kept& k = kept_[static_cast<std::size_t>(batch)][static_cast<std::size_t>(index)];
  if (k.watch && --k.watch->remaining == 0) unwatch_.push_back(k.watch);
  k.watch = nullptr;
  if (!r) return;
  // From now on it is culled with the renderers drawn on their own, which read their mark of the last frame.
  r->markVisible(k.visible ? lastFrame_ : -1);
  r->batchIndex_ = -1;
  r->batchMember_ = -1;
  if (loose_ && r->registrySlot_ >= 0) loose_->add(r, r->looseSlot_);
}

void SettledRenderers::changing(MeshRenderer& r, Change change) {
  int b = 0, i = 0;
  if (!find(r, b, i)) return;
  // Told before the change: registered still says whether it was switched on in the last frame.
  keep(b, i, r.registrySlot_ >= 0);
  if (change == Change::Mesh || change == Change::Material) leave(b, i);
}

void SettledRenderers::objectChanged(Watch& w) {
  for (const auto& [b, i] : w.members) {
    StaticBatch::Member& m = batches_[static_cast<std::size_t>(b)].members[static_cast<std::size_t>(i)];
    if (m.left) continue;
    MeshRenderer* r = m.renderer.get();
    keep(b, i, r && r->registrySlot_ >= 0);
    leave(b, i);
  }
}

void SettledRenderers::Watch::poseChanged(GameObject&) { owner->objectChanged(*this); }
void SettledRenderers::Watch::layerChanged(GameObject&) { owner->objectChanged(*this); }

}  // namespace qm::render
