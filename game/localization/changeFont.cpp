/*
 * On enable, finds the text, turns on automatic sizing and then sets the font family by its index.
 */
#include "game/localization/changeFont.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gui/GuiFonts.h"
#include "engine/gui/UIText.h"
#include "game/localization/FPLocalization.h"

QM_COMPONENT(changeFont, qm::Behaviour) { type.field("arabic", &changeFont::arabic); }

void changeFont::onEnable() {
  if (!FPLocalization::replaceFonts) return;
  text = gameObject().getComponent<qm::UIText>();
  if (!text) return;
  // The current size becomes the upper limit before bestFit goes on; a text that already sizes
  // itself, as on a second enable, keeps its limit.
  if (!text->bestFit) {
    text->bestFitMaxSize = text->fontSize;
    text->bestFit = true;
  }
  const int family = qm::GuiFonts::familyIndex(arabic);
  if (family < 0) {
    qm::log::warning("changeFont on " + gameObject().name() + ": no font family '" + arabic + "'");
    return;
  }
  text->fontFamily = family;
}
