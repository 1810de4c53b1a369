// Cases for the central-server destination page through the page harness: a row's refusals
// and their message, the page's rule for alternatives without a primary, what a row shows of
// its record's address text and times, the path list by device type and the device id taken
// from the customer number, written from the description of the page, not from the code.
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "support/ScriptedDialogs.h"
#include "ui/dest/FrameKZV.h"
#include "ui/kit/PageHarness.h"
#include "ui/kit/PageTable.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kzv_row_cases {
namespace {

const char* kTexts = "[KZV]\nMsgErrorAdr=NOADR\nMsgErrorId=NOID\nMsgErrorAllg=FIX\nMsgErrorPort=NOPORT\n"
                     "MsgNoPrimKZVZiel=NOPRIM\n"
                     "[Allg]\nMsgIpErrorDatF=BADIP\nMsgHostPortError=BADHOST\n";

class KzvRowCases : public ::testing::Test {
protected:
    KzvRowCases() : harness_(kit::THarnessSetup{ORVELL_DATA_DIR "/OrvellExtHlpDsk.txt", "", kTexts}) {
        RegisterProgramPages();
        std::memset(&d(), 0, sizeof(TCfgData));
        std::memset(&k(), 0, sizeof(TCfgKunde));
        k().OptFlags = kCfgOptDNSName; // host names allowed: the free address edit
    }
    TCfgData& d() { return harness_.Doc().CfgData; }
    TCfgKunde& k() { return harness_.Doc().CfgKunde; }
    TFrame_KZV& Open() { return static_cast<TFrame_KZV&>(harness_.Open(TPageSlot::KZV)); }
    TCfgCentralServerZiel& Rec(int i) { return d().CentralServerZiel[i]; }
    static std::uint32_t U32(const void* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }

