#pragma once
// The code table of the device protocol: every command of both directions by frame type and
// command byte, and the value tables of their payloads, each with an "unknown (n)" fallback
// for values the table does not name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace devlink {

enum class Dir : std::uint8_t { ToDevice = 1, FromDevice = 2, Both = 3 };

struct CommandCode {
    std::uint8_t type;
    std::uint8_t cmd;
    constexpr bool operator==(const CommandCode&) const = default;
};

/// `ExpectedAnswer` of a command that leaves it as it is.
inline constexpr int kAnswerUnchanged = -1;
/// `ExpectedAnswer` set by the sender from the payload (function, request code, key function)
/// or from the step it sends the command for.
inline constexpr int kAnswerBySender = -2;

struct CommandInfo {
    CommandCode code;
    Dir dir;
    std::string_view name;
    std::uint16_t minPayload;
    std::uint16_t maxPayload;
    int expectedAnswer;
};

// name, direction, frame type, command, payload bytes (least, most), ExpectedAnswer.
// Two commands have no name of their own: '2' 'Y' (delete configuration and history) and
// '1' 'i' (the device asks for a new login).
#define ORVELL_LINK_COMMANDS(X)                                                                              \
    X(CMD_ENTER_BM, ToDevice, '0', 0x20, 0, 0, kAnswerUnchanged)                                             \
    X(CMD_PUT_DATA, ToDevice, '0', '"', 1, 750, kAnswerUnchanged)                                            \
    X(CMD_EXIT_BM, ToDevice, '0', '#', 0, 0, kAnswerUnchanged)                                               \
    X(CMD_PROTOKOLL, Both, '0', '%', 1, 1, 0x25)                                                             \
    X(CMD_GET_4KB, FromDevice, '0', '!', 0, 255, kAnswerUnchanged)                                           \
    X(CMD_ABORT, FromDevice, '0', '$', 0, 255, kAnswerUnchanged)                                             \
    X(STAT_REQ_DSIZE, FromDevice, '0', 0x27, 0, 255, kAnswerUnchanged)                                       \
    X(BCTRL_REQUSER, ToDevice, '1', 'A', 0, 0, 65)                                                           \
    X(BCTRL_LOGIN, ToDevice, '1', 'B', 0, 250, 0x42)                                                         \
    X(BCTRL_SOFTWARE, ToDevice, '1', 'C', 2, 2, kAnswerUnchanged)                                            \
    X(BCTRL_UHR, ToDevice, '1', 'D', 6, 6, kAnswerUnchanged)                                                 \
    X(BCTRL_LOGOUT, ToDevice, '1', 'H', 0, 0, kAnswerBySender)                                               \
    X(BCTRL_WEITERLEITEN, ToDevice, '1', 'I', 0, 0, kAnswerUnchanged)                                        \
    X(BSTAT_USERSTR, FromDevice, '1', 'a', 0, 255, kAnswerUnchanged)                                         \
    X(BSTAT_ACK, FromDevice, '1', 'b', 0, 255, kAnswerUnchanged)                                             \
    X(BSTAT_NAK, FromDevice, '1', 'c', 0, 255, kAnswerUnchanged)                                             \
    X(BSTAT_NAK_PWD, FromDevice, '1', 'd', 0, 255, kAnswerUnchanged)                                         \
    X(BSTAT_RELOGIN, FromDevice, '1', 'i', 0, 255, kAnswerUnchanged)                                         \
    X(DKMD_DAFCT, ToDevice, '2', 'D', 2, 247, kAnswerBySender)                                               \
    X(BKMD_REM_BLKPROT, ToDevice, '2', 'N', 1, 1507, kAnswerUnchanged)                                       \
    X(BKMD_HELPCALL, ToDevice, '2', 'O', 27, 27, 15)                                                         \
    X(BKMD_SCHALT_REQ, ToDevice, '2', 'P', 2, 2, kAnswerUnchanged)                                           \
    X(HDREQ, ToDevice, '2', 'Q', 0, 54, kAnswerBySender)                                                     \
    X(BKMD_KEY_REQ, ToDevice, '2', 'S', 28, 28, kAnswerBySender)                                             \
    X(BKMD_GSM_PROVIDER_REQ, ToDevice, '2', 'T', 0, 2, kAnswerUnchanged)                                     \
    X(BKMD_CFG_DELETE, ToDevice, '2', 'Y', 0, 0, kAnswerUnchanged)                                           \
    X(BKMD_REM_KEEPALIVE, ToDevice, '2', 'Z', 0, 0, 22)                                                      \
    X(BMLD_DATA_ACCESS, FromDevice, '2', 'f', 1, 255, kAnswerUnchanged)                                      \
    X(BMLD_REM_BLKPROT, FromDevice, '2', 'n', 0, 255, kAnswerUnchanged)                                      \
    X(BMLD_HELPDESK, FromDevice, '2', 'q', 1, 255, kAnswerUnchanged)                                         \
    X(BMLD_KEY_RESP, FromDevice, '2', 's', 1, 255, kAnswerUnchanged)                                         \
    X(BMLD_GSM_PROVIDER_RESP, FromDevice, '2', 't', 0, 255, kAnswerUnchanged)                                \
    X(BMLD_HELPDESK_END, FromDevice, '2', 'u', 0, 255, kAnswerUnchanged)

