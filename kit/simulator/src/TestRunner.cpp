/*
 * Runs test scripts, each in a child process of its own, and turns what they leave behind into
 * printed lines, reports and an exit code. runTests expands the given paths with collectTests,
 * prepares an output folder per test and keeps up to a set number of children running. A child is
 * told to put its outcome into result.txt; outcomeText and readOutcome are the two ends of that
 * line format, so they must change together. Results keep the order of the collected files,
 * whichever child ends first.
 */
#include "kit/TestRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "kit/ChildProcess.h"
#include "kit/FileOpen.h"
#include "kit/TestReports.h"

namespace fs = std::filesystem;

namespace kit {

namespace {

// Goes through char8_t because a path built from plain char is read in the system's code page on
// Windows, which would garble names outside ASCII.
fs::path pathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string textOf(const fs::path& p)
{
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

// Makes a text fit on one line of the result file: a line feed becomes a backslash and n, and a
// backslash is doubled so the two stay apart. Carriage returns are dropped for good.
std::string oneLine(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

// Undoes oneLine. A backslash takes the next character with it, so a doubled backslash followed by
// n gives a backslash and an n, not a line feed. A lone backslash at the end is kept.
std::string unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out += s[i] == 'n' ? '\n' : s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

const char* verdictWord(ScriptOutcome::Verdict v)
{
    return v == ScriptOutcome::Passed ? "PASS" : v == ScriptOutcome::Failed ? "FAIL" : "ERROR";
}

// Whether the report folder can be written: made and tried with a file.
bool prepareFolder(const std::string& dir, std::string& error)
{
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, writing the probe file
    // fails as well.
    fs::create_directories(pathOf(dir), ec);
    const std::string probe = textOf(pathOf(dir) / ".write-test");
    if (!writeWholeFile(probe, "")) {
        error = "cannot write into the folder " + dir;
        return false;
    }
    fs::remove(pathOf(probe), ec);
    return true;
}

}  // namespace

// Appends to files, and stops with error set at the first path that is neither file nor folder, or
// is a folder without scripts; files may then hold earlier finds. A file named directly is taken
// whatever its extension, a folder is searched with its subfolders for .test only.
bool collectTests(const std::vector<std::string>& paths, std::vector<std::string>& files, std::string& error)
{
    for (const std::string& given : paths) {
        std::error_code ec;
        const fs::path p = pathOf(given);
        if (fs::is_directory(p, ec)) {
            std::vector<std::string> found;
            for (fs::recursive_directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
                if (it->is_regular_file(ec) && it->path().extension() == ".test") found.push_back(textOf(it->path()));
            }
            if (found.empty()) {
                error = given + ": no test scripts (*.test) in this folder";
                return false;
            }
            // The directory walk has no defined order; sorting each folder's finds makes runs
            // repeatable and keeps the order of the given paths.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(p, ec)) {
            files.push_back(given);
        } else {
            error = given + ": no such test script or folder";
            return false;
        }
    }
    return true;
}

// Takes extra command line words from the first line that begins with exactly "# start:"; later
// ones are ignored. Words are split at white space without quoting, so "# start: --a 1" gives
// "--a" and "1", and a value cannot contain a space.
std::vector<std::string> startOptionsOf(const std::string& script)
{
    std::istringstream in(script.compare(0, 3, "\xEF\xBB\xBF") == 0 ? script.substr(3) : script);
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) {
        const std::string key = "# start:";
        if (line.compare(0, key.size(), key) != 0) continue;
        std::istringstream options(line.substr(key.size()));
        for (std::string w; options >> w;) words.push_back(w);
        break;
    }
    return words;
}

// One "key value" line per fact, with attachment and note repeated as needed. Free text goes
// through oneLine, since a raw line feed in a message could pass for a new key.
std::string outcomeText(const ScriptOutcome& o)
{
    std::string s = std::string("verdict ") + verdictWord(o.verdict) + "\n";
    s += "ticks " + std::to_string(o.ticks) + "\n";
    s += "line " + std::to_string(o.line) + "\n";
    s += "message " + oneLine(o.message) + "\n";
    for (const std::string& a : o.attachments) s += "attachment " + oneLine(a) + "\n";
    for (const std::string& n : o.notes) s += "note " + oneLine(n) + "\n";
    return s;
}

// Returns whether a verdict line was found, so an empty file counts as no outcome. Unknown keys
// are skipped, an unknown verdict word becomes Error, and attachments and notes are added to those
// o already holds.
bool readOutcome(const std::string& text, ScriptOutcome& o)
{
    std::istringstream in(text);
    bool verdict = false;
    for (std::string line; std::getline(in, line);) {
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : unescape(line.substr(space + 1));
        if (key == "verdict") {
            verdict = true;
            o.verdict = value == "PASS"   ? ScriptOutcome::Passed
                        : value == "FAIL" ? ScriptOutcome::Failed
                                          : ScriptOutcome::Error;
        } else if (key == "ticks") {
            o.ticks = std::atol(value.c_str());
        } else if (key == "line") {
            o.line = std::atoi(value.c_str());
        } else if (key == "message") {
            o.message = value;
        } else if (key == "attachment") {
            o.attachments.push_back(value);
        } else if (key == "note") {
            o.notes.push_back(value);
        }
    }
    return verdict;
}

// Returns 0 when no test failed, 1 when some did, and 2 for bad paths, malformed tests, a lost
// child or output that cannot be written; 2 wins over 1.
int runTests(const SimulatorOptions& options, const std::string& program, const std::vector<std::string>& defaults)
{
    std::vector<std::string> files;
    std::string error;
    if (!collectTests(options.tests, files, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!options.report.empty() && !prepareFolder(options.report, error)) {
        std::fprintf(stderr, "--report: %s\n", error.c_str());
        return 2;
    }
    const std::string outputRoot = options.report.empty() ? "test-results" : options.report;
    if (!prepareFolder(outputRoot, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const char* ciVariable = std::getenv("CI");
    const bool ci = options.ci ||
                    (ciVariable && *ciVariable && std::string(ciVariable) != "false" && std::string(ciVariable) != "0");
    std::vector<TestResult> results(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        TestResult& r = results[i];
        r.path = files[i];
        r.name = textOf(pathOf(files[i]).stem());
        // Tests of one name in different folders get folders of their own.
        for (int n = 2; std::any_of(results.begin(), results.begin() + long(i),
                                    [&](const TestResult& o) { return o.name == r.name; });
             ++n) {
            r.name = textOf(pathOf(files[i]).stem()) + "-" + std::to_string(n);
        }
        r.outputDir = textOf(pathOf(outputRoot) / pathOf(r.name));
        std::error_code ec;
        // Leftovers must go: if the child crashed before writing result.txt, one from an earlier
        // run would be taken for its outcome.
        fs::remove_all(pathOf(r.outputDir), ec);
        fs::create_directories(pathOf(r.outputDir), ec);
        if (!readWholeFile(r.path, r.script)) {
            r.outcome.verdict = ScriptOutcome::Error;
            r.outcome.message = "cannot read the script";
        }
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. The limit
    // of 64 applies to the automatic choice only, not to a number from the options.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t jobs = size_t(options.jobs > 0 ? options.jobs : int(std::min(cores, 64u)));
    // running and runningIndex go in step: entry k of runningIndex is the position in results of
    // child k. Add to and erase from both together.
    std::vector<ChildProcess> running;
    std::vector<size_t> runningIndex;
    std::vector<std::chrono::steady_clock::time_point> started(files.size());
    std::vector<bool> done(files.size(), false);
    size_t next = 0, printed = 0;
    int passed = 0, failed = 0, malformed = 0;
    // Prints finished tests in list order and stops at the first unfinished one: if test 2 ends
    // before 0 and 1, its lines wait for theirs. The totals are counted here too, so an unprinted
    // result would be missing from the exit code.
    auto printReady = [&] {
        while (printed < results.size() && done[printed]) {
            const TestResult& r = results[printed++];
            const ScriptOutcome& o = r.outcome;
            std::printf("%-5s %s (%ld ticks, %ld ms)\n", verdictWord(o.verdict), r.name.c_str(), o.ticks,
                        r.milliseconds);
            if (o.verdict != ScriptOutcome::Passed) {
                if (o.line > 0) {
                    std::printf("      %s:%d: %s\n", r.path.c_str(), o.line, o.message.c_str());
                } else {
                    std::printf("      %s: %s\n", r.path.c_str(), o.message.c_str());
                }
                for (const std::string& a : o.attachments) std::printf("      picture: %s\n", a.c_str());
            }
            for (const std::string& n : o.notes) std::printf("      %s\n", n.c_str());
            if (o.verdict == ScriptOutcome::Passed) ++passed;
            if (o.verdict == ScriptOutcome::Failed) ++failed;
            if (o.verdict == ScriptOutcome::Error) ++malformed;
        }
        std::fflush(stdout);
    };
    while (next < files.size() || !running.empty()) {
        while (next < files.size() && running.size() < jobs) {
            TestResult& r = results[next];
            if (r.outcome.verdict == ScriptOutcome::Error) {
                done[next++] = true;
                continue;
            }
            std::vector<std::string> args{program, "--headless"};
            args.insert(args.end(), defaults.begin(), defaults.end());
            const std::vector<std::string> start = startOptionsOf(r.script);
            args.insert(args.end(), start.begin(), start.end());
            args.insert(args.end(), {"--script", r.path, "--test-result", r.outputDir + "/result.txt", "--test-output",
                                     r.outputDir});
            if (ci) args.push_back("--ci");
            if (options.updateShots) args.push_back("--update-shots");
            ChildProcess child;
            started[next] = std::chrono::steady_clock::now();
            if (!startChild(args, r.outputDir + "/log.txt", child, error)) {
                r.outcome.verdict = ScriptOutcome::Error;
                r.outcome.message = error;
                done[next++] = true;
                continue;
            }
            running.push_back(child);
            runningIndex.push_back(next++);
        }
        printReady();
        // Reached when the last tests could not be started: there is no child to wait for, and the
        // loop condition then ends the loop.
        if (running.empty()) continue;
        int exitCode = -1;
        const int which = waitForAnyChild(running, exitCode);
        if (which < 0) {
            std::fprintf(stderr, "--test: lost a test's process\n");
            return 2;
        }
        // which is a position in running, so it must be translated before the erasing below moves
        // later entries up.
        const size_t index = runningIndex[size_t(which)];
        running.erase(running.begin() + which);
        runningIndex.erase(runningIndex.begin() + which);
        TestResult& r = results[index];
        r.milliseconds = long(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started[index])
                .count());
        readWholeFile(r.outputDir + "/log.txt", r.log);
        std::string text;
        if (!readWholeFile(r.outputDir + "/result.txt", text) || !readOutcome(text, r.outcome)) {
            // The process ended before the script ran: a wrong "# start:" line, a crash.
            r.outcome.verdict = ScriptOutcome::Error;
            std::string log = r.log;
            while (!log.empty() && (log.back() == '\n' || log.back() == '\r')) log.pop_back();
            r.outcome.message = log.empty() ? "the test ended with exit code " + std::to_string(exitCode) : log;
            // A log that begins with the program's name is shown as a matter of the start line:
            // with program "sim", "sim: bad option" becomes "# start: bad option".
            const std::string prefix = program + ": ";
            if (r.outcome.message.compare(0, prefix.size(), prefix) == 0) {
                r.outcome.message = "# start: " + r.outcome.message.substr(prefix.size());
            }
        }
        done[index] = true;
        printReady();
    }
    printReady();
    std::printf("%d passed, %d failed", passed, failed);
    if (malformed) std::printf(", %d malformed", malformed);
    std::printf("\n");
    int code = malformed ? 2 : failed ? 1 : 0;
    if (!options.junit.empty() && !writeWholeFile(options.junit, junitXml(results))) {
        std::fprintf(stderr, "--junit: cannot write %s\n", options.junit.c_str());
        code = 2;
    }
    if (!options.report.empty()) {
        const std::string page = textOf(pathOf(options.report) / "index.html");
        if (!writeWholeFile(page, htmlReport(results, options.report))) {
            std::fprintf(stderr, "--report: cannot write %s\n", page.c_str());
            code = 2;
        } else {
            std::printf("report: %s\n", page.c_str());
        }
    }
    return code;
}

}  // namespace kit
