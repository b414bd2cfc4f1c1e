// Looks for a colour in a rectangle of a screenshot:
//   png_probe FILE X Y W H RRGGBB
// Exit code 0 when some pixel of the rectangle has the colour (each channel
// within 8 of it, the display's 16-bit precision), 1 when none has, 2 on a
// bad argument or an unreadable file.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: png_probe FILE X Y W H RRGGBB\n");
        return 2;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "png_probe: cannot read %s\n", argv[1]);
        return 2;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "png_probe: cannot decode %s\n", argv[1]);
        return 2;
    }
    const long x0 = std::strtol(argv[2], nullptr, 10), y0 = std::strtol(argv[3], nullptr, 10);
    const long w = std::strtol(argv[4], nullptr, 10), h = std::strtol(argv[5], nullptr, 10);
    const unsigned long rgb = std::strtoul(argv[6], nullptr, 16);
    const int want[3] = {int(rgb >> 16) & 255, int(rgb >> 8) & 255, int(rgb) & 255};
    for (long y = y0; y < y0 + h; ++y) {
        for (long x = x0; x < x0 + w; ++x) {
            if (x < 0 || y < 0 || x >= long(image.width) || y >= long(image.height)) continue;
            const png_byte* p = &pixels[std::size_t((y * long(image.width) + x) * 3)];
            if (std::abs(p[0] - want[0]) <= 8 && std::abs(p[1] - want[1]) <= 8 && std::abs(p[2] - want[2]) <= 8) {
                return 0;
            }
        }
    }
    return 1;
}
