// Every window the program has, shown on the screen of this run: nothing cut off without a
// scroll bar, nothing covering something else, no caption wider than its control, and every
// word it shows from the language file.
#include "LanguageCheck.h"
#include "LayoutCheck.h"
#include "Steps.h"

#include "core/Globalfkt.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/cfgimage/FormCheckCfgBeforStore.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/crypto/FormKeyGen.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/crypto/FormPwdTest.h"
#include "ui/iface/FormDSLModem.h"
#include "ui/iface/FormEMailServer.h"
#include "ui/iface/FormLtgPara.h"
#include "ui/iface/FormPortAusw.h"
#include "ui/iface/FormS1Dev.h"
#include "ui/iface/FormServerEdit.h"
#include "ui/kit/FormNeutral.h"
#include "ui/lines/FormBereichAuswahl.h"
#include "ui/lines/FormVirtLi.h"
#include "ui/main/FormAbout.h"
#include "ui/helpdesk/FormHlpDskConfirm.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/FormParaRudo.h"
#include "ui/main/Main.h"
#include "ui/report/FormReport.h"
#include "ui/report/ReportHost.h"
#include "ui/system/FormErwCfg.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormHlpdskDbg.h"
#include "ui/transfer/FormIniEdit.h"
#include "ui/transfer/FormSystem.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Application.h"
#include "ui/helpdesk/FormClock.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/PageControl.h"
#include "vcl/SpeedButton.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>

#include <functional>

