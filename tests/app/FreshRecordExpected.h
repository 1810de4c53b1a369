#pragma once
// An independent model of the record that the new-customer dialog leaves behind: a zeroed
// byte image of both blocks with every default written at its place, built from tables of
// (area, record, offset, value). The test compares the program's blocks against it byte by
// byte and names each difference by area and offset.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace freshgold {

inline constexpr std::size_t kDataSize = 377607;
inline constexpr std::size_t kKundeSize = 1157;

/// One area of block A: element size times count, in block order.
struct Area {
    const char* name;
    std::size_t element;
    std::size_t count;
    std::size_t start = 0; // filled from the sizes before it
};

/// The areas of block A with their starts (start = sum of the sizes before).
const std::vector<Area>& Areas();
/// Start of a named area ("Linie", "WegIP", ...); throws for an unknown name.
std::size_t AreaStart(std::string_view name);
/// "CfgData.Linie[3]+16" for an offset of block A, "CfgKunde+104" for block B.
std::string DescribeOffset(bool kunde, std::size_t offset);

/// What the dialog and the switches hand to the record.
struct Inputs {
    int devTyp = 0; // t after the UMTS question
    int subTyp = 0; // v, the IP-type code of the selected item (0: none)
    int board = 0;  // b, the board code of the selected item (0: none)
    bool soAktiv = false;
    bool alarmBox = false;
    int isEspa = 0;
};

/// Texts and numbers the record copies from the language file and the settings file.
struct Sources {
    std::string noNameText;     // [FormKndNeu] KndUnbekannt
    std::string noPasswordText; // [Passwort] PwdOhne
    std::string servicePassword = "XJW";
    std::string pathName[7];      // [MainForm] JQTYP_ISDN, _GSM, _IP, _X31, _PSTN, _GPRS, _UMTS
    std::string statusText[11];   // slots 3..10 from [FormatTxt]; 0..2 are filled per type
    std::string alarmBoxPortText; // [Ports] StrPortBezAlarmBox
    std::string ansage[16];       // [G_Ansagen] values that are taken (empty: slot stays empty)
    std::vector<std::uint32_t> smsFormat[15];
    std::vector<std::uint32_t> emailFormat[15];
    std::string ftxt[4][15]; // FTxt1Sms, FTxt2Sms, FTxt1EMail, FTxt2EMail
    int bmaA = 12;
    int bmaR = 0;
    int alarmBoxPort = 53240;
    int pwdRetries = 3;
    int pwdLockTime = 10;
    std::uint8_t scrambleMask = 0; // the stored format's one-byte password mask
};

/// Reads the sources the way the program's files hold them (language file and settings file).
Sources ReadSources(const std::string& languageFile, const std::string& settingsFile);

/// The expected bytes of both blocks.
struct Image {
    std::vector<std::uint8_t> data;  // kDataSize
    std::vector<std::uint8_t> kunde; // kKundeSize
    bool hasIpPath = false;
};

Image BuildExpected(const Inputs& in, const Sources& src);

/// Offset of the password text of row `row` in block A.
std::size_t PasswordTextOffset(int row);

} // namespace freshgold
