// Texts with the letters code page 1252 has beyond ASCII, typed into every free-text control of
// every page and of every dialog that keeps its texts in the configuration, come back whole
// after Save and Open: short ones and ones as long as the control lets the user type. A
// character the code page lacks is refused there with its message.
#include "AppFixture.h"
#include "NewConfiguration.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/Utf8.h"
#include "ui/kit/CfgPage.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/Memo.h"
#include "vcl/Menus.h"
#include "vcl/PageControl.h"
#include "vcl/SpinEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace apptest {
namespace textroundtrip {

const std::string kLetters = "Tür ä ö ü ß é €";

struct Case {
    const char* name;
    int typeItem; // the device type's entry in the new-customer dialog
    bool fullLength;
    const char* number; // what a receiving centre's first path dials
};

// The device types whose pages together show every path and destination kind.
const Case kCases[] = {
    {"IsdnGsm", 1, false, "03012345"},
    {"IsdnGsmFull", 1, true, "03012345"},
    {"PstnIp", 9, false, "03012345"},
    {"PstnIpFull", 9, true, "03012345"},
    {"IpGprs", 6, false, "arc.example.de:5000"},
    {"IpGprsFull", 6, true, "arc.example.de:5000"},
};

/// Controls whose text has a form the page checks (addresses), by the end of their path: the
/// test types letters only where the user may type any.
const char* const kFormed[] = {
    R"(EMailRec\d+/EditRufNr)", // e-mail addresses
};

bool Formed(const std::string& path) {
    for (const char* end : kFormed)
        if (std::regex_search(path, std::regex(std::string(end) + "$"))) return true;
    return false;
}

/// A typed text: where it was typed and what the control showed when the page was left.
struct Typed {
    int node;
    std::pair<std::string, int> tab;
    std::string path;
    std::string text;
};

/// The control's names from the window down, so that it is found again on the reopened page.
std::string PathOf(const TControl& c) {
    std::string path = c.Name();
    for (const TControl* p = c.Parent(); p != nullptr && dynamic_cast<const TCfgPage*>(p) == nullptr;
         p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

/// Whether the control shows on its page (the page's content box up).
bool Shown(const TControl& c) {
    for (const TControl* p = &c; p != nullptr && dynamic_cast<const TCfgPage*>(p) == nullptr; p = p->Parent())
        if (!p->Visible() || !p->Enabled()) return false;
    return true;
}

/// A control the user types free text into (edits that filter their keys show it after typing).
TTextEntry* FreeTextEntry(TControl& c) {
    if (!Shown(c)) return nullptr;
    if (auto* combo = dynamic_cast<TComboBox*>(&c))
        return combo->Style() == TComboBoxStyle::csDropDownList ? nullptr : combo;
    auto* edit = dynamic_cast<TCustomEdit*>(&c);
    if (edit == nullptr || edit->ReadOnly() || edit->PasswordChar != 0) return nullptr;
    if (dynamic_cast<TSpinEdit*>(edit) != nullptr) return nullptr;
    if (auto* mask = dynamic_cast<TMaskEdit*>(edit); mask != nullptr && !mask->EditMask().empty())
        return nullptr;
    return edit;
}

void Collect(TControl& c, std::vector<TTextEntry*>& out) {
    if (TTextEntry* e = FreeTextEntry(c)) out.push_back(e);
    if (auto* w = dynamic_cast<TWinControl*>(&c))
        for (int i = 0; i < w->ControlCount(); ++i)
            Collect(*w->Controls(i), out);
}

TControl* Find(TControl& c, const std::string& path) {
    if (PathOf(c) == path) return &c;
    if (auto* w = dynamic_cast<TWinControl*>(&c))
        for (int i = 0; i < w->ControlCount(); ++i)
            if (TControl* f = Find(*w->Controls(i), path)) return f;
    return nullptr;
}

/// The first shown control of this name below `c`.
TControl* FindNamed(TControl& c, const std::string& name) {
    if (c.Name() == name && Shown(c)) return &c;
    if (auto* w = dynamic_cast<TWinControl*>(&c))
        for (int i = 0; i < w->ControlCount(); ++i)
            if (TControl* f = FindNamed(*w->Controls(i), name)) return f;
    return nullptr;
}

void Click(TCustomForm& f, const char* button) {
    auto* b = dynamic_cast<TButton*>(FindNamed(f, button));
    ASSERT_NE(b, nullptr) << f.Name() << " " << button;
    b->UserClick();
}

/// The text typed as the k-th: the letters with a mark of its own, or, for a full-length case,
/// as many characters as the control takes.
std::string TextFor(int k, const TTextEntry& e, bool fullLength) {
    const std::string mark = "Tür" + std::to_string(k);
    if (!fullLength) {
        const std::string text = mark + kLetters.substr(std::string("Tür").size());
        return e.MaxLength > 0 ? rtl::Utf8Mid(text, 0, static_cast<std::size_t>(e.MaxLength)) : text;
    }
    // A control without a limit gets more than any field holds.
    const std::size_t length = e.MaxLength > 0 ? static_cast<std::size_t>(e.MaxLength) : 300;
    std::string text = mark;
    while (rtl::Utf8Length(text) < length)
        text += "äöüßé€Ü";
    return rtl::Utf8Mid(text, 0, length);
}

/// A text typed into a dialog, found again there by its control's path.
struct DialogText {
    std::string dialog, path, text;
};

/// Types into every free-text control of a dialog on the screen, as the user does; into the
/// first, a letter the code page lacks, which is refused with its message. What the controls
/// show is added to `typed`.
void TypeIntoDialog(testing_support::ScriptedDialogs& boxes, const std::string& dialog, TCustomForm& f,
                    const std::vector<std::string>& formed, bool fullLength, int& k,
                    std::vector<DialogText>& typed) {
    const std::string refusal =
        Global_Fkt::ReplacePlaceholder(MainForm->Ctx().Text("PageKit", "MsgNoCp1252"), "%1", "Ω");
    std::vector<TTextEntry*> entries;
    Collect(f, entries);
    bool refused = false;
    for (TTextEntry* e : entries) {
        const std::string path = PathOf(*e);
        if (std::find(formed.begin(), formed.end(), e->Name()) != formed.end()) continue;
        e->SetFocus();
        e->SelectAll();
        e->UserType("ü");
        if (rtl::Utf8Length(e->Text()) == e->Text().size()) continue;
        if (!refused) {
            // Where a letter goes, one the code page lacks is refused and said so.
            refused = true;
            const std::size_t shown = boxes.Shown().size();
            e->UserType("Ω");
            EXPECT_EQ(e->Text(), "ü") << dialog << " " << path;
            ASSERT_GT(boxes.Shown().size(), shown) << dialog << " " << path;
            EXPECT_EQ(boxes.Shown().back().text, refusal);
        }
        e->SelectAll();
        const std::string text = TextFor(++k, *e, fullLength);
        e->UserType(text);
        EXPECT_TRUE(rtl::SameText(e->Text(), text)) << dialog << " " << path << ": " << e->Text();
        typed.push_back({dialog, path, e->Text()});
    }
    EXPECT_TRUE(refused) << dialog << " has no free text";
}

/// Checks that the dialog on the screen shows what was typed into it.
void ExpectTyped(const std::vector<DialogText>& typed, const std::string& dialog, TCustomForm& f,
                 const std::string& when) {
    for (const DialogText& t : typed) {
        if (t.dialog != dialog) continue;
        const TControl* c = Find(f, t.path);
        ASSERT_NE(c, nullptr) << t.dialog << " " << t.path;
        EXPECT_EQ(c->Text(), t.text) << t.dialog << " " << t.path << " " << when;
    }
}

class TextRoundTrip;

/// A dialog whose texts the configuration keeps, as the user reaches and leaves it.
struct Dialog {
    const char* name;
    /// Brings it up: a menu item, or a button on a page.
    std::function<void(TextRoundTrip&)> open;
    /// What makes its texts count before they are typed (a message's list of fields).
    std::function<void(TextRoundTrip&, TCustomForm&)> prepare;
    /// The buttons that keep what was typed, then the one that closes it.
    std::vector<const char*> store;
    const char* close;
    /// Controls whose text has a form the dialog checks (addresses).
    std::vector<std::string> formed;
};

class TextRoundTrip : public AppTest, public ::testing::WithParamInterface<Case> {
protected:
    TextRoundTrip() {
        UseRegistryFolder();
        Start({}, true);
        form->BindFileCommands();
        RegisterProgramPages();
        rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().UserPath + "Daten"));
        // The new file's notes on the announcements the test's settings lack, and an edit of
        // numbers probed with a letter, are answered OK.
        dialogs.AnswerAllBoxes(rtl::IDOK);
        NewConfiguration(*form, GetParam().typeItem);
        // Every kind of destination and option that brings pages of its own.
        TCfgKunde& k = form->Doc().CfgKunde;
        k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
        k.OptWartHlpdsk = k.OptLiFkt = k.OptBereich = k.OptLiVerz = 1;
        k.OptFlags |= kCfgOptDNSName;
        GiveDestinationsNumbers(form->Doc().CfgData);
        form->GlobalFkt->BuildTreeView();
        form->LoadFrames();
        form->EnableCfgMenus(true);
        // The configuration so made stands for one opened from a file: what Save lists is typed.
        record::TakeSnapshot(form->Doc().CfgData, form->Doc().CfgKunde, form->Doc().CfgSaved);
    }

    TTreeNodes& Nodes() const { return form->TreeView->Items(); }

    // Destinations in use, each with what a name needs: the test types the names.
    static void GiveDestinationsNumbers(TCfgData& d) {
        for (int i = 0; i < 8; ++i) {
            rtl::ToRecordText(d.ZielNsl[i].Name, "N" + std::to_string(i));
            rtl::ToRecordText(d.ZielNsl[i].RufNr[0], GetParam().number);
            d.ZielNsl[i].Kozd = i < 3 ? 1 : 0; // IP takes more destinations with fewer KOZD ones
        }
        for (int i = 0; i < 32; ++i) {
            rtl::ToRecordText(d.ZielSms[i].Name, "S" + std::to_string(i));
            rtl::ToRecordText(d.ZielSms[i].RufNr, "017012345" + std::to_string(i));
            rtl::ToRecordText(d.ZielVoice[i].Name, "V" + std::to_string(i));
            rtl::ToRecordText(d.ZielVoice[i].RufNr, "03099999" + std::to_string(i));
            rtl::ToRecordText(d.ZielEMail[i].Name, "E" + std::to_string(i));
            rtl::ToRecordText(d.ZielEMail[i].Adresse, "e" + std::to_string(i) + "@example.de");
            d.ZielEMail[i].Server = 0;
        }
        // A line's SMS and e-mail texts go to a destination on a trigger.
        for (TCfgLinieSms& l : d.LinieSms) {
            l.Ausl = 3;
            l.Ziel[0] = 1;
        }
        for (TCfgLinieEMail& l : d.LinieEMail) {
            l.Ausl = 3;
            l.Ziel[0] = 1;
        }
        // A routine call's text is kept while the call is in use.
        const auto routine = [](auto& r) {
            r.AuslStd = 9;
            r.AuslMin = 1;
            r.Ziel[0] = 1;
        };
        for (TCfgRoutineSms& r : d.RoutineSms)
            routine(r);
        for (TCfgRoutineEMail& r : d.RoutineEMail)
            routine(r);
        // Outputs in use: only those are saved with their names.
        for (TCfgPort& p : d.Port)
            p.Nsl = 1;
        // The mobile path on: its access point and logins are texts.
        d.WegGSM.Aktiv = 1;
        TCfgEMailKonto& account = d.EMailKonto[0];
        account.Aktiv = 1;
        rtl::ToRecordText(account.Bez, "Konto");
        rtl::ToRecordText(account.Adr, "geraet@example.de");
        rtl::ToRecordText(account.Abs, "smtp.example.de");
    }

    std::vector<TTextEntry*> ShownEntries() const {
        std::vector<TTextEntry*> out;
        for (TCfgPage* page : form->PageFrame)
            if (page != nullptr && page->AdvGroupBox1->Visible()) Collect(*page->AdvGroupBox1, out);
        return out;
    }

    TControl* FindShown(const std::string& path) const {
        for (TCfgPage* page : form->PageFrame)
            if (page != nullptr && page->AdvGroupBox1->Visible())
                if (TControl* c = Find(*page->AdvGroupBox1, path)) return c;
        return nullptr;
    }

    std::string TextFor(int k, const TTextEntry& e) const {
        return textroundtrip::TextFor(k, e, GetParam().fullLength);
    }

    /// The tab sheets the shown page offers, as the user reaches them: page control and tab.
    std::vector<std::pair<std::string, int>> Tabs() const {
        std::vector<std::pair<std::string, int>> tabs{{"", -1}};
        for (TCfgPage* page : form->PageFrame)
            if (page != nullptr && page->AdvGroupBox1->Visible()) CollectTabs(*page->AdvGroupBox1, tabs);
        return tabs;
    }
    static void CollectTabs(TControl& c, std::vector<std::pair<std::string, int>>& tabs) {
        auto* w = dynamic_cast<TWinControl*>(&c);
        if (w == nullptr || !Shown(c)) return;
        if (auto* pc = dynamic_cast<TPageControl*>(w)) {
            for (int t = 0; t < pc->PageCount(); ++t)
                if (pc->Pages(t)->TabVisible()) tabs.emplace_back(PathOf(*pc), t);
            return;
        }
        for (int i = 0; i < w->ControlCount(); ++i)
            CollectTabs(*w->Controls(i), tabs);
    }

    /// Shows the node's page and, where `tab` names one, that tab by a click on it.
    bool Show(int node, const std::pair<std::string, int>& tab) {
        if (form->TreeView->Selected() != Nodes().Item(node)) form->TreeView->UserSelect(Nodes().Item(node));
        if (form->TreeView->Selected() != Nodes().Item(node)) return false;
        if (tab.second < 0) return true;
        auto* pc = dynamic_cast<TPageControl*>(FindShown(tab.first));
        if (pc == nullptr) return false;
        return pc->ActivePage() == pc->Pages(tab.second) || pc->UserSelectTab(pc->Pages(tab.second));
    }

public:
    /// Shows the first page and tab with a button whose path ends so, and clicks it.
    void ClickOnAPage(const std::string& pathEnd) {
        const std::regex end(pathEnd + "$");
        std::function<TButton*(TControl&)> find = [&](TControl& c) -> TButton* {
            if (auto* b = dynamic_cast<TButton*>(&c);
                b != nullptr && Shown(c) && std::regex_search(PathOf(c), end))
                return b;
            if (auto* w = dynamic_cast<TWinControl*>(&c))
                for (int i = 0; i < w->ControlCount(); ++i)
                    if (TButton* f = find(*w->Controls(i))) return f;
            return nullptr;
        };
        for (int i = 1; i < Nodes().Count(); ++i) {
            if (!Show(i, {"", -1})) continue;
            for (const auto& tab : Tabs()) {
                if (!Show(i, tab)) continue;
                for (TCfgPage* page : form->PageFrame)
                    if (page != nullptr && page->AdvGroupBox1->Visible())
                        if (TButton* b = find(*page->AdvGroupBox1)) {
                            b->UserClick();
                            return;
                        }
            }
        }
        ADD_FAILURE() << "no page shows " << pathEnd;
    }
    /// Puts the field of this name into the message format editor's list.
    void AddFormatField(TCustomForm& f, int field) {
        const std::string text = form->Ctx().Text("FormatTxt", "Fmt" + std::to_string(field));
        auto* tree = dynamic_cast<TTreeView*>(FindNamed(f, "TreeViewSrc"));
        ASSERT_NE(tree, nullptr);
        for (int i = 0; i < tree->Items().Count(); ++i)
            if (tree->Items().Item(i)->Text() == text) {
                tree->UserSelect(tree->Items().Item(i));
                Click(f, "ButtonAdd");
                return;
            }
        ADD_FAILURE() << "no field " << text;
    }
    void OpenMenu(TMenuItem* item) { item->Click(); }
    TMainForm& Main() { return *form; }

    static std::vector<Dialog> Dialogs() {
        return {
            {"EMailAccounts",
             [](TextRoundTrip& t) { t.ClickOnAPage(R"(EMailRec\d+/ButtonServerDetails)"); },
             nullptr,
             {"ButtonStore"},
             "ButtonOk",
             {"EditAdr"}},
            {"MessageFormat",
             [](TextRoundTrip& t) { t.OpenMenu(t.Main().MenuItem(TMenuId::MenuBearbeitenSmsFormat)); },
             [](TextRoundTrip& t, TCustomForm& f) {
                 // The message carries its free texts where its list places them.
                 t.AddFormatField(f, 41);
                 t.AddFormatField(f, 42);
             },
             {"ButtonStore"},
             "ButtonOk",
             {}},
        };
    }

protected:
    /// File > Save under this name, then File > Open of what was written.
    void SaveAndOpen(const std::string& name) {
        const std::string file = rtl::ToFsPath(form->Ctx().UserPath + "Daten/" + name);
        dialogs.ExpectSave(file);
        form->MenuItem(TMenuId::MenuDateiSave)->Click();
        // A list of what the file would not keep is answered OK, not Yes: nothing is written.
        ASSERT_EQ(form->Doc().CfgModified, 0) << "not saved: " << dialogs.Shown().back().text;
        dialogs.ExpectOpen({file + "." + form->Ctx().TypText[form->Doc().CfgData.Geraet.DevTyp]});
        form->MenuItem(TMenuId::MenuDateiOeffnen)->Click();
        ASSERT_TRUE(dialogs.AllUsed());
    }

    /// Types into every free-text control of every page and tab, and leaves each page by the
    /// tree; what the controls show then is what the file must give back.
    std::vector<Typed> TypeEverywhere() {
        std::vector<Typed> typed;
        int k = 0;
        for (int i = 1; i < Nodes().Count(); ++i) {
            const std::string node = Nodes().Item(i)->Text();
            if (!Show(i, {"", -1})) {
                ADD_FAILURE() << "the tree stayed before " << node;
                return typed;
            }
            for (const auto& tab : Tabs()) {
                if (!Show(i, tab)) continue;
                for (TTextEntry* e : ShownEntries()) {
                    if (Formed(PathOf(*e))) continue;
                    // An edit that drops letters (numbers, call numbers) is no free text.
                    e->SetFocus();
                    e->SelectAll();
                    e->UserType("ü");
                    if (rtl::Utf8Length(e->Text()) == e->Text().size()) continue;
                    e->SelectAll();
                    const std::string text = TextFor(++k, *e);
                    e->UserType(text);
                    // A control outside the tabs is typed on each; its last text counts.
                    std::erase_if(typed, [&](const Typed& t) { return t.node == i && t.path == PathOf(*e); });
                    typed.push_back({i, tab, PathOf(*e), e->Text()});
                    // Upper-case edits show the letters so, and the field keeps them so.
                    EXPECT_TRUE(rtl::SameText(e->Text(), text))
                        << node << " " << PathOf(*e) << ": " << e->Text();
                }
            }
            const std::size_t boxes = dialogs.Shown().size();
            form->TreeView->UserSelect(Nodes().Item(i == 1 ? 2 : 1));
            if (dialogs.Shown().size() != boxes) {
                ADD_FAILURE() << "leaving " << node << ": " << dialogs.Shown().back().text;
                return typed;
            }
        }
        return typed;
    }
};

TEST_P(TextRoundTrip, EveryTypedTextComesBackAfterSaveAndOpen) {
    const std::vector<Typed> typed = TypeEverywhere();
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(typed.size(), 40u);
    const int nodes = Nodes().Count();

    SaveAndOpen("Umlaute");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Nodes().Count(), nodes);

