#pragma once
// A skin: the named styles of the immediate-mode GUI, loaded from "gui/<name>.json" under the data folder. The game
// has one, "MainGui". Styles keep their address for the skin's life, so game code may hold a GuiStyle* and change
// its font size or colours at run time.
//
// File format (every key is optional but "styles"; "comment" keys are ignored, unknown keys are errors):
//   { "defaultFontSize": 18,                      px, em size of styles whose fontSize is 0
//     "styles": {
//       "<name>": {
//         "extends": "<other style>",             start from a copy of a style defined earlier in the file
//         "fontSize": 24, "fontFamily": -1, "bold": false,
//         "alignment": "MiddleCenter",            Upper|Middle|Lower + Left|Center|Right
//         "wordWrap": false, "clipping": "overflow" | "clip",
//         "padding": [left, right, top, bottom],  px
//         "border": [left, right, top, bottom],   texels kept unscaled in a background texture
//         "rounding": 8, "outlineWidth": 2,       px
//         "textColor", "background", "backgroundTexture", "outline":   the normal state; hover and active start
//                                                 from it
//         "normal" | "hover" | "active": { "textColor", "background", "backgroundTexture", "outline" } } } }
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/GuiStyle.h"

namespace qm {

class GuiSkin {
 public:
  /// The skin "gui/<name>.json" under the data folder, read on first use and kept for the process; nullptr (logged,
  /// with the file, the place in it and what was expected) when it is missing or bad.
  static GuiSkin* get(const std::string& name);
  /// Reads a skin file; nullptr with `error` set when it cannot be read or is bad.
  static std::unique_ptr<GuiSkin> load(const std::string& path, std::string& error);
  /// Reads skin text; `file` names it in errors.
  static std::unique_ptr<GuiSkin> parse(std::string_view text, const std::string& file, std::string& error);
  /// A plain skin with the base styles only (used when the skin file cannot be read).
  static std::unique_ptr<GuiSkin> builtIn();

  const std::string& name() const { return name_; }
  int defaultFontSize() const { return defaultFontSize_; }  ///< px
  void setDefaultFontSize(int px) { defaultFontSize_ = px > 0 ? px : defaultFontSize_; }

  /// The named style, or nullptr.
  GuiStyle* find(std::string_view name);
  /// The named style; an unknown name is logged once and gives the "label" style.
  GuiStyle& style(std::string_view name);
  /// The base styles every skin has: "label", "button", "box".
  GuiStyle& label() { return style("label"); }
  GuiStyle& button() { return style("button"); }
  GuiStyle& box() { return style("box"); }
  std::vector<std::string> styleNames() const;

 private:
  GuiSkin() = default;
  void ensureBaseStyles();
  std::string name_;
  int defaultFontSize_ = 18;
  std::map<std::string, GuiStyle, std::less<>> styles_;
  std::vector<std::string> reportedMissing_;
};

}  // namespace qm
