/*
 * Fills the parts of the SMS records that follow from other choices, and reads the gateway
 * providers. UnifySmsBlockLines and WriteServerWords change records in place, while the others
 * only read. Positions in the provider list are what ProviderOfGateway returns, with 0 kept for no
 * provider.
 */
#include "core/ZielSms.h"

#include "core/CfgDocument.h"
#include "rtl/IniFile.h"
#include "rtl/Utf8.h"

namespace ziele {

void UnifySmsBlockLines(TCfgData& cfg) {
    for (int k = 0; k < 4; ++k)
        for (const TCfgZielSms& source : cfg.ZielSms) {
            const std::uint32_t line = source.SperrLinie[k];
            if (line == 0 || line == 255) continue;
            for (TCfgZielSms& z : cfg.ZielSms)
                z.SperrLinieAll[k] = line;
        }
}

int BlockLineCount(const TCfgDocument& doc) {
    int lines = 0;
    // Typ serves as the index into the line counts, so it is checked against their size; type 0
    // adds nothing.
    for (const TCfgModul& m : doc.CfgData.Modul)
        if (m.Typ != 0 && m.Typ < std::size(doc.ModulLineCount))
            lines += static_cast<int>(doc.ModulLineCount[m.Typ]);
    return lines;
}

void WriteServerWords(TCfgZielSms& s, std::uint32_t code, std::uint32_t devTyp) {
    const bool analogue = devTyp == 4 || devTyp == 5 || devTyp == 6;
    // The PSTN words, ServerFlag and IsdnParam are left as they were on this way.
    if (code == 1) {
        s.GsmFlag = devTyp == 10 ? 0 : 1;
        s.ServerParamA = 1;
        s.ServerParamB = 0;
        s.ServerParamC = 0;
        s.LineKind = 255;
        return;
    }
    s.GsmFlag = 0;
    s.LineKind = analogue ? 1 : 0;
    // Only code 6 on an analogue device (types 4, 5 and 6) gets 1200 and 1 here.
    const bool anyWayPstn = code == 6 && s.LineKind == 1;
    s.PstnParam1 = anyWayPstn ? 1200 : 0;
    s.PstnParam2 = 8;
    s.PstnParam3 = 1;
    s.PstnParam4 = 110;
    s.PstnParam5 = 0;
    s.PstnParam6 = anyWayPstn ? 1 : 0;
    struct TWords {
        std::uint32_t Flag, A, B, C, Isdn;
    };
    // By server code 2 to 6: the server flag, the three parameters and the ISDN parameter.
    constexpr TWords kServer[5] = {
        {0, 0, 2, 3, 0}, {0, 0, 1, 1, 0}, {0, 1, 1, 0, 1}, {1, 0, 2, 0, 1}, {0, 1, 1, 1, 0}};
    // Code 0 has had its line and PSTN words written by now but keeps its server words; the test
    // also guards the table index.
    if (code < 2 || code > 6) return;
    // Code 4 takes row 2: flag 0, parameters 1, 1, 0 and ISDN parameter 1.
    const TWords& w = kServer[code - 2];
    s.ServerFlag = w.Flag;
    s.ServerParamA = w.A;
    s.ServerParamB = w.B;
    s.ServerParamC = w.C;
    s.IsdnParam = w.Isdn;
}

std::vector<TGatewayProvider> ReadGatewayProviders(const rtl::TIniFile& settings) {
    std::vector<TGatewayProvider> list{{"----", ""}};
    for (int k = 1; k <= 99; ++k) {
        const std::string value =
            settings.ReadString("EMailGateway Provider", "Provider" + std::to_string(k), "**");
        // A gap does not end the list, so later positions can differ from the key numbers.
        if (value.empty() || value == "**") continue;
        const std::size_t semi = value.find(';');
        TGatewayProvider p;
        if (semi == std::string::npos) {
            p.Number = value;
        } else {
            p.Name = rtl::Utf8Mid(value.substr(0, semi), 0, 40);
            p.Number = value.substr(semi + 1);
        }
        list.push_back(std::move(p));
    }
    return list;
}

int ProviderOfGateway(const std::vector<TGatewayProvider>& providers, const std::string& number) {
    if (number.empty() || number == "0") return 0;
    // Starts behind the "----" entry, whose position 0 also stands for no match.
    for (std::size_t i = 1; i < providers.size(); ++i)
        if (providers[i].Number == number) return static_cast<int>(i);
    return 0;
}

} // namespace ziele
