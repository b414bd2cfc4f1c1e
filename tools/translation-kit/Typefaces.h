#pragma once
// The typefaces that the font generator renders each of the instrument's
// fonts from (the build's font-faces.tsv: font index TAB face;face...), asked
// whether they have a character.
#include <memory>
#include <string>
#include <vector>

namespace fontgen {
class FaceSet;
}

namespace translation_kit {

class Typefaces {
public:
    // Reads the list and opens the faces; throws std::runtime_error with a
    // one-line message when the list or a face cannot be read.
    explicit Typefaces(const std::string& faces_tsv);
    ~Typefaces();
    Typefaces(const Typefaces&) = delete;
    Typefaces& operator=(const Typefaces&) = delete;

    // True when one of the typefaces of font `font` has `c`.
    bool has(int font, char16_t c) const;

private:
    std::vector<std::unique_ptr<fontgen::FaceSet>> fonts_;  // by font index; null: not listed
};

}  // namespace translation_kit
