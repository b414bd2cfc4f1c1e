/*
 * Builds two reports from the same list of TestResult values, both returned as text for the caller
 * to store: JUnit XML for build servers and an HTML page for people. Text from results passes
 * through escapeXml before it enters the markup. junitXml touches no files, whereas htmlReport can
 * copy pictures through linkFor so that the page can reach them, so the test output folders must
 * still exist when it runs.
 */
#include "kit/TestReports.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace kit {

namespace {

// Makes a text fit for element content and for attributes in double quotes. Single quotes are left
// alone, so the markup here must not delimit attributes with them.
std::string escapeXml(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // XML 1.0 forbids most control characters even when escaped, so they are dropped; this
            // break leaves the switch and skips the append. The cast matters because UTF-8 bytes
            // from 0x80 up are negative where char is signed and would be dropped as well.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') break;
            out += c;
        }
    }
    return out;
}

// Milliseconds as seconds with three decimals: 1234 gives "1.234" and 50 gives "0.050".
std::string seconds(long ms)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", double(ms) / 1000.0);
    return buffer;
}

std::string where(const TestResult& r)
{
    return r.outcome.line > 0 ? r.path + ":" + std::to_string(r.outcome.line) + ": " + r.outcome.message
                              : r.path + ": " + r.outcome.message;
}

// Marks the bytes as UTF-8. A path built from a plain std::string would be read in the system's
// narrow encoding, which on Windows need not be UTF-8.
fs::path pathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// The way back from pathOf, with forward slashes on every platform, as the links in the page need.
std::string textOf(const fs::path& p)
{
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

// The picture's address from the report's page; a picture outside the
// report folder (a reference beside its script) is copied into it.
std::string linkFor(const std::string& picture, const TestResult& r, const std::string& reportDir)
{
    // Passed to the calls below so that they do not throw. It is not looked at: a picture that
    // cannot be resolved or copied costs its link, not the whole report.
    std::error_code ec;
    // Both paths are made canonical before they are compared, since lexically_relative looks only
    // at their text and would miss links or ".." parts. The weak form also accepts paths whose
    // last parts do not exist yet.
    const fs::path base = fs::weakly_canonical(pathOf(reportDir), ec);
    fs::path p = fs::weakly_canonical(pathOf(picture), ec);
    fs::path relative = p.lexically_relative(base);
    // The result is empty when no relative path exists, as between two drives, and begins with
    // ".." outside the report. From /out/report, /out/report/t1/a-diff.png gives "t1/a-diff.png",
    // while /tests/a.png gives "../../tests/a.png" and is copied.
    if (relative.empty() || *relative.begin() == "..") {
        // The prefix keeps the copy apart from the test's own pictures. The link stays within the
        // report only if outputDir lies under reportDir.
        const fs::path copy = pathOf(r.outputDir) / ("reference-" + textOf(p.filename()));
        fs::copy_file(p, copy, fs::copy_options::overwrite_existing, ec);
        relative = fs::weakly_canonical(copy, ec).lexically_relative(base);
    }
    return textOf(relative);
}

}  // namespace

// Failed becomes a failure and Error an error, and the two are counted apart, so a malformed
// script does not look like a broken expectation. An empty list still gives a complete document
// with zero counts.
std::string junitXml(const std::vector<TestResult>& results)
{
    int failures = 0, errors = 0;
    long total = 0;
    // A pass of its own, because the totals stand in the opening tags, ahead of the first test.
    // Each comparison adds 0 or 1.
    for (const TestResult& r : results) {
        failures += r.outcome.verdict == ScriptOutcome::Failed;
        errors += r.outcome.verdict == ScriptOutcome::Error;
        total += r.milliseconds;
    }
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x << "<testsuites tests=\"" << results.size() << "\" failures=\"" << failures << "\" errors=\"" << errors
      << "\" time=\"" << seconds(total) << "\">\n";
    x << "  <testsuite name=\"screen-emulator\" tests=\"" << results.size() << "\" failures=\"" << failures
      << "\" errors=\"" << errors << "\" time=\"" << seconds(total) << "\">\n";
    for (const TestResult& r : results) {
        x << "    <testcase classname=\"ui\" name=\"" << escapeXml(r.name) << "\" file=\"" << escapeXml(r.path)
          << "\" time=\"" << seconds(r.milliseconds) << "\">\n";
        // Attachments are written twice, here as properties and below as marked lines in
        // system-out, since report readers differ in which of the two they pick up.
        if (!r.outcome.attachments.empty()) {
            x << "      <properties>\n";
            for (const std::string& a : r.outcome.attachments) {
                x << "        <property name=\"attachment\" value=\"" << escapeXml(a) << "\"/>\n";
            }
            x << "      </properties>\n";
        }
        if (r.outcome.verdict != ScriptOutcome::Passed) {
            // Used for the opening and the closing tag, so the two cannot differ.
            const char* tag = r.outcome.verdict == ScriptOutcome::Failed ? "failure" : "error";
            x << "      <" << tag << " message=\"" << escapeXml(where(r)) << "\" type=\""
              << (r.outcome.verdict == ScriptOutcome::Failed ? "expectation" : "script") << "\">"
              << escapeXml(where(r) + "\n" + r.log) << "</" << tag << ">\n";
        }
        x << "      <system-out>" << r.outcome.ticks << " ticks\n";
        for (const std::string& n : r.outcome.notes) x << escapeXml(n) << "\n";
        for (const std::string& a : r.outcome.attachments) x << "[[ATTACHMENT|" << escapeXml(a) << "]]\n";
        x << "</system-out>\n";
        x << "    </testcase>\n";
    }
    x << "  </testsuite>\n</testsuites>\n";
    return x.str();
}

