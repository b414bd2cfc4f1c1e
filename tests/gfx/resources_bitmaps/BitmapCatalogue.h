/*
 * Holds a compile-time table with one row per bitmap, which tests walk as their expected values.
 * Rows run in id order from 0 to 66 without gaps, so a row's index equals its id and the table's
 * size is the first id past the end.
 */
#pragma once
// The bitmap catalogue the screens are laid out for: size and pixel format of
// every bitmap id. The artwork and the generated database are checked against it.
#include <array>
#include <cstdint>

namespace catalogue {

enum class Format { ARGB8888, RGB565 };

struct Bitmap {
    int id;
    int width;
    int height;
    Format format;
};

constexpr Format A = Format::ARGB8888;
constexpr Format R = Format::RGB565;

// The row count is written out, so it must change together with the rows. Too many rows fail to
// compile, but too few compile and leave zero-filled entries at the end, which read as id 0 with
// size 0 x 0.
inline constexpr std::array<Bitmap, 67> bitmaps{{
    {0, 60, 60, A},   {1, 35, 12, A},  {2, 60, 30, A},   {3, 60, 60, A},   {4, 60, 60, A},  {5, 34, 34, A},
    {6, 1, 1, A},     {7, 170, 60, A}, {8, 57, 14, A},   {9, 30, 30, A},   {10, 31, 31, A}, {11, 30, 32, A},
    {12, 50, 50, A},  {13, 39, 13, A}, {14, 16, 16, A},  {15, 60, 60, A},  {16, 60, 60, A}, {17, 230, 60, A},
    {18, 230, 60, A}, {19, 44, 44, A}, {20, 44, 44, A},  {21, 48, 48, A},  {22, 32, 31, A}, {23, 48, 48, A},
    {24, 28, 48, A},  {25, 48, 48, A}, {26, 48, 48, A},  {27, 44, 44, A},  {28, 44, 44, A}, {29, 44, 44, A},
    {30, 44, 44, A},  {31, 24, 22, R}, {32, 48, 48, A},  {33, 60, 60, A},  {34, 60, 60, A}, {35, 30, 30, A},
    {36, 48, 48, A},  {37, 60, 60, A}, {38, 48, 48, A},  {39, 133, 16, A}, {40, 60, 60, A}, {41, 1, 600, R},
    {42, 40, 40, A},  {43, 48, 48, A}, {44, 40, 40, A},  {45, 40, 40, A},  {46, 48, 42, A}, {47, 1, 1, R},
    {48, 47, 41, A},  {49, 40, 41, A}, {50, 147, 43, A}, {51, 120, 80, A}, {52, 80, 80, A}, {53, 640, 6, A},
    {54, 32, 42, A},  {55, 60, 60, A}, {56, 160, 40, A}, {57, 160, 40, A}, {58, 32, 35, A}, {59, 32, 32, A},
    {60, 28, 57, A},  {61, 16, 16, A}, {62, 40, 39, A},  {63, 52, 20, A},  {64, 22, 19, A}, {65, 16, 14, A},
    {66, 40, 28, A},
}};

}  // namespace catalogue
