#pragma once
// The checks and address building of the transfer dialog's start, apart from any window.
#include <string>

namespace transfer {

/// A call number: not empty, only digits, '#' and '*'.
bool CheckCallNumber(const std::string& number);
/// A port text: a decimal number from 1 to 65535.
bool ValidPort(const std::string& port);
/// Every run of digits by its decimal value without leading zeros ("010.001.002.003:0080"
/// becomes "10.1.2.3:80"); the dots and the colon stay.
std::string NormaliseNumericAddress(const std::string& address);
/// The address of a TCP or central-server way from the address field and the port field;
/// empty, with `messageKey` set to the section "Allg" key of the message, when refused.
std::string TcpAddress(const std::string& host, const std::string& port, std::string& messageKey);
/// The serial port name of a port list entry: the text up to its first blank.
std::string SerialPortName(const std::string& entry);

} // namespace transfer
