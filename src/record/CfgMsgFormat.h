#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// SMS and e-mail message formats and status texts.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
/// The byte offsets of the tables inside it are fixed already:
struct TCfgMsgFormat {
    /// u32[15][256]: SMS field numbers per event type; 0 = empty entry.
    static constexpr std::size_t EvtTypSMSOfs = 0;
    /// u32[15][256]: e-mail field numbers per event type.
    static constexpr std::size_t EvtTypEMailOfs = 15360;
    /// char[15][21] each: the two free texts per event type and channel, at most 20 characters.
    static constexpr std::size_t FTxt1SmsOfs = 30720;
    static constexpr std::size_t FTxt2SmsOfs = 31035;
    static constexpr std::size_t FTxt1EMailOfs = 31350;
    static constexpr std::size_t FTxt2EMailOfs = 31665;
    /// char[11][21]: the status words the formats insert.
    static constexpr std::size_t StatusTxtOfs = 31980;
    static constexpr std::size_t TextLen = 21;

    std::uint8_t Raw[32211];
};

#pragma pack(pop)

static_assert(TCfgMsgFormat::StatusTxtOfs + 11 * TCfgMsgFormat::TextLen == sizeof(TCfgMsgFormat));