    for (const Typed& t : typed) {
        const std::string where = Nodes().Item(t.node)->Text() + " " + t.path;
        ASSERT_TRUE(Show(t.node, t.tab)) << where;
        const TControl* c = FindShown(t.path);
        ASSERT_NE(c, nullptr) << where;
        EXPECT_EQ(c->Text(), t.text) << where;
    }
}

TEST_P(TextRoundTrip, EveryDialogsTypedTextComesBackAfterSaveAndOpen) {
    std::vector<DialogText> typed;
    int k = 0;
    // Each dialog's own round: what runs while it is up, once.
    std::function<void(TCustomForm&)> inside;
    Application->OnModalBegin = [&inside](TCustomForm& f) {
        if (!inside) return;
        const auto run = std::exchange(inside, nullptr);
        run(f);
    };
    for (const Dialog& dlg : Dialogs()) {
        bool opened = false;
        inside = [&](TCustomForm& f) {
            opened = true;
            if (dlg.prepare) dlg.prepare(*this, f);
            TypeIntoDialog(dialogs, dlg.name, f, dlg.formed, GetParam().fullLength, k, typed);
            const std::size_t boxes = dialogs.Shown().size();
            for (const char* b : dlg.store)
                Click(f, b);
            EXPECT_EQ(dialogs.Shown().size(), boxes)
                << dlg.name << " did not store: " << dialogs.Shown().back().text;
            Click(f, dlg.close);
        };
        dlg.open(*this);
        ASSERT_TRUE(opened) << dlg.name;
    }
    ASSERT_FALSE(HasFailure());

    SaveAndOpen("Dialoge");
    ASSERT_FALSE(HasFatalFailure());

    for (const Dialog& dlg : Dialogs()) {
        bool opened = false;
        inside = [&](TCustomForm& f) {
            opened = true;
            ExpectTyped(typed, dlg.name, f, "after Save and Open");
            Click(f, dlg.close);
        };
        dlg.open(*this);
        EXPECT_TRUE(opened) << dlg.name;
    }
    Application->OnModalBegin = nullptr;
}

