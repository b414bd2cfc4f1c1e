#pragma once
// The reports of a --test run: JUnit XML as CI servers read it, and one
// HTML page with every test, its steps and each failure's pictures.
#include <string>
#include <vector>

#include "kit/TestRunner.h"

namespace kit {

// The JUnit XML of the results (one testcase per test).
std::string junitXml(const std::vector<TestResult>& results);

// The HTML page of the results; `reportDir` is the folder it is written to
// (the pictures are linked relative to it; those outside it are copied in).
std::string htmlReport(const std::vector<TestResult>& results, const std::string& reportDir);

}  // namespace kit
