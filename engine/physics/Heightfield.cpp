/*
 * Keeps a grid of 16-bit terrain samples in memory and moves it to and from a little-endian binary
 * file. Loading a file and sampling a height function both end in the same checking constructor,
 * which also derives the lowest and highest heights. Input it refuses leaves the default empty
 * field, so the height queries test empty() before they index. Queries turn raw samples into
 * metres through heightScale_, and the bilinear lookup is built on the grid-point one.
 */
#include "engine/physics/Heightfield.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace qm {
namespace {

constexpr char kMagic[4] = {'Q', 'M', 'H', 'F'};
constexpr std::uint32_t kVersion = 1;
// Four magic bytes and six 4-byte fields: 4 + 6 · 4 = 28.
constexpr std::size_t kHeaderSize = 28;
constexpr std::uint32_t kMaxSamples = 8193;  // per side; keeps a bad header from asking for gigabytes
constexpr float kMaxSize = 1.0e6f;           // m a side
constexpr float kMinSpacing = 0.001f;        // m between samples
constexpr float kMaxHeightScale = 1.0e5f;    // m

// Assembled byte by byte, so the result depends neither on the host's byte order nor on the
// alignment of p. The bytes 01 02 00 00 give 0x0201 = 513.
std::uint32_t readU32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
float readF32(const unsigned char* p) { return std::bit_cast<float>(readU32(p)); }
void writeU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

}  // namespace

Heightfield::Heightfield(int samplesX, int samplesZ, float sizeX, float sizeZ, float heightScale,
                         std::vector<std::uint16_t> samples) {
  // The negated comparisons refuse NaN too, since NaN > 0 is false. Returning early leaves the
  // members at their defaults, which empty() reports.
  if (samplesX < 2 || samplesZ < 2 || !(sizeX > 0.0f) || !(sizeZ > 0.0f) || !std::isfinite(heightScale) ||
      samples.size() != static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ))
    return;
  samplesX_ = samplesX;
  samplesZ_ = samplesZ;
  sizeX_ = sizeX;
  sizeZ_ = sizeZ;
  heightScale_ = heightScale;
  samples_ = std::move(samples);
  computeRange();
}

Heightfield Heightfield::fromFunction(int samplesX, int samplesZ, float sizeX, float sizeZ, float heightScale,
                                      const std::function<float(float, float)>& heightAt) {
  // Must come before the allocation and the divisions by samples - 1 below: a single sample would
  // divide by zero, and a negative count would convert to a huge size.
  if (samplesX < 2 || samplesZ < 2) return {};
  std::vector<std::uint16_t> s(static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ));
  for (int iz = 0; iz < samplesZ; ++iz)
    for (int ix = 0; ix < samplesX; ++ix) {
      const float x = sizeX * static_cast<float>(ix) / static_cast<float>(samplesX - 1);
      const float z = sizeZ * static_cast<float>(iz) / static_cast<float>(samplesZ - 1);
      // Heights are stored as a fraction of the scale: 20 m at scale 50 is 0.4, stored as 26214,
      // while 60 m is clamped to 1 and stored as 65535. A scale of 0 or less stores 0 and skips
      // the division.
      const float h = heightScale > 0.0f ? std::clamp(heightAt(x, z) / heightScale, 0.0f, 1.0f) : 0.0f;
      s[static_cast<std::size_t>(iz) * static_cast<std::size_t>(samplesX) + static_cast<std::size_t>(ix)] =
          static_cast<std::uint16_t>(std::lround(h * 65535.0f));
    }
  return Heightfield(samplesX, samplesZ, sizeX, sizeZ, heightScale, std::move(s));
}

