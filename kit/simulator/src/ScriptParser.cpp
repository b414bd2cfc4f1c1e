/*
 * Turns the text of a test script into a list of commands, checked as far as possible before
 * anything runs. parseScript reads line by line: tokenize splits a line at ';' into commands of
 * tokens, and parseCommand turns each into a ScriptCommand, handing expect and wait until to
 * parseCheck and parseCondition. Words that are not built in go to the optional extension. The
 * helpers return false with a bare reason, and parseScript puts the line number before it and
 * stops at the first bad line.
 */
#include "kit/ScriptParser.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <regex>
#include <sstream>

#include "kit/TextInput.h"

namespace kit {

namespace {

// A word of a line: plain, a quoted string ("...") or a pattern (~"...").
struct Token {
    enum Kind { Word, Quoted, Pattern } kind = Word;
    std::string text;
};

// The counts are of the numbers after the command's name. parseCommand does not read them for a
// command with takesPath, and replaces them when a widget is named.
struct CommandShape {
    const char* name;
    ScriptCommand::Kind kind;
    int minArgs;
    int maxArgs;
    bool takesPath;
};

constexpr CommandShape COMMANDS[] = {
    {"tap", ScriptCommand::Tap, 2, 2, false},   {"press", ScriptCommand::Press, 2, 2, false},
    {"drag", ScriptCommand::Drag, 4, 5, false}, {"release", ScriptCommand::Release, 0, 0, false},
    {"move", ScriptCommand::Move, 2, 2, false}, {"key", ScriptCommand::Key, 1, 1, false},
    {"text", ScriptCommand::Text, 1, 1, false}, {"edit", ScriptCommand::Edit, 0, 0, true},
    {"wait", ScriptCommand::Wait, 1, 1, false}, {"shot", ScriptCommand::Shot, 0, 0, true},
    {"dump", ScriptCommand::Dump, 0, 0, true},
};

// The editing keys of typed text by their names in scripts.
constexpr const char* EDIT_KEY_NAMES[] = {"backspace", "enter", "escape"};
// Matched to EDIT_KEY_NAMES by index, so a new key goes into both tables at the same place.
constexpr EditKey EDIT_KEYS[] = {EditKey::Backspace, EditKey::Enter, EditKey::Escape};

// The whole text must be a decimal number that fits a long; a sign is accepted. `out` may be
// overwritten even when the result is false, so callers use it only after a true.
bool parseNumber(const std::string& s, long& out)
{
    if (s.empty()) return false;
    // strtol reports overflow only through errno and does not clear it on success, so an old error
    // would refuse a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    // Text without digits leaves `end` at its first character, which is not the terminator, so
    // "abc" fails here just as "12x" does.
    return errno == 0 && *end == '\0';
}

// Longer patterns are refused: the regular expression engine recurses.
constexpr size_t MAX_PATTERN = 1000;

// The regex compiler of the C++ library reads the numbers of a pattern (a
// repetition count {N} or {N,M}, a back-reference \N) without a bound, so a
// number of many digits overflows; and it copies the repeated part once per
// count, so nested counts multiply into millions of states. A test needs no
// more than these: each number at most MAX_PATTERN_NUMBER, all counts of a
// pattern together (multiplied, as if nested) at most MAX_PATTERN_REPEATS.
constexpr long MAX_PATTERN_NUMBER = 1000;
constexpr long MAX_PATTERN_REPEATS = 10000;

// True means the pattern is refused. "(a{100}){200}" multiplies to 20000, above the limit of
// 10000, and is refused; "a{50}b{50}" gives 2500 and passes, although its counts are not nested.
bool patternNumberTooLarge(const std::string& pattern)
{
    // The number that starts at `from` (0 when none), false when it is too large.
    auto number = [&](size_t from, long& n) {
        n = 0;
        for (size_t j = from; j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9'; ++j) {
            n = n * 10 + (pattern[j] - '0');
            // Tested after each digit, so n is at most 10009 when the loop gives up and cannot
            // overflow however many digits follow.
            if (n > MAX_PATTERN_NUMBER) return false;
        }
        return true;
    };
    long repeats = 1;
    for (size_t i = 0; i < pattern.size(); ++i) {
        long n = 0;
        if (pattern[i] == '\\') {
            if (!number(i + 1, n)) return true;
            // Skips the escaped character, so that "\{" does not open a count and the second
            // backslash of "\\" does not make a back-reference of a digit after it.
            ++i;
        } else if (pattern[i] == '{') {
            long most = 0;
            if (!number(i + 1, most)) return true;
            // The larger bound counts: {2,5} gives 5, and {3,} gives 3 because the missing second
            // number reads as 0.
            const size_t comma = pattern.find_first_not_of("0123456789", i + 1);
            if (comma != std::string::npos && pattern[comma] == ',') {
                if (!number(comma + 1, n)) return true;
                most = std::max(most, n);
            }
            // A count of 0 is taken as 1, or it would make the product 0 and hide every later
            // count. The product cannot overflow: it is at most 10000 before the step and grows by
            // a factor of at most 1000.
            repeats *= std::max(most, 1L);
            if (repeats > MAX_PATTERN_REPEATS) return true;
        }
    }
    return false;
}

// A '\r' is no space here; parseScript takes off the one at the end of a line.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Splits a line into commands (separated by ';') of tokens, up to a comment.
// False with the reason on an unterminated string or an unknown escape.
bool tokenize(const std::string& line, std::vector<std::vector<Token>>& parts, std::string& error)
{
    // Drops the tokens of the previous line, since the caller reuses the vector. There is always
    // at least one command, so a blank line gives a single empty one.
    parts.assign(1, {});
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (isSpace(c)) {
            ++i;
        } else if (c == '#') {
            // Only a '#' at the start of a token begins a comment. Inside a plain word it is an
            // ordinary character, which keeps "@List#2" in one piece.
            break;
        } else if (c == ';') {
            parts.emplace_back();
            ++i;
        } else if (c == '"' || (c == '~' && i + 1 < line.size() && line[i + 1] == '"')) {
            Token t;
            t.kind = c == '~' ? Token::Pattern : Token::Quoted;
            i += c == '~' ? 2 : 1;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    t.text += d;
                    continue;
                }
                // A backslash as the last character of the line leaves the text unclosed, which is
                // reported below.
                if (i >= line.size()) break;
                const char e = line[i++];
                if (e == 'n') {
                    t.text += '\n';
                } else if (e == '"' || e == '\\') {
                    // In a pattern a backslash stays, so that \\d and \" keep their meaning there.
                    if (t.kind == Token::Pattern && e == '\\') t.text += '\\';
                    t.text += e;
                } else if (t.kind == Token::Pattern) {
                    // Other escapes belong to the regular expression and keep their backslash:
                    // ~"\d+" gives the text \d+. The same escape in a quoted text is an error.
                    t.text += '\\';
                    t.text += e;
                } else {
                    error = std::string("unknown escape '\\") + e + "' in a text (\\n, \\\" and \\\\ are known)";
                    return false;
                }
            }
            if (!closed) {
                error = "a text without its closing '\"'";
                return false;
            }
            // Without this check "a"b would silently become two tokens.
            if (i < line.size() && !isSpace(line[i]) && line[i] != ';' && line[i] != '#') {
                error = "a space must follow the closing '\"'";
                return false;
            }
            parts.back().push_back(t);
        } else {
            // The first character is neither a space nor ';', so a word has at least one character
            // and the outer loop moves on. An empty token text can therefore only come from
            // quotes, and a quote inside a word is a plain character.
            Token t;
            while (i < line.size() && !isSpace(line[i]) && line[i] != ';') t.text += line[i++];
            parts.back().push_back(t);
        }
    }
    return true;
}

