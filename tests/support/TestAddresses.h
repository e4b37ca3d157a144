#pragma once
// Loopback addresses for tests that talk UDP, unique across test processes running in parallel.
//
// Scheme: each test starts from a place derived from its full gtest name (FNV-1a hash), so the
// same test always starts from the same address, and binds a UDP socket there (port 5055 unless
// asked otherwise). Binding is exclusive, so when two tests' names lead to the same place, the
// later one moves on to the next free address of its range; no two live tests ever share one.
//   device addresses:   127.0.3.1 - 127.0.3.254 and 127.0.4.1 - 127.0.4.254
//   stranger addresses: 127.0.5.1 - 127.0.5.254 and 127.0.6.1 - 127.0.6.254
// Only addresses in 127.0.0.0/8 are ever used.

#include <cstdint>
#include <string>

#include "platform/UdpSocket.h"

namespace ovra::test {

enum class AddressRange { Device, Stranger };

/// The full name of the running gtest test ("Suite.Name"), or "no-test" outside one.
std::string CurrentTestName();

/// Opens a UDP socket bound to a free address of the range, starting from the place `key`
/// hashes to. Returns kNoSocket (and leaves `address` alone) when the whole range is taken.
platform::SocketHandle BindInRange(AddressRange range, const std::string& key, uint16_t port,
                                   uint32_t& address);

/// Dotted text of a host-order IPv4 address.
std::string DottedAddress(uint32_t address);

}  // namespace ovra::test
