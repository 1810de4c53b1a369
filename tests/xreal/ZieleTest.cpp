// The destination page on the real X server: its tabs chosen with the mouse and with the keys,
// each whole and uncovered; typing on a column and on the rows, Tab running through the rows in
// their order, and a row's server dialog opened with a click and closed again.
#include "LayoutCheck.h"
#include "Steps.h"

#include "core/ZielPaths.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "ui/dest/FrameZielSmsRec.h"
#include "ui/dest/FrameZiele.h"
#include "ui/iface/FormServerEdit.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>

#include <string>
#include <vector>

namespace xreal {

class ZielePage : public Steps {
protected:
    TFrame_Ziele* Page() const {
        return dynamic_cast<TFrame_Ziele*>(form->PageFrame[static_cast<int>(TPageSlot::Ziele)]);
    }
    /// The destination page of a new configuration with every kind of destination.
    TFrame_Ziele* OpenPage(User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            TCfgKunde& k = form->Doc().CfgKunde;
            k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
            return true;
        });
        ChooseNode(u, u.Ask([this] { return form->Ctx().TreeNodeText[16]; }));
        return u.Ask([this] { return Page(); });
    }
    /// Clicks the tab of `sheet`; false when the page has no such tab.
    static bool ClickTabOf(User& u, TFrame_Ziele& page, TTabSheet* sheet) {
        const auto bar = [&page]() -> QTabBar* {
            auto* tabs = dynamic_cast<QTabWidget*>(vclqt::WidgetOf(*page.PageControlZiele));
            return tabs ? tabs->tabBar() : nullptr;
        };
        const QPoint at = u.Ask([&page, sheet, &bar] {
            auto* tabs = dynamic_cast<QTabWidget*>(vclqt::WidgetOf(*page.PageControlZiele));
            const int index = tabs ? tabs->indexOf(vclqt::WidgetOf(*sheet)) : -1;
            return index < 0 ? QPoint(-1, -1) : bar()->tabRect(index).center();
        });
        if (at.x() < 0) return false;
        u.ClickOn(bar, at.x(), at.y());
        return true;
    }
    /// Clicks the tab of `sheet` and waits until its sheet shows.
    bool ClickTab(User& u, TFrame_Ziele& page, TTabSheet* sheet) {
        if (!ClickTabOf(u, page, sheet)) {
            ADD_FAILURE() << "no tab for " << u.Ask([sheet] { return sheet->Caption(); });
            return false;
        }
        return u.WaitFor([&page, sheet] { return page.PageControlZiele->ActivePage() == sheet; },
                         "the tab " + u.Ask([sheet] { return sheet->Caption(); }));
    }
    void ExpectWhole(User& u, const std::string& what) {
        const std::vector<std::string> findings = u.Ask([this] { return CheckLayout(*form); });
        EXPECT_TRUE(findings.empty()) << what << ":" << FindingLines(findings);
    }
    /// As ExpectWhole, but for the overlays the page is made of: an address panel lies over
    /// the call numbers it stands for, the parameter panel over the columns beside the first,
    /// and an address entry's frame under its blocks.
    void ExpectWholeButOverlays(User& u, const std::string& what) {
        std::vector<std::string> findings = u.Ask([this] { return CheckLayout(*form); });
        std::erase_if(findings, [](const std::string& f) {
            const bool covers = f.ends_with(" cover each other");
            return covers &&
                   (f.find(" and PanelIpPara ") != std::string::npos ||
                    f.find(" and PanelTcpZ") != std::string::npos || f.find("Bg and ") != std::string::npos);
        });
        EXPECT_TRUE(findings.empty()) << what << ":" << FindingLines(findings);
    }
    /// The name of the control with the keys, with its row's number for a row's control.
    static std::string FocusName(TFrame_Ziele& page) {
        for (int r = 0; r < TFrame_Ziele::kRows; ++r)
            if (TFrameSmsRec* row = page.SmsRecFrames[r])
                for (TControl* c : std::vector<TControl*>{row->EditBez, row->CBoxWeg,
                                                          row->ButtonServerDetails, row->EditRufNr})
                    if (HasFocus(*c)) return std::to_string(r + 1) + ":" + c->Name();
        return "elsewhere";
    }
};

