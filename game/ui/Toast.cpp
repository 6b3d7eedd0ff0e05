/*
 * Shows one message at a time, counts its remaining seconds down and then switches off its own
 * object until the next showToast.
 */
#include "game/ui/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gui/UIText.h"
#include "game/core/Config.h"

QM_COMPONENT(Toast, qm::Behaviour) {
  type.field("count", &Toast::count);
  type.field("toastText", &Toast::toastText);
  type.op("showToast", &Toast::showToast);
}

void Toast::awake() {
  if (!toastText) toastText = gameObject().getComponentInChildren<qm::UIText>(true);
  Config::myToast = this;
  count = 0.0f;
  gameObject().setActive(false);
}

void Toast::showToast(const std::string& msg) {
  count = kShowSeconds;
  if (toastText) toastText->setText(msg);
  gameObject().setActive(true);
}

void Toast::update() {
  // Zero means idle, so an expired toast does not hide its object again.
  if (count <= 0.0f) return;
  count -= qm::time().deltaTime;
  if (count <= 0.0f) {
    count = 0.0f;
    gameObject().setActive(false);
  }
}

void Toast::onDestroy() {
  // Another toast may have registered since; its entry must survive this one's end.
  if (Config::myToast == this) Config::myToast = nullptr;
}
