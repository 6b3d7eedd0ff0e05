#pragma once
// The tap that ends a mission's intro shot: the primary pointer pressed in this frame (a mouse click or a touch
// that began).

/// True in the frame the primary pointer goes down.
bool introTapped();