INSTANTIATE_TEST_SUITE_P(DeviceTypes, TextRoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

/// The letters the test types as the settings file keeps them on disk (code page 1252),
/// written out here rather than through the program's conversion.
std::string InCp1252(const std::string& utf8) {
    static const std::pair<std::string, char> kBytes[] = {{"ä", '\xE4'}, {"ö", '\xF6'}, {"ü", '\xFC'},
                                                          {"ß", '\xDF'}, {"é", '\xE9'}, {"€", '\x80'},
                                                          {"Ü", '\xDC'}};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto* letter = std::find_if(std::begin(kBytes), std::end(kBytes), [&](const auto& b) {
            return utf8.compare(i, b.first.size(), b.first) == 0;
        });
        if (letter == std::end(kBytes)) {
            out += utf8[i++];
            continue;
        }
        out += letter->second;
        i += letter->first.size();
    }
    return out;
}

class SettingsTextRoundTrip;

/// A dialog whose texts the settings file keeps, as the user reaches it from the main window.
struct SettingsDialog {
    const char* name;
    /// Brings it up from where the user finds it, and returns when it has closed.
    std::function<void(SettingsTextRoundTrip&)> open;
    /// Keeps what was typed and closes; closes with nothing changed.
    const char* ok;
    const char* cancel;
    /// Where its one free text is kept.
    const char* section;
    const char* key;
};

