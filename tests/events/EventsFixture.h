#pragma once
// The event report pages in the page harness on the shipped language file: a configuration
// with every channel in use and destinations named, the pages opened through the page table,
// the record compared byte for byte, and an image written and read back.
#include "kit/KitFixture.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "support/ModalScript.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace eventstest {

/// A word of the packed record, copied out so that a check can bind to it.
inline std::uint32_t W(std::uint32_t value) {
    return value;
}

/// The bytes of a record area, to compare before and after.
template <class T> std::vector<std::uint8_t> Bytes(const T& area) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&area);
    return {p, p + sizeof area};
}

/// Where two byte images first differ ("+12: 5 -> 0"); "" when they are equal.
inline std::string Diff(const std::vector<std::uint8_t>& was, const std::vector<std::uint8_t>& now) {
    for (std::size_t i = 0; i < was.size() && i < now.size(); ++i)
        if (was[i] != now[i])
            return "+" + std::to_string(i) + ": " + std::to_string(was[i]) + " -> " + std::to_string(now[i]);
    return was.size() == now.size() ? std::string() : "sizes differ";
}

class EventsTest : public kittest::KitTest {
protected:
    EventsTest() {
        RegisterProgramPages();
        K().UseNsl = K().UseSms = K().UseVoice = K().UseEMail = 1;
        K().OptWartHlpdsk = 1;
        // ISDN and IP; an image of this type needs a variant.
        D().Geraet.DevTyp = 2;
        D().Geraet.DevSubTyp = 1;
        D().SchnittstAllg.NetzTyp = 1;
        D().SchnittstAllg.S1GerSeparat = 1;
        D().WegIP.LanFunction = 1;
        harness.Gf().SetSysMeldDefaults(5);
        harness.Gf().SetRoutineNslDefaults();
    }
    ~EventsTest() override { pages::ClearRegistry(); }

    TCfgData& D() const { return harness.Doc().CfgData; }
    TCfgKunde& K() const { return harness.Doc().CfgKunde; }
    TCfgDocument& Doc() const { return harness.Doc(); }

    /// Names destination `number` (from 1) of a channel (0 receiving centres ... 3 e-mail).
    void Name(int channel, int number, const char* name) const {
        switch (channel) {
        case 0:
            rtl::ToRecordText(D().ZielNsl[number - 1].Name, name);
            break;
        case 1:
            rtl::ToRecordText(D().ZielSms[number - 1].Name, name);
            break;
        case 2:
            rtl::ToRecordText(D().ZielVoice[number - 1].Name, name);
            break;
        default:
            rtl::ToRecordText(D().ZielEMail[number - 1].Name, name);
            break;
        }
    }
    /// Recordings in the announcement folder, which the voice lists offer.
    void Recordings(std::initializer_list<std::string> names) const {
        const std::filesystem::path folder = rtl::ToFsPath(harness.Ctx().AnsagePath);
        std::filesystem::create_directories(folder);
        // Without a converter the device form lies beside each recording already.
        for (const std::string& n : names) {
            std::ofstream(folder / (n + ".wav")) << "RIFF";
            std::ofstream(folder / (n + ".PCM")) << "pcm";
        }
    }
    template <class Page> Page& Open(TPageSlot slot, int node) {
        return static_cast<Page&>(harness.Open(slot, node));
    }
    /// The page's store as the main window calls it; true when nothing was refused.
    bool Store() const {
        harness.Page()->LoadStore(1);
        return Doc().StoreError == 0;
    }
    /// Writes the record as a configuration image and reads it back into the document after
    /// the areas of the event reports were cleared: what the image keeps comes back.
    void SaveAndOpenImage() const {
        std::filesystem::create_directories(rtl::ToFsPath(harness.Ctx().DataPath));
        const std::string file = harness.Ctx().DataPath + "events.ISDNIP";
        const TImageResult written = Dyna_Speicher_Fkt::WriteCfgImage(Doc(), harness.Ctx(), 0, file);
        ASSERT_EQ(written.Code, TImageCode::Ok) << written.MsgKey << " " << file;
        std::memset(D().SysMeldNsl, 0,
                    sizeof D().SysMeldNsl + sizeof D().SysMeldSms + sizeof D().SysMeldVoice +
                        sizeof D().SysMeldEMail);
        std::memset(D().RoutineNsl, 0,
                    sizeof D().RoutineNsl + sizeof D().RoutineSms + sizeof D().RoutineVoice +
                        sizeof D().RoutineEMail + sizeof D().Stoerruf2Weg + sizeof D().Stoerruf);
        Dyna_Speicher_Fkt image(Doc(), harness.Ctx());
        ASSERT_EQ(image.ReadCfgFile(file, 0).Code, TImageCode::Ok);
    }

    testing_support::ModalScript modal;
};

} // namespace eventstest
