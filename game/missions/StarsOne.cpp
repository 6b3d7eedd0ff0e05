/*
 * Lets one star be collected once, across runs, by combining a stored flag with the live Available
 * flag. awake restores the state and hides a star already taken; onTriggerEnter reports to
 * StarsMain, stores the flag and then hides the object.
 */
#include "game/missions/StarsOne.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Layers.h"
#include "game/core/StoredKeys.h"
#include "game/missions/StarsMain.h"

QM_COMPONENT(StarsOne, qm::Behaviour) {
  type.field("ID", &StarsOne::ID);
  type.field("Available", &StarsOne::Available);
  type.field("myStars", &StarsOne::myStars);
}

void StarsOne::awake() {
  if (!myStars)
    if (qm::GameObject* main = world().find("MainStars")) myStars = main->getComponent<StarsMain>();
  Available = stored::star.read(ID) == 0;
  if (!Available) setShown(false);
}

void StarsOne::setShown(bool shown) {
  if (gameObject().activeSelf() != shown) gameObject().setActive(shown);
}

void StarsOne::onTriggerEnter(qm::Collider& other) {
  // Stops a second collider of the helicopter from paying the same star again.
  if (!Available) return;
  const qm::Body* body = other.attachedBody();
  // The layer is read from the body when there is one, since a collider may sit on a child object
  // with another layer.
  const int layer = body ? body->gameObject().layer() : other.gameObject().layer();
  if (layer != layer::kPlayer) return;
  if (myStars) myStars->GetOneMore(transform().position());
  stored::star.write(ID, 1);
  qm::prefs().save();
  Available = false;
  setShown(false);
}
