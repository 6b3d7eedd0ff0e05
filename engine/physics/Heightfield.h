#pragma once
// A terrain's heights on a regular grid, and its file format.
//
// File (little-endian), under the assets folder:
//   offset  0  char[4]   magic "QMHF"
//   offset  4  uint32    format version, 1
//   offset  8  uint32    samplesX (>= 2), samples along +x
//   offset 12  uint32    samplesZ (>= 2), samples along +z
//   offset 16  float32   sizeX, m: the grid spans x in [0, sizeX] from the terrain's min corner
//   offset 20  float32   sizeZ, m
//   offset 24  float32   heightScale, m: a sample s stands for the height s / 65535 · heightScale
// Limits: sizes up to 1,000,000 m with samples at least 1 mm apart; height scale 0..100,000 m.
//   offset 28  uint16[samplesZ][samplesX]  samples, row by row from z = 0, each row from x = 0
// Nothing follows the samples. The terrain object's position is the grid's min corner (x = 0, z = 0, height 0).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm {

class Heightfield {
 public:
  Heightfield() = default;
  /// `samples` holds samplesZ rows of samplesX values; false-y sizes make an empty field (see empty()).
  Heightfield(int samplesX, int samplesZ, float sizeX, float sizeZ, float heightScale,
              std::vector<std::uint16_t> samples);

  /// Builds a field by sampling `heightAt(x, z)` (m, from the min corner) at every grid point; heights are clamped
  /// to [0, heightScale] and quantised to 16 bits (for tests and the map tools).
  static Heightfield fromFunction(int samplesX, int samplesZ, float sizeX, float sizeZ, float heightScale,
                                  const std::function<float(float x, float z)>& heightAt);

  /// Reads a heightfield file. False with a message naming the file and the problem; `out` is then unchanged.
  static bool load(const std::string& path, Heightfield& out, std::string& error);
  /// Writes the file format above. False with a message when the file cannot be written.
  bool save(const std::string& path, std::string& error) const;

  bool empty() const { return samplesX_ < 2 || samplesZ_ < 2; }
  int samplesX() const { return samplesX_; }
  int samplesZ() const { return samplesZ_; }
  float sizeX() const { return sizeX_; }                                         ///< m
  float sizeZ() const { return sizeZ_; }                                         ///< m
  float heightScale() const { return heightScale_; }                             ///< m
  float spacingX() const { return sizeX_ / static_cast<float>(samplesX_ - 1); }  ///< m between samples
  float spacingZ() const { return sizeZ_ / static_cast<float>(samplesZ_ - 1); }
  const std::vector<std::uint16_t>& samples() const { return samples_; }

  /// Height of grid point (ix, iz) in m above the terrain's base; indices are clamped to the grid.
  float heightAt(int ix, int iz) const;
  /// Bilinear height in m at (x, z) m from the min corner; outside the grid the nearest edge is used.
  float sampleLocal(float x, float z) const;
  float minHeight() const { return minHeight_; }  ///< m, lowest sample
  float maxHeight() const { return maxHeight_; }  ///< m, highest sample

 private:
  void computeRange();
  int samplesX_ = 0;
  int samplesZ_ = 0;
  float sizeX_ = 0.0f;
  float sizeZ_ = 0.0f;
  float heightScale_ = 0.0f;
  std::vector<std::uint16_t> samples_;
  float minHeight_ = 0.0f;
  float maxHeight_ = 0.0f;
};

}  // namespace qm
