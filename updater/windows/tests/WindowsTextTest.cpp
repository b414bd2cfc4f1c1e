/*
 * Checks the fatal-error text and the port table as plain functions, without a window or a real
 * port. Tables of cases give the input and the expected result, and a fake can_open stands in for
 * the ports.
 */
#include <gtest/gtest.h>

#include <string>

#include "fatal_error_text.h"
#include "port_table.h"

namespace updater {
namespace {

// Spelled out here again, so a change to the wording or layout in fatal_error_text fails these
// tests.
const std::string kHead = "\n\nAn Error has occurred as follows:\n";
const std::string kTail = "\n\n The program will now abort\n\n\n";

TEST(FatalErrorText, LaysOutMessageNumberAndSystemText) {
  struct Case {
    unsigned long code;
    std::string system_text;
    std::string expected;
  } cases[] = {
      {0, "ignored", kHead + "          Could not create dialog\n" + kTail},
      {5, "Access denied.\r\n",
       kHead + "          Could not create dialog\nError number 5 reported\nAccess denied.\r\n" + kTail},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fatal_error_text("Could not create dialog", c.code, c.system_text), c.expected) << c.code;
  }
}

// The first case is cut in the system text; in the second the message alone passes the limit, so
// the system text is left out and resize does the cutting.
TEST(FatalErrorText, LongTextsAreCutButKeepTheAbortNotice) {
  struct Case {
    std::string message;
    std::string system_text;
  } cases[] = {
      {"Unable to open serial port", std::string(5000, 'x')},
      {std::string(3000, 'm'), "short"},
  };
  for (const auto& c : cases) {
    std::string text = fatal_error_text(c.message, 2, c.system_text);
    EXPECT_EQ(text.size(), kFatalTextLimit);
    EXPECT_EQ(text.substr(0, kHead.size()), kHead);
    EXPECT_EQ(text.substr(text.size() - kTail.size()), kTail);
  }
  // Exactly filling the room keeps every character.
  std::string head = kHead + "          m\nError number 2 reported\n";
  // The notice takes 32 of the 1,000 characters; fill brings the rest to exactly 968.
  std::string fill(kFatalTextLimit - kTail.size() - head.size(), 's');
  EXPECT_EQ(fatal_error_text("m", 2, fill), head + fill + kTail);
}

TEST(PortTable, ScansInNumberOrderAndFindsByText) {
  auto ports = scan_com_ports([](const std::string& path) {
    return path == "\\\\.\\com12" || path == "\\\\.\\com3" || path == "\\\\.\\com998";
  });
  ASSERT_EQ(ports.size(), 3u);
  EXPECT_EQ(ports[0].number, 3);
  EXPECT_EQ(ports[1].number, 12);
  EXPECT_EQ(ports[2].number, 998);
  EXPECT_EQ(ports[2].path, "\\\\.\\com998");

  struct Case {
    const char* text;
    int number;  // 0: none
  } cases[] = {{"\\\\.\\com12", 12}, {"\\\\.\\COM3", 3}, {"\\\\.\\com1", 0}, {"", 0}, {"\\\\.\\com123", 0}};
  // COM3 matches despite its case, com1 was not scanned, and com123 shows that a matching start is
  // not enough.
  for (const auto& c : cases) {
    const PortEntry* found = find_port(ports, c.text);
    EXPECT_EQ(found ? found->number : 0, c.number) << c.text;
  }
}

}  // namespace
}  // namespace updater
