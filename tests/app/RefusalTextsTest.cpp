// Every refusal of every image reader, through File > Open: the user reads whole texts, never
// the missing-text marker of a key the language file lacks.
#include "AppFixture.h"

#include "OldCases.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "legacy/fixtures/LegacyFixtures.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Button.h"
#include "vcl/Menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace apptest {
namespace {

/// A file to open and the program state it is opened in.
struct TRefusedFile {
    // Only labels failure messages; on disk the bytes go to the same file name each time.
    std::string Name;
    std::vector<std::uint8_t> Bytes;
    // Program modes, off unless a case sets them. The cases fill them by position, so {"...",
    // plain, false, true} turns on AlarmBox, not SoAktiv.
    bool SoAktiv = false, AlarmBox = false, NoCheck = false;
};

class RefusalTexts : public AppTest {
protected:
    RefusalTexts() {
        UseRegistryFolder();
        Start({}, true);
        form->BindFileCommands();
        rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().UserPath + "Daten"));
        // A refusal's boxes are answered with OK whatever their text, so a case needs no
        // expectation of its own.
        dialogs.AnswerAllBoxes(rtl::IDOK);
    }

    /// Opens the file through the menu; the texts of the boxes it brought.
    std::vector<std::string> Open(const TRefusedFile& f) {
        TProgramContext& ctx = form->Ctx();
        ctx.SoAktiv = f.SoAktiv ? 1 : 0;
        ctx.AlarmBox = f.AlarmBox ? 1 : 0;
        ctx.NoCheck = f.NoCheck ? 1 : 0;
        const std::string file = rtl::ToFsPath(form->Ctx().UserPath + "Daten/Alt.ISDN");
        EXPECT_TRUE(rtl::WriteFileAtomic(file, std::string(f.Bytes.begin(), f.Bytes.end())));
        // The list of shown boxes grows over the whole test; the count taken before the click
        // keeps the texts of earlier files out of this result.
        const std::size_t before = dialogs.Shown().size();
        dialogs.ExpectOpen({file});
        form->MenuItem(TMenuId::MenuDateiOeffnen)->Click();
        std::vector<std::string> texts;
        for (std::size_t i = before; i < dialogs.Shown().size(); ++i)
            texts.push_back(dialogs.Shown()[i].text);
        // Put back so that one file's modes don't reach the next file or a later CurrentImage.
        ctx.SoAktiv = ctx.AlarmBox = ctx.NoCheck = 0;
        return texts;
    }

    void ExpectWholeTexts(const std::vector<TRefusedFile>& files) {
        // With no files the loop below would check nothing and the test would still pass.
        ASSERT_FALSE(files.empty());
        for (const TRefusedFile& f : files) {
            const std::vector<std::string> texts = Open(f);
            // A file that brings no box at all fails too; the remaining files are still tried.
            EXPECT_FALSE(texts.empty()) << f.Name << ": refused without a word";
            for (const std::string& t : texts)
                EXPECT_EQ(t.find(TTextService::kMissing), std::string::npos) << f.Name << ": " << t;
        }
    }

    /// A current image of a fresh configuration, written as Save writes it, after `change`.
    std::vector<std::uint8_t> CurrentImage(const std::function<void(TCfgData&, TCfgKunde&)>& change) {
        // The dialog's OK sets up a new configuration in the form's document, so `change` must run
        // after it and before the write. The document keeps the changed record after the return.
        std::unique_ptr<TFormKundeNeu> dlg(new TFormKundeNeu(form.get()));
        dlg->ButtonKndOK->UserClick();
        change(form->Doc().CfgData, form->Doc().CfgKunde);
        const std::string file = rtl::ToFsPath(form->Ctx().UserPath + "Daten/Neu.ISDN");
        const TImageResult w = Dyna_Speicher_Fkt::WriteCfgImage(*form->GlobalFkt, 0, file);
        EXPECT_TRUE(w.Ok()) << static_cast<int>(w.Code) << " " << w.MsgKey;
        // The new configuration counts as modified. Unmarked, it leaves no unsaved changes for a
        // later Open to ask about.
        form->GlobalFkt->ClearCfgModified();
        std::string bytes;
        EXPECT_TRUE(rtl::ReadFileBytes(file, bytes));
        return {bytes.begin(), bytes.end()};
    }
};

