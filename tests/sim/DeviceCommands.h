#pragma once
// Frame types and command bytes of the device link, both directions, under their catalogue names.
#include <cstddef>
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
/// Code areas of the extension modules behind the lines.
inline constexpr std::uint8_t kDataModuleJez = 4;
inline constexpr std::uint8_t kDataModuleJeq = 5;
inline constexpr std::uint8_t kDataModuleJuq = 6;

// Helpdesk request codes (payload byte 0 of HDREQ).
inline constexpr std::uint8_t HDREQ_CHECK_RECHT = 0;
inline constexpr std::uint8_t HDREQ_HISTORY = 1;
inline constexpr std::uint8_t HDREQ_PWD_FCT = 2;
inline constexpr std::uint8_t HDREQ_SYSTEM_INFO = 3;
inline constexpr std::uint8_t HDREQ_STATUS_INFO = 5;
inline constexpr std::uint8_t HDREQ_SIMULATION = 6;
inline constexpr std::uint8_t HDREQ_ZIELE = 8;
inline constexpr std::uint8_t HDREQ_JEZ_MESS = 12;
inline constexpr std::uint8_t HDREQ_REMOTE = 13;
// Functions of HDREQ_PWD_FCT (payload byte 1) that report a test result.
inline constexpr std::uint8_t PWD_FCT_INBCHK = 5;
inline constexpr std::uint8_t PWD_FCT_SYSCHK = 7;

// Key functions (payload byte 0 of BKMD_KEY_REQ).
inline constexpr std::uint8_t FCT_CHECK_KEY = 1;
inline constexpr std::uint8_t FCT_SAVE_KEY = 2;
inline constexpr std::size_t kKeyRequestSize = 28;

// Device to program.
inline constexpr std::uint8_t CMD_GET_4KB = '!';
inline constexpr std::uint8_t CMD_ABORT = '$';
inline constexpr std::uint8_t STAT_REQ_DSIZE = 0x27;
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

// Sub-codes of BMLD_HELPDESK (payload byte 0).
inline constexpr std::uint8_t HD_SYSTEM_INFO = 0;
inline constexpr std::uint8_t HD_STATUS_SYSTEM = 2;
inline constexpr std::uint8_t HD_STATUS_GER = 3;
inline constexpr std::uint8_t HD_KONFIG_IO = 4;
inline constexpr std::uint8_t HD_KONFIG_ZIELE = 5;
inline constexpr std::uint8_t HD_SYSCHK_RESP = 6;
inline constexpr std::uint8_t HD_INBCHK_RESP = 7;
inline constexpr std::uint8_t HD_KONFIG_IO_BER = 8;
inline constexpr std::uint8_t HD_STATUS_IPDEV = 9;
inline constexpr std::uint8_t HD_JEZ_MESS_RES = 10;
inline constexpr std::uint8_t HD_REMOTE = 11;

// Boot-kernel result codes of CMD_ABORT.
inline constexpr std::uint8_t KE_LW_UPDATE_OK = 0;
inline constexpr std::uint8_t KE_LW_ABORT = 2;
inline constexpr std::uint8_t KE_LW_BLOCK_LEN_ERROR = 3;

/// The boot kernel takes firmware in chunks of this size.
inline constexpr std::size_t kFirmwareChunk = 4096;
/// Block sizes of CMD_PUT_DATA: announced large blocks, the default, and behind the remote path.
inline constexpr std::size_t kBlockLarge = 750;
inline constexpr std::size_t kBlockSmall = 250;
inline constexpr std::size_t kBlockRemote = 83;
/// Protocol flag: the device takes 750-byte blocks.
inline constexpr std::uint8_t kProtokollLargeBlocks = 0x20;

// Announcement directory records.
inline constexpr std::size_t kAnnRecord64 = 64;
inline constexpr std::size_t kAnnRecord36 = 36;
inline constexpr std::uint16_t kAnnTag64 = 0x0248;
inline constexpr std::uint16_t kAnnTag36 = 0x2312;
/// Firmware from 4.24 on writes 64-byte records.
inline constexpr int kAnnRecord64FromVersion = 424;

/// The program and the device scramble login passwords with the same one-byte mask; the value
/// is part of the format they share.
inline constexpr std::uint8_t kPasswordMask = 0x17;

} // namespace sim
