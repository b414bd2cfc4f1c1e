/*
 * Turns command-line and table text into checked values, reads and writes whole files, and formats
 * bytes as C++ source for the generators. Failed parsing or file access is thrown as GenError,
 * while the two name tests just return a bool. A generator's work is meant to run inside
 * runReportingErrors, which turns those exceptions into a message and an exit code. No state is
 * kept between calls.
 */
#include "GenUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

namespace genutil {

long parseNumber(const std::string& text, long minValue, long maxValue, const std::string& what)
{
    std::string digits = text;
    int base = 10;
    // A prefix counts only when something follows it: "0x1F" becomes "1F" in base 16, or 31, while
    // a bare "0x" stays decimal and fails at the 'x'. Signs are not accepted, so "-5" is no
    // number.
    if (digits.size() > 2 && (digits.compare(0, 2, "0x") == 0 || digits.compare(0, 2, "0X") == 0)) {
        digits = digits.substr(2);
        base = 16;
    } else if (digits.size() > 2 && (digits.compare(0, 2, "U+") == 0 || digits.compare(0, 2, "u+") == 0)) {
        digits = digits.substr(2);
        base = 16;
    }
    bool ok = !digits.empty() && digits.size() <= 12;
    long value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            ok = false;
            break;
        }
        value = value * base + d;
    }
    if (!ok) {
        throw GenError(what + ": '" + text + "' is not a number");
    }
    if (value < minValue || value > maxValue) {
        throw GenError(what + ": " + text + " is outside " + std::to_string(minValue) + ".." +
                       std::to_string(maxValue));
    }
    return value;
}

bool isIdentifier(const std::string& text)
{
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) {
        return false;
    }
    for (char c : text) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    return true;
}

bool isNamespacePath(const std::string& text)
{
    if (text.empty()) {
        return true;
    }
    size_t start = 0;
    for (;;) {
        size_t sep = text.find("::", start);
        // Checks one piece between separators: "a::b" gives "a", then "b". A leading, trailing or
        // doubled "::" leaves an empty piece, which isIdentifier rejects, and a single ':' fails
        // as a character.
        if (!isIdentifier(text.substr(start, sep == std::string::npos ? std::string::npos : sep - start))) {
            return false;
        }
        if (sep == std::string::npos) {
            return true;
        }
        start = sep + 2;
    }
}

void appendByteList(std::string& out, const std::vector<uint8_t>& bytes)
{
    static const char hex[] = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A line break goes before bytes 0, 16, 32 and so on. The comma after the last byte is
        // legal in a C++ initialiser, so the end needs no special case; an empty list adds just
        // the final line break.
        out += (i % 16 == 0) ? "\n    " : " ";
        out += "0x";
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 15];
        out += ',';
    }
    out += '\n';
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw GenError("cannot read " + path + ": " + std::strerror(errno));
    }
    std::ostringstream content;
    // An empty file sets the fail bit of content, not of in, and correctly yields an empty string.
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& content)
{
    std::string temp = path + ".tmp";
    {
        // The enclosing block closes the stream before the rename, so the finished file is what
        // takes the target's name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        // Flushing brings out write errors still hidden by buffering. A failed open is noticed
        // here too, since the stream is then already in a failed state. The target has not been
        // touched yet.
        if (!out.flush()) {
            throw GenError("cannot write " + temp + ": " + std::strerror(errno));
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw GenError("cannot write " + path + ": " + std::strerror(errno));
    }
}

std::string baseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // "a/b.txt" gives "b.txt"; a path ending in '/' gives an empty string.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int runReportingErrors(const char* program, int (*run)(int, char**), int argc, char** argv)
{
    try {
        // A normal return passes run's own exit code through. Only exceptions derived from
        // std::exception, GenError among them, are caught.
        return run(argc, argv);
    } catch (const std::exception& e) {
        // One line, whatever the libraries put into their messages.
        std::string message = e.what();
        for (char& c : message) {
            c = (c == '\n' || c == '\r') ? ' ' : c;
        }
        // Must follow the replacement above, which turns a closing line break into a blank.
        while (!message.empty() && message.back() == ' ') {
            message.pop_back();
        }
        std::fprintf(stderr, "%s: error: %s\n", program, message.c_str());
        return 1;
    }
}

}  // namespace genutil
