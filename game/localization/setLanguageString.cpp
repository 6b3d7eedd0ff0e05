/*
 * Looks up one localized string by key and writes it once to the text found in awake. start relies
 * on that reference and picks the array or the single-text table by isArrayString.
 */
#include "game/localization/setLanguageString.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gui/UIText.h"
#include "game/localization/FPLocalization.h"
#include "game/localization/Utf8Text.h"

QM_COMPONENT(setLanguageString, qm::Behaviour) {
  type.field("LocalizationName", &setLanguageString::LocalizationName);
  type.field("isArrayString", &setLanguageString::isArrayString);
  type.field("ArrayKey", &setLanguageString::ArrayKey);
  type.field("forceUpper", &setLanguageString::forceUpper);
}

void setLanguageString::awake() { text = gameObject().getComponent<qm::UIText>(); }

void setLanguageString::start() {
  if (!text) {
    qm::log::warning("Text object was not found!");
    return;
  }
  const FPLocalization* loc = FPLocalization::Instance.get();
  if (!loc) return;  // no tables: the scene's text stays
  // The count tests come before the getters, so a name the tables lack never reaches GetAS or
  // GetTS.
  if (isArrayString) {
    // An index past the array's end shows "?", as every other array lookup does.
    if (loc->ArrayStrings.count(LocalizationName)) text->setText(loc->GetAS(LocalizationName, ArrayKey));
  } else if (loc->TextStrings.count(LocalizationName)) {
    const std::string value = loc->GetTS(LocalizationName);
    // The UTF-8 mapping also raises accented, Greek and Cyrillic letters, which a plain ASCII
    // conversion would leave small.
    text->setText(forceUpper ? utf8text::toUpper(value) : value);
  }
}
