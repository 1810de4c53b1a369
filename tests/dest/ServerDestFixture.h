#pragma once
// The server destination pages in the page harness: the central-server page of the tree and
// the IP receiver page of the page host dialog, with an image written and read again.
#include "kit/KitFixture.h"
#include "support/ProcessTemp.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "ui/kit/PageRegistry.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace desttest {

inline std::uint32_t U32At(const void* record, std::size_t offset) {
    std::uint32_t v = 0;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

inline std::string TextAt(const void* record, std::size_t offset, std::size_t size) {
    const char* p = static_cast<const char*>(record) + offset;
    return std::string(p, strnlen(p, size));
}

class ServerDest : public kittest::KitTest {
protected:
    /// `extraTexts`: language texts merged over the shipped file's.
    explicit ServerDest(std::string extraTexts = {}) : kittest::KitTest(std::move(extraTexts)) {
        RegisterProgramPages();
    }
    ~ServerDest() override { pages::ClearRegistry(); }

public:
    TCfgData& D() { return harness.Doc().CfgData; }
    TCfgKunde& K() { return harness.Doc().CfgKunde; }
    TCfgDocument& Doc() { return harness.Doc(); }
    void HostNames(bool on) {
        if (on)
            K().OptFlags |= kCfgOptDNSName;
        else
            K().OptFlags &= ~kCfgOptDNSName;
    }
    std::string Msg(const char* section, const char* key) { return harness.Ctx().Text(section, key); }
    std::string MsgAllg(const char* key) { return harness.Ctx().MsgAllgText(key); }
    /// Writes the configuration as an image and reads it into a fresh document.
    std::unique_ptr<TCfgDocument> ThroughImage() {
        const std::string file = testing_support::ProcessTempFile("serverdest.img");
        const TImageResult written = Dyna_Speicher_Fkt::WriteCfgImage(Doc(), harness.Ctx(), 0, file);
        EXPECT_EQ(written.Value, 1) << written.MsgKey;
        auto back = std::make_unique<TCfgDocument>();
        back->CfgData.Geraet = D().Geraet;
        back->CfgKunde = K();
        const TImageResult read = Dyna_Speicher_Fkt(*back, harness.Ctx()).ReadCfgFile(file, 0);
        EXPECT_EQ(read.Value, 1) << read.MsgKey;
        return back;
    }
    /// Stores the open page expecting a refusal with `message`; the record must not change.
    template <class Page> void StoreRefused(Page& page, const std::string& message) {
        const auto before = std::make_unique<TCfgData>(D());
        dialogs.ExpectBox(message);
        page.LoadStore(1);
        EXPECT_EQ(Doc().StoreError, 1);
        EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof D()), 0) << "a refused store leaves the record";
    }
};

} // namespace desttest
