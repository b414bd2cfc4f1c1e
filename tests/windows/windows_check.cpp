// Picture checks of the Windows edition's tests:
//   windows-check same A.png B.png
//       exit 0 when both pictures have the same size and the same pixels
//   windows-check window SCREEN.xwd DISPLAY.png SKIN.png
//       finds the display picture in a dump of the X screen (xwd -root) and
//       checks that the skin surrounds it where the window puts it; prints
//       the display's place on the screen as "X Y"
//   windows-check near A.png B.png PERCENT
//       exit 0 when both have the same size and at most PERCENT % of their
//       pixels differ (a screen whose clock text moved on)
//   windows-check size A.png
//       prints "WIDTH HEIGHT"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/FileOpen.h"
#include "kit/PngFile.h"
#include "kit/hal/WindowLayout.h"

namespace {

uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFFu; }

uint32_t bigEndian(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A dump of the X screen in the ZPixmap form of 24-bit screens (32 bits a pixel).
bool readXwd(const std::string& path, kit::Picture& out, std::string& error)
{
    std::string bytes;
    if (!kit::readWholeFile(path, bytes) || bytes.size() < 100) {
        error = "cannot read " + path;
        return false;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    auto field = [&](int i) { return bigEndian(b + 4 * i); };
    const uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
    const uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const uint32_t depth = field(3), redMask = field(14), colors = field(19);
    // 24-bit screens store a pixel in 3 or 4 bytes, rows padded to bytes_per_line.
    const uint32_t pixelBytes = bitsPerPixel / 8;
    if (format != 2 || depth != 24 || (pixelBytes != 3 && pixelBytes != 4) || redMask != 0xFF0000u ||
        bytesPerLine < width * pixelBytes) {
        error = path + ": not a 24-bit screen dump";
        return false;
    }
    const size_t start = size_t(headerSize) + size_t(colors) * 12;
    if (bytes.size() < start + size_t(bytesPerLine) * height) {
        error = path + ": cut short";
        return false;
    }
    out.width = int(width);
    out.height = int(height);
    out.argb.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        const unsigned char* row = b + start + size_t(y) * bytesPerLine;
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = row + pixelBytes * x;
            const unsigned char* rgbBytes = byteOrder == 0 || pixelBytes == 3 ? p : p + 1;
            out.argb[size_t(y) * width + x] =
                byteOrder == 0 ? (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]
                               : (uint32_t(rgbBytes[0]) << 16) | (uint32_t(rgbBytes[1]) << 8) | rgbBytes[2];
        }
    }
    return true;
}

// A display pixel as the window shows it at a backlight level: black laid
// over it at the alpha the window uses, so the light given off follows the
// level (colours scaled by the level to the power 1/2.2).
uint32_t backlit(uint32_t argb, int backlightPercent)
{
    if (backlightPercent >= 100) return rgb(argb);
    const double light = std::pow(backlightPercent / 100.0, 1.0 / 2.2);
    const unsigned na = 255 - unsigned(std::lround(255.0 * (1.0 - light)));
    const unsigned r = (((argb >> 16) & 0xFF) * na + 127) / 255;
    const unsigned g = (((argb >> 8) & 0xFF) * na + 127) / 255;
    const unsigned b = ((argb & 0xFF) * na + 127) / 255;
    return (r << 16) | (g << 8) | b;
}

bool matchesAt(const kit::Picture& screen, const kit::Picture& sub, int ox, int oy, int backlightPercent)
{
    for (int y = 0; y < sub.height; ++y) {
        for (int x = 0; x < sub.width; ++x) {
            if (rgb(screen.argb[size_t(oy + y) * screen.width + ox + x]) !=
                backlit(sub.argb[size_t(y) * sub.width + x], backlightPercent)) {
                return false;
            }
        }
    }
    return true;
}

// Same size, and at most `percent` % of the pixels differ.
int compare(const char* a, const char* b, double percent)
{
    kit::Picture pa, pb;
    std::string error;
    if (!kit::readPng(a, pa, error) || !kit::readPng(b, pb, error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    if (pa.width != pb.width || pa.height != pb.height) {
        std::printf("%s is %dx%d, %s is %dx%d\n", a, pa.width, pa.height, b, pb.width, pb.height);
        return 1;
    }
    long differ = 0;
    for (size_t i = 0; i < pa.argb.size(); ++i) differ += rgb(pa.argb[i]) != rgb(pb.argb[i]);
    if (double(differ) > double(pa.argb.size()) * percent / 100.0) {
        std::printf("%s and %s differ in %ld pixels\n", a, b, differ);
        return 1;
    }
    return 0;
}

int window(const char* screenPath, const char* displayPath, const char* skinPath, int backlightPercent)
{
    kit::Picture screen, display, skin;
    std::string error;
    if (!readXwd(screenPath, screen, error) || !kit::readPng(displayPath, display, error) ||
        !kit::readPng(skinPath, skin, error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    int foundX = -1, foundY = -1;
    for (int y = 0; y + display.height <= screen.height && foundX < 0; ++y) {
        for (int x = 0; x + display.width <= screen.width; ++x) {
            if (matchesAt(screen, display, x, y, backlightPercent)) {
                foundX = x;
                foundY = y;
                break;
            }
        }
    }
    if (foundX < 0) {
        std::printf("the display picture %s is nowhere on the screen\n", displayPath);
        return 1;
    }
    // Where the window puts the display in the skin, hence the skin's place on the screen.
    std::vector<uint8_t> alpha(skin.argb.size());
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = uint8_t(skin.argb[i] >> 24);
    const kit::WindowLayout layout = kit::layoutWindow(display.width, display.height, skin.width, skin.height,
                                                       kit::largestTransparentRect(alpha, skin.width, skin.height));
    const int skinX = foundX - layout.display.x, skinY = foundY - layout.display.y;
    long opaque = 0, differ = 0;
    for (int y = 0; y < skin.height; ++y) {
        for (int x = 0; x < skin.width; ++x) {
            const uint32_t p = skin.argb[size_t(y) * skin.width + x];
            const int sx = skinX + x, sy = skinY + y;
            if ((p >> 24) != 255 || sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) continue;
            ++opaque;
            differ += rgb(screen.argb[size_t(sy) * screen.width + sx]) != rgb(p);
        }
    }
    if (opaque < long(skin.argb.size()) / 4 || differ != 0) {
        std::printf("the skin is not around the display: %ld of %ld opaque skin pixels differ\n", differ, opaque);
        return 1;
    }
    std::printf("%d %d\n", foundX, foundY);
    return 0;
}

int size(const char* path)
{
    kit::Picture p;
    std::string error;
    if (!kit::readPng(path, p, error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    std::printf("%d %d\n", p.width, p.height);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "same") == 0) return compare(argv[2], argv[3], 0);
    if (argc == 5 && std::strcmp(argv[1], "near") == 0) return compare(argv[2], argv[3], std::atof(argv[4]));
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "window") == 0) {
        return window(argv[2], argv[3], argv[4], argc == 6 ? std::atoi(argv[5]) : 100);
    }
    if (argc == 3 && std::strcmp(argv[1], "size") == 0) return size(argv[2]);
    std::fprintf(stderr, "usage: windows-check same A.png B.png | near A.png B.png PERCENT | window SCREEN.xwd "
                         "DISPLAY.png SKIN.png [BACKLIGHT-PERCENT] |\n"
                         "       size A.png\n");
    return 2;
}
