// Trigger and collision pairs: which collider pairs touch after each step, and the enter / stay / exit callbacks.
#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/WorldImpl.h"

namespace qm::physics::detail {
namespace {

// Solid colliders count as touching within this gap (m), so a body resting on the ground does not flicker between
// touching and not touching as the solver settles it. Triggers need a true overlap.
constexpr float kContactOffset = 0.01f;

Body* bodyOf(const ColliderRec* r) { return r->body ? r->body->body : nullptr; }

struct Touch {
  ColliderRec* a = nullptr;  // the lower instance id
  ColliderRec* b = nullptr;
  bool trigger = false;
  std::vector<ContactPoint> contacts;  // seen from a
};

void call(Behaviour& b, const char* hook, const auto& f) {
  // One faulty handler must not stop the others or the step.
  try {
    f();
  } catch (const std::exception& e) {
    log::error(std::string(hook) + " of '" + b.typeName() + "' on '" + b.gameObject().name() + "' failed: " + e.what());
  } catch (...) {
    log::error(std::string(hook) + " of '" + b.typeName() + "' on '" + b.gameObject().name() + "' failed");
  }
}

}  // namespace

void WorldImpl::updatePairs() {
  std::vector<RawContact> raw;
  scene.collectContacts(raw);
  std::map<PairKey, Touch> now;
  for (const RawContact& r : raw) {
    auto* ra = static_cast<ColliderRec*>(r.ownerA);
    auto* rb = static_cast<ColliderRec*>(r.ownerB);
    if (ra == rb) continue;
    const bool trigger = ra->trigger || rb->trigger;
    if (r.distance >= (trigger ? 0.0f : kContactOffset)) continue;
    if (!layersCollide(masks, ra->layer, rb->layer)) continue;
    const bool aLow = ra->id < rb->id;
    ColliderRec* lo = aLow ? ra : rb;
    ColliderRec* hi = aLow ? rb : ra;
    Touch& t = now[{lo->id, hi->id}];
    t.a = lo;
    t.b = hi;
    t.trigger = trigger;
    if (trigger) continue;
    ContactPoint p;
    p.point = (r.pointOnA + r.pointOnB) * 0.5f;
    p.normal = aLow ? r.normalOnB : -r.normalOnB;  // Bullet's normal points from B to A
    p.thisCollider = lo->collider;
    p.otherCollider = hi->collider;
    p.separation = r.distance;
    t.contacts.push_back(p);
  }

  auto makeEvent = [](EventKind kind, const PairKey& key, const PairState& s) {
    PairEvent e;
    e.kind = kind;
    e.key = key;
    e.serial = s.serial;
    e.trigger = s.trigger;
    e.a = s.a;
    e.b = s.b;
    e.bodyA = s.bodyA;
    e.bodyB = s.bodyB;
    return e;
  };
  auto withContacts = [](PairEvent e, Touch& t) {
    std::stable_sort(t.contacts.begin(), t.contacts.end(),
                     [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
    e.contacts = std::move(t.contacts);
    const Vec3 va = t.a->body ? t.a->body->velocityBeforeStep : Vec3{};
    const Vec3 vb = t.b->body ? t.b->body->velocityBeforeStep : Vec3{};
    e.relativeVelocity = vb - va;
    return e;
  };
  auto newState = [this](const Touch& t) {
    PairState s;
    s.a = t.a->collider;
    s.b = t.b->collider;
    s.bodyA = bodyOf(t.a);
    s.bodyB = bodyOf(t.b);
    s.trigger = t.trigger;
    s.serial = nextSerial++;
    return s;
  };

  // Both tables are ordered by key, so one merged walk gives every event in pair order.
  auto it = pairs.begin();
  auto jt = now.begin();
  while (it != pairs.end() || jt != now.end()) {
    if (jt == now.end() || (it != pairs.end() && it->first < jt->first)) {
      if (it->second.announced) events.push_back(makeEvent(EventKind::Exit, it->first, it->second));
      it = pairs.erase(it);
      continue;
    }
    if (it == pairs.end() || jt->first < it->first) {
      const auto inserted = pairs.emplace_hint(it, jt->first, newState(jt->second));
      events.push_back(withContacts(makeEvent(EventKind::Enter, jt->first, inserted->second), jt->second));
      ++jt;
      continue;
    }
    if (it->second.trigger != jt->second.trigger) {
      // A collider became or stopped being a trigger while touching: the old kind of pair ends, the new begins.
      if (it->second.announced) events.push_back(makeEvent(EventKind::Exit, it->first, it->second));
      it->second = newState(jt->second);
      events.push_back(withContacts(makeEvent(EventKind::Enter, jt->first, it->second), jt->second));
    } else {
      events.push_back(withContacts(makeEvent(EventKind::Stay, jt->first, it->second), jt->second));
    }
    ++it;
    ++jt;
  }
}

void WorldImpl::dropPairsOf(std::uint64_t id) {
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->first.a != id && it->first.b != id) {
      ++it;
      continue;
    }
    if (it->second.announced) {
      PairEvent e;
      e.kind = EventKind::Exit;
      e.key = it->first;
      e.serial = it->second.serial;
      e.trigger = it->second.trigger;
      e.a = it->second.a;
      e.b = it->second.b;
      e.bodyA = it->second.bodyA;
      e.bodyB = it->second.bodyB;
      events.push_back(std::move(e));
    }
    it = pairs.erase(it);
  }
}

void WorldImpl::deliver() {
  // Handlers may disable colliders or destroy objects; the exits that causes join the queue and are delivered by
  // this same loop, after the event in progress.
  if (delivering) return;
  delivering = true;
  while (!events.empty()) {
    PairEvent e = std::move(events.front());
    events.pop_front();
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) continue;
    if (e.kind != EventKind::Exit) {
      // A pair that ended while earlier events were delivered says nothing more.
      const auto it = pairs.find(e.key);
      if (it == pairs.end() || it->second.serial != e.serial) continue;
      if (e.kind == EventKind::Enter) it->second.announced = true;
    }
    for (int side = 0; side < 2; ++side) {
      Collider& self = side == 0 ? *a : *b;
      Collider& other = side == 0 ? *b : *a;
      Body* selfBody = side == 0 ? e.bodyA.get() : e.bodyB.get();
      Body* otherBody = side == 0 ? e.bodyB.get() : e.bodyA.get();

      std::vector<Ref<Behaviour>> receivers;
      for (Component* r : self.gameObject().components())
        if (auto* b = dynamic_cast<Behaviour*>(r)) receivers.emplace_back(b);
      if (selfBody && &selfBody->gameObject() != &self.gameObject())
        for (Component* r : selfBody->gameObject().components())
          if (auto* b = dynamic_cast<Behaviour*>(r)) receivers.emplace_back(b);
      if (receivers.empty()) continue;

      Collision c;
      if (!e.trigger) {
        c.collider = &self;
        c.otherCollider = &other;
        c.body = selfBody;
        c.otherBody = otherBody;
        c.gameObject = &other.gameObject();
        c.contacts = e.contacts;
        c.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
        if (side == 1)
          for (ContactPoint& p : c.contacts) {
            std::swap(p.thisCollider, p.otherCollider);
            p.normal = -p.normal;
          }
      }
      for (const Ref<Behaviour>& ref : receivers) {
        Behaviour* r = ref.get();
        if (!r || !r->gameObject().activeInHierarchy()) continue;
        if (unloading && !r->gameObject().persistent()) continue;
        if (e.trigger) {
          switch (e.kind) {
            case EventKind::Enter: call(*r, "onTriggerEnter", [&] { r->onTriggerEnter(other); }); break;
            case EventKind::Stay: call(*r, "onTriggerStay", [&] { r->onTriggerStay(other); }); break;
            case EventKind::Exit: call(*r, "onTriggerExit", [&] { r->onTriggerExit(other); }); break;
          }
        } else {
          switch (e.kind) {
            case EventKind::Enter: call(*r, "onCollisionEnter", [&] { r->onCollisionEnter(c); }); break;
            case EventKind::Stay: call(*r, "onCollisionStay", [&] { r->onCollisionStay(c); }); break;
            case EventKind::Exit: call(*r, "onCollisionExit", [&] { r->onCollisionExit(c); }); break;
          }
        }
      }
    }
  }
  delivering = false;
}

}  // namespace qm::physics::detail
