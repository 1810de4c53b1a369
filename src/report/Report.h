#pragma once
// The configuration report: the whole configuration as lines of fixed-pitch text in code page
// 1252, built from the document and the language file's texts alone. It changes nothing; the
// report window shows, prints and saves what it gives.
#include "report/ReportLines.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class Global_Fkt;
class TCfgDocument;
class TTextService;
struct TCfgData;
struct TCfgKunde;

namespace report {

/// What one report is made of.
struct TReportSource {
    const TCfgDocument& Doc;
    const TTextService& Texts;
    /// Bound to Doc: the interface and module queries and the announcements in use.
    const Global_Fkt& Gf;
    /// The title line's date and time ("24.06.2024 / 14:05:09").
    std::string DateTime;
    /// The settings file's alarm-box special function.
    bool AlarmBox = false;
    /// The central server's pages, and its forwarding of connections to external software.
    bool KzvVisible = false;
    bool KzvGma = false;
    /// The caption of the main window's KYZ system-type label while the label shows.
    std::string KyzTypCaption;
    /// The settings file's special program variant: other line-type texts and line columns.
    bool SoAktiv = false;
};

/// One report while it is built: its source, its lines and what passes from block to block.
class TReport {
public:
    explicit TReport(const TReportSource& source);
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    const TReportSource Source;
    const TCfgData& Data;
    const TCfgKunde& Kunde;
    TReportLines Out;

    /// A text of the language file in code page 1252; "**" (or the fallback) when it lacks it.
    std::string Text(std::string_view section, std::string_view key) const;
    std::string Text(std::string_view section, std::string_view key, std::string_view fallback) const;

    /// A block's closing line and the empty line after it.
    void BlockEnd();

    /// The label of line (kind 0) or output port (kind 1) n, counted from 0: "00-07" numbered
    /// straight through, otherwise module slot and place in it ("01-02"); "-" for none.
    std::string LineNumberText(int n, int kind) const;
    /// The configuration has an IP path.
    bool HasIpWeg() const;
    /// Some interface slot has one of the functions.
    bool HasSchnittstFunction(std::initializer_list<int> functions) const;
    /// "%1" and "%2" (the first of each) become the names of the device type's first and second
    /// path; a missing second path reads "----".
    std::string InsertWegTypNames(const std::string& text) const;
    /// n put in two characters after the start of the IP path's name in the text.
    std::string NumberIpWegName(const std::string& text, int n) const;
    /// The SIA option: codes are two letters.
    bool Sia() const;

    // ---- Passed from block to block ---------------------------------------------------------
    /// The names of the PPP destinations by record, empty for a record not defined.
    std::string PppZielName[8];
};

/// The report's lines in code page 1252.
std::vector<std::string> BuildReport(const TReportSource& source);

} // namespace report
