#pragma once
#include <cstddef>
#include <cstdint>

namespace updater {

// CRC-16/MODBUS: reflected polynomial 0xA001, initial value 0xFFFF, no final
// XOR. Over no bytes at all it is 0xFFFF.
uint16_t crc16_modbus(const uint8_t* data, size_t length);

}  // namespace updater