/// The texts typed into the dialogs that write the settings file, not the configuration: they
/// come back after OK, when the dialog is opened again and after a restart.
class SettingsTextRoundTrip : public AppTest {
protected:
    SettingsTextRoundTrip() {
        UseRegistryFolder();
        Restart();
        // A serial port the settings enable, so that the transfer dialog offers its name.
        rtl::TIniFile ini(rtl::ToFsPath(form->SettingsFileName()));
        ini.WriteStrings("COM", {{"ComAnz", "3"}, {"Com3", "1"}, {"ComPort", "COM3"}});
        // Each dialog's own round: what runs while it is up, once.
        Application->OnModalBegin = [this](TCustomForm& f) {
            if (!inside) return;
            const auto run = std::exchange(inside, nullptr);
            run(f);
        };
    }
    ~SettingsTextRoundTrip() override {
        Application->OnModalBegin = nullptr;
        if (form) delete form->FormDatTransfer;
        if (form) form->FormDatTransfer = nullptr;
    }
    /// The program again, as a user starts it: it reads the settings file anew.
    void Restart() {
        // The old program ends before the new one starts, as on the desktop.
        if (form) delete form->FormDatTransfer;
        form.reset();
        Start({}, true);
        dialogs.AnswerAllBoxes(rtl::IDOK);
        LeaveTheStartsHelpdesk();
    }

