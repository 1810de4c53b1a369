/*
 * Ties each text of the check to its section and key in the language file, and fills the check's
 * text collection from there. The key table is expanded from a list file and indexed by the enum
 * value; Load sends every lookup through it, with "**" as the fallback text.
 */
#include "cfgimage/DataCheckRules.h"

#include "core/ProgramContext.h"

#include <cstddef>
#include <iterator>

namespace {

constexpr const char* kNoCheckText = "**";

constexpr fields::TTextKey kCheckTextKeys[] = {
#define ORVELL_CHECK_TEXT(name, section, key) {section, key},
#include "cfgimage/DataCheckTexts.def"
#undef ORVELL_CHECK_TEXT
};
// Compares only the number of rows; their order must still follow the enum, since TextKey uses the
// value as index.
static_assert(std::size(kCheckTextKeys) == static_cast<std::size_t>(datacheck::TText::Count));

} // namespace

fields::TTextKey datacheck::TextKey(TText text) {
    return kCheckTextKeys[static_cast<std::size_t>(text)];
}

void datacheck::TCheckTexts::Load(const TProgramContext& ctx) {
    const TTextService& lang = ctx.Texts();
    auto text = [&lang](TText t) {
        const fields::TTextKey key = TextKey(t);
        return lang.Text(key.Section, key.Key, kNoCheckText);
    };
    // Covers the headings up to and including AreaSintonyDest; an area added behind it needs a new
    // bound here.
    for (int i = 0; i <= AreaSintonyDest; ++i)
        AreaText[i] = text(HeadingText(static_cast<TArea>(i)));
    for (int i = 0; i < 3; ++i)
        PageCtrlText[i] = text(ChannelText(static_cast<TChannel>(i)));
    MsgUmtsError = text(TText::MsgUmtsError);
    MsgJulK5Error = text(TText::MsgJulK5Error);
    MsgJulK5IPNotAktiv = text(TText::MsgJulK5IPNotAktiv);
    MsgSperrLiError = text(TText::MsgSperrLiError);
    MsgFreigabeLiError = text(TText::MsgFreigabeLiError);
    MsgFestNetzServerError = text(TText::MsgFestNetzServerError);
    MsgZieleWegePPPVerbindungError = text(TText::MsgZieleWegePPPVerbindungError);
    MsgNoNSLDestByESPALine = text(TText::MsgNoNSLDestByESPALine);
}
