/*
 * Translates a label in place through the table singleton, once as the object awakes and again
 * whenever SetTextName is called; onEnable does so only while setA is false.
 */
#include "game/localization/LanguageUIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gui/UIText.h"
#include "game/localization/LanSingleTon.h"
#include "game/localization/LanguageDataManager.h"
#include "game/localization/Utf8Text.h"

using LanguageUI::LanguageUIText;

QM_COMPONENT(LanguageUIText, qm::Behaviour) { type.field("mlanguageTextName", &LanguageUIText::mlanguageTextName); }

namespace LanguageUI {

void LanguageUIText::awake() {
  setA = true;
  SetTextName();
}

void LanguageUIText::onEnable() {
  if (!setA) SetTextName();
}

void LanguageUIText::SetTextName() {
  qm::UIText* label = gameObject().getComponent<qm::UIText>();
  LanguageDataManager* table = LanSingleTon<LanguageDataManager>::Singel();
  // Without a text element or a table the scene's text stays.
  if (!label || !table) return;
  std::string shown;
  if (mlanguageTextName.empty()) {
    shown = table->GetLanguageText(utf8text::toLower(label->text));
    // The lower-case key has priority: "Play" is looked up as "play" and only then as "Play".
    if (shown.empty()) shown = table->GetLanguageText(label->text);
  } else {
    shown = table->GetLanguageText(mlanguageTextName);
  }
  if (!shown.empty()) label->setText(shown);
}

}  // namespace LanguageUI
