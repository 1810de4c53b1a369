/*
 * Gives test cases a context whose messages are short distinct words, and a helper that builds
 * address entries from dotted text. The fixture's constructor merges the words into the context's
 * texts first and then fills the message array from them, so the array depends on that order.
 */
#pragma once
// Short texts for the messages of the IP network's checks, so that a case reads its message.
#include "core/CoreFixture.h"
#include "core/IpOctets.h"
#include "core/MainTextKeys.h"

#include <string>

namespace core_tests {

class IpNetTest : public CoreTest {
protected:
    IpNetTest() {
        ctx.Texts().Merge("[Allg]\nMsgKonfigError=KONFIG\nMsgIPPortError=PORT\nMsgVPNNetzError=NETZ\n"
                          "MsgVPNNetzSubNError=NETZMASKE\nMsgIpSubError=MASKE\nMsgIPAdrError=ADRESSE\n"
                          "MsgIPSubNError=MASKENEINTRAG\nMsgIPGatewError=GATEWAY\nMsgIpCfgError=SUBNETZ %1 %2 %3 %4\n"
                          "MsgIpCfgNoOwnAdr=KEINEADRESSE %1\n"
                          "MsgIPSourceError=QUELLPORT\nMsgPortError=DOPPELT\nMsgIpFktError=FUNKTION\n"
                          "[FrameWegIpIntern]\nLabelVPNZielAdr=Server\nLabelDevID=Id\nLabelVPNIndent=Ident\n"
                          "LabvuSGPDjgcMaj=Xdba\nAagbnDUAFxe=Wxp\nWkjLhv4TtdCeeh=ZMVS3\nPlaGkj9PenXwyx=VLFE7\n"
                          "[FrameWeg]\nLabelTCPAdr=Own\nLabelGateway1=Gate\n"
                          "[DHCPServer]\nMsgIpAdrRangeError=BEREICH\n"
                          "[StaticRouting]\nMsgNetzRouterError=NICHTIMLAN\nMsgRouterError=ENDE\n"
                          "[FrameALBox]\nMsgPortError=ALPORT\nMsgIpNoNetAdr=KEINNETZ\nLabelNetzAdr=Netz\n"
                          "LabelSubNetMask=Maske\n"
                          "[PortForWarding]\nTxtZeile=Zeile\n");
        // The key table and the message array share their index. An empty key marks a slot without
        // a text, and that slot keeps the value it had.
        for (int i = 0; i < 155; ++i)
            if (*mainform_keys::kMsgAllg[i] != '\0')
                ctx.MsgAllg[i] = ctx.Text("Allg", mainform_keys::kMsgAllg[i]);
    }
};

/// "a.b.c.d" as the four octet texts; "" gives four empty texts, "1..2." empty ones between.
inline ipnet::TOctetTexts Adr(const std::string& dotted) {
    ipnet::TOctetTexts t;
    if (dotted.empty()) return t;
    std::size_t from = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t dot = dotted.find('.', from);
        // For "1..2." the pieces are "1", "", "2" and "". After the last piece the start equals
        // the length, where substr still returns an empty text instead of throwing.
        t[i] = dotted.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        from = dot == std::string::npos ? dotted.size() : dot + 1;
    }
    return t;
}

} // namespace core_tests
