// Status words and the standard message formats of a fresh configuration.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"

#include <cstring>

namespace {

char* StatusSlot(TCfgMsgFormat& f, int slot) {
    return reinterpret_cast<char*>(f.Raw + TCfgMsgFormat::StatusTxtOfs + slot * TCfgMsgFormat::TextLen);
}

// Status slots filled from section "FormatTxt", in the order they are read.
struct LangSlot {
    int slot;
    const char* key;
};
constexpr LangSlot kLangSlots[] = {{4, "FmtSpgName(Netz)"}, {3, "FmtSpgName(Bat)"}, {5, "FmtStatusTxt(0)"},
                                   {6, "FmtStatusTxt(1)"},  {7, "FmtStatusWay0"},   {8, "FmtStatusWay1"},
                                   {10, "FmtStatusPassiv"}, {9, "FmtStatusActiv"}};

// A text table of 15 x char[21] of the record, copied up to and including each zero byte.
void CopyTexts(std::uint8_t* dst, const char (&src)[15][21]) {
    for (int t = 0; t < 15; ++t) {
        char* to = reinterpret_cast<char*>(dst) + t * TCfgMsgFormat::TextLen;
        const std::size_t n = ::strnlen(src[t], TCfgMsgFormat::TextLen);
        std::memcpy(to, src[t], n);
        if (n < TCfgMsgFormat::TextLen) to[n] = 0;
    }
}

} // namespace

void Global_Fkt::SetStatusTxtDefaults(const std::string& firstPath, const std::string& secondPath) {
    TCfgMsgFormat& f = Doc.CfgData.MsgFormat;
    // The 21-byte slots keep at most 20 characters; longer texts are cut, never run over.
    rtl::ToRecordText(StatusSlot(f, 0), TCfgMsgFormat::TextLen, firstPath);
    rtl::ToRecordText(StatusSlot(f, 1), TCfgMsgFormat::TextLen, secondPath);
    rtl::ToRecordText(StatusSlot(f, 2), TCfgMsgFormat::TextLen, "ETH2");
    for (const LangSlot& s : kLangSlots)
        rtl::ToRecordText(StatusSlot(f, s.slot), TCfgMsgFormat::TextLen, Ctx.Text("FormatTxt", s.key));
}

void Global_Fkt::CopyMsgFormatTables() {
    std::uint8_t* raw = Doc.CfgData.MsgFormat.Raw;
    const TStdMsgFormat& std = Ctx.StdMsgFormat;
    std::memcpy(raw + TCfgMsgFormat::EvtTypSMSOfs, std.EvtTypSMS, sizeof std.EvtTypSMS);
    std::memcpy(raw + TCfgMsgFormat::EvtTypEMailOfs, std.EvtTypEMail, sizeof std.EvtTypEMail);
    CopyTexts(raw + TCfgMsgFormat::FTxt1SmsOfs, std.FTxt1Sms);
    CopyTexts(raw + TCfgMsgFormat::FTxt2SmsOfs, std.FTxt2Sms);
    CopyTexts(raw + TCfgMsgFormat::FTxt1EMailOfs, std.FTxt1EMail);
    CopyTexts(raw + TCfgMsgFormat::FTxt2EMailOfs, std.FTxt2EMail);
}
