/*
 * Turns a JSON list of font families into lists of memory-mapped, parsed font files, with a fixed
 * set of system fonts standing in when the list is bad. instance() picks the library for the
 * current data folder and calls load() on first use; load() gets its files through file(), which
 * maps and checks each path once and shares the result between families and libraries. Families
 * hold plain pointers into that process-wide table, so its entries must never be removed. load()
 * leaves at least one family behind, which family() relies on.
 */
#include "engine/gui/FontLibrary.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonData.h"
#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiPaths.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace qm::gui {

struct FontFile::Info {
  stbtt_fontinfo font;
};

bool FontFile::hasGlyph(char32_t cp) const {
  // Glyph index 0 is the font's "missing glyph", so it counts as not having the code point.
  return info && stbtt_FindGlyphIndex(&info->font, static_cast<int>(cp)) != 0;
}

float FontFamily::lineHeightPerEm(bool wantBold) const {
  const auto& f = files(wantBold);
  return f.empty() ? 1.2f : f.front()->lineHeightPerEm;
}

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kArabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
constexpr const char* kThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
constexpr const char* kCjk = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

// Maps a whole file read-only for the life of the process (font files are shared by every atlas). False when it
// cannot be opened, is empty, is not a regular file or cannot be mapped.
bool mapFile(const std::string& path, FontFile& f) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  void* p = MAP_FAILED;
  // Sizes above the int range are refused because stb_truetype works with int offsets. An empty
  // file is refused too, as mmap fails on length 0. The mapping stays valid after the descriptor
  // is closed.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<unsigned long long>(st.st_size) <= std::numeric_limits<int>::max())
    p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (p == MAP_FAILED) return false;
  f.data = static_cast<const unsigned char*>(p);
  f.size = static_cast<std::size_t>(st.st_size);
  return true;
}

// Clearing data matters as much as unmapping: file() reads a null data pointer as "this file
// failed".
void unmapFile(FontFile& f) {
  if (f.data) ::munmap(const_cast<unsigned char*>(f.data), f.size);
  f.data = nullptr;
  f.size = 0;
}

}  // namespace

const FontFile* FontLibrary::file(const std::string& given) {
  // Font files are shared by every data folder's list: the large CJK file is read once per process.
  static std::vector<std::unique_ptr<FontFile>> files;
  const std::string path = given.empty() || given.front() == '/' ? given : dataPath(given);
  // Failed files stay in the table with null data, so asking again returns null without another
  // attempt or a second warning.
  for (const auto& f : files)
    if (f->path == path) return f->data ? f.get() : nullptr;
  auto f = std::make_unique<FontFile>();
  f->path = path;
  // A file that fails here would stop the atlas build later, so it is checked before it is offered.
  if (!mapFile(path, *f)) {
    log::warning("font file '" + path + "' cannot be read; left out of its family");
  } else {
    auto info = std::make_shared<FontFile::Info>();
    const int offset = stbtt_GetFontOffsetForIndex(f->data, 0);
    // The parsed info points into the mapped bytes, so it is stored only once parsing succeeded
    // and the mapping is going to stay.
    if (offset < 0 || !stbtt_InitFont(&info->font, f->data, offset)) {
      log::warning("font file '" + path + "' is not a TrueType or OpenType font; left out of its family");
      unmapFile(*f);
    } else {
      const float perEm = stbtt_ScaleForMappingEmToPixels(&info->font, 1.0f);
      const float perLine = stbtt_ScaleForPixelHeight(&info->font, 1.0f);
      // The two scales are 1 / units per em and 1 / (ascent - descent). With 1000 units per em,
      // ascent 900 and descent -300 they are 1/1000 and 1/1200, which gives 1.2.
      f->lineHeightPerEm = perLine > 0.0f ? perEm / perLine : 1.2f;
      f->info = std::move(info);
    }
  }
  const FontFile* raw = f->data ? f.get() : nullptr;
  // The table owns the file through a unique_ptr, so the raw pointer handed out stays good when
  // the vector grows.
  files.push_back(std::move(f));
  return raw;
}

