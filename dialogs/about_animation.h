// The About box's animated picture: ten 55 × 89 frames of 100 ms in eight shades of grey, a
// score chart whose five bars rise and fall in a wave that closes on itself, so the loop is
// seamless.
#pragma once

#include <vector>

#include "platform/ui/controls/animated_picture.h"

namespace kord {

inline constexpr int kAboutAnimationWidth = 55;
inline constexpr int kAboutAnimationHeight = 89;
inline constexpr int kAboutAnimationFrames = 10;
inline constexpr int kAboutAnimationDelayMs = 100;

std::vector<TAnimationFrame> AboutAnimationFrames(qreal devicePixelRatio);

}  // namespace kord
