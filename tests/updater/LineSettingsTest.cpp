#include <gtest/gtest.h>
#include <termios.h>

#include "updater/posix_serial_port.h"

namespace {

// Starting from a cooked terminal with odd parity, two stop bits and both
// kinds of flow control, the line becomes 921,600 baud 8E1 raw; other
// fields stay.
TEST(LineSettings, MakesRawEightEvenOneWithoutFlowControl) {
  termios cooked{};
  cooked.c_iflag = ICRNL | IXON | IXOFF | INPCK | ISTRIP | IGNBRK;
  cooked.c_oflag = OPOST | ONLCR;
  cooked.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
  cooked.c_cflag = CS7 | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL;
  cooked.c_cc[VMIN] = 1;
  cfsetospeed(&cooked, B9600);
  termios tio{};
  ASSERT_TRUE(updater::line_settings(cooked, 921600, &tio));
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_TRUE(tio.c_cflag & PARENB);
  EXPECT_TRUE(tio.c_cflag & CLOCAL);
  EXPECT_TRUE(tio.c_cflag & HUPCL);  // untouched
  EXPECT_FALSE(tio.c_cflag & (PARODD | CSTOPB | CRTSCTS));
  EXPECT_FALSE(tio.c_iflag & (ICRNL | IXON | IXOFF | INPCK | ISTRIP | IGNBRK));
  EXPECT_FALSE(tio.c_oflag & OPOST);
  EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO | ISIG));
  EXPECT_EQ(tio.c_cc[VMIN], 0);
  EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B921600));
  EXPECT_EQ(cfgetispeed(&tio), static_cast<speed_t>(B921600));
  EXPECT_FALSE(updater::line_settings(cooked, 12345, &tio));
}

}  // namespace
