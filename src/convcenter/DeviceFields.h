#pragma once
// The fields of the device table "ConvCfg.dbf": their order is part of the format (the window
// and the batch run address a row's fields by their grid position), and so are the names and
// widths, which other dBASE tools see.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace convcenter {

enum TDeviceField : int {
    fStandort,
    fDateiname,
    fRufnummer,
    fWeg,
    fRufnummer2,
    fWeg2,
    fPasswort,
    fJQTyp,
    fJQHw,
    fIPDongel,
    fUpdate,
    fLW_Vers,
    fOrvl_Vers,
    fGSMQuall,
    fSerienNr,
    fSimNr1,
    fSimNr2,
    fBearbeiter,
    fDate,
};

inline constexpr int kFieldCount = 19;
inline constexpr int kOldFieldCount = 16;

struct TFieldDef {
    const char* Name;
    int Width; ///< characters
};

inline constexpr std::array<TFieldDef, kFieldCount> kFields{{
    {"Standort", 20}, {"Dateiname", 100}, {"Rufnummer", 25},  {"Weg", 10},      {"Rufnummer2", 25},
    {"Weg2", 10},     {"Passwort", 20},   {"JQTyp", 10},      {"JQHw", 20},     {"IPDongel", 10},
    {"Update", 20},   {"LW_Vers", 10},    {"Orvl_Vers", 10},  {"GSMQuall", 20}, {"SerienNr", 10},
    {"SimNr1", 70},   {"SimNr2", 70},     {"Bearbeiter", 20}, {"Date", 30},
}};

/// The field of the current layout that each field of the older 16-field layout becomes: the
/// older layout lacks `JQHw`, `SimNr1` and `SimNr2`.
inline constexpr std::array<TDeviceField, kOldFieldCount> kOldLayout{
    fStandort, fDateiname, fRufnummer, fWeg,       fRufnummer2, fWeg2,     fPasswort,   fJQTyp,
    fIPDongel, fUpdate,    fLW_Vers,   fOrvl_Vers, fGSMQuall,   fSerienNr, fBearbeiter, fDate,
};

/// One row: the texts of its 19 fields in code page 1252, each at most its field's width,
/// without the blanks dBASE pads it with. An empty text is an absent value.
using TDeviceRow = std::array<std::string, kFieldCount>;

inline const char* FieldName(int field) {
    return kFields[static_cast<std::size_t>(field)].Name;
}
inline int FieldWidth(int field) {
    return kFields[static_cast<std::size_t>(field)].Width;
}
/// The field of that name (letter case ignored, as dBASE stores names in capitals); -1 when none.
int FieldOfName(std::string_view name);

/// The order of a field's texts in its index: as dBASE keys, blank-padded to one width and
/// compared byte by byte (unsigned), so that a text sorts as its padded key does on disk.
/// Negative, 0 or positive as `a` sorts before, with or after `b`.
int CompareKeys(std::string_view a, std::string_view b);

/// The ways the way popup writes, and the way name of the central server.
inline constexpr std::array<const char*, 5> kWayNames{"GSM", "ISDN", "IP", "PSTN", "KZV"};
inline constexpr const char* kServerWay = "KZV";

} // namespace convcenter