#define ORVELL_LINK_COMMAND_CODE(name, dir, type, cmd, least, most, answer)                                  \
    inline constexpr CommandCode name{type, cmd};
ORVELL_LINK_COMMANDS(ORVELL_LINK_COMMAND_CODE)
#undef ORVELL_LINK_COMMAND_CODE

#define ORVELL_LINK_COMMAND_INFO(name, dir, type, cmd, least, most, answer)                                  \
    CommandInfo{{type, cmd}, Dir::dir, #name, least, most, answer},
inline constexpr CommandInfo kCommands[] = {ORVELL_LINK_COMMANDS(ORVELL_LINK_COMMAND_INFO)};
#undef ORVELL_LINK_COMMAND_INFO

/// The command of that direction, or nullptr.
const CommandInfo* FindCommand(Dir dir, std::uint8_t type, std::uint8_t cmd);
/// Its name, or "unknown ('t' 0xcc)".
std::string CommandName(Dir dir, std::uint8_t type, std::uint8_t cmd);

/// One named value of a payload field; an empty name marks a value that has none.
struct NamedValue {
    std::uint32_t value;
    std::string_view name;
};

/// "unknown (n)" with n in decimal.
std::string UnknownName(std::uint32_t value);

/// The entry for `value`, or nullptr.
template <class Entry> constexpr const Entry* FindValue(std::span<const Entry> table, std::uint32_t value) {
    for (const Entry& entry : table)
        if (entry.value == value) return &entry;
    return nullptr;
}
/// The entry's name, or "unknown (n)".
template <class Entry> std::string NameOf(std::span<const Entry> table, std::uint32_t value) {
    const Entry* entry = FindValue(table, value);
    if (!entry || entry->name.empty()) return UnknownName(value);
    return std::string(entry->name);
}
/// No value twice (checked at compile time for every table below).
template <class Entry> constexpr bool UniqueValues(std::span<const Entry> table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j)
            if (table[i].value == table[j].value) return false;
    return true;
}

// ---- Data function DKMD_DAFCT ('2' 'D') ----------------------------------------------------
/// Byte 0 of the data function: what the data are.
inline constexpr std::uint8_t kDataTypeCfg = 1;
inline constexpr std::uint8_t kDataTypeVoice = 2;
inline constexpr std::uint8_t kDataTypeJez = 4;
inline constexpr std::uint8_t kDataTypeJeq = 5;
inline constexpr std::uint8_t kDataTypeJuq = 6;

