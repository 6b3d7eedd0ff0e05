#pragma once
// A label translated through the label table (LanguageDataManager): when it is created it replaces the text of
// its own object's retained text by the table's text for languageTextName, or, without a name, for the label's
// own text in lower case (then as written). An empty result leaves the text as it is.

#include <string>

#include "engine/core/Behaviour.h"

namespace LanguageUI {

class LanguageUIText : public qm::Behaviour {
 public:
  std::string mlanguageTextName;  ///< the key to show (set in the scene); empty: the label's own text is the key
  bool setA = false;              ///< set when the label is created; it then no longer refreshes on enable

  const std::string& languageTextName() const { return mlanguageTextName; }
  void setLanguageTextName(std::string name) { mlanguageTextName = std::move(name); }

  /// Looks the label up in the table and shows the result (called at creation and on a language switch).
  void SetTextName();

 protected:
  void awake() override;
  void onEnable() override;
};

}  // namespace LanguageUI
