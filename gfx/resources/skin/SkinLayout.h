#pragma once
// Where the display sits in the skin picture (resources/landscape.png next
// to the emulator). The window is centred, so a display layer that only knows
// the picture's size finds it too: ((width - 1024) / 2, (height - 600) / 2).

namespace skin {

inline constexpr const char* pictureFile = "landscape.png";
inline constexpr int pictureWidth = 1200;
inline constexpr int pictureHeight = 760;
inline constexpr int displayX = 88;
inline constexpr int displayY = 80;
inline constexpr int displayWidth = 1024;
inline constexpr int displayHeight = 600;

}  // namespace skin
