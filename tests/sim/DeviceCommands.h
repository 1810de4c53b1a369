#pragma once
// Frame types and command bytes of the device link, both directions, under their catalogue names.
#include <cstdint>

namespace sim {

inline constexpr std::uint8_t kTypeBoot = '0';
inline constexpr std::uint8_t kTypeCtrl = '1';
inline constexpr std::uint8_t kTypeData = '2';

// Program to device.
inline constexpr std::uint8_t CMD_ENTER_BM = 0x20;
inline constexpr std::uint8_t CMD_PUT_DATA = '"';
inline constexpr std::uint8_t CMD_EXIT_BM = '#';
inline constexpr std::uint8_t CMD_PROTOKOLL = '%';
inline constexpr std::uint8_t BCTRL_REQUSER = 'A';
inline constexpr std::uint8_t BCTRL_LOGIN = 'B';
inline constexpr std::uint8_t BCTRL_SOFTWARE = 'C';
inline constexpr std::uint8_t BCTRL_UHR = 'D';
inline constexpr std::uint8_t BCTRL_LOGOUT = 'H';
inline constexpr std::uint8_t BCTRL_WEITERLEITEN = 'I';
inline constexpr std::uint8_t DKMD_DAFCT = 'D';
inline constexpr std::uint8_t BKMD_REM_BLKPROT = 'N';
inline constexpr std::uint8_t BKMD_HELPCALL = 'O';
inline constexpr std::uint8_t BKMD_SCHALT_REQ = 'P';
inline constexpr std::uint8_t HDREQ = 'Q';
inline constexpr std::uint8_t BKMD_KEY_REQ = 'S';
inline constexpr std::uint8_t BKMD_GSM_PROVIDER_REQ = 'T';
inline constexpr std::uint8_t BKMD_DELETE_CFG = 'Y';
inline constexpr std::uint8_t BKMD_REM_KEEPALIVE = 'Z';

// Functions of the data function DKMD_DAFCT (payload byte 1).
inline constexpr std::uint8_t DKMD_DAFCT_WR_REQ = 1;
inline constexpr std::uint8_t DKMD_DAFCT_RD_REQ = 2;
inline constexpr std::uint8_t DKMD_DAFCT_STOP = 3;
inline constexpr std::uint8_t DKMD_DAFCT_GETSIZE = 4;
inline constexpr std::uint8_t DKMD_DAFCT_DELETE = 5;
inline constexpr std::uint8_t DKMD_DAFCT_READ = 6;
inline constexpr std::uint8_t DKMD_DAFCT_WRITE = 7;

// Data types of the data function (payload byte 0).
inline constexpr std::uint8_t kDataConfig = 1;
inline constexpr std::uint8_t kDataVoice = 2;

// Device to program.
inline constexpr std::uint8_t CMD_GET_4KB = '!';
inline constexpr std::uint8_t CMD_ABORT = '$';
inline constexpr std::uint8_t BSTAT_USERSTR = 'a';
inline constexpr std::uint8_t BSTAT_ACK = 'b';
inline constexpr std::uint8_t BSTAT_NAK = 'c';
inline constexpr std::uint8_t BSTAT_NAK_PWD = 'd';
inline constexpr std::uint8_t BSTAT_RELOGIN = 'i';
inline constexpr std::uint8_t BMLD_DATA_ACCESS = 'f';
inline constexpr std::uint8_t BMLD_REM_BLKPROT = 'n';
inline constexpr std::uint8_t BMLD_HELPDESK = 'q';
inline constexpr std::uint8_t BMLD_KEY_RESP = 's';
inline constexpr std::uint8_t BMLD_GSM_PROVIDER_RESP = 't';
inline constexpr std::uint8_t BMLD_HELPDESK_END = 'u';

// Sub-functions of BMLD_DATA_ACCESS (payload byte 1).
inline constexpr std::uint8_t DMLD_VFCT_SIZE = 1;
inline constexpr std::uint8_t DMLD_VFCT_READ = 2;
inline constexpr std::uint8_t DMLD_VFCT_CFGRES = 3;

/// The program and the device scramble login passwords with the same one-byte mask; the value
/// is part of the format they share.
inline constexpr std::uint8_t kPasswordMask = 0x17;

} // namespace sim