    static std::vector<SettingsDialog> Dialogs() {
        return {
            {"DialProgram", [](SettingsTextRoundTrip& t) { t.form->MenuItem(TMenuId::MenuExtraRudo)->Click(); }, "ButtonOK",
             "ButtonAbb", "Rudo", "RudoHost"},
            // The serial port's name, from the transfer dialog's button beside the port list.
            {"SettingsKey",
             [](SettingsTextRoundTrip& t) {
                 t.form->OpenDatTransfer("1");
                 TFormDatTransfer& d = *t.form->FormDatTransfer;
                 d.RadioButtonSeriell->UserClick();
                 ASSERT_TRUE(d.ButtonEditIni->Enabled());
                 d.ButtonEditIni->UserClick();
                 d.ButtonDatTransAbb->UserClick();
             },
             "ButtonOK", "ButtonAbb", "COM Bezeichner", "BezCOM3"},
        };
    }

    /// Opens each dialog and checks that it shows what was typed.
    void ExpectEveryDialogShows(const std::vector<DialogText>& typed, const std::string& when) {
        for (const SettingsDialog& dlg : Dialogs()) {
            bool opened = false;
            inside = [&](TCustomForm& f) {
                opened = true;
                ExpectTyped(typed, dlg.name, f, when);
                Click(f, dlg.cancel);
            };
            dlg.open(*this);
            EXPECT_TRUE(opened) << dlg.name << " " << when;
        }
    }
    std::function<void(TCustomForm&)> inside;
};

