#pragma once
// The frame step of the tests that step a world as the game does at 60 frames per second.

namespace qm::test {

inline constexpr float kFrame = 1.0f / 60.0f;  ///< s

}  // namespace qm::test