/// Byte 1: the function, the name the log uses and the payload length sent. Function 6 has no
/// name.
struct DataFunction {
    std::uint32_t value;
    std::string_view name;
    std::uint8_t length;
};
inline constexpr DataFunction kDataFunctions[] = {
    {1, "DKMD_DAFCT_WR_REQ", 2},  {2, "DKMD_DAFCT_RD_REQ", 2},  {3, "DKMD_DAFCT_STOP", 3},
    {4, "DKMD_DAFCT_GETSIZE", 2}, {5, "DKMD_DAFCT_DELETE", 10}, {6, "", 10},
    {7, "DKMD_DAFCT_WRITE", 247},
};
inline constexpr std::uint8_t DKMD_DAFCT_WR_REQ = 1;
inline constexpr std::uint8_t DKMD_DAFCT_RD_REQ = 2;
inline constexpr std::uint8_t DKMD_DAFCT_STOP = 3;
inline constexpr std::uint8_t DKMD_DAFCT_GETSIZE = 4;
inline constexpr std::uint8_t DKMD_DAFCT_DELETE = 5;
inline constexpr std::uint8_t DKMD_DAFCT_WRITE = 7;
/// The area the payload is built in, and the fields of DKMD_DAFCT_WRITE.
inline constexpr std::size_t kDataFctAreaSize = 247;
inline constexpr std::size_t kDataFctOffsetAt = 2; ///< u32 device offset
inline constexpr std::size_t kDataFctCountAt = 6;  ///< data count n
inline constexpr std::size_t kDataFctDataAt = 7;   ///< n data bytes
inline constexpr std::size_t kDataFctMaxData = 240;

// ---- Helpdesk request HDREQ ('2' 'Q') --------------------------------------------------------
/// Byte 0: the request code, its name and the payload length sent. Code 4 is not used (no
/// payload at all).
struct HdRequest {
    std::uint32_t value;
    std::string_view name;
    std::uint8_t length;
};
inline constexpr HdRequest kHdRequests[] = {
    {0, "HDREQ_CHECK_RECHT", 1},
    {1, "HDREQ_HISTORY", 5},
    {2, "HDREQ_PWD_FCT", 54},
    {3, "HDREQ_SYSTEM_INFO", 1},
    {4, "", 0},
    {5, "HDREQ_STATUS_INFO", 3},
    {6, "HDREQ_SIMULATION", 5},
    {7, "HDREQ_CONSOLE", 2},
    {8, "HDREQ_ZIELE", 2},
    {9, "HDREQ_DEBUG", 5},
    {10, "HDREQ_PPP_DISC", 2},
    {11, "HDREQ_VPN", 3},
    {12, "HDREQ_JEZ_MESS", 3},
    {13, "HDREQ_REMOTE", 3},
};
inline constexpr std::size_t kHdReqAreaSize = 54;
inline constexpr std::uint8_t HDREQ_PWD_FCT = 2;
/// HDREQ_PWD_FCT: the password text (28 characters and its zero) and the further fields.
inline constexpr std::size_t kPwdFctFunctionAt = 1;
inline constexpr std::size_t kPwdFctTextAt = 3;
inline constexpr std::size_t kPwdFctTextMax = 28;
inline constexpr std::size_t kPwdFctVersionFlagAt = 32;
inline constexpr std::size_t kPwdFctSubAt = 33;
inline constexpr std::size_t kPwdFctArgsAt = 34;
/// Sub-functions of HDREQ_PWD_FCT (byte 33).
inline constexpr NamedValue kPwdSubFunctions[] = {
    {16, "INBCHK_VB_ZIEL"},     {17, "INBCHK_EVT"},          {19, "INBCHK_EVT_FLEX"},
    {21, "SYSCHK_IP_PING_ADR"}, {26, "SYSCHK_IP_PING_ZIEL"},
};

