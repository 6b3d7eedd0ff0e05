#pragma once
// The world's network system: one HttpClient whose results are delivered at the start of each frame (beginFrame),
// so request callbacks run on the game thread before the frame's updates.

#include "engine/core/System.h"
#include "engine/net/HttpClient.h"

namespace qm {

class NetSystem final : public System {
 public:
  const char* name() const override { return "net"; }
  void beginFrame(World&) override { http_.poll(); }

  HttpClient& http() { return http_; }

 private:
  HttpClient http_;
};

}  // namespace qm