    kit::TPageHarness harness_;
};

TEST_F(KzvRowCases, RowRefusals) {
    struct Case {
        const char *name, *adr, *port, *id;
        const char* message; // "" for a row that is stored
        const char* stored;  // the record's address text after a store
    } cases[] = {
        {"Z", "10.0.0.1", "", "", "(KZV 1) NOPORT, NOID, FIX", nullptr},
        {"Z", "", "", "", "(KZV 1) NOADR, NOID, FIX", nullptr},
        {"Z", "", "", "123", "(KZV 1) NOADR, FIX", nullptr},
        {"Z", "10.0.0.256", "5000", "1", "BADIP", nullptr},
        {"Z", "10.0.0.1", "0", "1", "BADIP", nullptr},
        {"Z", "kzv.example", "70000", "1", "BADHOST", nullptr},
        {"Z", "kzv.example", "5000", "1", "", "kzv.example:5000"},
        {"Z", "10.0.0.1", "5000", "1", "", "10.0.0.1:5000"},
        // A row without a name is emptied and not checked.
        {"", "10.0.0.256", "0", "", "", ""},
    };
    for (const Case& c : cases) {
        std::strcpy(Rec(0).Name, "Alt");
        std::strcpy(Rec(0).AdrPort, "alt:1");
        TFrame_KZV& page = Open();
        TFrameKZV_Ziel& row = *page.Rows[0];
        row.EditName1->SetText(c.name);
        row.EditKZVAdr1->SetText(c.adr);
        row.EditKZVPort1->SetText(c.port);
        row.EditKZVId->SetText(c.id);
        testing_support::ScriptedDialogs dialogs;
        // The address messages are the main window's texts.
        const std::string message =
            c.message[0] == '(' || !*c.message
                ? c.message
                : harness_.Ctx().MsgAllgText(std::string(c.message) == "BADIP" ? "MsgIpErrorDatF"
                                                                               : "MsgHostPortError");
        if (*c.message) {
            dialogs.ExpectBox(message);
        }
        harness_.Doc().StoreError = 0;
        page.LoadStore(1);
        const std::string what = std::string(c.name) + "/" + c.adr + ":" + c.port + "/" + c.id;
        if (*c.message) {
            EXPECT_EQ(harness_.Doc().StoreError, 1) << what;
            ASSERT_EQ(dialogs.Shown().size(), 1u) << what;
            if (c.message[0] == '(') {
                EXPECT_EQ(dialogs.Shown()[0].text, c.message) << what;
            }
            // Nothing of the refused row is stored.
            EXPECT_STREQ(Rec(0).Name, "Alt") << what;
            EXPECT_STREQ(Rec(0).AdrPort, "alt:1") << what;
        } else {
            EXPECT_EQ(harness_.Doc().StoreError, 0) << what;
            EXPECT_TRUE(dialogs.Shown().empty()) << what;
            EXPECT_STREQ(Rec(0).Name, c.name) << what;
            EXPECT_STREQ(Rec(0).AdrPort, c.stored) << what;
            EXPECT_STREQ(Rec(0).DevId, c.id) << what;
        }
        harness_.Close();
    }
}

TEST_F(KzvRowCases, AlternativesNeedAPrimary) {
    std::strcpy(Rec(2).Name, "Alt");
    TFrame_KZV& page = Open();
    page.Rows[1]->EditName1->SetText("Zweiter");
    page.Rows[1]->EditKZVAdr1->SetText("10.0.0.2");
    page.Rows[1]->EditKZVPort1->SetText("80");
    testing_support::ScriptedDialogs dialogs;
    dialogs.ExpectBox("NOPRIM");
    page.LoadStore(1);
    EXPECT_EQ(harness_.Doc().StoreError, 1);
    EXPECT_STREQ(Rec(1).Name, "");
    EXPECT_STREQ(Rec(2).Name, "Alt");
}

TEST_F(KzvRowCases, WhatARowShowsOfItsRecord) {
    struct Case {
        const char* adrPort;
        const char *adr, *port;
        std::uint32_t portWord; // element 0 of the record's ports after the fill
    } cases[] = {
        {"kzv.example:4000", "kzv.example", "4000", 4000},
        {"10.0.0.1:255", "10.0.0.1", "", 255},
        {"10.0.0.1:0", "10.0.0.1", "", 0},
        {"kzv.example", "kzv.example", "", 7},
    };
    for (const Case& c : cases) {
        std::strcpy(Rec(0).AdrPort, c.adrPort);
        std::memcpy(&Rec(0).Port[0], "\x07\0\0\0", 4);
        TFrame_KZV& page = Open();
        EXPECT_EQ(page.Rows[0]->EditKZVAdr1->Text(), c.adr) << c.adrPort;
        EXPECT_EQ(page.Rows[0]->EditKZVPort1->Text(), c.port) << c.adrPort;
        EXPECT_EQ(U32(&Rec(0).Port[0]), c.portWord) << c.adrPort;
        harness_.Close();
    }

    // The validity time 0 shows as 60; empty time edits store their defaults.
    std::strcpy(Rec(0).Name, "Z");
    std::strcpy(Rec(0).AdrPort, "kzv.example:5000");
    std::strcpy(Rec(0).DevId, "1");
    std::memcpy(&Rec(0).ReRouteTime, "\x05\0\0\0", 4);
    TFrame_KZV& page = Open();
    EXPECT_EQ(page.Rows[0]->EditValidTime->Text(), "60");
    EXPECT_EQ(page.Rows[0]->EditReRouteTime->Text(), "5");
    page.Rows[0]->EditValidTime->SetText("");
    page.Rows[0]->EditReRouteTime->SetText("");
    page.LoadStore(1);
    EXPECT_EQ(harness_.Doc().StoreError, 0);
    EXPECT_EQ(U32(&Rec(0).ValidTime), 60u);
    EXPECT_EQ(U32(&Rec(0).ReRouteTime), 0u);
}

// A text without ":" has no port: the edit shows none, not what it showed before the refill.
TEST_F(KzvRowCases, ARefillWithoutPortEmptiesThePortEdit) {
    std::strcpy(Rec(0).AdrPort, "kzv.example:4000");
    TFrame_KZV& page = Open();
    ASSERT_EQ(page.Rows[0]->EditKZVPort1->Text(), "4000");
    std::strcpy(Rec(0).AdrPort, "kzv.example");
    page.LoadStore(0);
    EXPECT_EQ(page.Rows[0]->EditKZVPort1->Text(), "");
}

TEST_F(KzvRowCases, PathListByDeviceType) {
    struct Case {
        std::uint32_t devTyp;
        bool enabled;
    } cases[] = {{0, true}, {1, true},  {2, false}, {3, false}, {4, true},   {5, false}, {6, true},
                 {7, true}, {8, false}, {9, false}, {10, true}, {11, false}, {12, true}};
    for (const Case& c : cases) {
        d().Geraet.DevTyp = c.devTyp;
        TFrame_KZV& page = Open();
        EXPECT_EQ(page.Rows[0]->CoBoxVbDir1->Enabled(), c.enabled) << c.devTyp;
        EXPECT_EQ(page.Rows[0]->CoBoxVbDir1->Items().Count(), 2) << c.devTyp;
        harness_.Close();
    }
    // The stored path is the one selected.
    d().Geraet.DevTyp = 7;
    std::memcpy(&Rec(0).WayIdx[0], "\x01\0\0\0", 4);
    EXPECT_EQ(Open().Rows[0]->CoBoxVbDir1->ItemIndex(), 1);
}

// The customer number is proposed for an empty id: the page shows it, and the store after the
// user's next change takes it; opening the page marks nothing, and a locked configuration
// shows the id it holds.
TEST_F(KzvRowCases, DeviceIdFromTheCustomerNumber) {
    std::strcpy(k().KndNr, "4711");
    std::strcpy(Rec(0).Name, "Server");
    std::strcpy(Rec(0).AdrPort, "192.0.2.1:4000");
    harness_.Doc().CfgModified = 0;
    TFrame_KZV& page = Open();
    EXPECT_EQ(page.Rows[0]->EditKZVId->Text(), "4711");
    EXPECT_EQ(harness_.Doc().CfgModified, 0);
    page.StorePage();
    EXPECT_STREQ(Rec(0).DevId, "") << "an untouched page stored the proposal";
    page.Rows[0]->EditValidTime->UserSetText("90");
    EXPECT_NE(harness_.Doc().CfgModified, 0);
    page.StorePage();
    ASSERT_EQ(harness_.Doc().StoreError, 0);
    EXPECT_STREQ(Rec(0).DevId, "4711") << "the user's change stores the page as it shows";
    harness_.Close();

    std::strcpy(Rec(0).DevId, "");
    harness_.Doc().CfgKunde.ViewOnly = 1;
    harness_.Doc().CfgModified = 0;
    EXPECT_EQ(Open().Rows[0]->EditKZVId->Text(), "");
    EXPECT_EQ(harness_.Doc().CfgModified, 0) << "a locked configuration became modified";
    harness_.Close();
    harness_.Doc().CfgKunde.ViewOnly = 0;

    // Stored ids stay; every row takes the customer number for an empty id, shown or not.
    for (int i = 0; i < 4; ++i) {
        std::strcpy(Rec(i).DevId, "999");
    }
    harness_.Doc().CfgModified = 0;
    EXPECT_EQ(Open().Rows[0]->EditKZVId->Text(), "999");
    EXPECT_EQ(harness_.Doc().CfgModified, 0);
}

} // namespace
} // namespace kzv_row_cases
