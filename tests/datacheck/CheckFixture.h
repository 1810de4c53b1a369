#pragma once
// The plausibility check on a running main window with a configuration open: the record
// starts from zero with no line routed and no PPP destination in use, so that a test sets
// only the fields its case is about. Headings are the area keys ("Wege", "Ziele", ...) and
// the channel names "NSL", "SMS" and "Voice", whatever the language file holds.
//
// Owned by the run engineer; the line-rule tests share it.
#include "../app/AppFixture.h"

#include "core/Globalfkt.h"
#include "core/MainTextKeys.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/main/Main.h"
#include "vcl/RichEdit.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace datachecktest {

struct Finding {
    std::string heading;
    std::string message;
    bool operator==(const Finding&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Finding& f) {
    return out << "{\"" << f.heading << "\", \"" << f.message << "\"}";
}

inline constexpr const char* kAreaKeys[13] = {"Wege",     "Ziele",     "Linie",      "System", "Device",
                                              "Remote",   "Routine",   "Port",       "PPP",    "Paßw",
                                              "StoerRuf", "Schnittst", "SintonyDest"};

class CheckTest : public apptest::AppTest {
protected:
    CheckTest() {
        UseRegistryFolder();
        Start({}, true);
        ClearRecord();
        form->TreeView->SetVisible(true);
        check =
            new TData_Check(form.get(), form->DataCheckHost()); // the main window owns it, as in the program
        for (int i = 0; i < 13; ++i)
            check->AreaText[i] = kAreaKeys[i];
        check->PageCtrlText[0] = "NSL";
        check->PageCtrlText[1] = "SMS";
        check->PageCtrlText[2] = "Voice";
    }

    TCfgData& D() { return form->Doc().CfgData; }
    TCfgKunde& K() { return form->Doc().CfgKunde; }

    /// Zero record; every line's NSL routing at its defaults; the IP path names no PPP
    /// destination.
    void ClearRecord() {
        std::memset(static_cast<void*>(&form->Doc().CfgData), 0, sizeof form->Doc().CfgData);
        std::memset(static_cast<void*>(&form->Doc().CfgKunde), 0, sizeof form->Doc().CfgKunde);
        for (TCfgLinieNsl& l : form->Doc().CfgData.LinieNsl) {
            l.Code = 255;
            l.CodeRuhe = 255;
        }
        form->Doc().CfgData.WegIP.LanPppZiel = 255;
        form->Ctx().SoAktiv = 0;
    }

    /// Replaces a program-wide text of the main window's table.
    void SetAllgText(const char* key, const std::string& text) {
        for (int i = 0; i < 155; ++i)
            if (std::strcmp(mainform_keys::kMsgAllg[i], key) == 0) {
                form->Ctx().MsgAllg[i] = text;
                return;
            }
        ADD_FAILURE() << "no table entry " << key;
    }
    std::string Allg(const char* key) const { return form->MsgAllgText(key); }

    /// Runs the check and returns its findings in list order.
    std::vector<Finding> Run() {
        check->CheckCfg();
        return Findings();
    }
    std::vector<Finding> Findings() const {
        const TStrings& lines = check->REditDataCh->Lines();
        std::vector<Finding> out;
        for (int i = 0; i + 1 < lines.Count(); i += 2)
            out.push_back({lines[i], lines[i + 1]});
        EXPECT_EQ(lines.Count() % 2, 0) << "a finding is always two lines";
        return out;
    }
    /// The findings of the last run under one of these headings.
    std::vector<Finding> Under(const std::vector<std::string>& headings) const {
        std::vector<Finding> out;
        for (const Finding& f : Findings())
            for (const std::string& h : headings)
                if (f.heading == h) out.push_back(f);
        return out;
    }

    TData_Check* check = nullptr;
};

} // namespace datachecktest