TEST_F(ZielePage, EveryTabWithTheMouseAndTheKeys) {
    StartProgram();
    RunUser([&](User& u) {
        TFrame_Ziele* page = OpenPage(u);
        ASSERT_NE(page, nullptr);
        ExpectWhole(u, "the receiving centres");
        Shot(u, "ziele-nsl");

        // A column typed into: its name, then Tab to what follows it.
        TEdit* name = u.Ask([page] { return page->EditNslBez[0]; });
        u.Click(*name);
        ASSERT_TRUE(u.WaitFor([name] { return HasFocus(*name); }, "the keys on the first name"));
        u.Type("north");
        EXPECT_TRUE(u.WaitFor([name] { return name->Text() == "north"; }, "the typed name"));
        u.Key("Tab");
        EXPECT_TRUE(u.WaitFor([name] { return !HasFocus(*name); }, "Tab leaves the name"));

        // A destination without a number keeps the user on its tab.
        TTabSheet* sms = u.Ask([page] { return page->TabSheetSms; });
        ASSERT_TRUE(ClickTabOf(u, *page, sms));
        AnswerBox(u, QMessageBox::Ok);
        EXPECT_TRUE(u.WaitFor(
            [page] {
                auto* tabs = dynamic_cast<QTabWidget*>(vclqt::WidgetOf(*page->PageControlZiele));
                return page->PageControlZiele->ActivePage() == page->TabSheetNSL && tabs != nullptr &&
                       tabs->currentWidget() == vclqt::WidgetOf(*page->TabSheetNSL) &&
                       vclqt::WidgetOf(*page->EditNslBez[0])->isVisible();
            },
            "the receiving centres still shown"));
        Shot(u, "ziele-refused");
        TMaskEdit* number = u.Ask([page] { return page->EditRufNr[0][0]; });
        u.Click(*number);
        ASSERT_TRUE(u.WaitFor([number] { return HasFocus(*number); }, "the keys on the first number"));
        u.Type("0891234");
        EXPECT_TRUE(
            u.WaitFor([number] { return number->Text().rfind("0891234", 0) == 0; }, "the typed number"))
            << u.Ask([number] { return number->Text(); });

        // Each tab with the mouse: shown whole; leaving the columns stored them.
        const std::vector<TTabSheet*> sheets = u.Ask([page] {
            return std::vector<TTabSheet*>{page->TabSheetSms, page->TabSheetVoice, page->TabSheetEMail,
                                           page->TabSheetNSL};
        });
        for (TTabSheet* sheet : sheets) {
            ASSERT_TRUE(ClickTab(u, *page, sheet));
            const std::string caption = u.Ask([sheet] { return sheet->Caption(); });
            ExpectWhole(u, "the tab " + caption);
            std::string shot = "ziele-" + caption;
            for (char& c : shot)
                if (c == ' ' || c == '/') c = '-';
            Shot(u, shot);
        }
        EXPECT_EQ(u.Ask([this] { return rtl::FromRecordText(form->Doc().CfgData.ZielNsl[0].Name); }),
                  "north");

        // The keys change the tab too, from a control inside the page.
        u.Click(*name);
        ASSERT_TRUE(u.WaitFor([name] { return HasFocus(*name); }, "the keys back on the first name"));
        u.Key("Tab", {"Control_L"});
        EXPECT_TRUE(u.WaitFor([page] { return page->PageControlZiele->ActivePage() == page->TabSheetSms; },
                              "Ctrl+Tab to the SMS tab"));
    });
}

TEST_F(ZielePage, TabRunsThroughTheSmsRowsAndARowOpensItsServerDialog) {
    StartProgram();
    RunUser([&](User& u) {
        TFrame_Ziele* page = OpenPage(u);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(ClickTab(u, *page, u.Ask([page] { return page->TabSheetSms; })));
        TFrameSmsRec* first = u.Ask([page] { return page->SmsRecFrames[0]; });
        ASSERT_NE(first, nullptr);
        u.Click(*first->EditBez);
        ASSERT_TRUE(u.WaitFor([first] { return HasFocus(*first->EditBez); }, "the keys on the first row"));
        u.Type("service");

        // Tab goes along the first row, then to the second row's name.
        std::vector<std::string> visited;
        for (int i = 0; i < 12; ++i) {
            QWidget* before = u.Ask([] { return QApplication::focusWidget(); });
            u.Key("Tab");
            ASSERT_TRUE(
                u.WaitFor([before] { return QApplication::focusWidget() != before; }, "Tab moves on"));
            const std::string at = u.Ask([page] { return FocusName(*page); });
            visited.push_back(at);
            if (at == "2:EditBez") break;
        }
        const auto index = [&visited](const std::string& name) {
            for (std::size_t i = 0; i < visited.size(); ++i)
                if (visited[i] == name) return static_cast<int>(i);
            return -1;
        };
        std::string order;
        for (const std::string& v : visited)
            order += " " + v;
        EXPECT_GE(index("1:CBoxWeg"), 0) << order;
        EXPECT_LT(index("1:CBoxWeg"), index("1:EditRufNr")) << order;
        EXPECT_LT(index("1:EditRufNr"), index("2:EditBez")) << order;

        // The server button of the named row opens the service-centre dialog; Cancel closes it.
        TButton* server = u.Ask([first] { return first->ButtonServerDetails; });
        ASSERT_TRUE(u.Ask([server] { return server->Visible() && server->Enabled(); }));
        u.Click(*server);
        ASSERT_TRUE(WaitForModal(
            u, [] { return dynamic_cast<TFormServer_Edit*>(Screen->ModalForm()); },
            "the service-centre dialog"));
        Shot(u, "ziele-sms-server");
        TButton* cancel =
            u.Ask([] { return dynamic_cast<TFormServer_Edit*>(Screen->ModalForm())->ButtonAbb; });
        u.Click(*cancel);
        ExpectBackAtTheMainWindow(u, server);
        EXPECT_EQ(u.Ask([page] { return page->SmsRecFrames[0]->EditBez->Text(); }), "service");
    });
}

