// Writing the configuration image of a document's record, and its history copy.
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

/// A name that is to be used as a file name part: every character that could leave the
/// folder or name a device becomes "_".
std::string SafeFilePart(std::string name) {
    // The cast keeps letters above 0x7F, which are negative where char is signed, from counting as
    // control characters. "A/B:1" becomes "A_B_1". A zero byte is caught by the first test, before
    // strchr could match it with its terminator.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr) c = '_';
    // Dots pass the loop, but these two names alone would mean the folder itself or its parent.
    if (name == "." || name == "..") name = "_";
    return name;
}

} // namespace

TImageResult Dyna_Speicher_Fkt::WriteCfgImage(TCfgDocument& doc, TProgramContext& ctx, int callerCode,
                                              const std::string& fileName) {
    Global_Fkt g(doc, ctx);
    return WriteCfgImage(g, callerCode, fileName);
}

// Returns null exactly when the save is refused, with the reason in `refused`. The checks and the
// announcement directory come before the image is created, so a refusal leaves no half-built one.
std::unique_ptr<Dyna_Speicher_Fkt> Dyna_Speicher_Fkt::BuildForSave(Global_Fkt& g, int callerCode,
                                                                   TImageResult& refused) {
    TCfgDocument& doc = g.Doc;
    if (refused = CheckSavable(doc); !refused.Ok()) return nullptr;
    // The announcement directory gives the image its announcement numbers.
    std::string failed;
    if (!g.BuildAnsageDir(callerCode, &failed)) {
        refused = {};
        refused.Code = TImageCode::Announcement;
        // Only a failure that names a file gets a message key and argument; otherwise the code
        // alone tells the caller.
        if (!failed.empty()) {
            refused.MsgKey = "MsgDateiError";
            refused.Args = {failed};
        }
        return nullptr;
    }
    auto image = std::make_unique<Dyna_Speicher_Fkt>(g);
    image->BuildCommon();
    Dyna_Speicher_Fkt& d = *image;
    const std::uint32_t devTyp = doc.CfgData.Geraet.DevTyp;
    auto is = [devTyp](std::initializer_list<std::uint32_t> types) {
        return std::find(types.begin(), types.end(), devTyp) != types.end();
    };
    // The lists overlap on purpose of the device type, not by exclusion: type 4 gets the PSTN and
    // GSM blocks, type 12 UMTS and GPRS. A type above 12 gets only the common part and the
    // modules.
    if (is({0, 1, 2, 8})) d.BuildIsdnBlock();
    if (is({4, 5, 6})) d.BuildPstnBlock();
    if (is({0})) d.BuildX31Block();
    if (is({1, 3, 4, 10, 11})) d.BuildGsmBlock();
    if (is({11, 12})) d.BuildUmtsBlock();
    if (is({7, 8, 12})) d.BuildGprsBlock();
    if (is({2, 3, 5, 7, 9})) d.BuildIpBlock();
    d.BuildModules();
    return image;
}

TImageResult Dyna_Speicher_Fkt::WriteCfgImage(Global_Fkt& g, int callerCode, const std::string& fileName) {
    TImageResult refused;
    const std::unique_ptr<Dyna_Speicher_Fkt> image = BuildForSave(g, callerCode, refused);
    if (!image) return refused;
    TImageResult written = image->WriteCfgFile(fileName);
    // The history copy is written from the same built image, and only after the main file
    // succeeded. From then on the result is that of the copy, so a failure can be reported
    // although the main file is already written.
    if (!written.Ok() || !g.Ctx.ServiceCenterMode) return written;
    return image->WriteCfgFile(NextHistoryFileName(g.Doc, g.Ctx));
}

TImageResult Dyna_Speicher_Fkt::BuildCfgImage(Global_Fkt& g, int callerCode,
                                              std::vector<std::uint8_t>& bytes) {
    // Cleared first, so a refused build leaves no bytes of an earlier call behind.
    bytes.clear();
    TImageResult refused;
    const std::unique_ptr<Dyna_Speicher_Fkt> image = BuildForSave(g, callerCode, refused);
    if (!image) return refused;
    return image->FileImage(true, bytes);
}

TImageResult Dyna_Speicher_Fkt::CheckSavable(const TCfgDocument& doc) {
    // The reader refuses kind 4 in every file newer than 0x550, and a save writes the
    // current version: such a file would be refused by this very program.
    if (doc.CfgKunde.SoFunktion != 4) return {};
    TImageResult r;
    r.Code = TImageCode::NotSavable;
    r.MsgKey = "MsgCfgTypNotSaved";
    return r;
}

// Picks one more than the highest number found for this name and type: with "Name.Type.~2" and
// "Name.Type.~7" present the result ends in ".~8", and gaps are not refilled. With none present it
// starts at ".~1".
std::string Dyna_Speicher_Fkt::NextHistoryFileName(const TCfgDocument& doc, const TProgramContext& ctx,
                                                   const std::function<bool(const std::string&)>& taken) {
    const std::string folder = ctx.DataPath + "History\\";
    if (!rtl::DirectoryExists(folder)) rtl::CreateDir(folder);
    const std::uint32_t t = doc.CfgData.Geraet.DevTyp;
    // TypText is indexed only up to 12; a higher type gives an empty extension and a base that
    // ends in a dot.
    const std::string extension = t <= 12 ? ctx.TypText[t] : std::string();
    const std::string base = SafeFilePart(rtl::FromRecordText(doc.CfgData.Kopf.CfgName)) + "." + extension;
    long long highest = 0;
    for (const std::string& name : rtl::FindFiles(folder, "*.*")) {
        // The base may stand anywhere in the name, so a longer name containing it counts too; that
        // can only push the number up.
        if (name.find(base) == std::string::npos) continue;
        const std::size_t at = name.find_last_of(".~");
        const std::string tail = at == std::string::npos ? name : name.substr(at + 1);
        // At most nine digits pass, so stoll can neither throw nor overflow; other endings are
        // ignored.
        if (tail.empty() || tail.size() > 9 ||
            !std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        highest = std::max(highest, std::stoll(tail));
    }
    std::string name = folder + base + ".~" + std::to_string(++highest);
    // The optional callback can reject a name, and each rejection moves on to the next number.
    while (taken && taken(name))
        name = folder + base + ".~" + std::to_string(++highest);
    return name;
}
