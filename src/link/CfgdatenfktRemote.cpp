// Remote block mode: the device puts the connection through to its external unit; the unit's
// frames come wrapped in BMLD_REM_BLKPROT and are fed back to the parser through the owner.
#include "link/Cfgdatenfkt.h"

#include "link/SecretMask.h"
#include "rtl/Messages.h"

#include <vector>

void Cfg_Daten_Fkt::HandleRemoteActive(bool up) {
    ReportError();
    if (!up) {
        host_.WriteLog("<-- HD_REMOTE (deaktiv)");
        ReportError();
        InfoBox(Texts[MsgKeinVerbZOQ]);
        host_.AddVerbInfo(Texts[MsgKeinVerbZOQ]);
        EndConnection();
        return;
    }
    host_.WriteLog("<-- HD_REMOTE (aktiv)");
    RemoteBlockMode = 1;
    if (ConnMode == PRG_UPLOAD_REMOTE) {
        SoftwareReqSent = 1;
        ConnMode = PRG_UPLOAD;
        SendSoftwareReq();
    } else if (ConnMode == TERMINAL_REMOTE) {
        host_.HlpDskCommand(1, 0, 0);
    }
}

void Cfg_Daten_Fkt::HandleRemoteBlock(const std::uint8_t* payload, std::uint16_t len) {
    host_.WriteLog("<-- BMLD_REM_BLKPROT");
    host_.WriteLog("Daten auswerten");
    WrapAckNak = 1;
    EvalAck = 1;
    // The handler's own copy: the outer frame's buffer is not read after the owner call.
    const std::vector<std::uint8_t> copy(payload, payload + len);
    if (host_.TraceLevel() == 11) {
        host_.WriteLog("BMLD_REM_BLKPROT Size:" + std::to_string(len));
        devlink::SecretMasker masker;
        for (const std::string& line : devlink::HexDumpLines(copy, "BMLD_REM_BLKPROT ", "", &masker))
            host_.WriteLog(line);
    }
    SetCurConn();
    {
        // The inner frames are parsed now, so their acknowledgements go out wrapped.
        devlink::FrameDecoder::NestedFeed nested(decoder_);
        rtl::SendMessage(OwnerWnd, LinkType == 5 ? WM_LINK_INNERDATA : WM_LINK_DATA, copy.size(),
                         reinterpret_cast<LPARAM>(copy.data()));
    }
    WrapAckNak = 0;
    if (ExpectedAnswer != 33) EvalAck = 0;
}