/// The image with its version word set and its sum made right again.
std::vector<std::uint8_t> WithVersion(std::vector<std::uint8_t> image, std::uint16_t version) {
    // Low byte first: 0x100 is stored as 00 01. The version lies inside the summed range, so it
    // must be set before the sum is taken.
    image[14] = static_cast<std::uint8_t>(version & 0xFF);
    image[15] = static_cast<std::uint8_t>(version >> 8);
    // The length in bytes 2 and 3 includes the two sum bytes, which the sum itself leaves out: for
    // a length of 1000 it covers bytes 2 to 999.
    const std::uint32_t length = image[2] | image[3] << 8;
    const std::uint16_t sum = Dyna_Speicher_Fkt::CalcChecksum(image.data() + 2, length - 2);
    image[0] = static_cast<std::uint8_t>(sum & 0xFF);
    image[1] = static_cast<std::uint8_t>(sum >> 8);
    return image;
}

TEST_F(RefusalTexts, OfTheCurrentReader) {
    std::vector<TRefusedFile> files;
    const std::vector<std::uint8_t> plain = CurrentImage([](TCfgData&, TCfgKunde&) {});
    // The customer block lies in the image as the record holds it: a kind no save writes is
    // set there.
    const auto kind = [&](std::uint32_t k) {
        std::vector<std::uint8_t> image = plain;
        // The search pattern is the live record, which must still be the one `plain` was written
        // from. Call this before another CurrentImage or an Open replaces it.
        const auto* kunde = reinterpret_cast<const std::uint8_t*>(&form->Doc().CfgKunde);
        const auto at = std::search(image.begin(), image.end(), kunde, kunde + sizeof(TCfgKunde));
        EXPECT_NE(at, image.end());
        // EXPECT_NE doesn't stop the lambda; returning here avoids writing through the end
        // iterator.
        if (at == image.end()) return image;
        std::memcpy(&*at + offsetof(TCfgKunde, SoFunktion), &k, sizeof k);
        // The version stays the current one; the call is for the new sum, so that the kind is the
        // only thing wrong.
        return WithVersion(image, Dyna_Speicher_Fkt::FormatVersion);
    };
    std::vector<std::uint8_t> damaged = plain;
    // The sum is deliberately left as it was, unlike in the cases below.
    damaged[40] ^= 0x5A;
    files.push_back({"damaged", damaged});
    files.push_back({"too new", WithVersion(plain, Dyna_Speicher_Fkt::FormatVersion + 1)});
    files.push_back({"too old", WithVersion(plain, 0x100)});
    files.push_back({"kind 4", kind(4)});
    files.push_back({"kind 1 outside the special function", kind(1)});
    files.push_back({"kind 0 in the special function", plain, true});
    files.push_back({"alarm box outside its mode", kind(8)});
    files.push_back({"no alarm box in its mode", plain, false, true});
    // Changed in the record before writing, so the image gets its sum from the writer. It comes
    // last because it replaces the record that `kind` searches for.
    files.push_back({"unknown device type", CurrentImage([](TCfgData& d, TCfgKunde&) { d.Geraet.DevTyp = 13; })});
    ExpectWholeTexts(files);
}

TEST_F(RefusalTexts, OfTheReadersOfGenerations700And680) {
    std::vector<TRefusedFile> files;
    // Each case brings the modes it has to be opened in along with its image.
    for (const legacyfx::TGen gen : {legacyfx::TGen::V680, legacyfx::TGen::V700})
        for (const legacyfx::TLegacyCase& c : legacyfx::DamagedCases(gen))
            files.push_back({c.Name, c.Image, c.Env.SoAktiv, c.Env.AlarmBox, c.Env.NoCheck});
    ExpectWholeTexts(files);
}

TEST_F(RefusalTexts, OfTheReadersOfTheOlderGenerations) {
    using legacy_fixtures::OldGen;
    std::vector<TRefusedFile> files;
    for (const OldGen gen : {OldGen::G430, OldGen::G425, OldGen::G330, OldGen::G328, OldGen::G291})
        for (const legacy_fixtures::DamagedCase& c : legacy_fixtures::DamagedCases(gen))
            files.push_back({c.name, c.file, c.env.soAktiv});
    ExpectWholeTexts(files);
}

} // namespace
} // namespace apptest
