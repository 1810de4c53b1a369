// "datacheck": the plausibility dialog over a new configuration of device type 2 with a few
// findings; "checkcfgbeforstore": the store-check notice window with two remarks.
#include "rtl/Cp1252.h"
#include "screenshot/AppForms.h"
#include "screenshot/Screenshot.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/cfgimage/FormCheckCfgBeforStore.h"
#include "ui/main/Main.h"
#include "vcl/RichEdit.h"

namespace screenshot {

void RegisterDataCheckForms() {
    RegisterForm("datacheck", [] {
        MakeForm("main-type2"); // a configuration open, its page tree shown
        TCfgData& d = MainForm->Doc().CfgData;
        // An SMS destination over a fixed-network server and the ISDN path switched off.
        rtl::ToRecordText(d.ZielSms[0].Name, "Service");
        d.ZielSms[0].ServerCode = 2;
        d.WegISDN.Protokoll = 0;
        auto* check = new TData_Check(MainForm, MainForm->DataCheckHost());
        check->Show();
        return static_cast<TCustomForm*>(check);
    });
    RegisterForm("checkcfgbeforstore", [] {
        MakeForm("main");
        auto* notice = new TFormCheckCfgBeforStore(MainForm, MainForm->Handle(), MainForm->Ctx());
        notice->Show();
        notice->RichEditMsg->Lines().Clear();
        notice->RichEditMsg->Lines().Add("3: Störruf without destination");
        notice->RichEditMsg->Lines().Add("7: Störruf with a repetition time of 0 minutes");
        return static_cast<TCustomForm*>(notice);
    });
}

} // namespace screenshot