void FontLibrary::load(const std::string& listPath) {
  families_.clear();
  using nlohmann::json;
  json root;
  std::string error;
  {
    std::ifstream in(listPath, std::ios::binary);
    if (!in) {
      error = "cannot be read";
    } else {
      std::stringstream b;
      b << in.rdbuf();
      parseJsonData(b.str(), "", root, error);
    }
  }
  // An absent key is no error and leaves the list empty; a value of the wrong type sets the error,
  // which ends the loop over families below. Files that cannot be used are skipped, and the order
  // of the rest is kept.
  auto readList = [&](const json& family, const char* key, std::size_t index, std::vector<const FontFile*>& out) {
    auto it = family.find(key);
    if (it == family.end()) return;
    if (!it->is_array()) {
      error = "/families/" + std::to_string(index) + "/" + key + ": expected a list of font file paths";
      return;
    }
    for (const auto& p : *it) {
      if (!p.is_string()) {
        error = "/families/" + std::to_string(index) + "/" + key + ": expected font file paths (strings)";
        return;
      }
      if (const FontFile* f = file(p.get<std::string>())) out.push_back(f);
    }
  };
  if (error.empty()) {
    auto list = root.is_object() ? root.find("families") : root.end();
    // The order of these tests matters: the iterator is dereferenced only once the root is known
    // to be an object that has the key.
    if (!root.is_object() || list == root.end() || !list->is_array() || list->empty()) {
      error = "/families: expected a non-empty list of font families";
    } else {
      for (std::size_t i = 0; i < list->size() && error.empty(); ++i) {
        const json& f = (*list)[i];
        if (!f.is_object() || !f.contains("name") || !f["name"].is_string()) {
          error = "/families/" + std::to_string(i) + ": expected {\"name\", \"regular\", \"bold\"}";
          break;
        }
        // "comment" is accepted and ignored. Any other extra key, a misspelt "bold" for instance,
        // rejects the whole list rather than being passed over.
        for (const auto& [key, value] : f.items())
          if (key != "name" && key != "regular" && key != "bold" && key != "comment")
            error = "/families/" + std::to_string(i) + "/" + key + ": unknown key";
        FontFamily family;
        family.name = f["name"].get<std::string>();
        readList(f, "regular", i, family.regular);
        readList(f, "bold", i, family.bold);
        families_.push_back(std::move(family));
      }
    }
  }
  if (!error.empty()) {
    reportDataError("font list " + listPath + ": " + error);
    // One bad entry discards the families already read, so a list is used whole or not at all.
    families_.clear();
    // Every family then draws every script the game shows, only without a per-language look.
    FontFamily f;
    for (const char* p : {kDejaVu, kArabic, kThai, kCjk})
      if (const FontFile* ff = file(p)) f.regular.push_back(ff);
    for (const char* p : {kDejaVuBold, kArabic, kThai, kCjk})
      if (const FontFile* ff = file(p)) f.bold.push_back(ff);
    // The five families share the same files and differ only in name, so looking one of these
    // names up still gives an index of its own.
    for (const char* name : {"Default", "Turkish", "Arabic", "Korean", "Thai"}) {
      f.name = name;
      families_.push_back(f);
    }
  }
}

const FontLibrary& FontLibrary::instance() {
  // Libraries are kept per list path, so references from before a change of data folder stay
  // valid, and going back to an earlier folder does not read its list again.
  static std::map<std::string, std::unique_ptr<FontLibrary>> byList;
  const std::string listPath = dataPath("gui/Fonts.json");
  auto& lib = byList[listPath];
  if (!lib) {
    lib.reset(new FontLibrary());
    lib->load(listPath);
  }
  return *lib;
}

int FontLibrary::familyIndex(const std::string& name) const {
  // With duplicate names the first family wins.
  for (std::size_t i = 0; i < families_.size(); ++i)
    if (families_[i].name == name) return static_cast<int>(i);
  return -1;
}

const FontFamily& FontLibrary::family(int index) const {
  if (index < 0 || index >= familyCount()) index = 0;
  return families_[static_cast<std::size_t>(index)];
}

}  // namespace qm::gui
