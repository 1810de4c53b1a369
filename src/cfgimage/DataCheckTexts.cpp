#include "cfgimage/DataCheckRules.h"

#include "core/ProgramContext.h"

namespace {

constexpr const char* kSection = "CheckData";
constexpr const char* kNoCheckText = "**";
// Keys of AreaText 0 to 12 in section "CheckData"; each key doubles as the heading's name.
constexpr const char* kAreaKeys[] = {"Wege",     "Ziele",     "Linie",      "System", "Device",
                                     "Remote",   "Routine",   "Port",       "PPP",    "Paßw",
                                     "StoerRuf", "Schnittst", "SintonyDest"};
constexpr const char* kPageCtrlKeys[] = {"PageCtrlNsl", "PageCtrlSMS", "PageCtrlVoice"};

} // namespace

void datacheck::TCheckTexts::Load(const TProgramContext& ctx) {
    const TTextService& lang = ctx.Texts();
    auto text = [&lang](const char* section, const char* key) {
        return lang.Text(section, key, kNoCheckText);
    };
    for (int i = 0; i <= AreaSintonyDest; ++i)
        AreaText[i] = text(kSection, kAreaKeys[i]);
    for (int i = 0; i < 3; ++i)
        PageCtrlText[i] = text("PageCtrl", kPageCtrlKeys[i]);
    MsgUmtsError = text("FrameSystemSchnittSt", "MsgUmtsError");
    MsgJulK5Error = text("FrameSystemSchnittSt", "MsgJulK5Error");
    MsgJulK5IPNotAktiv = text(kSection, "MsgJulK5IPNotAktiv");
    MsgSperrLiError = text(kSection, "MsgSperrLiError");
    MsgFreigabeLiError = text(kSection, "MsgFreigabeLiError");
    MsgFestNetzServerError = text(kSection, "MsgFestNetzServerError");
    MsgZieleWegePPPVerbindungError = text(kSection, "MsgZieleWegePPPVerbindungError");
    MsgNoNSLDestByESPALine = text(kSection, "MsgNoNSLDestByESPALine");
}
