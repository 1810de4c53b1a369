#pragma once
// What a configuration (and, after a connection, the device's login answer) tells about a
// device, written into its table row.
#include "convcenter/DeviceFields.h"

#include <cstdint>
#include <functional>
#include <string>

class TCfgDocument;

namespace convcenter {

/// The record's values a row takes.
struct TRowSource {
    std::uint32_t DevTyp = 0;
    std::uint32_t DevSubTyp = 0;
    std::uint32_t DevKind = 0;
    std::uint32_t Version = 0; ///< image format version, hexadecimal-coded (0x757)
    std::string CfgName;       ///< the header's configuration name
    std::string Editor;        ///< the header's last editor
    std::string Date;          ///< the header's date and time text
    std::string ServerId;      ///< central-server id of the device (first server destination)
    std::string KndName;
    std::string Fernzu;
};
/// The values of the open configuration (texts in code page 1252).
TRowSource RowSourceOf(const TCfgDocument& doc);

/// The device's answer to the login of a connection that is up.
struct TDeviceReport {
    int Major = 0;
    int Minor = 0;
    std::string Ident; ///< holds the version as "V" and the dotted version
    std::string Serial;
};

/// Who fills the row: the customer data scan (a new row), the batch run after a received
/// configuration, the link-error handler.
enum class TRowSourceKind { Scan = 0, Received = 1, LinkError = 2 };

struct TRowTexts {
    const std::string* TypText = nullptr;   ///< 13 device-type texts by DevTyp
    const std::string* IpTypText = nullptr; ///< 6 IP variant texts by DevSubTyp
    std::string MsgStandortChange;
    std::string MsgDateiNameZulang;
};

struct TRowFill {
    TRowSourceKind Kind = TRowSourceKind::Scan;
    /// The configuration's file name without extension; empty: the header's name decides.
    std::string FileName;
    bool ReadMode = false;
    /// The device's answer, when a connection is up; null otherwise.
    const TDeviceReport* Report = nullptr;
    /// Asks whether the location may become the customer name (OK true).
    std::function<bool(const std::string& question)> AskLocation;
};

/// Fills `row` as the conversion center does after a configuration was loaded; returns true
/// when the row took the header's name as its new `Dateiname`.
bool FillRowResults(TDeviceRow& row, const TRowSource& source, const TRowFill& fill, const TRowTexts& texts);

/// The image format version as the table shows it: 0x757 gives "7.57".
std::string VersionText(std::uint32_t version);

} // namespace convcenter