bool Heightfield::load(const std::string& path, Heightfield& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  // The size is tested first, so that memcmp and the header reads below stay inside the data.
  if (data.size() < kHeaderSize || std::memcmp(p, kMagic, 4) != 0) {
    error = path + ": not a heightfield file (expected the \"QMHF\" header)";
    return false;
  }
  if (readU32(p + 4) != kVersion) {
    error = path + ": heightfield format version " + std::to_string(readU32(p + 4)) + " is not supported";
    return false;
  }
  const std::uint32_t nx = readU32(p + 8), nz = readU32(p + 12);
  const float sx = readF32(p + 16), sz = readF32(p + 20), hs = readF32(p + 24);
  if (nx < 2 || nz < 2 || nx > kMaxSamples || nz > kMaxSamples) {
    error = path + ": sample counts " + std::to_string(nx) + " x " + std::to_string(nz) + " must be in 2.." +
            std::to_string(kMaxSamples);
    return false;
  }
  // Sizes are checked against the sample count: a spacing that rounds to nothing divides heights into NaN.
  const float spacing = std::min(sx / static_cast<float>(nx - 1), sz / static_cast<float>(nz - 1));
  // Negated so that a NaN in the header fails as well. The spacing test also refuses zero and
  // negative sizes, because nx - 1 and nz - 1 are positive by now.
  if (!(sx <= kMaxSize) || !(sz <= kMaxSize) || !(spacing >= kMinSpacing) || !(hs >= 0.0f && hs <= kMaxHeightScale)) {
    error = path + ": the terrain size must be positive, at most 1000000 m a side, with samples at least 0.001 m " +
            "apart, and the height scale 0..100000 m";
    return false;
  }
  const std::size_t count = std::size_t(nx) * std::size_t(nz);
  // An exact match, so truncated files and trailing bytes are both refused. A 3 x 2 grid takes 28
  // + 2 · 6 = 40 bytes.
  if (data.size() != kHeaderSize + 2 * count) {
    error = path + ": expected " + std::to_string(kHeaderSize + 2 * count) + " bytes for " + std::to_string(nx) +
            " x " + std::to_string(nz) + " samples, found " + std::to_string(data.size());
    return false;
  }
  std::vector<std::uint16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = static_cast<std::uint16_t>(p[kHeaderSize + 2 * i] | (p[kHeaderSize + 2 * i + 1] << 8));
  // The only assignment to `out`, made after the last check, which keeps it unchanged on failure.
  out = Heightfield(static_cast<int>(nx), static_cast<int>(nz), sx, sz, hs, std::move(samples));
  return true;
}

bool Heightfield::save(const std::string& path, std::string& error) const {
  if (empty()) {
    error = path + ": an empty heightfield is not written";
    return false;
  }
  std::string out(kMagic, 4);
  // The order and width of these writes mirror the offsets that load reads, so a change here needs
  // the same change there.
  writeU32(out, kVersion);
  writeU32(out, static_cast<std::uint32_t>(samplesX_));
  writeU32(out, static_cast<std::uint32_t>(samplesZ_));
  writeU32(out, std::bit_cast<std::uint32_t>(sizeX_));
  writeU32(out, std::bit_cast<std::uint32_t>(sizeZ_));
  writeU32(out, std::bit_cast<std::uint32_t>(heightScale_));
  for (std::uint16_t s : samples_) {
    out.push_back(static_cast<char>(s & 0xFFu));
    out.push_back(static_cast<char>(s >> 8));
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f || !f.write(out.data(), static_cast<std::streamsize>(out.size()))) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

float Heightfield::heightAt(int ix, int iz) const {
  if (empty()) return 0.0f;
  ix = std::clamp(ix, 0, samplesX_ - 1);
  iz = std::clamp(iz, 0, samplesZ_ - 1);
  const std::uint16_t s =
      samples_[static_cast<std::size_t>(iz) * static_cast<std::size_t>(samplesX_) + static_cast<std::size_t>(ix)];
  // Reverses the quantisation of fromFunction: at scale 50 the sample 26214 gives back 20 m.
  return static_cast<float>(s) / 65535.0f * heightScale_;
}

float Heightfield::sampleLocal(float x, float z) const {
  if (empty()) return 0.0f;
  const float gx = std::clamp(x / spacingX(), 0.0f, static_cast<float>(samplesX_ - 1));
  const float gz = std::clamp(z / spacingZ(), 0.0f, static_cast<float>(samplesZ_ - 1));
  // The cell index stops at the second-last sample so that ix + 1 still exists. With 5 samples, a
  // point on the far edge has gx = 4, which gives ix = 3 and fx = 1, putting the full weight on
  // the last column.
  const int ix = std::min(static_cast<int>(gx), samplesX_ - 2);
  const int iz = std::min(static_cast<int>(gz), samplesZ_ - 2);
  const float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
  const float h00 = heightAt(ix, iz), h10 = heightAt(ix + 1, iz);
  const float h01 = heightAt(ix, iz + 1), h11 = heightAt(ix + 1, iz + 1);
  // Blends along x on both rows, then along z between them. Near heights 0 and 10, far heights 20
  // and 30, with fx = 0.5 and fz = 0.25, give a = 5, b = 25 and a result of 10.
  const float a = h00 + (h10 - h00) * fx;
  const float b = h01 + (h11 - h01) * fx;
  return a + (b - a) * fz;
}

// Dereferences both iterators, so samples_ must not be empty. The constructor calls this only
// after its checks have ensured at least 2 · 2 samples.
void Heightfield::computeRange() {
  const auto [lo, hi] = std::minmax_element(samples_.begin(), samples_.end());
  minHeight_ = static_cast<float>(*lo) / 65535.0f * heightScale_;
  maxHeight_ = static_cast<float>(*hi) / 65535.0f * heightScale_;
}

}  // namespace qm