// The panels an IP column shows only when asked get their widgets then: the address blocks of
// an IP path and the parameter panel take clicks and keys as the rest of the page does.
TEST_F(ZielePage, AnIpColumnsPanelsTakeClicksAndKeysWhenTheyFirstShow) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            TCfgData& d = form->Doc().CfgData;
            d.Geraet.DevTyp = 2; // ISDN with an IP path; its variant 2 has parameters for KIJ
            d.Geraet.DevSubTyp = 2;
            rtl::ToRecordText(d.ZielNsl[0].Name, "North");
            return true;
        });
        ChooseNode(u, u.Ask([this] { return form->Ctx().TreeNodeText[16]; }));
        TFrame_Ziele* page = u.Ask([this] { return Page(); });
        ASSERT_NE(page, nullptr);
        TPanel* tcp = u.Ask([page] { return page->PanelTcp[0]; });
        EXPECT_FALSE(u.Ask([tcp] { return tcp->Visible(); })) << "a dial path shows no address blocks";

        // The IP path: the address blocks show and take the keys.
        u.Ask([page] {
            page->CBoxWeg[0]->UserSelect(1);
            return true;
        });
        ASSERT_TRUE(u.Ask([page] {
            for (int i = 0; i < page->CBoxTyp[0]->Items().Count() && page->ColumnTyp(0) != ziele::TypKij; ++i)
                page->CBoxTyp[0]->UserSelect(i);
            return page->ColumnTyp(0) == ziele::TypKij;
        })) << "KIJ offered on the IP path";
        ASSERT_TRUE(u.WaitFor([tcp] { return tcp->Visible() && vclqt::WidgetOf(*tcp)->isVisible(); },
                              "the address blocks shown"));
        TEdit* block = u.Ask([page] { return page->EditAdrBlk[0][0]; });
        ASSERT_NE(u.Ask([block] { return vclqt::WidgetOf(*block); }), nullptr);
        u.Click(*block);
        ASSERT_TRUE(u.WaitFor([block] { return HasFocus(*block); }, "the keys on the first address block"));
        u.Type("10");
        EXPECT_TRUE(u.WaitFor([block] { return block->Text() == "10"; }, "the typed block"));
        Shot(u, "ziele-ip-address");

        // The parameter panel opens with its button; its fields take the keys.
        TButton* open = u.Ask([page] { return page->ButtonIpPara; });
        ASSERT_TRUE(u.Ask([open] { return open->Visible(); })) << "KIJ over IP has parameters";
        u.Click(*open);
        TEdit* poll = u.Ask([page] { return page->EditPollfre[0]; });
        ASSERT_TRUE(u.WaitFor(
            [page, poll] {
                QWidget* w = vclqt::WidgetOf(*poll);
                return page->PanelIpPara->Visible() && w != nullptr && w->isVisible();
            },
            "the parameter panel shown"));
        ExpectWholeButOverlays(u, "the parameter panel");
        Shot(u, "ziele-ip-parameters");
        u.Click(*poll);
        ASSERT_TRUE(u.WaitFor([poll] { return HasFocus(*poll); }, "the keys on the poll interval"));
        u.Key("End");
        for (int i = 0; i < 4; ++i)
            u.Key("BackSpace");
        u.Type("9");
        EXPECT_TRUE(u.WaitFor([poll] { return poll->Text() == "9"; }, "the typed poll interval"))
            << u.Ask([poll] { return poll->Text(); });
    });
}

} // namespace xreal