TEST_F(SettingsTextRoundTrip, TypedTextsComeBackAfterOkReopenAndRestart) {
    int k = 0;
    for (const bool fullLength : {false, true}) {
        std::vector<DialogText> typed;
        for (const SettingsDialog& dlg : Dialogs()) {
            bool opened = false;
            inside = [&](TCustomForm& f) {
                opened = true;
                TypeIntoDialog(dialogs, dlg.name, f, {}, fullLength, k, typed);
                const std::size_t boxes = dialogs.Shown().size();
                Click(f, dlg.ok);
                EXPECT_EQ(dialogs.Shown().size(), boxes) << dlg.name << ": " << dialogs.Shown().back().text;
            };
            dlg.open(*this);
            ASSERT_TRUE(opened) << dlg.name;
        }
        ASSERT_FALSE(HasFailure());

        // On disk in the file's own code page, each under its key.
        std::string bytes;
        ASSERT_TRUE(rtl::ReadFileBytes(rtl::ToFsPath(form->SettingsFileName()), bytes));
        for (const SettingsDialog& dlg : Dialogs())
            for (const DialogText& t : typed)
                if (t.dialog == dlg.name) {
                    const std::string line = std::string(dlg.key) + "=" + InCp1252(t.text);
                    const std::size_t at = bytes.find(line);
                    EXPECT_TRUE(at != std::string::npos && at + line.size() < bytes.size() &&
                                (bytes[at + line.size()] == '\r' || bytes[at + line.size()] == '\n'))
                        << dlg.name << " [" << dlg.section << "] " << dlg.key;
                }

        ExpectEveryDialogShows(typed, "opened again");
        Restart();
        ExpectEveryDialogShows(typed, "after a restart");
    }
}

} // namespace textroundtrip
} // namespace apptest
