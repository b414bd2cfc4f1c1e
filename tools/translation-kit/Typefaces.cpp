/*
 * Loads a list of typefaces per font into a vector indexed by font number, which has() then
 * queries one character at a time.
 */
#include "Typefaces.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "FaceSet.h"

namespace translation_kit {

Typefaces::Typefaces(const std::string& faces_tsv)
{
    std::ifstream in(faces_tsv);
    if (!in) throw std::runtime_error("cannot read the font typefaces " + faces_tsv + " (build the program first)");
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (line.empty() || tab == std::string::npos) continue;
        const int font = std::stoi(line.substr(0, tab));
        std::vector<std::string> faces;
        std::istringstream list(line.substr(tab + 1));
        std::string face;
        while (std::getline(list, face, ';')) {
            if (!face.empty()) faces.push_back(face);
        }
        // The upper bound keeps a stray number from growing the vector without limit.
        if (font < 0 || font > 63) throw std::runtime_error("a font index out of range in " + faces_tsv);
        // Indices the list skips stay null, and has() answers false for them.
        if (int(fonts_.size()) <= font) fonts_.resize(size_t(font) + 1);
        fonts_[size_t(font)] = std::make_unique<fontgen::FaceSet>(faces);
    }
}

// Defined here because the header only declares FaceSet, and unique_ptr needs the full type to
// delete it.
Typefaces::~Typefaces() = default;

bool Typefaces::has(int font, char16_t c) const
{
    if (font < 0 || font >= int(fonts_.size()) || !fonts_[size_t(font)]) return false;
    return fonts_[size_t(font)]->faceOf(c) >= 0;
}

}  // namespace translation_kit
