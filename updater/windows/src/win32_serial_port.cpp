/*
 * Serves a COM port through blocking file calls and leaves all timing to the driver's timeouts.
 * open yields a raw handle; configure_port must then be called on it, since open sets neither the
 * line nor the timeouts. write and read report only byte counts, so 0 stands for a closed port, a
 * failure or no data alike.
 */
#include "win32_serial_port.h"

#include <cstdio>

#include "updater/flash_job.h"

namespace updater {

void apply_line_settings(DCB& dcb, uint32_t baud_rate) {
  dcb.BaudRate = baud_rate;
  dcb.ByteSize = 8;
  dcb.Parity = EVENPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  // Even parity is still sent; received bytes are just not checked.
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_DISABLE;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fTXContinueOnXoff = TRUE;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fAbortOnError = FALSE;
}

void apply_timeouts(COMMTIMEOUTS& timeouts, uint32_t interval_ms) {
  timeouts.ReadIntervalTimeout = interval_ms;
  timeouts.ReadTotalTimeoutMultiplier = 0;
  // The multiplier of 0 makes this the limit for a whole read, however many bytes are asked for.
  timeouts.ReadTotalTimeoutConstant = kReadTotalMs;
  timeouts.WriteTotalTimeoutMultiplier = 0;
  // Both write values at 0 mean no write timeout, so a write can wait without limit.
  timeouts.WriteTotalTimeoutConstant = 0;
}

int configure_port(HANDLE handle, uint32_t baud_rate, uint32_t interval_ms) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(handle, &dcb)) {
    std::fputs("Could not get Port State\n", stderr);
    return -1;
  }
  COMMTIMEOUTS timeouts{};
  if (!GetCommTimeouts(handle, &timeouts)) {
    std::fputs("Could not read comm timeouts\n", stderr);
    return -1;
  }
  apply_line_settings(dcb, baud_rate);
  apply_timeouts(timeouts, interval_ms);
  SetCommState(handle, &dcb);
  SetCommTimeouts(handle, &timeouts);
  SetCommMask(handle, 0);
  return 0;
}

Win32SerialPort::~Win32SerialPort() { close(); }

bool Win32SerialPort::open(const std::string& path) {
  close();
  handle_ = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
  return handle_ != INVALID_HANDLE_VALUE;
}

void Win32SerialPort::close() {
  if (handle_ == INVALID_HANDLE_VALUE) return;
  CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

int Win32SerialPort::write(const uint8_t* data, int length) {
  if (!is_open() || length <= 0) return 0;
  DWORD sent = 0;
  WriteFile(handle_, data, static_cast<DWORD>(length), &sent, nullptr);
  return static_cast<int>(sent);
}

int Win32SerialPort::read(uint8_t* buffer, int capacity) {
  if (!is_open() || capacity <= 0) return 0;
  DWORD got = 0;
  // A timeout is no failure: ReadFile succeeds with the bytes it has, perhaps none.
  if (!ReadFile(handle_, buffer, static_cast<DWORD>(capacity), &got, nullptr)) return 0;
  return static_cast<int>(got);
}

void Win32SerialPort::purge() {
  // The abort flags end pending transfers; the clear flags empty the driver's buffers.
  if (is_open()) PurgeComm(handle_, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

void Win32SerialPort::flush() {
  if (is_open()) FlushFileBuffers(handle_);
}

}  // namespace updater
