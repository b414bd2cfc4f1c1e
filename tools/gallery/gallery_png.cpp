// The gallery's picture checks and the small copies for the documentation.
//   gallery-png check SHOT.png [FROM.png]   1024 x 600, not one plain colour, and
//                                           (with FROM) different from the state it was opened from
//   gallery-png shrink IN.png OUT.png WIDTH  a smaller copy (area average), compressed hard
// Exit code 0 when all is well, 1 with a one-line reason otherwise, 2 on bad use.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A shot must match these two numbers exactly in check; they do not limit what shrink accepts.
constexpr unsigned display_width = 1024;
constexpr unsigned display_height = 600;
// Fewer differing pixels than this is a cursor blink, not an opened overlay.
constexpr long min_changed_pixels = 200;

// The pixels lie row after row, three bytes each and without padding, so pixel (x, y) starts at
// rgb[(y * width + x) * 3]. The code below relies on rgb holding exactly width * height * 3 bytes.
struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgb;
};

bool read_picture(const char* path, Picture& picture, std::string& error)
{
    // The simplified libpng interface needs a zeroed struct with its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        error = std::string("cannot read ") + path + ": " + image.message;
        return false;
    }
    // The format must be chosen between the two read calls: PNG_IMAGE_SIZE depends on it, and the
    // finishing call converts grey, palette or 16-bit files to it. Callers can therefore count on
    // three bytes per pixel whatever the file holds.
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        error = std::string("cannot read ") + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    picture.width = image.width;
    picture.height = image.height;
    return true;
}

bool write_picture(const char* path, const Picture& picture, std::string& error)
{
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        error = std::string("cannot write ") + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An error in the libpng calls below jumps back to this setjmp, which then returns non-zero,
    // so one branch cleans up for both failed setup and failed writing. Locals changed after this
    // point could not be relied on in that branch; png and info are not changed.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = std::string("cannot write ") + path;
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    // With all filters allowed, libpng picks one for each row, which together with level 9 trades
    // time for a smaller file.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (unsigned y = 0; y < picture.height; ++y) {
        png_write_row(png, &picture.rgb[size_t(y) * picture.width * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can show up here even though all
    // the rows were accepted.
    if (std::fclose(file) != 0) {
        error = std::string("cannot write ") + path;
        return false;
    }
    return true;
}

// Every output pixel is the average of the source area it covers (with
// fractional edges), so thin lines fade instead of vanishing.
Picture shrink(const Picture& source, unsigned width)
{
    Picture out;
    out.width = width;
    // Keeps the proportions, rounding down: 1024 x 600 at width 320 gives 600 * 320 / 1024 = 187
    // rows. The wide type keeps the product from overflowing, and a very flat picture still gets
    // one row.
    out.height = unsigned((unsigned long long)source.height * width / source.width);
    if (out.height == 0) out.height = 1;
    out.rgb.assign(size_t(out.width) * out.height * 3, 0);
    // Source pixels per output pixel. At 1024 to 320, sx is 3.2, so output column 1 covers source
    // columns 3.2 to 6.4 and weighs columns 3, 4, 5 and 6 by 0.8, 1, 1 and 0.4.
    const double sx = double(source.width) / out.width;
    const double sy = double(source.height) / out.height;
    for (unsigned oy = 0; oy < out.height; ++oy) {
        const double y0 = oy * sy, y1 = y0 + sy;
        for (unsigned ox = 0; ox < out.width; ++ox) {
            const double x0 = ox * sx, x1 = x0 + sx;
            double sum[3] = {0, 0, 0};
            double area = 0;
            // The test against the source height matters because y1 of the last row may be rounded
            // to just past the end; the column loop does the same with the width.
            for (unsigned y = unsigned(y0); y < source.height && y < y1; ++y) {
                const double hy = std::min(double(y + 1), y1) - std::max(double(y), y0);
                for (unsigned x = unsigned(x0); x < source.width && x < x1; ++x) {
                    const double w = hy * (std::min(double(x + 1), x1) - std::max(double(x), x0));
                    const unsigned char* p = &source.rgb[(size_t(y) * source.width + x) * 3];
                    for (int c = 0; c < 3; ++c) sum[c] += w * p[c];
                    area += w;
                }
            }
            unsigned char* q = &out.rgb[(size_t(oy) * out.width + ox) * 3];
            // Dividing by the summed weights, not by sx * sy, keeps the average right where the
            // area was cut at the border. Adding 0.5 rounds to the nearest value.
            for (int c = 0; c < 3; ++c) q[c] = (unsigned char)(area > 0 ? sum[c] / area + 0.5 : 0);
        }
    }
    return out;
}

// Runs the tests in order and stops at the first failure, so one reason is printed. The size test
// comes first, which means the later ones work on a picture that is not empty.
int check(const char* path, const char* from)
{
    Picture shot;
    std::string error;
    if (!read_picture(path, shot, error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    if (shot.width != display_width || shot.height != display_height) {
        std::printf("%s is %ux%u, not %ux%u\n", path, shot.width, shot.height, display_width, display_height);
        return 1;
    }
    bool plain = true;
    // Compares each pixel with the first one and stops at the first that differs.
    for (size_t i = 3; i < shot.rgb.size() && plain; i += 3) {
        plain = std::memcmp(&shot.rgb[i], &shot.rgb[0], 3) == 0;
    }
    if (plain) {
        std::printf("%s is one plain colour\n", path);
        return 1;
    }
    if (!from) return 0;
    Picture before;
    if (!read_picture(from, before, error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    if (before.rgb.size() != shot.rgb.size()) {
        std::printf("%s and %s differ in size\n", path, from);
        return 1;
    }
    long changed = 0;
    for (size_t i = 0; i < shot.rgb.size(); i += 3) {
        // Adds one per differing pixel, however many of its three channels changed.
        changed += std::memcmp(&shot.rgb[i], &before.rgb[i], 3) != 0;
    }
    if (changed < min_changed_pixels) {
        std::printf("%s shows nothing new over %s (%ld pixels differ)\n", path, from, changed);
        return 1;
    }
    return 0;
}

int shrink_file(const char* in, const char* out, const char* width_text)
{
    char* end = nullptr;
    const long width = std::strtol(width_text, &end, 10);
    // This also catches what strtol lets through: an empty text yields 0 and an overflow yields
    // LONG_MAX, both out of range, while "320px" stops at the 'p'.
    if (*end != '\0' || width < 16 || width > 4096) {
        std::fprintf(stderr, "gallery-png: WIDTH must be 16..4096, not '%s'\n", width_text);
        return 2;
    }
    Picture source;
    std::string error;
    // The order of the operands matters: shrinking and writing happen only after a successful
    // read, and error holds the message of the step that failed. The source is completely in
    // memory before the output is opened.
    if (!read_picture(in, source, error) || !write_picture(out, shrink(source, unsigned(width)), error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && argc <= 4 && std::strcmp(argv[1], "check") == 0)
        return check(argv[2], argc == 4 ? argv[3] : nullptr);
    if (argc == 5 && std::strcmp(argv[1], "shrink") == 0) return shrink_file(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: gallery-png check SHOT.png [FROM.png]\n"
                         "       gallery-png shrink IN.png OUT.png WIDTH\n");
    return 2;
}