// "@A/B#N" as a widget reference; false with the reason.
bool parseWidgetRef(const Token& t, WidgetRef& ref, std::string& error)
{
    if (t.kind != Token::Word || t.text.size() < 2 || t.text[0] != '@') {
        error = "a widget is named '@NAME', not '" + t.text + "'";
        return false;
    }
    // Cleared first because the path is appended to below. ref.text keeps the name without its '@'
    // but with the index, and the messages put the '@' back.
    ref = WidgetRef{};
    ref.text = t.text.substr(1);
    std::string names = ref.text;
    const size_t hash = names.find('#');
    // "@A/B#3" gives index 3 and the path A, B. The index is allowed only at the very end: in
    // "@A#2/B" the text after '#' is "2/B", which is no number. Without a '#' the index keeps its
    // default.
    if (hash != std::string::npos) {
        long n = 0;
        if (!parseNumber(names.substr(hash + 1), n) || n < 1 || n > 100000) {
            error = "'@" + ref.text + "': the index after '#' must be a number from 1";
            return false;
        }
        ref.index = int(n);
        names.resize(hash);
    }
    size_t from = 0;
    for (;;) {
        const size_t slash = names.find('/', from);
        const std::string part = names.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // Refuses "@/A", "@A/" and "@A//B", and also "@#2", where nothing is left before the
        // index.
        if (part.empty()) {
            error = "'@" + ref.text + "' has an empty name";
            return false;
        }
        ref.path.push_back(part);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return true;
}

bool parseColourPart(const Token& t, int& out, std::string& error)
{
    long v = 0;
    if (t.kind != Token::Word || !parseNumber(t.text, v) || v < 0 || v > 255) {
        error = "colour takes R G B, each 0..255, not '" + t.text + "'";
        return false;
    }
    out = int(v);
    return true;
}

// A condition from tokens[from..]; `shotAllowed` for expect. On success `next`
// is the first token after it.
bool parseCondition(const std::vector<Token>& tok, size_t from, bool shotAllowed, Condition& c, size_t& next,
                    std::string& error, const ScriptExtension* extension)
{
    // Reached by a bare "expect" or "wait until".
    if (from >= tok.size()) {
        error = "a condition is missing: @NAME text|shown|hidden|colour, screen NAME, shot FILE, quantity NAME VALUE";
        return false;
    }
    const Token& head = tok[from];
    if (head.kind == Token::Word && !head.text.empty() && head.text[0] == '@') {
        if (!parseWidgetRef(head, c.widget, error)) return false;
        if (from + 1 >= tok.size()) {
            error = "@" + c.widget.text + " needs text, shown, hidden or colour after it";
            return false;
        }
        const std::string& what = tok[from + 1].text;
        if (what == "shown" || what == "hidden") {
            c.kind = what == "shown" ? Condition::Shown : Condition::Hidden;
            next = from + 2;
            return true;
        }
        if (what == "text") {
            // The quotes are required, so that a forgotten pair is reported here instead of the
            // first word being taken as the whole text.
            if (from + 2 >= tok.size() || tok[from + 2].kind == Token::Word) {
                error = "text takes a quoted text \"...\" or a pattern ~\"...\"";
                return false;
            }
            c.value = tok[from + 2].text;
            c.kind = tok[from + 2].kind == Token::Pattern ? Condition::TextMatches : Condition::Text;
            if (c.kind == Condition::TextMatches) {
                // The length and the numbers are checked before the regex is built, because the
                // limits protect the building itself.
                if (c.value.size() > MAX_PATTERN) {
                    error = "a pattern is at most " + std::to_string(MAX_PATTERN) + " bytes long";
                    return false;
                }
                if (patternNumberTooLarge(c.value)) {
                    error = "a number in a pattern (a count or a back-reference) is at most " +
                            std::to_string(MAX_PATTERN_NUMBER) + ", and its counts multiplied at most " +
                            std::to_string(MAX_PATTERN_REPEATS);
                    return false;
                }
                // Compiling here reports a bad pattern with its script line instead of in the
                // middle of a run. The pointer is shared because commands are copied on their way
                // into the list, and the copies then use one compiled expression.
                try {
                    c.pattern = std::make_shared<const std::regex>(c.value, std::regex::ECMAScript);
                } catch (const std::regex_error&) {
                    error = "the pattern ~\"" + c.value + "\" is not a valid regular expression";
                    return false;
                }
            }
            next = from + 3;
            return true;
        }
        if (what == "text-id") {
            // parseNumber has to come first: it fills c.textId, which the range tests after it
            // read.
            if (from + 2 >= tok.size() || !parseNumber(tok[from + 2].text, c.textId) || c.textId < 0 ||
                c.textId > 65535) {
                error = "text-id takes a text's id 0..65535";
                return false;
            }
            c.kind = Condition::TextId;
            next = from + 3;
            return true;
        }
        if (what == "colour" || what == "color") {
            // The parts stand at from + 2 to from + 4, after the widget and the word colour, so
            // the last of them must exist.
            if (from + 4 >= tok.size()) {
                error = "colour takes R G B, each 0..255";
                return false;
            }
            for (int k = 0; k < 3; ++k) {
                if (!parseColourPart(tok[from + 2 + size_t(k)], c.rgb[k], error)) return false;
            }
            c.kind = Condition::Colour;
            next = from + 5;
            return true;
        }
        error = "@" + c.widget.text + " takes text, text-id, shown, hidden or colour, not '" + what + "'";
        return false;
    }
    if (head.kind == Token::Word && head.text == "screen") {
        if (from + 1 >= tok.size() || tok[from + 1].kind != Token::Word) {
            error = "screen needs a screen's name";
            return false;
        }
        c.kind = Condition::Screen;
        c.value = tok[from + 1].text;
        // With a list of names from the extension, a misspelt screen is refused now, with the
        // known ones in the message. Without a list any name is accepted.
        if (extension && !extension->screenNames.empty()) {
            bool known = false;
            std::string names;
            for (const std::string& n : extension->screenNames) {
                known = known || n == c.value;
                names += (names.empty() ? "" : ", ") + n;
            }
            if (!known) {
                error = "there is no screen '" + c.value + "' (the screens: " + names + ")";
                return false;
            }
        }
        next = from + 2;
        return true;
    }
    if (head.kind == Token::Word && head.text == "shot") {
        if (!shotAllowed) {
            error = "wait until cannot wait for a picture: use expect shot";
            return false;
        }
        if (from + 1 >= tok.size() || tok[from + 1].text.empty()) {
            error = "shot needs the reference picture FILE.png";
            return false;
        }
        c.kind = Condition::Shot;
        c.value = tok[from + 1].text;
        size_t i = from + 2;
        // The options may come in any order. A repeated number replaces the earlier one, while a
        // repeated mask adds its widgets. Every token has to belong to an option, so nothing is
        // left for the caller after a shot.
        while (i < tok.size()) {
            const std::string& option = tok[i].text;
            long v = 0;
            if (option == "max-diff-pixels" || option == "threshold") {
                if (i + 1 >= tok.size() || !parseNumber(tok[i + 1].text, v) || v < 0 ||
                    v > (option == "threshold" ? 255 : 100000000L)) {
                    error =
                        option + (option == "threshold" ? " takes 0..255" : " takes a number of pixels (0 or more)");
                    return false;
                }
                if (option == "threshold") {
                    c.threshold = int(v);
                } else {
                    c.maxDiffPixels = v;
                }
                i += 2;
            } else if (option == "mask") {
                ++i;
                if (i >= tok.size() || tok[i].text.empty() || tok[i].text[0] != '@') {
                    error = "mask needs one or more widgets @NAME";
                    return false;
                }
                // Takes widgets up to the first word without '@': "mask @A @B threshold 8" masks
                // two widgets and goes on with the threshold.
                while (i < tok.size() && !tok[i].text.empty() && tok[i].text[0] == '@') {
                    WidgetRef ref;
                    if (!parseWidgetRef(tok[i], ref, error)) return false;
                    c.masks.push_back(ref);
                    ++i;
                }
            } else {
                error = "shot takes max-diff-pixels N, threshold T and mask @NAME..., not '" + option + "'";
                return false;
            }
        }
        next = i;
        return true;
    }
    // The application's conditions run to the end of the line (or "within").
    std::vector<std::string> words;
    size_t end = from;
    // An unquoted "within" is left for parseCheck, which reads it after wait until and refuses it
    // after expect. A quoted one is passed on as a word of the condition.
    while (end < tok.size() && !(tok[end].kind == Token::Word && tok[end].text == "within")) {
        words.push_back(tok[end].text);
        ++end;
    }
    if (extension && extension->parseCondition) {
        // The extension has three answers: true accepts the words, false with a reason refuses
        // them, and false with an empty reason means that the condition is not one of its own,
        // which ends in the general message below.
        if (extension->parseCondition(words, error)) {
            c.kind = Condition::Extra;
            c.words = words;
            next = end;
            return true;
        }
        if (!error.empty()) return false;
    }
    error = "unknown condition '" + head.text + "'";
    return false;
}

// Whether a command queues one input event and runs one frame, so that
// several of them can share a frame on one line.
bool isSingleInput(ScriptCommand::Kind kind)
{
    switch (kind) {
    case ScriptCommand::Press:
    case ScriptCommand::Move:
    case ScriptCommand::Release:
    case ScriptCommand::Key:
    case ScriptCommand::Text:
    case ScriptCommand::Edit: return true;
    // Anything not listed above counts as unable to share a frame, so a new kind has to be added
    // here before it can be joined with ';'.
    default: return false;
    }
}

// Checks the range of each argument of a parsed command.
bool checkRanges(const ScriptCommand& c, std::string& why)
{
    // Fills `why` only on failure. The callers stop at the first failed range, so the message is
    // about the leftmost bad argument.
    auto inRange = [&](int i, long lo, long hi, const char* what) {
        if (c.args[i] < lo || c.args[i] > hi) {
            why = std::string(what) + " must be " + std::to_string(lo) + ".." + std::to_string(hi);
            return false;
        }
        return true;
    };
    switch (c.kind) {
    case ScriptCommand::Tap:
    case ScriptCommand::Press:
    case ScriptCommand::Move: return inRange(0, -32768, 32767, "X") && inRange(1, -32768, 32767, "Y");
    case ScriptCommand::Drag:
        // With a widget the arguments are DX, DY and STEPS; without one they are four coordinates
        // and STEPS. STEPS is optional in both forms, so argCount decides whether it is looked at.
        if (c.byName) {
            if (!inRange(0, -32768, 32767, "DX") || !inRange(1, -32768, 32767, "DY")) return false;
            return c.argCount < 3 || inRange(2, 1, 10000, "STEPS");
        }
        for (int i = 0; i < 4; ++i) {
            if (!inRange(i, -32768, 32767, "a coordinate")) return false;
        }
        return c.argCount < 5 || inRange(4, 1, 10000, "STEPS");
    case ScriptCommand::Key: return inRange(0, 0, 255, "CODE");
    case ScriptCommand::Text: return inRange(0, 32, 65535, "UNIT");
    case ScriptCommand::Wait: return inRange(0, 0, 100000000L, "TICKS");
    default: return true;
    }
}

// expect CONDITION | wait until CONDITION [within TICKS]
bool parseCheck(const std::vector<Token>& tok, ScriptCommand& c, std::string& error, const ScriptExtension* extension)
{
    // The two forms differ in where the condition starts: after "expect" or after "wait until".
    // The caller has already matched these words. Pictures are allowed for expect only.
    const bool waiting = tok[0].text == "wait";
    c.kind = waiting ? ScriptCommand::WaitUntil : ScriptCommand::Expect;
    size_t next = 0;
    if (!parseCondition(tok, waiting ? 2 : 1, !waiting, c.condition, next, error, extension)) return false;
    // Set after the condition and before "within", whose number replaces this default.
    c.args[0] = DEFAULT_WAIT_UNTIL_TICKS;
    if (waiting && next < tok.size() && tok[next].text == "within") {
        if (next + 1 >= tok.size() || !parseNumber(tok[next + 1].text, c.args[0]) || c.args[0] < 1 ||
            c.args[0] > 100000000L) {
            error = "within takes a number of ticks (1 or more)";
            return false;
        }
        next += 2;
    }
    // Everything on the line must be used: "expect @A shown now" fails at "now" rather than
    // ignoring it.
    if (next < tok.size()) {
        error = "'" + tok[next].text + "' after the condition is not understood";
        return false;
    }
    return true;
}

// One command of a line (no comment, no ';'). False with the reason in
// `error` (without the line number); `empty` when it holds no command.
bool parseCommand(const std::vector<Token>& tok, ScriptCommand& c, bool& empty, std::string& error,
                  const ScriptExtension* extension)
{
    empty = tok.empty();
    if (empty) return true;
    if (tok[0].kind != Token::Word) {
        error = "a line starts with a command, not a text";
        return false;
    }
    // Decided before the table is searched, because "wait" is listed there as a command with a
    // number, and "until" would be refused as not a whole number.
    if (tok[0].text == "expect" || (tok[0].text == "wait" && tok.size() > 1 && tok[1].text == "until")) {
        return parseCheck(tok, c, error, extension);
    }
    const CommandShape* def = nullptr;
    for (const CommandShape& s : COMMANDS) {
        if (tok[0].text == s.name) def = &s;
    }
    // The extension is asked only about names missing from the table, so it cannot replace a
    // built-in command.
    if (!def) {
        std::vector<std::string> words;
        // The extension gets the plain texts, the command's name first, and cannot tell a quoted
        // word from a plain one.
        for (const Token& t : tok) words.push_back(t.text);
        if (extension && extension->parse) {
            if (extension->parse(words, error)) {
                c.kind = ScriptCommand::Extra;
                c.words = words;
                return true;
            }
            if (!error.empty()) return false;
        }
        error = "unknown command '" + tok[0].text + "'";
        return false;
    }
    c.kind = def->kind;
    const int given = int(tok.size()) - 1;
    if (def->takesPath) {
        // An empty quoted word ("" or ~"") names no file either.
        if (given != 1 || tok[1].text.empty()) {
            error = tok[0].text + (c.kind == ScriptCommand::Edit ? " needs one key name" : " needs one file name");
            return false;
        }
        c.path = tok[1].text;
        // The key's name stays in path, and its code goes into args[0].
        if (c.kind == ScriptCommand::Edit) {
            bool known = false;
            for (size_t k = 0; k < std::size(EDIT_KEY_NAMES); ++k) {
                if (c.path == EDIT_KEY_NAMES[k]) {
                    c.args[0] = long(EDIT_KEYS[k]);
                    known = true;
                }
            }
            if (!known) {
                error = "edit needs backspace, enter or escape, not '" + c.path + "'";
                return false;
            }
        }
        return true;
    }
    size_t first = 1;
    int minArgs = def->minArgs, maxArgs = def->maxArgs;
    // The kind of the token is not tested here: a quoted "@A" also goes to parseWidgetRef, which
    // refuses it with a message about the name.
    const bool named = given >= 1 && !tok[1].text.empty() && tok[1].text[0] == '@';
    if (named) {
        if (c.kind != ScriptCommand::Tap && c.kind != ScriptCommand::Press && c.kind != ScriptCommand::Move &&
            c.kind != ScriptCommand::Drag) {
            error = tok[0].text + " takes no widget";
            return false;
        }
        if (!parseWidgetRef(tok[1], c.target, error)) return false;
        c.byName = true;
        first = 2;
        // A named widget stands in for the coordinates: tap, press and move then take no numbers,
        // and drag takes DX DY and perhaps STEPS.
        minArgs = c.kind == ScriptCommand::Drag ? 2 : 0;
        maxArgs = c.kind == ScriptCommand::Drag ? 3 : 0;
    }
    // For "drag @A 10 0 5" given is 4 and first is 2, which leaves 3 numbers.
    const int numbers = given - int(first - 1);
    if (numbers < minArgs || numbers > maxArgs) {
        if (named) {
            error = c.kind == ScriptCommand::Drag ? "drag @NAME takes DX DY [STEPS]"
                                                  : tok[0].text + " @NAME takes nothing after the name";
        } else {
            error = tok[0].text + " takes " + std::to_string(minArgs) +
                    (maxArgs != minArgs ? " or " + std::to_string(maxArgs) : std::string()) + " numbers, not " +
                    std::to_string(numbers);
        }
        return false;
    }
    // The arguments are stored from args[0] on, with or without a widget before them. The count
    // check above keeps the writes within maxArgs, which is at most 5.
    for (int i = 0; i < numbers; ++i) {
        const Token& t = tok[first + size_t(i)];
        if (t.kind != Token::Word || !parseNumber(t.text, c.args[i])) {
            error = "'" + t.text + "' is not a whole number";
            return false;
        }
    }
    // Must be set before checkRanges, which uses it to tell whether STEPS was given.
    c.argCount = numbers;
    std::string why;
    if (!checkRanges(c, why)) {
        error = tok[0].text + ": " + why;
        return false;
    }
    return true;
}

// A reason quotes the script's words (a text with "\n" among them): it
// stays on the one line of its message, a line feed written as "\n".
std::string oneLine(const std::string& why)
{
    std::string out;
    for (const char c : why) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

}  // namespace

// Adds to `commands` without clearing it. On false the commands of the lines before the bad one
// are already in the list, so a caller must not run it.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error,
                 const ScriptExtension* extension)
{
    // A file saved with a byte order mark (as some Windows editors do) reads the same.
    const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::istringstream in(bom ? text.substr(3) : text);
    std::string line;
    int lineNo = 0;
    std::vector<std::vector<Token>> parts;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Simulator::start takes this prefix apart again, so the number, the colon and the space
        // are a format that both sides share.
        const std::string where = std::to_string(lineNo) + ": ";
        // New for each line: an extension's false with an empty reason means "not mine", and an
        // old reason left here would look like its refusal.
        std::string why;
        if (!tokenize(line, parts, why)) {
            error = where + oneLine(why);
            return false;
        }
        // Commands joined by ';' share one frame.
        std::vector<ScriptCommand> joined;
        for (size_t p = 0; p < parts.size(); ++p) {
            // Initialised in full, because checkRanges reads the coordinates of tap, press and
            // move even when a widget is named and none were parsed.
            ScriptCommand c{};
            c.line = lineNo;
            bool empty = false;
            if (!parseCommand(parts[p], c, empty, why, extension)) {
                error = where + oneLine(why);
                return false;
            }
            // Only the last part may be empty, so "press 1 2;" passes while "; release" and "press
            // 1 2;; release" fail. A blank line or a mere comment is a single empty part and adds
            // no command.
            if (empty && p + 1 < parts.size()) {
                error = where + "an empty command before ';'";
                return false;
            }
            if (!empty) joined.push_back(c);
        }
        // In "press 10 10; move 20 20; release" only the release is followed by a frame, so all
        // three inputs arrive in it. A command alone on its line may be of any kind and keeps its
        // default frameAfter.
        if (joined.size() > 1) {
            for (ScriptCommand& c : joined) {
                if (!isSingleInput(c.kind)) {
                    error = where + "only press, move, release, key, text and edit can share a frame (';')";
                    return false;
                }
                c.frameAfter = false;
            }
            joined.back().frameAfter = true;
        }
        // Reached only when the whole line is good, so no line is ever added in part.
        commands.insert(commands.end(), joined.begin(), joined.end());
    }
    return true;
}

}  // namespace kit
