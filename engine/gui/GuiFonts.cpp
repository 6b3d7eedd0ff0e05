/*
 * Keeps the language's font family and passes glyph questions to the font library and the running
 * GUI's atlas. Texts prepared while a GUI runs are noted with its fonts at once; without one they
 * wait in a list that takePreparedTexts hands over.
 */
#include "engine/gui/GuiFonts.h"

#include "engine/gui/FontAtlas.h"
#include "engine/gui/FontLibrary.h"
#include "engine/gui/GuiRuntime.h"
#include "engine/gui/TextLayout.h"
#include "engine/gui/TextShaping.h"
#include "engine/gui/Utf8.h"

namespace qm {
namespace {
int gLanguageFamily = GuiFonts::kDefault;

std::vector<std::string>& pending() {
  static std::vector<std::string> texts;
  return texts;
}
}  // namespace

int GuiFonts::familyCount() { return gui::FontLibrary::instance().familyCount(); }
int GuiFonts::familyIndex(const std::string& name) { return gui::FontLibrary::instance().familyIndex(name); }
std::string GuiFonts::familyName(int index) {
  if (index < 0 || index >= familyCount()) return {};
  return gui::FontLibrary::instance().family(index).name;
}

// Negative indices become family 0; one that is too large is stored as given, and familyName then
// returns an empty string for it.
void GuiFonts::setLanguageFamily(int index) { gLanguageFamily = index < 0 ? kDefault : index; }
int GuiFonts::languageFamily() { return gLanguageFamily; }

void GuiFonts::prepareText(std::string_view utf8) {
  if (gui::Runtime* rt = gui::runtime())
    gui::noteGlyphs(*rt->fonts, utf8);
  else
    pending().emplace_back(utf8);
}

bool GuiFonts::hasGlyphs(std::string_view text, int family, bool bold) {
  gui::Runtime* rt = gui::runtime();
  if (!rt) return false;
  // What is drawn: Arabic in its joined forms.
  std::u32string cps = utf8::decode(text);
  if (text::hasRightToLeft(cps)) text::shapeArabic(cps);
  return rt->fonts->hasGlyphs(cps, family, bold);
}

std::vector<std::string> GuiFonts::takePreparedTexts() {
  std::vector<std::string> out;
  // The swap leaves the waiting list empty, so each text is handed over once.
  out.swap(pending());
  return out;
}

}  // namespace qm