// ---- Key request BKMD_KEY_REQ ('2' 'S') and its answer ----------------------------------
inline constexpr std::size_t kKeyReqSize = 28;
/// Bytes 4 to 27 carry the key record.
inline constexpr std::size_t kKeyReqKeyAt = 4;
inline constexpr NamedValue kKeyFunctions[] = {{1, "FCT_CHECK_KEY"}, {2, "FCT_SAVE_KEY"}};
/// Byte 0 of BMLD_KEY_RESP.
inline constexpr NamedValue kKeyResponses[] = {
    {1, "KCHK_KEY_VALID"}, {2, "KCHK_NOT_POSSIBLE"}, {3, "KCHK_KEY_UNKNOWN"}, {4, "KCHK_KEY_WRONG"}};

// ---- Help call BKMD_HELPCALL ('2' 'O') -------------------------------------------------------
inline constexpr std::size_t kHelpCallSize = 27;
inline constexpr std::size_t kHelpCallNumberAt = 2;
inline constexpr std::size_t kHelpCallNumberMax = 25;

// ---- Device reports --------------------------------------------------------------------------
/// Byte 0 of BMLD_DATA_ACCESS.
inline constexpr NamedValue kDataAccessReports[] = {
    {1, "DMLD_VFCT_SIZE"}, {2, "DMLD_VFCT_READ"}, {3, "DMLD_VFCT_CFGRES"}};

/// Byte 0 of CMD_ABORT: the boot kernel's result and its text key (section "MsgKernel").
inline constexpr NamedValue kKernelResults[] = {
    {0, "KE_LW_UPDATE_OK"},
    {1, "KE_LW_OLD_SW"},
    {2, "KE_LW_ABORT"},
    {3, "KE_LW_BLOCK_LEN_ERROR"},
    {4, "KE_LW_QEV_HDR_LEN_ERROR"},
    {5, "KE_LW_NO_QEV_HDR"},
    {6, "KE_LW_WRONG_VERS2"},
    {7, "KE_LW_LENGTH_ERROR"},
    {8, "KE_LW_HDR_ERROR"},
    {9, "KE_LW_IS_ERROR"},
    {10, "KE_LW_CRC_ERROR"},
    {11, "KE_LW_ERROR"},
    {12, "KE_LW_TIMEOUT"},
    {13, "KE_LW_TO_BIG"},
    {14, "KE_LW_BLOCK_NAK"},
};

// ---- Boards -------------------------------------------------------------------------------
/// Board type codes (device identity, firmware header byte 34), their names and their entry
/// in the board-name texts (section "Baugruppe"; entry 0 "NoBg" stands for any other code).
struct BoardCode {
    std::uint32_t value;
    std::string_view name;
    std::uint8_t textIndex;
};
inline constexpr BoardCode kBoards[] = {
    {0xAC, "JQI", 1}, {0xA7, "JQA", 2}, {0xCF, "NAQ", 3}, {0xB0, "JQL", 4}, {0xCC, "RAQ", 5},
    {0xB3, "HAQ", 6}, {0xB6, "JQW", 7}, {0xBA, "KAQ", 8}, {0xB9, "ZOQ", 9}, {0xBB, "JQL4", 10},
};
/// The external unit's board.
inline constexpr std::uint8_t kBoardZoq = 0xB9;
/// Keys of the board-name texts in entry order.
inline constexpr std::string_view kBoardTextKeys[] = {"NoBg", "JQI", "JQA", "NAQ", "JQL", "RAQ",
                                                      "HAQ",  "JQW", "KAQ", "ZOQ", "JQL4"};
/// The entry of the board-name texts for a code: 0 for a code not in the table.
constexpr std::uint8_t BoardTextIndex(std::uint8_t code) {
    for (const BoardCode& board : kBoards)
        if (board.value == code) return board.textIndex;
    return 0;
}
constexpr bool IsKnownBoard(std::uint8_t code) {
    return BoardTextIndex(code) != 0;
}

} // namespace devlink