namespace xreal {

namespace {
struct Window {
    const char* name;
    std::function<TCustomForm*(TMainForm&)> make;
    /// What is looked at further in the shown window (its other states), when anything.
    std::function<void(User&, TCustomForm&)> walk{};
};

struct QuietReportHost final : TReportHost {
    void SetHelpContext(int) override {}
    std::string KyzTypCaption() const override { return {}; }
} reportHost;


std::string ShippedBytes(const char* name) {
    std::string bytes;
    rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/" + name, bytes);
    return bytes;
}

/// Every page control that shows now, outermost first.
void CollectTabs(TControl& c, std::vector<TPageControl*>& out) {
    if (!c.Visible() || !c.IsWinControl()) return;
    if (auto* tabs = dynamic_cast<TPageControl*>(&c)) out.push_back(tabs);
    auto& parent = static_cast<TWinControl&>(c);
    for (int i = 0; i < parent.ControlCount(); ++i)
        CollectTabs(*parent.Controls(i), out);
}

std::string ScreenSize() {
    const QRect r = QGuiApplication::primaryScreen()->geometry();
    return std::to_string(r.width()) + "x" + std::to_string(r.height());
}

/// Every button the user can click now: shown, enabled, on an enabled parent.
void CollectButtons(TControl& c, std::vector<TControl*>& out) {
    if (!c.Visible()) return;
    if ((dynamic_cast<TButton*>(&c) || dynamic_cast<TSpeedButton*>(&c)) && c.AcceptsInput()) {
        QWidget* w = vclqt::WidgetOf(c);
        if (w && w->isVisible()) out.push_back(&c);
    }
    if (c.IsWinControl()) {
        auto& parent = static_cast<TWinControl&>(c);
        for (int i = 0; i < parent.ControlCount(); ++i)
            CollectButtons(*parent.Controls(i), out);
    }
}

} // namespace

class EveryWindow : public Steps, public ::testing::WithParamInterface<ShippedLanguage> {
protected:
    /// The program ships the language of the run as its language file.
    EveryWindow() : words_(LanguageWords(std::string(ORVELL_DATA_DIR) + "/" + GetParam().file)) {
        tmp.Write("prog/data/OrvellExtHlpDsk.txt", ShippedBytes(GetParam().file));
    }
    /// The text of the language file the program runs with.
    std::string Text(User& u, const char* section, const char* key) {
        return u.Ask([this, section, key] { return form->Ctx().Text(section, key); });
    }
    /// The screen's size and the language, for the findings and the pictures.
    static std::string ScreenName() { return ScreenSize() + "-" + GetParam().name; }
    /// Clicks every button of the form that the user can click, once: each must have
    /// something to do (a click handler or a modal result), and the click must reach it.
    /// What the buttons do is each one's own test; here the handler only notes the click.
    void ClickEveryButton(User& u, TCustomForm& shown, const std::string& where) {
        const std::vector<TControl*> buttons = u.Ask([&shown] {
            std::vector<TControl*> out;
            CollectButtons(shown, out);
            return out;
        });
        for (TControl* b : buttons) {
            const std::string name = u.Ask([b] { return b->Name(); });
            SCOPED_TRACE(where + ": " + name);
            bool clicked = false;
            TNotifyEvent kept;
            int keptResult = 0;
            const bool acts = u.Ask([&] {
                auto* button = dynamic_cast<TButton*>(b);
                const bool has = static_cast<bool>(b->OnClick) || (button && button->ModalResult != 0);
                kept = b->OnClick;
                b->OnClick = [&clicked](TObject*) { clicked = true; };
                if (button) std::swap(keptResult, button->ModalResult);
                return has;
            });
            EXPECT_TRUE(acts) << where << ": the button " << name << " does nothing";
            u.Click(*b);
            EXPECT_TRUE(u.WaitFor([&clicked] { return clicked; }, "the click on " + name));
            u.Ask([&] {
                b->OnClick = kept;
                if (auto* button = dynamic_cast<TButton*>(b)) button->ModalResult = keptResult;
                return true;
            });
        }
    }
    /// Every word the window shows is one of the language file's.
    void ExpectLanguage(User& u, const TCustomForm& shown, const std::string& where) {
        const std::vector<std::string> foreign = u.Ask([this, &shown] {
            const QWidget* w = vclqt::WidgetOf(shown);
            return w != nullptr ? ForeignTexts(*w, words_) : std::vector<std::string>{"no window"};
        });
        EXPECT_TRUE(foreign.empty()) << where << ": words not in the language file:" << FindingLines(foreign);
    }
    /// The main window as it shows now, and with each tab of its page controls in turn.
    void InspectMainWindow(User& u, const std::string& where) {
        std::vector<std::string> seen;
        const auto inspect = [&](const std::string& what) {
            const std::vector<std::string> findings = u.Ask([this] { return CheckLayout(*form); });
            EXPECT_TRUE(findings.empty()) << what << " at " << ScreenName() << ":" << FindingLines(findings);
            ExpectLanguage(u, *form, what);
        };
        inspect(where);
        const std::vector<TPageControl*> tabs = u.Ask([this] {
            std::vector<TPageControl*> out;
            CollectTabs(*form, out);
            return out;
        });
        for (TPageControl* t : tabs) {
            const int count = u.Ask([t] { return t->Showing() ? t->PageCount() : 0; });
            const TTabSheet* first = u.Ask([t] { return t->ActivePage(); });
            for (int i = 0; i < count; ++i) {
                TTabSheet* sheet = u.Ask([t, i] { return t->Pages(i)->TabVisible() ? t->Pages(i) : nullptr; });
                if (sheet == nullptr || sheet == first) continue;
                ClickTab(u, *t, *sheet);
                inspect(where + ", tab " + u.Ask([sheet] { return sheet->Caption(); }));
            }
        }
    }
    /// The tree's nodes from top to bottom.
    int NodeCount(User& u) {
        return u.Ask([this] {
            auto* w = qobject_cast<QTreeWidget*>(vclqt::WidgetOf(*form->TreeView));
            int n = 0;
            for (QTreeWidgetItemIterator it(w); *it; ++it)
                ++n;
            return n;
        });
    }
    /// Clicks the tree's node of this place from the top; its text, "" when the tree is shorter.
    std::string ClickNode(User& u, int index) {
        const auto [text, at] = u.Ask([this, index] {
            auto* w = qobject_cast<QTreeWidget*>(vclqt::WidgetOf(*form->TreeView));
            QTreeWidgetItemIterator it(w);
            for (int i = 0; *it && i < index; ++i)
                ++it;
            if (!*it) return std::pair<std::string, QPoint>({}, QPoint(-1, -1));
            ScrollIntoView(*w);
            w->scrollToItem(*it);
            const QRect r = w->visualItemRect(*it);
            return std::pair<std::string, QPoint>((*it)->text(0).toStdString(),
                                                  w->viewport()->mapToGlobal(QPoint(r.left() + 20, r.center().y())));
        });
        if (at.x() < 0) return {};
        u.ClickAt(at.x(), at.y());
        EXPECT_TRUE(u.WaitFor(
            [this, text = text] {
                TTreeNode* n = form->TreeView->Selected();
                return n != nullptr && n->Text() == text && QtDialog() == nullptr;
            },
            "the node " + text + " chosen"));
        return text;
    }
    /// Every node of the tree chosen in turn, the main window looked at with each.
    void WalkTree(User& u, const std::string& device) {
        for (int i = 0, n = NodeCount(u); i < n; ++i) {
            const std::string node = ClickNode(u, i);
            if (node.empty()) break;
            std::string shot = device + "-" + std::to_string(i) + "-" + node;
            for (char& c : shot)
                if (c == ' ' || c == '/' || c == '(' || c == ')') c = '-';
            Shot(u, "node-" + shot + "-" + ScreenName());
            InspectMainWindow(u, device + ": the page " + node);
        }
    }
    /// New with this device type chosen in the new-customer dialog (the changes of the one
    /// before dropped).
    void NewOfType(User& u, const std::string& type) {
        const bool asks = u.Ask([this] { return form->TreeView != nullptr && form->TreeView->Visible(); });
        u.Click(*form->AdvSmoothButtonNeu);
        if (asks) AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(WaitForModal(
            u, [] { return Screen->ModalForm(); }, "the new-customer dialog"));
        auto* dialog = dynamic_cast<TFormKundeNeu*>(u.Ask([] { return Screen->ModalForm(); }));
        ASSERT_NE(dialog, nullptr);
        const int at = u.Ask([dialog, &type] { return dialog->CBoxType->Items().IndexOf(type); });
        ASSERT_GE(at, 0) << "no device type " << type;
        const int down = at - u.Ask([dialog] { return dialog->CBoxType->ItemIndex(); });
        if (down != 0) Pick(u, *dialog->CBoxType, down);
        ExpectLanguage(u, *dialog, "the new-customer dialog for " + type);
        u.Click(*u.Ask([dialog] { return dialog->ButtonKndOK; }));
        // A UMTS device asks whether it is an IP device behind an external unit: No keeps the type.
        const auto opened = [this] { return Screen->ModalForm() == nullptr && form->TreeView->Visible(); };
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(u.WaitFor([&opened] { return QtDialog() != nullptr || opened(); },
                                  "the configuration of " + type + " or a question"));
            if (u.Ask([] { return QtDialog() == nullptr; })) break;
            AnswerBox(u, QMessageBox::No);
        }
        ASSERT_TRUE(u.WaitFor(opened, "the configuration of " + type));
    }
    /// Opens Qt's file dialog with the click and checks the words of its title and filters.
    void LookAtFileDialog(User& u, TControl& opener, const std::string& where) {
        u.Click(opener);
        ASSERT_NE(WaitForQtDialog(u, where, "QFileDialog"), 0u);
        const std::vector<std::string> foreign = u.Ask([this, &where] {
            auto* d = qobject_cast<QFileDialog*>(QtDialog());
            std::vector<std::string> texts{d->windowTitle().toStdString()};
            for (const QString& f : d->nameFilters())
                texts.push_back(f.toStdString());
            return ForeignWords(texts, words_, where);
        });
        EXPECT_TRUE(foreign.empty()) << where << ": words not in the language file:" << FindingLines(foreign);
        // The dialog's own buttons speak the language file's words too.
        const rtl::TIniFile texts(std::string(ORVELL_DATA_DIR) + "/" + GetParam().file);
        ClickDialogButton(u, texts.ReadString("Toolkit", "ButtonCancel", "(none)"));
        ASSERT_TRUE(u.WaitFor([] { return QtDialog() == nullptr; }, where + " closed"));
    }
    /// Chooses the page's node in the tree, checks the main window with it and keeps its picture.
    void LookAtPage(User& u, const std::string& node) {
        ChooseNode(u, node);
        const std::vector<std::string> withPage = u.Ask([this] { return CheckLayout(*form); });
        EXPECT_TRUE(withPage.empty())
            << "the main window with the page " << node << ":" << FindingLines(withPage);
        std::string shot = "page-" + node;
        for (char& c : shot)
            if (c == ' ') c = '-';
        Shot(u, shot + "-" + ScreenName());
        ClickEveryButton(u, *form, "the main window with the page " + node);
    }
    /// The start's helpdesk view with its transfer dialog waiting for the USB device.
    void LookAtTheStartsHelpdesk(User& u) {
        ASSERT_TRUE(u.WaitFor([this] { return Shows(*form); }, "the main window"));
        ASSERT_NE(WaitForTheStartsHelpdesk(u), nullptr);
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        ASSERT_TRUE(WaitForWindow(u, *d, "the start's transfer dialog"));
        for (TCustomForm* shown : {static_cast<TCustomForm*>(form.get()), static_cast<TCustomForm*>(d)}) {
            const std::string what = shown == d ? "the start's transfer dialog" : "the start's helpdesk view";
            const std::vector<std::string> findings = u.Ask([shown] { return CheckLayout(*shown); });
            EXPECT_TRUE(findings.empty()) << what << " at " << ScreenName() << ":" << FindingLines(findings);
            ExpectLanguage(u, *shown, what);
        }
        Shot(u, "start-helpdesk-" + ScreenName());
    }
    /// The transfer dialog with each way the user can choose: each shows its own fields.
    void WalkTheWays(User& u, TCustomForm& shown) {
        auto& d = dynamic_cast<TFormDatTransfer&>(shown);
        TRadioButton* const ways[] = {d.RadioButtonSeriell, d.RadioButtonISDNISDN, d.RadioButtonISDNGSM,
                                      d.RadioButtonModPSTN, d.RadioButtonModGSM,   d.RadioButtonTCP,
                                      d.RadioButtonKZV,     d.RadioButtonUSB};
        for (TRadioButton* way : ways) {
            const std::string name = u.Ask([way] { return way->Name(); });
            ASSERT_TRUE(u.Ask([way] { return way->Showing() && way->Enabled(); })) << name << " not offered";
            ChooseRadio(u, *way, name);
            const std::vector<std::string> findings = u.Ask([&d] { return CheckLayout(d); });
            EXPECT_TRUE(findings.empty())
                << "the transfer dialog, " << name << ", at " << ScreenName() << ":" << FindingLines(findings);
            ExpectLanguage(u, d, "the transfer dialog, " + name);
            Shot(u, "transfer-" + name + "-" + ScreenName());
        }
    }
    /// Shows the window as the program does (not modal: the check only looks), checks it and
    /// keeps its picture.
    void Look(User& u, const Window& w) {
        SCOPED_TRACE(w.name);
        TCustomForm* shown = u.Ask([this, &w] {
            TCustomForm* f = w.make(*form);
            f->Show();
            return f;
        });
        const XWindow window = u.WindowOf(*shown);
        ASSERT_TRUE(u.WaitUntil([&] { return u.Viewable(window); }, std::string(w.name) + " on the screen"));
        const std::vector<std::string> findings = u.Ask([shown] { return CheckLayout(*shown); });
        EXPECT_TRUE(findings.empty()) << w.name << " at " << ScreenName() << ":" << FindingLines(findings);
        ExpectLanguage(u, *shown, w.name);
        Shot(u, std::string(w.name) + "-" + ScreenName());
        if (w.walk) w.walk(u, *shown);
        ClickEveryButton(u, *shown, w.name);
        u.Ask([shown] {
            delete shown;
            return true;
        });
    }

private:
    const std::set<std::string> words_;
};