// Each test gets a section with its message, pictures, notes and script. `reportDir` must be the
// folder the page is stored in, because the picture links are relative to it.
std::string htmlReport(const std::vector<TestResult>& results, const std::string& reportDir)
{
    int passed = 0;
    for (const TestResult& r : results) passed += r.outcome.verdict == ScriptOutcome::Passed;
    std::ostringstream h;
    h << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<title>screen-emulator: test report</title>\n<style>\n"
         "body { font-family: sans-serif; margin: 16px; background: #fafafa; color: #222; }\n"
         "section { border: 1px solid #ccc; border-radius: 4px; margin: 10px 0; background: #fff; }\n"
         "h2 { font-size: 16px; margin: 0; padding: 8px; }\n"
         ".PASS h2 { background: #e3f5e1; } .FAIL h2 { background: #fbe3e3; } .ERROR h2 { background: #fff1cc; }\n"
         ".verdict { font-weight: bold; margin-right: 8px; }\n"
         ".message { font-family: monospace; padding: 8px; color: #a00; white-space: pre-wrap; }\n"
         "ol { font-family: monospace; font-size: 13px; margin: 0; padding: 8px 8px 8px 48px; }\n"
         "li.failed { background: #fbe3e3; font-weight: bold; }\n"
         ".pictures { display: flex; gap: 8px; padding: 8px; flex-wrap: wrap; }\n"
         "figure { margin: 0; } figcaption { font-size: 13px; color: #555; }\n"
         "img { width: 400px; border: 1px solid #999; image-rendering: pixelated; }\n"
         "details { padding: 0 8px 8px; }\n"
         "</style>\n</head>\n<body>\n";
    h << "<h1>screen-emulator: " << passed << " of " << results.size() << " tests passed</h1>\n";
    for (const TestResult& r : results) {
        // Serves as the visible word and as the CSS class, so the selectors .PASS, .FAIL and
        // .ERROR above must match these texts.
        const char* verdict = r.outcome.verdict == ScriptOutcome::Passed   ? "PASS"
                              : r.outcome.verdict == ScriptOutcome::Failed ? "FAIL"
                                                                           : "ERROR";
        h << "<section class=\"" << verdict << "\">\n<h2><span class=\"verdict\">" << verdict << "</span>"
          << escapeXml(r.name) << " <small>(" << escapeXml(r.path) << ", " << r.outcome.ticks << " ticks, "
          << r.milliseconds << " ms)</small></h2>\n";
        if (r.outcome.verdict != ScriptOutcome::Passed) {
            h << "<div class=\"message\">" << escapeXml(where(r)) << "</div>\n";
        }
        if (!r.outcome.attachments.empty()) {
            h << "<div class=\"pictures\">\n";
            for (const std::string& a : r.outcome.attachments) {
                const std::string name = textOf(pathOf(a).filename());
                // Told from the file name alone, by the endings that checkShot gives its pictures
                // and the display.png of runScriptTest. Any other name counts as the reference, so
                // a new kind of attachment needs a case here.
                const std::string caption = name.find("-actual.") != std::string::npos ? "actual"
                                            : name.find("-diff.") != std::string::npos ? "difference"
                                            : name == "display.png"                    ? "display at the failure"
                                                                                       : "reference";
                // Called once per picture and the result used twice, because linkFor may copy a
                // file.
                const std::string link = escapeXml(linkFor(a, r, reportDir));
                h << "<figure><a href=\"" << link << "\"><img src=\"" << link << "\" alt=\"" << caption
                  << "\"></a><figcaption>" << caption << ": " << escapeXml(name) << "</figcaption></figure>\n";
            }
            h << "</div>\n";
        }
        for (const std::string& n : r.outcome.notes) h << "<div class=\"message\">" << escapeXml(n) << "</div>\n";
        // The steps start unfolded for a test that did not pass and folded for one that did, which
        // keeps a long report short.
        h << "<details" << (r.outcome.verdict != ScriptOutcome::Passed ? " open" : "")
          << "><summary>steps</summary><ol>\n";
        std::istringstream lines(r.script);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            // getline leaves the '\r' of Windows line ends in place.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            h << "<li value=\"" << number << "\"" << (number == r.outcome.line ? " class=\"failed\"" : "") << ">"
              << escapeXml(line) << "</li>\n";
        }
        h << "</ol></details>\n</section>\n";
    }
    h << "</body>\n</html>\n";
    return h.str();
}

}  // namespace kit
