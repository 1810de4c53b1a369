#pragma once
// The requests whose refusal the program handles case by case, as ready refusal rules.
#include "DeviceCommands.h"
#include "SimSettings.h"

namespace sim {

enum class RefusalPoint {
    Login,          ///< BCTRL_LOGIN
    Software,       ///< BCTRL_SOFTWARE (firmware update start)
    Forwarding,     ///< BCTRL_WEITERLEITEN
    ConfigWrite,    ///< write request of the configuration
    ConfigRead,     ///< read request of the configuration
    VoiceWrite,     ///< write request of the announcements
    VoiceRead,      ///< read request of the announcements
    ModuleWriteJez, ///< write request of data type 4
    ModuleWriteJeq, ///< write request of data type 5
    ModuleWriteJuq, ///< write request of data type 6
    KeepAlive,      ///< BKMD_REM_KEEPALIVE
    SystemInfo,     ///< HDREQ_SYSTEM_INFO
    PwdFct,         ///< HDREQ_PWD_FCT (helpdesk tests and password functions)
    JezMess,        ///< HDREQ_JEZ_MESS (module measurement)
    Remote,         ///< HDREQ_REMOTE
    KeyCheck,       ///< BKMD_KEY_REQ function 1
    KeySave,        ///< BKMD_KEY_REQ function 2
    GsmProvider,    ///< BKMD_GSM_PROVIDER_REQ
    DeleteConfig,   ///< '2' 'Y'
};

/// A rule that answers the request with `answer` (BSTAT_NAK or BSTAT_NAK_PWD) `times` times.
inline RefusalRule RefusalAt(RefusalPoint point, std::uint8_t answer = BSTAT_NAK, int times = -1) {
    RefusalRule r;
    r.answer = answer;
    r.times = times;
    const auto data = [&r](std::uint8_t type, std::uint8_t fct) {
        r.type = kTypeData;
        r.cmd = DKMD_DAFCT;
        r.dataType = type;
        r.sub = fct;
    };
    const auto block = [&r](std::uint8_t cmd, int sub) {
        r.type = kTypeData;
        r.cmd = cmd;
        r.sub = sub;
    };
    switch (point) {
    case RefusalPoint::Login:
        r.type = kTypeCtrl, r.cmd = BCTRL_LOGIN;
        break;
    case RefusalPoint::Software:
        r.type = kTypeCtrl, r.cmd = BCTRL_SOFTWARE;
        break;
    case RefusalPoint::Forwarding:
        r.type = kTypeCtrl, r.cmd = BCTRL_WEITERLEITEN;
        break;
    case RefusalPoint::ConfigWrite:
        data(kDataConfig, DKMD_DAFCT_WR_REQ);
        break;
    case RefusalPoint::ConfigRead:
        data(kDataConfig, DKMD_DAFCT_RD_REQ);
        break;
    case RefusalPoint::VoiceWrite:
        data(kDataVoice, DKMD_DAFCT_WR_REQ);
        break;
    case RefusalPoint::VoiceRead:
        data(kDataVoice, DKMD_DAFCT_RD_REQ);
        break;
    case RefusalPoint::ModuleWriteJez:
        data(kDataModuleJez, DKMD_DAFCT_WR_REQ);
        break;
    case RefusalPoint::ModuleWriteJeq:
        data(kDataModuleJeq, DKMD_DAFCT_WR_REQ);
        break;
    case RefusalPoint::ModuleWriteJuq:
        data(kDataModuleJuq, DKMD_DAFCT_WR_REQ);
        break;
    case RefusalPoint::KeepAlive:
        block(BKMD_REM_KEEPALIVE, -1);
        break;
    case RefusalPoint::SystemInfo:
        block(HDREQ, HDREQ_SYSTEM_INFO);
        break;
    case RefusalPoint::PwdFct:
        block(HDREQ, HDREQ_PWD_FCT);
        break;
    case RefusalPoint::JezMess:
        block(HDREQ, HDREQ_JEZ_MESS);
        break;
    case RefusalPoint::Remote:
        block(HDREQ, HDREQ_REMOTE);
        break;
    case RefusalPoint::KeyCheck:
        block(BKMD_KEY_REQ, FCT_CHECK_KEY);
        break;
    case RefusalPoint::KeySave:
        block(BKMD_KEY_REQ, FCT_SAVE_KEY);
        break;
    case RefusalPoint::GsmProvider:
        block(BKMD_GSM_PROVIDER_REQ, -1);
        break;
    case RefusalPoint::DeleteConfig:
        block(BKMD_DELETE_CFG, -1);
        break;
    }
    return r;
}

} // namespace sim