TEST_P(EveryWindow, ShowsWholeAndUncovered) {
    // The installer's settings offer the central server's way too.
    std::string settings;
    ASSERT_TRUE(rtl::ReadFileBytes(tmp / "prog/data/OrvellExtHlpDsk.ini", settings));
    const std::string hidden = "KZVVisible=0";
    ASSERT_NE(settings.find(hidden), std::string::npos);
    settings.replace(settings.find(hidden), hidden.size(), "KZVVisible=1");
    tmp.Write("prog/data/OrvellExtHlpDsk.ini", settings);
    StartProgram();
    RunUser([&](User& u) {
        LookAtTheStartsHelpdesk(u);
        if (HasFatalFailure()) return;
        WaitForMainWindow(u);
        const std::vector<std::string> empty = u.Ask([this] { return CheckLayout(*form); });
        EXPECT_TRUE(empty.empty()) << "the main window:" << FindingLines(empty);
        ExpectLanguage(u, *form, "the main window");
        LookAtFileDialog(u, *form->AdvSmoothButtonOpen, "the open dialog");
        ClickEveryButton(u, *form, "the main window");
        NewConfiguration(u);
        for (const char* key : {"17_Knd", "21_Pwd", "13_System", "42_System_Schnittst", "16_Ziele"}) {
            const std::string node = Text(u, "TreeView", key);
            if (std::string(key) == "13_System")
                u.Ask([this] {
                    // Every group of the system page: voice, the options and the NSL event options.
                    form->Doc().CfgKunde.UseVoice = 1;
                    form->Doc().CfgKunde.OptFlags =
                        form->Doc().CfgKunde.OptFlags | kCfgOptOptions | kCfgOptBlockSts;
                    return true;
                });
            LookAtPage(u, node);
        }
        // The IP receiver's event groups: their node comes with the receiver's group type.
        u.Ask([this] {
            form->Doc().CfgData.Geraet.GrpTyp = 1;
            form->GlobalFkt->BuildTreeView();
            return true;
        });
        LookAtPage(u, u.Ask([this] { return form->Ctx().TreeNodeText[48]; }));
        // The single-detector page: offered with a hazard panel interface.
        u.Ask([this] {
            form->Doc().CfgData.SchnittstPort[3].Aktiv = 1;
            form->Doc().CfgData.SchnittstPort[3].Funktion = 8;
            form->GlobalFkt->BuildTreeView();
            return true;
        });
        LookAtPage(u, u.Ask([this] { return form->Ctx().TreeNodeText[36]; }));
        const Window windows[] = {
            {"new-customer", [](TMainForm& m) { return new TFormKundeNeu(&m); }},
            {"area-choice",
             [](TMainForm& m) {
                 return new TFormBereichAuswahl(&m, {}, 20, m.Ctx().Text("Linie", "MsgNurEineBlSuJeBereich"), {});
             }},
            {"output-port-chooser",
             [](TMainForm& m) { return new TFormPortAusw(&m, {}, TPortAuswRequest{}); }},
            {"password-entry",
             [](TMainForm& m) {
                 const std::uint16_t key = 'a';
                 return new TFormPwd_Test(&m, &key);
             }},
            {"password-prompt", [](TMainForm& m) { return new TFormPwd_Check(&m, "1", "7"); }},
            {"passphrase-prompt", [](TMainForm& m) { return new TFormPwd_Check(&m, "12", "7"); }},
            {"key-prompt", [](TMainForm& m) { return new TFormPwd_Check(&m, "16", "7"); }},
            {"pin-prompt", [](TMainForm& m) { return new TFormPwd_Check(&m, "26", "7"); }},
            {"key-generator", [](TMainForm& m) { return new TFormKeyGen(&m); }},
            {"plausibility-check", [](TMainForm& m) { return new TData_Check(&m, m.DataCheckHost()); }},
            {"store-check",
             [](TMainForm& m) { return new TFormCheckCfgBeforStore(&m, m.Handle(), m.Ctx()); }},
            {"message-window", [](TMainForm& m) { return new TFormErrorMsgTxt(&m, m.Handle(), m.Ctx()); }},
            {"helpdesk-question",
             [](TMainForm& m) {
                 return new TFormHlpDskConfirm(&m, m.Ctx(), m.Ctx().Text("HlpDsk", "MsgNoDisConnectPosible"),
                                               true);
             }},
            {"helpdesk-notice",
             [](TMainForm& m) {
                 return new TFormHlpDskConfirm(&m, m.Ctx(), m.Ctx().Text("HlpDsk", "MsgWartTestAktiv"),
                                               false);
             }},
            {"extended-options",
             [](TMainForm& m) { return new TFormErw_Cfg(&m, m.Doc(), m.Ctx(), *m.GlobalFkt); }},
            {"about-box", [](TMainForm& m) { return new TAboutBox(&m); }},
            {"line-parameters",
             [](TMainForm& m) { return new TFormLtgPara(&m, m.Doc(), m.Ctx(), *m.GlobalFkt); }},
            {"sms-service-centre",
             [](TMainForm& m) {
                 return new TFormServer_Edit(&m, m.Doc(), m.Ctx(), *m.GlobalFkt, 3, "0172");
             }},
            {"e-mail-accounts",
             [](TMainForm& m) { return new TFormEMail_Server(&m, m.Doc(), m.Ctx(), *m.GlobalFkt, 0); }},
            {"dsl-modem", [](TMainForm& m) { return new TFormDSLModem(&m, m.Doc(), m.Ctx(), *m.GlobalFkt); }},
            {"reporting-modules",
             [](TMainForm& m) { return new TFormS1Dev(&m, m.Doc(), m.Ctx(), *m.GlobalFkt, 0, 0); }},
            {"dial-program-settings", [](TMainForm& m) { return new TFormParaRudo(&m); }},
            {"program-settings", [](TMainForm& m) { return new TFormSystem(&m, m.TransferArgs()); }},
            {"settings-key-editor",
             [](TMainForm& m) { return new TFormIni_Edit(&m, m.Ctx(), "COM Bezeichner", "BezCOM1"); }},
            {"remote-debug",
             [](TMainForm& m) { return new TFormHlpdskDbg(&m, m.TransferArgs(), "2", "ISDN", "IP"); }},
            {"terminal", [](TMainForm& m) { return new TFormTerm(&m, m.TransferArgs()); }},
            {"transfer", [](TMainForm& m) -> TCustomForm* { return new TFormDatTransfer(&m, m.TransferArgs(), "1"); },
             [this](User& user, TCustomForm& shown) { WalkTheWays(user, shown); }},
            {"set-clock",
             [](TMainForm& m) -> TCustomForm* { return new TForm_Clock(&m, m.Ctx(), m.GlobalFkt); }},
            // In its own size (the Edit menu's) and in the Extra menu's.
            {"report",
             [](TMainForm& m) -> TCustomForm* {
                 return new TFormReport(&m, m.Doc(), m.Ctx(), *m.GlobalFkt, reportHost);
             }},
            {"report-900x700",
             [](TMainForm& m) -> TCustomForm* {
                 auto* report = new TFormReport(&m, m.Doc(), m.Ctx(), *m.GlobalFkt, reportHost);
                 report->SetBounds(report->Left(), report->Top(), 900, 700);
                 return report;
             }},
            // The page host dialog with the IP network's pages.
            {"dhcp-server", [](TMainForm& m) { return new TFormNeutral(&m, "0"); }},
            {"port-forwarding", [](TMainForm& m) { return new TFormNeutral(&m, "1"); }},
            {"vpn-tunnels", [](TMainForm& m) { return new TFormNeutral(&m, "2"); }},
            {"alarm-box", [](TMainForm& m) { return new TFormNeutral(&m, "3"); }},
            {"static-routes", [](TMainForm& m) { return new TFormNeutral(&m, "6"); }},
            {"panel-ip-destinations", [](TMainForm& m) { return new TFormNeutral(&m, "8"); }},
            // The line level measurement, and the transfer dialog it opens.
            {"line-measurement", [](TMainForm& m) { return new TFormNeutral(&m, "4"); }},
            {"transfer-measurement",
             [](TMainForm& m) -> TCustomForm* { return new TFormDatTransfer(&m, m.TransferArgs(), "29"); }},
            {"conversion-center",
             [](TMainForm& m) -> TCustomForm* {
                 m.ServiceCenterWindowsOpen(TMainForm::ServiceCenterWindows::ShowConversionCenter);
                 return m.ConvCenter;
             }},
            // Last: it is offered only while the lines report through virtual lines.
            {"virtual-line",
             [](TMainForm& m) -> TCustomForm* {
                 m.Doc().CfgData.SchnittstAllg.LiBuendel = 1;
                 return new TFormVirtuelleLi(&m, {}, 1, 25);
             }},
        };
        for (const Window& w : windows)
            Look(u, w);
    });
}

TEST_P(EveryWindow, EveryPageOfEachDeviceTypeShowsWholeInTheLanguage) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // The types between them have every kind of path page: ISDN, IP, GSM, GPRS, PSTN, UMTS.
        for (const char* type : {"ISDNIP", "PSTNGSM", "IPGPRS", "UMTSGSM"}) {
            SCOPED_TRACE(type);
            NewOfType(u, type);
            if (HasFatalFailure()) return;
            if (std::string(type) == "ISDNIP") {
                LookAtFileDialog(u, *form->AdvSmoothButtonSave, "the save dialog");
                // The customer option of line numbers, as the extended options set it: the line
                // page shows its number column then.
                u.Ask([this] {
                    form->Doc().CfgKunde.OptLiNr1 = 1;
                    return 0;
                });
            }
            WalkTree(u, type);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, EveryWindow, ::testing::Values(kEnglish, kGerman),
                         [](const ::testing::TestParamInfo<ShippedLanguage>& run) { return std::string(run.param.name); });

} // namespace xreal
