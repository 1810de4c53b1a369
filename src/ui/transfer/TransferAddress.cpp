/*
 * Checks call numbers, ports and addresses as plain text and builds the connection address from
 * them, keeping no state. TcpAddress ties the parts together: it tests the port with ValidPort,
 * joins host and port, and goes on to check and normalise only what Global_Fkt takes for numeric.
 * CheckCallNumber and SerialPortName stand apart from that path.
 */
#include "ui/transfer/TransferAddress.h"

#include "core/Globalfkt.h"

#include <cctype>

namespace transfer {

bool CheckCallNumber(const std::string& number) {
    if (number.empty()) return false;
    for (char c : number)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '#' && c != '*') return false;
    return true;
}

bool ValidPort(const std::string& port) {
    // Five digits at most keep the value at 99999 or below, so it cannot overflow; "00080" passes
    // as 80, "000080" is refused.
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

std::string NormaliseNumericAddress(const std::string& address) {
    std::string out;
    std::size_t i = 0;
    while (i < address.size()) {
        if (!std::isdigit(static_cast<unsigned char>(address[i]))) {
            out += address[i++];
            continue;
        }
        std::size_t j = i;
        while (j < address.size() && address[j] == '0')
            ++j;
        std::size_t end = j;
        while (end < address.size() && std::isdigit(static_cast<unsigned char>(address[end])))
            ++end;
        // "010" gives j = 1 and end = 3, so "10"; in "000" j reaches end and a single "0" must
        // remain.
        out += j == end ? std::string("0") : address.substr(j, end - j);
        i = end;
    }
    return out;
}

std::string TcpAddress(const std::string& host, const std::string& port, std::string& messageKey) {
    messageKey.clear();
    if (!ValidPort(port)) {
        messageKey = "MsgIPPortError";
        return {};
    }
    if (host.empty()) {
        messageKey = "MsgIpErrorDatF";
        return {};
    }
    const std::string address = host + ":" + port;
    // A host name goes back as entered, leading zeros in its port included.
    if (!Global_Fkt::IsNumericIpPortText(address)) return address;
    if (!Global_Fkt::CheckIpPortText(address, false)) {
        messageKey = "MsgIpErrorDatF";
        return {};
    }
    return NormaliseNumericAddress(address);
}

std::string SerialPortName(const std::string& entry) {
    const std::size_t blank = entry.find(' ');
    return blank == std::string::npos ? entry : entry.substr(0, blank);
}

} // namespace transfer
