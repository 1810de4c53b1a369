#pragma once
// The transmission path pages in the page harness on the shipped language and settings files:
// a fresh record of a device type, the record's bytes, and the image save and open.
#include "kit/KitFixture.h"
#include "support/ProcessTemp.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/FieldValues.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageRegistry.h"
#include "vcl/Application.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace pathstest {

class PathsTest : public kittest::KitTest {
protected:
    explicit PathsTest(std::string extraTexts = {}) : KitTest(std::move(extraTexts)) {
        RegisterProgramPages();
    }
    ~PathsTest() override {
        Application->OnModalBegin = nullptr;
        pages::ClearRegistry();
    }

public:
    TCfgData& D() { return harness.Doc().CfgData; }
    TCfgKunde& K() { return harness.Doc().CfgKunde; }
    TCfgDocument& Doc() { return harness.Doc(); }
    /// A fresh record of a device type, as a new configuration begins.
    /// Device type 2 has no variant 0 (its images are refused).
    void Device(std::uint32_t type, std::uint32_t variant = 0) {
        if (type == 2 && variant == 0) variant = 1;
        D() = TCfgData{};
        D().Geraet.DevTyp = type;
        D().Geraet.DevSubTyp = variant;
        D().WegIP.LanPppZiel = 255;
        for (TCfgVpn& v : D().Vpn)
            v.PppZielNr = 255;
        for (TCfgPppZiel& p : D().PppZiel)
            p.IdelTime = 30;
        K().FernzuOn = 1;
    }
    template <class Page> Page& Open(TPageSlot slot, int node) {
        return static_cast<Page&>(harness.Open(slot, node));
    }
    /// Stores the open page; false when it refused.
    bool Store() {
        harness.Page()->LoadStore(1);
        return Doc().StoreError == 0;
    }
    /// A word of the packed record, copied out for a check to bind to.
    template <class T> static T W(T value) { return value; }
    static std::uint32_t U32(const void* area, std::size_t offset) {
        std::uint32_t v;
        std::memcpy(&v, static_cast<const char*>(area) + offset, 4);
        return v;
    }
    static std::string Txt(const void* area, std::size_t offset, std::size_t size) {
        return rtl::FromRecordText(static_cast<const char*>(area) + offset, size);
    }

    /// Saves the record as an image and opens it into a fresh document of the same device.
    std::unique_ptr<TCfgDocument> ThroughImage() {
        const std::string file = testing_support::ProcessTempFile("paths.img");
        EXPECT_EQ(Dyna_Speicher_Fkt::WriteCfgImage(Doc(), harness.Ctx(), 0, file).Value, 1);
        auto back = std::make_unique<TCfgDocument>();
        back->CfgData.Geraet.DevTyp = D().Geraet.DevTyp;
        back->CfgData.Geraet.DevSubTyp = D().Geraet.DevSubTyp;
        back->CfgKunde.OptRRuf = K().OptRRuf;
        const TImageResult read = Dyna_Speicher_Fkt(*back, harness.Ctx()).ReadCfgFile(file, 0);
        EXPECT_EQ(read.Value, 1) << read.MsgKey;
        return back;
    }
    /// The catalogue rows hold the same value in both documents (record `record`).
    void ExpectSameFields(TCfgDocument& back, std::initializer_list<fields::TFieldId> ids, int record = 0) {
        for (fields::TFieldId id : ids) {
            const fields::TField& f = fields::Field(id);
            for (int e = 0; e < f.Count; ++e) {
                const void* a = fields::Locate(D(), K(), id, record, e);
                const void* b = fields::Locate(back.CfgData, back.CfgKunde, id, record, e);
                EXPECT_EQ(std::memcmp(a, b, f.Size), 0)
                    << fields::Area(id.Area).Name << "." << f.Key << "[" << e << "] of record " << record;
            }
        }
    }
    /// Runs `drive` on the next modal form once it shows.
    void OnModal(std::function<void(TCustomForm&)> drive) {
        Application->OnModalBegin = [this, drive](TCustomForm& f) {
            modalShown = true;
            rtl::EventLoop::Get().Post([&f, drive] { drive(f); });
        };
    }
    bool modalShown = false;
};

} // namespace pathstest
