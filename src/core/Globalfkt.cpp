/*
 * Binds the service object to a document and a context and fills the message texts and path type
 * names it keeps. Those copies stay as read until ReadTexts runs again, while the lookups at the
 * end ask the context at each call.
 */
#include "core/Globalfkt.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "rtl/Files.h"

namespace {

// Language section "Allg", in the order of Global_Fkt::MsgTextIdx.
constexpr const char* kMsgKeys[Global_Fkt::MsgTextCount] = {
    "MsgKndgesperrt",   "MsgZielCfgError",  "MsgDateiError",      "MsgOnlyNumeric",      "MsgCfgPwdError",
    "MsgDHCPFirstChar", "MsgCodePageError", "MsgAnsagenIniError", "MsgCheckSchwellwerte"};

// Language section "MainForm", in the order of Global_Fkt::WegTypIdx.
constexpr const char* kWegTypKeys[Global_Fkt::WegTypCount] = {
    "JQTYP_ISDN", "JQTYP_GSM", "JQTYP_IP", "JQTYP_X31", "JQTYP_PSTN", "JQTYP_GPRS", "JQTYP_UMTS"};

} // namespace

// The members set here are references, so doc and ctx must outlive this object, and a write
// through ZielIndex, AnsageDir or LegacyAnsageNames changes the document itself.
Global_Fkt::Global_Fkt(TCfgDocument& doc, TProgramContext& ctx)
    : Doc(doc), Ctx(ctx), ZielIndex(doc.ZielIndex), AnsageDir(doc.AnsageDir),
      LegacyAnsageNames(doc.LegacyAnsageNames) {
    ReadTexts();
}

void Global_Fkt::ReadTexts() {
    const TTextService& lang = Ctx.Texts();
    // The key array is sized by the enum, so an entry added there without a key still compiles: a
    // tenth message would leave kMsgKeys[9] null.
    for (int i = 0; i < MsgTextCount; ++i)
        MsgText[i] = lang.Text("Allg", kMsgKeys[i]);
    // Entries count from 0, path type numbers from 1: UMTS is entry 6 here but number 7 for
    // WegTypNr.
    for (int i = 0; i < WegTypCount; ++i)
        WegTypName[i] = lang.Text("MainForm", kWegTypKeys[i]);
}

Global_Fkt::~Global_Fkt() = default;

std::string Global_Fkt::LanguageFileName() const {
    return Ctx.LanguageFileName();
}

std::string Global_Fkt::SettingsFileName() const {
    return Ctx.SettingsFileName();
}

std::string Global_Fkt::ReadLangText(const std::string& section, const std::string& key) const {
    return Ctx.Text(section, key);
}
