/*
 * Turns WAV bytes or raw samples into shared clips and keeps loaded ones in a process-wide cache.
 * load() looks up the address, reads the file on a miss and passes the bytes to fromWav(), which
 * checks them, converts the samples to 16 bits and builds the clip through fromSamples(). One
 * mutex guards the cache's map and root, and load() releases it while it reads and decodes. Clips
 * are held by shared_ptr, so clearing the cache leaves those in use alive.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"

namespace qm {
namespace {

// Keys are addresses without the ".wav" ending; root is the folder that holds "sounds".
struct Cache {
  std::mutex mutex;
  std::string root;
  std::map<std::string, std::shared_ptr<AudioClip>> byAddress;  // nullptr: known bad
};

// Built on first use, which C++ makes thread-safe for a local static.
Cache& cache() {
  static Cache c;
  return c;
}

// Little-endian, as WAV stores numbers: bytes 0x44 0xAC give 0xAC44, or 44100. Nothing checks the
// index, so the caller must know that at + 1 is inside b.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  for (int i = 0; i < 4; ++i)
    if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
  return true;
}

// The tag comes from the file and ends up in a log line, so bytes outside printable ASCII become
// '?'.
std::string tagText(std::span<const std::uint8_t> b, std::size_t at) {
  std::string s;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>(b[at + i]);
    s += (c >= 32 && c < 127) ? c : '?';
  }
  return s;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Also keeps the rate well inside int, which fromWav() casts it to.
constexpr std::uint32_t kMaxFrequency = 384000;

}  // namespace

void AudioClip::setAssetsRoot(std::string root) {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  c.root = std::move(root);
  // Clips and failures found under the old root say nothing about the new one.
  c.byAddress.clear();
}

void AudioClip::releaseAll() {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  c.byAddress.clear();
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::vector<std::int16_t> samples, int channels, int frequency,
                                                  std::string name) {
  // The channel test comes first, so the modulo cannot divide by zero. Refusing empty input means
  // a clip has at least one frame and a length above 0, which AudioSource relies on when it wraps
  // a loop.
  if (channels < 1 || channels > 2 || frequency <= 0 || samples.empty() ||
      samples.size() % static_cast<std::size_t>(channels) != 0)
    return nullptr;
  // The constructor is private, so make_shared cannot be used.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->samples_ = std::move(samples);
  return clip;
}

// Walks the chunks first and judges the format afterwards, so "fmt " and "data" may come in either
// order. If one is repeated, the last counts.
std::shared_ptr<AudioClip> AudioClip::fromWav(std::span<const std::uint8_t> b, std::string name, std::string& error) {
  if (b.size() < 12 || !tagIs(b, 0, "RIFF") || !tagIs(b, 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  // Every size is checked against what the file really holds: the RIFF size and chunk sizes come from the file
  // and a broken writer (or a cut download) can put anything there.
  bool haveFormat = false;
  std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  std::uint32_t frequency = 0;
  std::size_t dataAt = 0, dataSize = 0;
  bool haveData = false;
  std::size_t pos = 12;
  // The loop needs a whole 8-byte chunk header, which also keeps the subtraction for remaining
  // from wrapping. Up to 7 stray bytes at the end are ignored.
  while (pos + 8 <= b.size()) {
    const std::size_t size = u32(b, pos + 4);
    const std::size_t body = pos + 8;
    const std::size_t remaining = b.size() - body;
    if (tagIs(b, pos, "data")) {
      if (size > remaining) {
        error = "data chunk declares " + std::to_string(size) + " bytes but only " + std::to_string(remaining) +
                " remain in the file";
        return nullptr;
      }
      dataAt = body;
      dataSize = size;
      haveData = true;
    } else if (size > remaining) {
      error = "'" + tagText(b, pos) + "' chunk declares " + std::to_string(size) + " bytes but only " +
              std::to_string(remaining) + " remain in the file";
      return nullptr;
    } else if (tagIs(b, pos, "fmt ")) {
      // The last field read below ends at body + 16.
      if (size < 16) {
        error = "fmt chunk is " + std::to_string(size) + " bytes, fewer than 16";
        return nullptr;
      }
      format = u16(b, body);
      channels = u16(b, body + 2);
      frequency = u32(b, body + 4);
      blockAlign = u16(b, body + 12);
      bits = u16(b, body + 14);
      if (format == kFormatExtensible) {
        // The sub-format GUID takes 16 bytes from offset 24, hence 40.
        if (size < 40) {
          error = "extensible fmt chunk is " + std::to_string(size) + " bytes, fewer than 40";
          return nullptr;
        }
        format = u16(b, body + 24);  // the sub-format GUID starts with the plain format tag
      }
      haveFormat = true;
    }
    // A 5-byte chunk at 12 has its body at 20 and the next chunk at 26. If the final pad byte is
    // absent, pos lands past the end and the loop stops.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) {
    error = "no fmt chunk";
    return nullptr;
  }
  if (format != kFormatPcm) {
    error = "sample format " + std::to_string(format) + " is not integer PCM";
    return nullptr;
  }
  if (channels < 1 || channels > 2) {
    error = std::to_string(channels) + " channels (only mono and stereo are played)";
    return nullptr;
  }
  if (bits != 8 && bits != 16) {
    error = std::to_string(bits) + "-bit samples (only 8 and 16 bits are read)";
    return nullptr;
  }
  if (frequency == 0 || frequency > kMaxFrequency) {
    error = "sample rate " + std::to_string(frequency) + " Hz is out of range";
    return nullptr;
  }
  // 16-bit stereo gives 4. The channel and bit checks above keep this from being 0, which the
  // modulo below needs.
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
  if (blockAlign != frameBytes) {
    error = "block align " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
            " channels of " + std::to_string(bits) + " bits";
    return nullptr;
  }
  if (!haveData) {
    error = "no data chunk";
    return nullptr;
  }
  if (dataSize % frameBytes != 0) {
    error = "data chunk of " + std::to_string(dataSize) + " bytes is not a whole number of " +
            std::to_string(frameBytes) + "-byte frames";
    return nullptr;
  }
  if (dataSize == 0) {
    error = "data chunk holds no samples";
    return nullptr;
  }
  std::vector<std::int16_t> samples(dataSize / (bits / 8));
  // 16-bit values keep their bits, so 0xFFFF becomes -1. 8-bit values are shifted and scaled: 0
  // gives -32768, 128 gives 0 and 255 gives 32512.
  if (bits == 16) {
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(u16(b, dataAt + 2 * i));
  } else {
    // 8-bit WAV samples are unsigned around 128.
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::int16_t>((static_cast<int>(b[dataAt + i]) - 128) * 256);
  }
  return fromSamples(std::move(samples), channels, static_cast<int>(frequency), std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& requested) {
  std::string address = requested;
  // "rotor_loop" and "rotor_loop.wav" thus share one cache entry.
  if (address.size() > 4 && address.compare(address.size() - 4, 4, ".wav") == 0) address.resize(address.size() - 4);
  Cache& c = cache();
  std::string root;
  {
    std::lock_guard lock(c.mutex);
    auto it = c.byAddress.find(address);
    // May be nullptr for an address that failed before; that failure is not reported again.
    if (it != c.byAddress.end()) return it->second;
    root = c.root;
  }
  std::shared_ptr<AudioClip> clip;
  // The empty test must precede front(). A refused address falls through to the emplace below and
  // is cached as nullptr.
  if (address.empty() || address.find("..") != std::string::npos || address.front() == '/') {
    reportDataError("sound clip '" + requested + "' is not a clip address");
  } else {
    const std::filesystem::path path = std::filesystem::path(root) / "sounds" / (address + ".wav");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      reportDataError("sound clip '" + address + "' not found: " + path.string());
    } else {
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::string error;
      clip = fromWav(bytes, address, error);
      if (!clip) reportDataError("sound clip " + path.string() + " cannot be read: " + error);
    }
  }
  std::lock_guard lock(c.mutex);
  // Another thread may have loaded the same address meanwhile. emplace() keeps the entry already
  // there, so both callers get the same clip.
  return c.byAddress.emplace(address, std::move(clip)).first->second;
}

}  // namespace qm
