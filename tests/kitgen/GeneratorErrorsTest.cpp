// The generators refuse bad input with a clear message and a non-zero exit
// code, and write nothing then.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct RunResult {
    // Stays -1 when the pipe cannot be opened or the command does not end by a normal exit, so
    // neither the expected 0 nor the expected 1 can match by accident.
    int exitCode;
    std::string output;
};

// Runs the command through the shell and collects everything it prints. The appended "2>&1" joins
// the error stream to the output, since popen hands back just the standard output and the messages
// may come on either.
RunResult runCommand(const std::string& command)
{
    RunResult r{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    char buffer[512];
    size_t n;
    // The output is read to its end before pclose waits for the child; closing the pipe early
    // could stop a child that is still writing.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        r.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    // The status from pclose is a wait status, not an exit code. WEXITSTATUS has a meaning only
    // where WIFEXITED holds.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

class GeneratorErrors : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kitgen-errors-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string dir_;
};

const std::string assets = KITGEN_ASSETS;

TEST_F(GeneratorErrors, BadInputFailsWithAClearMessageAndWritesNothing)
{
    // A complete font command that each case spoils by appending options. A repeated option has to
    // override the earlier one: the base gives baseline 24, and the case with "--baseline 30"
    // expects a message about 30.
    const std::string font = std::string(FONTGEN_PATH) + " --name f --out-cpp OUT.cpp --out-header OUT.h --ttf " +
                             DEJAVU_PATH + " --line-height 29 --baseline 24 --bpp 2 --chars AB";
    const std::string bitmaps = std::string(BITMAPGEN_PATH) + " --name b --out-cpp OUT.cpp --out-header OUT.h";
    struct Case {
        std::string command;
        // A part of the expected output, looked up with find, so the text around it may differ.
        std::string message;
    } cases[] = {
        {bitmaps + " --bitmap 0 /nonexistent/pic.svg 10 10 ARGB8888", "cannot read SVG /nonexistent/pic.svg"},
        {bitmaps + " --bitmap 0 " + assets + "/broken.svg 10 10 ARGB8888", "cannot load SVG " + assets + "/broken.svg"},
        {bitmaps + " --bitmap 0 " + assets + "/half.svg 10 10 RGB888", "format 'RGB888' is neither"},
        {bitmaps + " --bitmap 0 " + assets + "/half.svg 0 10 ARGB8888", "width: 0 is outside"},
        {bitmaps + " --bitmap 1 " + assets + "/half.svg 10 10 ARGB8888", "bitmap id 0 is missing"},
        {bitmaps + " --bitmap 0 " + assets + "/half.svg 10 10 ARGB8888 --bitmap 0 " + assets +
             "/half.svg 10 10 ARGB8888",
         "bitmap id 0 is given twice"},
        {bitmaps + " --bitmap 0 " + KITGEN_HALF_PNG + " 10 10 ARGB8888", "is 40x20, not the 10x10 asked for"},
        {bitmaps + " --bitmap 0 " + assets + "/chars.txt 10 10 ARGB8888", "is neither .svg nor .png"},
        {std::string(BITMAPGEN_PATH) + " --to-png /nonexistent/pic.svg 10 10 OUT.png", "cannot read SVG"},
        {font + " --ttf /nonexistent/face.ttf", "cannot open typeface /nonexistent/face.ttf"},
        {font + " --chars-file " + assets + "/bad-utf8.txt", "bad-utf8.txt: malformed UTF-8 at byte 4"},
        {font + " --baseline 30", "baseline 30 lies below the line height 29"},
        {font + " --bpp 3", "3 is not supported"},
        {font + " --fallback 0x0378", "fallback character U+0378 is in none of the typefaces"},
        {font + " --range 0x40-0x30", "the end comes before the start"},
        {font + " --name 9lives", "--name must be a C++ identifier"},
        {font + " --line-height 1 --baseline 0", "no pixel size makes the glyphs fit"},
    };
    for (Case& c : cases) {
        for (const char* placeholder : {"OUT.cpp", "OUT.h", "OUT.png"}) {
            // Puts the output files into the test's own directory. One replacement for each name
            // is enough, as no command names the same output twice; a name that is absent is
            // passed over.
            const size_t at = c.command.find(placeholder);
            if (at != std::string::npos) {
                c.command.replace(at, std::strlen(placeholder), dir_ + "/" + placeholder);
            }
        }
        SCOPED_TRACE(c.command);
        const RunResult r = runCommand(c.command);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // The first line break must also be the last character, which means exactly one line. With
        // empty output both sides come out as npos, so it is the message check above that catches
        // silence.
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line: " << r.output;
        // All three names are looked for after every command, including those the command was
        // never given.
        for (const char* file : {"/OUT.cpp", "/OUT.h", "/OUT.png"}) {
            EXPECT_FALSE(exists(dir_ + file)) << file;
        }
    }
}

TEST_F(GeneratorErrors, MissingCharacterIsAWarningOnly)
{
    // The bytes CD B8 are U+0378 in UTF-8: the low bits 01101 and 111000 join to 0x378. The same
    // character is an error as the fallback in the test above, but here the A remains and both
    // files are written.
    const std::string command = std::string(FONTGEN_PATH) + " --name f --out-cpp " + dir_ + "/f.cpp --out-header " +
                                dir_ + "/f.h --ttf " + DEJAVU_PATH +
                                " --line-height 29 --baseline 24 --bpp 2 --chars A\xcd\xb8";
    const RunResult r = runCommand(command);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("warning: U+0378 is in none of the typefaces"), std::string::npos) << r.output;
    EXPECT_TRUE(exists(dir_ + "/f.cpp"));
    EXPECT_TRUE(exists(dir_ + "/f.h"));
}

}  // namespace
