#pragma once
// The command-line fields of the unattended helpdesk run and how they are read.
#include <cstdint>
#include <string>

struct TAutoHlpDskParams {
    std::uint32_t Unused = 0;
    /// 0 USB, 1 ISDN to ISDN, 2 ISDN to GSM, 3 modem PSTN, 4 modem GSM, 5 TCP, 6 serial,
    /// 7 central server; other values are kept as given and select no way.
    std::uint32_t ConnType = 0;
    std::string Password;
    std::string CallNumber;
    std::string IpAddress;
    std::string User;
    std::string Key;
    std::string ServerId;
    std::string DevPassword;
    std::uint32_t Extra = 0;
};

/// True when the command line holds "NOCHECK" anywhere.
bool CmdLineHasNoCheck(const std::string& commandLine);

/// Whether the command line is read as fields at all: not when it is empty or exactly
/// "NOCHECK".
bool CmdLineHasFields(const std::string& commandLine);

/// Reads the nine ";"-ended fields into `params`. Fields 1 and 9 are decimal numbers (0 when
/// empty or not a number), the others texts taken as they stand; a field without its ";" is
/// empty and text after the last ";" is never used. Returns what is left of the line.
std::string ReadCmdLineFields(const std::string& commandLine, TAutoHlpDskParams& params);
