// A seeded stretch of use of the program's real windows, as users work them: New for every
// device type, every node of the tree, values typed into the pages and stored, Back, Save,
// Close, Open of the files saved and of older generations' files, the plausibility check and
// the transfer dialog against the simulated device, the side dialogs, Lock, and at the end Exit
// with its question. It fails on a sanitizer report (the run ends there), a window that stops
// answering, and a value that does not come back after Save and Open.
#include "Soak.h"

#include "SimDevice.h"
#include "TcpAttachment.h"
#include "legacy/fixtures/LegacyCases.h"
#include "legacy/fixtures/old/OldCases.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/kit/CfgPage.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "ui/ports/FramePortRec.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/Menus.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>

using xreal::User;

namespace soak {
namespace {

TFormKundeNeu* NewDialog() {
    return dynamic_cast<TFormKundeNeu*>(Screen->ModalForm());
}
bool BoxRuns() {
    auto* box = qobject_cast<QMessageBox*>(xreal::QtDialog());
    return box != nullptr && box->isVisible();
}

/// A saved configuration and what its pages' worked fields showed then.
struct SavedFile {
    std::string path;
    std::map<std::string, std::map<std::string, std::string>> values; // node -> field -> shown
    std::map<std::string, std::map<std::string, int>> ports;          // node -> field -> output port
    std::string bytes;                                                // the file as the save left it
    int step = 0;
};

class Soak : public SoakSteps {
protected:
    Soak() : rng_(Options().seed) {
        WriteOlderFiles();
        tcp_ = std::make_unique<sim::TcpAttachment>(device_);
        EXPECT_TRUE(tcp_->Listen());
    }
    ~Soak() override { tcp_.reset(); }

    int Pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(int percent) { return Pick(100) < percent; }
    void Note(const std::string& what) { std::fprintf(stderr, "soak %d: %s\n", step_, what.c_str()); }

    // ---- The steps ------------------------------------------------------------------------

    /// New, each device type in turn, with a random IP type where the type has a choice.
    void New(User& u) {
        u.Click(*form->AdvSmoothButtonNeu);
        ASSERT_TRUE(u.WaitFor([] { return NewDialog() != nullptr || BoxRuns(); }, "New's answer"));
        if (!BoxText(u).empty()) ClickBoxButton(u, QMessageBox::No); // the open one's changes go
        ASSERT_TRUE(WaitForModal(
            u, [] { return static_cast<TCustomForm*>(NewDialog()); }, "the new dialog"));
        const int types = u.Ask([] { return NewDialog()->CBoxType->Items().Count(); });
        const int type = newCount_++ % std::max(types, 1);
        Note("New, device type " + u.Ask([type] { return NewDialog()->CBoxType->Items()[type]; }));
        if (u.Ask([] { return NewDialog()->CBoxType->ItemIndex(); }) != type)
            ChooseItem(u, *u.Ask([] { return NewDialog()->CBoxType; }), type);
        const int ipTypes = u.Ask([] {
            TComboBox* c = NewDialog()->CBoxIpTyp;
            return c->Visible() && c->Enabled() ? c->Items().Count() : 0;
        });
        if (ipTypes > 1 && Chance(50))
            ChooseItem(u, *u.Ask([] { return NewDialog()->CBoxIpTyp; }), Pick(ipTypes));
        u.Click(*u.Ask([] { return NewDialog()->ButtonKndOK; }));
        // A UMTS device asks whether it is set up as an IP device.
        ASSERT_TRUE(u.WaitFor([] { return NewDialog() == nullptr || BoxRuns(); }, "OK's answer"));
        if (!BoxText(u).empty()) ClickBoxButton(u, Chance(50) ? QMessageBox::Yes : QMessageBox::No);
        ASSERT_TRUE(BackAtMain(u));
        open_ = u.Ask([this] { return form->TreeView != nullptr && form->TreeView->Visible(); });
        EXPECT_TRUE(open_) << "New made no configuration";
        locked_ = false;
        Forget();
        file_.clear();
    }

    /// A node in tree order (every node in turn) or at random; values typed into its page, then
    /// Back, or the page stored by going to another node and looked at again.
    void WorkAPage(User& u) {
        const std::vector<std::string> nodes = NodeTexts(u);
        ASSERT_FALSE(nodes.empty());
        const std::string node = Chance(70) ? nodes[nodeCount_++ % nodes.size()] : nodes[Pick(nodes.size())];
        Note("the page " + node);
        if (!Go(u, node)) return;
        if (locked_) return;
        std::vector<std::string> fields = PageFields(u);
        const std::size_t all = fields.size();
        std::shuffle(fields.begin(), fields.end(), rng_);
        fields.resize(std::min<std::size_t>(fields.size(), 3));
        for (const std::string& f : fields)
            Note("  " + f + " of " + std::to_string(all));
        // As the page opened: working one field may change others.
        std::map<std::string, std::string> before;
        for (const std::string& f : fields)
            before[f] = Shown(u, f);
        for (const std::string& f : fields) {
            Work(u, f);
            // A field may open a window of its own (a password's entry): it is left with Escape.
            CloseModals(u);
            if (HasFatalFailure()) return;
        }
        if (fields.empty()) return;
        if (Chance(20) && u.Ask([this] { return form->AdvSmoothButtonBack->Enabled(); })) {
            Note("Back");
            // Done once Back is off again, or a box answered it.
            u.Click(*form->AdvSmoothButtonBack);
            EXPECT_TRUE(u.WaitFor([this] { return !form->AdvSmoothButtonBack->Enabled() || BoxRuns(); },
                                  "Back's answer"));
            DismissBoxes(u);
            // Back gives the page what it showed when it opened.
            for (const auto& [f, shown] : before)
                EXPECT_EQ(Shown(u, f), shown) << "Back on " << node << ", " << f;
            return;
        }
        // Stored as the user leaves the page, filled again as the user comes back. The tree may
        // have been built anew meanwhile (a module or a path changed).
        const std::vector<std::string> now = NodeTexts(u);
        const auto at = std::find(now.begin(), now.end(), node);
        if (at == now.end()) {
            Note("the tree was built anew without " + node);
            return;
        }
        const std::string other = now[(at - now.begin() + 1) % now.size()];
        if (!Go(u, other)) {
            Note("the page refused its values; they go back as they were");
            for (const auto& [f, shown] : before)
                Put(u, f, shown);
            if (!Go(u, other)) {
                ADD_FAILURE() << "the page " << node << " refuses what it showed when it opened";
                // Back gives the page what it was opened with.
                u.Click(*form->AdvSmoothButtonBack);
                DismissBoxes(u);
                ASSERT_TRUE(Go(u, other)) << "the page " << node << " cannot be left";
            }
        }
        if (!Go(u, node)) return;
        for (const std::string& f : fields) {
            values_[node][f] = Shown(u, f);
            const int port = OutputPortOf(u, f);
            if (port >= 0) ports_[node][f] = port;
        }
    }

    /// The output port whose row holds the field, -1 when it is not in an output row.
    int OutputPortOf(User& u, const std::string& path) {
        const TControl* control = PageField(u, path);
        if (control == nullptr) return -1;
        return u.Ask([control] {
            for (const TControl* c = control; c != nullptr; c = c->Parent())
                if (auto* row = dynamic_cast<const TFrame_PortRec*>(c)) return row->PortIndex();
            return -1;
        });
    }
    /// Forgets what the fields of the open configuration showed.
    void Forget() {
        values_.clear();
        ports_.clear();
    }
    /// What a saved (or received) file showed is what the open configuration shows now.
    void Take(const SavedFile& f) {
        values_ = f.values;
        ports_ = f.ports;
    }

    /// What a saved file gives back: the image carries only the lines routed to a destination,
    /// and the soak gives no line a destination, so line pages are not checked after Save and
    /// Open. It carries only the output ports in use, too: a port that is not (function 0, no
    /// switch ticked, no panel line) comes back fresh, without the name and the switching time
    /// it was given.
    SavedFile KeptInTheFile(User& u, const std::string& path) {
        SavedFile f{path, values_, ports_, FileBytes(path), step_};
        std::erase_if(f.values, [](const auto& page) { return page.first.rfind("Lines/", 0) == 0; });
        for (auto& [node, fields] : f.values) {
            const auto rows = ports_.find(node);
            if (rows == ports_.end()) continue;
            for (auto& [field, shown] : fields) {
                const auto port = rows->second.find(field);
                if (port == rows->second.end() || u.Ask([this, at = port->second] {
                        const TCfgPort& p = form->Doc().CfgData.Port[at];
                        return p.Belegt != 0 || p.GmaLiNr != 0;
                    }))
                    continue;
                if (EndsWith(field, "/EditPortBez1")) shown.clear();
                if (EndsWith(field, "/EditPortZeit1")) shown = "0";
            }
        }
        return f;
    }
    static bool EndsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }

    void Save(User& u) {
        const std::string name = "soak" + std::to_string(++saveCount_);
        Note("Save as " + name);
        if (!u.Ask([this] { return form->AdvSmoothButtonSave->Enabled(); })) return;
        u.Click(*form->AdvSmoothButtonSave);
        ASSERT_TRUE(u.WaitFor(
            [this] { return QApplication::activeModalWidget() != nullptr || form->Doc().CfgModified == 0; },
            "the save's answer"));
        if (u.Ask([] { return qobject_cast<QFileDialog*>(xreal::QtDialog()) != nullptr; }))
            AnswerFileDialog(u, name);
        std::vector<std::string> boxes;
        CloseModals(u, &boxes);
        if (u.Ask([this] { return form->Doc().CfgModified; }) != 0) {
            Note("not saved");
            return;
        }
        const std::string found =
            FileNamed(u.Ask([this] { return rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName); }));
        if (found.empty()) {
            ADD_FAILURE() << "saved, but no file of the configuration in " << DataFolder(u);
            return;
        }
        Note("saved as " + found);
        file_ = found;
        // The file's latest content counts; a save may overwrite an earlier one.
        std::erase_if(saved_, [&found](const SavedFile& f) { return f.path == found; });
        saved_.push_back(KeptInTheFile(u, found));
    }

    static std::string FileBytes(const std::string& path) {
        std::string bytes;
        rtl::ReadFileBytes(path, bytes);
        return bytes;
    }

    void Close(User& u) {
        Note("Close");
        ChooseMenu(u, form->MenuItem(TMenuId::MenuDateiClose));
        ASSERT_TRUE(u.WaitFor([this] { return BoxRuns() || !form->TreeView->Visible(); }, "Close's answer"));
        if (!BoxText(u).empty()) ClickBoxButton(u, QMessageBox::No);
        ASSERT_TRUE(BackAtMain(u));
        open_ = u.Ask([this] { return form->TreeView != nullptr && form->TreeView->Visible(); });
        EXPECT_FALSE(open_) << "Close left the tree";
        Forget();
        file_.clear();
        locked_ = false;
    }

    /// Open of a saved file: every value it was saved with comes back.
    void OpenSaved(User& u) {
        const SavedFile f = saved_[Pick(saved_.size())];
        Note("Open " + f.path);
        // A file that changed since its save was written by a step that does not say it saves.
        EXPECT_EQ(FileBytes(f.path) == f.bytes, true)
            << f.path << " changed since its save at step " << f.step;
        std::vector<std::string> boxes;
        if (!OpenFile(u, f.path, boxes)) return;
        EXPECT_TRUE(open_) << "the saved file did not open: " << Joined(boxes);
        ExpectValues(u, f.values, "after Save and Open of " + f.path);
        Take(f);
        file_ = f.path;
    }

    /// Open of an older generation's file: it opens, or it is refused and what was open stays.
    void OpenOlder(User& u) {
        const std::string path = older_[Pick(older_.size())];
        Note("Open the older file " + path);
        const bool wasOpen = open_;
        const std::string node = SelectedNode(u);
        std::vector<std::string> boxes;
        if (!OpenFile(u, path, boxes)) return;
        if (!boxes.empty() && wasOpen && open_ && values_.count(node) && SelectedNode(u) == node) {
            // Refused: the open configuration is as it was.
            for (const auto& [field, shown] : values_[node])
                EXPECT_EQ(Shown(u, field), shown) << "a refused file changed " << node << ", " << field;
            return;
        }
        Forget();
        file_.clear();
    }

    /// The data-transfer button: the check, its Ignore where it finds something, the save
    /// question, then a send or a receive against the simulated device over TCP.
    void Transfer(User& u) {
        const bool receive = !saved_.empty() && Chance(60);
        // The device holds a file saved here: what comes back is known field for field.
        const SavedFile source = receive ? saved_[Pick(saved_.size())] : SavedFile{};
        Note(receive ? "receive " + source.path + " from the device" : "send to the device");
        if (receive) {
            std::vector<std::uint8_t> image;
            rtl::ReadFileBytes(source.path, image);
            device_.SetStoredImage(image);
        }
        if (!u.Ask([this] { return form->AdvSmoothButtonDatTrans->Enabled(); })) return;
        auto checkShows = [this] { return form->DataCheck && Shows(*form->DataCheck); };
        auto dialogShows = [this] { return form->FormDatTransfer && Shows(*form->FormDatTransfer); };
        u.Click(*form->AdvSmoothButtonDatTrans);
        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(u.WaitFor([&] { return BoxRuns() || checkShows() || dialogShows(); },
                                  "the data transfer's answer"));
            if (u.Ask(dialogShows)) break;
            if (u.Ask([] { return BoxRuns(); })) {
                // The save question: not saved first. Any other box refused the transfer.
                if (ClickBoxButton(u, QMessageBox::No)) continue;
                std::vector<std::string> refused;
                DismissBoxes(u, &refused);
                Note("refused: " + Joined(refused));
                return;
            }
            Note("the plausibility check found something: Ignore");
            u.Click(*u.Ask([this] { return form->DataCheck->ButtonIgnore; }));
            ASSERT_TRUE(u.WaitFor([&] { return !checkShows() || BoxRuns() || dialogShows(); }, "Ignore's answer"));
        }
        TFormDatTransfer* d = u.Ask([this] {
            return form->FormDatTransfer && Shows(*form->FormDatTransfer) ? form->FormDatTransfer : nullptr;
        });
        if (d == nullptr) {
            Note("no transfer dialog");
            return;
        }
        ChooseRadio(u, d->RadioButtonTCP, "the TCP way");
        TypeInto(u, d->EditRufNr, "127.0.0.1");
        TypeInto(u, d->EditIp5, std::to_string(tcp_->Port()));
        TRadioButton* action = receive ? d->RadioButtonEmpf : d->RadioButtonSenden;
        if (!u.Ask([action] { return action->Enabled(); })) {
            Note("the dialog does not offer it");
            u.Click(*d->ButtonDatTransAbb);
            return;
        }
        ChooseRadio(u, action, "the action");
        if (u.Ask([d] { return d->EditUser->Enabled() && d->EditUser->Visible(); }))
            TypeInto(u, d->EditUser, "tech");
        TypeInto(u, d->EditPassw, "1234");
        if (HasFatalFailure()) return;
        u.Click(*d->ButtonDatTransOK);
        // Until the dialog takes the next start, or has gone; every box on the way answered Yes
        // or OK, a received configuration saved under a name of the user's.
        std::string savedAs;
        auto idleOrGone = [this] {
            TFormDatTransfer* t = form->FormDatTransfer;
            if (xreal::QtDialog() != nullptr) return false;
            if (t == nullptr || !Shows(*t)) return true;
            // As the user sees it: Start offered again, nothing to disconnect.
            return t->ButtonDatTransOK->Enabled() && !t->ButtonVerbTrennen->Enabled() &&
                   t->CfgClass == nullptr;
        };
        const bool ended = u.WaitUntil(
            [&] {
                if (u.Ask([] { return qobject_cast<QFileDialog*>(xreal::QtDialog()) != nullptr; })) {
                    savedAs = "soak" + std::to_string(++saveCount_);
                    Note("the received configuration saved as " + savedAs);
                    AnswerFileDialog(u, savedAs);
                } else if (!BoxText(u).empty() && !ClickBoxButton(u, QMessageBox::Yes)) {
                    ClickBoxButton(u, QMessageBox::Ok);
                }
                return u.Ask(idleOrGone);
            },
            "the end of the transfer");
        const std::string complete =
            u.Ask([this] { return form->Ctx().Text("CfgDatenFkt", "MsgKonfKomplett"); });
        const bool received = receive && ended && u.Ask([this, &complete] {
            TFormDatTransfer* t = form->FormDatTransfer;
            for (int i = 0; t && i < t->RichEditVerbInfos->Lines().Count(); ++i)
                if (t->RichEditVerbInfos->Lines()[i] == complete) return true;
            return false;
        });
        if (ended)
            Note(u.Ask([this] {
                TFormDatTransfer* t = form->FormDatTransfer;
                const int n = t ? t->RichEditVerbInfos->Lines().Count() : 0;
                return n > 0 ? t->RichEditVerbInfos->Lines()[n - 1] : std::string("(the dialog went)");
            }));
        // Closed with its button (a connection that still stands ends first).
        if (u.Ask(dialogShows)) {
            u.Click(*u.Ask([this] { return form->FormDatTransfer->ButtonDatTransAbb; }));
            EXPECT_TRUE(u.WaitFor([&] { return !dialogShows() || BoxRuns(); }, "the transfer dialog closed"));
            DismissBoxes(u);
        }
        EXPECT_FALSE(u.Ask(dialogShows)) << "the transfer dialog does not close";
        CloseModals(u);
        ASSERT_TRUE(BackAtMain(u));
        open_ = u.Ask([this] { return form->TreeView != nullptr && form->TreeView->Visible(); });
        if (!receive) return;
        Forget();
        file_.clear();
        if (!received) return;
        // The received configuration is shown instead of the one that was open, field for field.
        EXPECT_TRUE(open_) << "the received configuration is not shown";
        ExpectValues(u, source.values, "the configuration received from " + source.path);
        Take(source);
        if (savedAs.empty()) return;
        const std::string found = FileNamed(savedAs);
        EXPECT_FALSE(found.empty()) << "the received configuration was not saved as " << savedAs;
        if (found.empty()) return;
        file_ = found;
        std::erase_if(saved_, [&found](const SavedFile& f) { return f.path == found; });
        saved_.push_back(KeptInTheFile(u, found));
    }

    /// A dialog of the menus, looked at and left with Escape (the about box with Return).
    void SideDialog(User& u) {
        struct Side {
            const char* name;
            TMenuItem* item;
        };
        const std::vector<Side> sides = {
            {"the program settings", form->MenuItem(TMenuId::MenuDateiEinstellungen)},
            {"the dial program's settings", form->MenuItem(TMenuId::MenuExtraRudo)},
            {"the extended configuration", form->MenuItem(TMenuId::MenuExtraErwCfg)},
            {"the line parameters", form->MenuItem(TMenuId::MenuExtraLtgPara)},
            {"the key generator", form->MenuItem(TMenuId::MenuExtraKeyGen)},
            {"the about box", form->MenuItem(TMenuId::MenuHilfeInfo)},
        };
        const Side& side = sides[Pick(sides.size())];
        if (!u.Ask([&side] { return side.item->Visible() && side.item->Enabled(); })) return;
        Note(side.name);
        ChooseMenu(u, side.item);
        if (!u.WaitFor(
                [] { return QApplication::activeModalWidget() != nullptr || Screen->ModalForm() != nullptr; },
                side.name))
            return;
        // Worked and left as its user does, once it has the keys: Escape, or values typed
        // into it and its default button.
        const bool ours = u.Ask([] { return Screen->ModalForm() != nullptr; });
        if (ours)
            WaitForModal(
                u, [] { return Screen->ModalForm(); }, side.name);
        bool take = std::string(side.name) == "the about box";
        if (ours && !take && Chance(50)) {
            std::vector<std::string> fields = PageFields(u);
            std::shuffle(fields.begin(), fields.end(), rng_);
            fields.resize(std::min<std::size_t>(fields.size(), 2));
            for (const std::string& f : fields) {
                Note("  " + f);
                Work(u, f);
                DismissBoxes(u);
                if (!u.Ask([] { return Screen->ModalForm() != nullptr; })) break;
            }
            take = true;
        }
        if (u.Ask([] {
                return Screen->ModalForm() != nullptr || QApplication::activeModalWidget() != nullptr;
            }))
            u.Key(take ? "Return" : "Escape");
        CloseModals(u);
        ASSERT_TRUE(BackAtMain(u));
    }

    void Lock(User& u) {
        Note(locked_ ? "Unlock" : "Lock");
        const bool was = locked_;
        ChooseMenu(u, was ? form->MenuItem(TMenuId::MenuDateiEntSperren)
                          : form->MenuItem(TMenuId::MenuDateiSperren));
        ASSERT_TRUE(
            u.WaitFor([this, was] { return BoxRuns() || (form->Doc().CfgKunde.ViewOnly != 0) != was; },
                      "the lock's answer"));
        // A changed configuration is to be saved first; Cancel leaves it as it is.
        const bool asked = !BoxText(u).empty();
        if (asked) ClickBoxButton(u, QMessageBox::Cancel);
        ASSERT_TRUE(BackAtMain(u));
        locked_ = u.Ask([this] { return form->Doc().CfgKunde.ViewOnly != 0; });
        EXPECT_EQ(locked_, asked ? was : !was);
    }

    /// Exit with its question: Cancel stays, No ends the program.
    void Exit(User& u) {
        Note("Exit");
        u.Click(*form->BitBtnBeenden);
        ASSERT_TRUE(u.WaitFor([] { return BoxRuns() || Application->Terminated(); }, "Exit's answer"));
        // The open page may first say what it found when the exit asked it to store; Escape
        // answers a question to save that follows it as Cancel does. With nothing to save the
        // program may then end.
        const bool asked = !BoxText(u).empty();
        if (asked && !ClickBoxButton(u, QMessageBox::Cancel)) DismissBoxes(u);
        if (asked && u.Ask([] { return Application->Terminated(); })) {
            Note("the program ended after the open page's message");
        } else if (asked) {
            EXPECT_TRUE(BackAtMain(u)) << "Cancel keeps the program";
            EXPECT_FALSE(u.Ask([] { return Application->Terminated(); }));
            u.Click(*form->BitBtnBeenden);
            ASSERT_TRUE(
                u.WaitFor([] { return BoxRuns() || Application->Terminated(); }, "Exit's answer again"));
            if (!BoxText(u).empty()) ClickBoxButton(u, QMessageBox::No);
        }
        EXPECT_TRUE(u.WaitFor([] { return Application->Terminated(); }, "the program's end"));
        u.Ask([this] {
            Application->MainForm = nullptr;
            form.reset();
            return true;
        });
    }

    // ---- Pieces of the steps --------------------------------------------------------------

    /// Clicks the node; false (after its boxes are answered) when the page stays.
    bool Go(User& u, const std::string& node) {
        if (SelectedNode(u) == node) return true;
        if (!ClickNodeNamed(u, node)) {
            Note("no tree node " + node + " any more");
            return false;
        }
        const bool went = u.WaitUntil(
            [&] {
                return SelectedNode(u) == node ||
                       u.Ask([] { return QApplication::activeModalWidget() != nullptr; });
            },
            "the node " + node + " chosen");
        std::vector<std::string> boxes;
        DismissBoxes(u, &boxes);
        if (SelectedNode(u) == node) return true;
        EXPECT_FALSE(boxes.empty() && went) << "a click on " << node << " did nothing; " << SelectedNode(u)
                                            << " stays selected, modal: " << u.Ask([] {
                                                   TCustomForm* f = Screen->ModalForm();
                                                   return std::string(f ? f->ClassName() : "none");
                                               });
        return false;
    }

    /// Every page of `values` shows its fields' values; `what` names the case in a failure.
    void ExpectValues(User& u, const std::map<std::string, std::map<std::string, std::string>>& values,
                      const std::string& what) {
        for (const auto& [node, fields] : values) {
            if (!Go(u, node)) continue;
            for (const auto& [field, shown] : fields)
                EXPECT_EQ(Shown(u, field), shown) << what << ": " << node << ", " << field;
        }
    }

    /// Makes the field show `shown` again as the user does: typed, clicked, picked.
    void Put(User& u, const std::string& path, const std::string& shown) {
        TControl* c = PageField(u, path);
        if (c == nullptr || Shown(u, path) == shown) return;
        if (dynamic_cast<TCustomEdit*>(c)) {
            TypeInto(u, c, shown);
        } else if (auto* combo = dynamic_cast<TComboBox*>(c)) {
            const int index = u.Ask([combo, &shown] { return combo->Items().IndexOf(shown); });
            if (index >= 0) ChooseItem(u, *combo, index);
        } else {
            Toggle(u, path);
        }
        DismissBoxes(u);
    }

    /// Types into an edit, clicks a check box, picks another item of a combo box.
    void Work(User& u, const std::string& path) {
        TControl* c = PageField(u, path);
        if (c == nullptr) return;
        if (dynamic_cast<TCustomEdit*>(c)) {
            static const char* const letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
            std::string text = std::to_string(Pick(100));
            if (Chance(40))
                for (int i = 0, n = 3 + Pick(6); i < n; ++i)
                    text += letters[Pick(52)];
            TypeInto(u, c, text);
        } else if (auto* combo = dynamic_cast<TComboBox*>(c)) {
            const int n = u.Ask([combo] { return combo->Items().Count(); });
            if (n > 1) ChooseItem(u, *combo, Pick(n));
        } else {
            Toggle(u, path);
        }
    }

    /// Clicks the check box on its square; its state changes, or a box answers the click.
    void Toggle(User& u, const std::string& path) {
        const std::string was = Shown(u, path);
        TControl* c = PageField(u, path);
        if (c == nullptr) return;
        ClickIndicator(u, *c);
        EXPECT_TRUE(u.WaitFor([this, &path, &was] { return BoxRuns() || ShownNow(path) != was; },
                              "the click on " + path));
    }

    bool OpenFile(User& u, const std::string& path, std::vector<std::string>& boxes) {
        u.Click(*form->AdvSmoothButtonOpen);
        if (!u.WaitFor([] { return QApplication::activeModalWidget() != nullptr; }, "Open's dialog"))
            return false;
        if (!BoxText(u).empty()) ClickBoxButton(u, QMessageBox::No);
        if (!AnswerFileDialog(u, path)) {
            ADD_FAILURE() << "no file dialog for " << path;
            CloseModals(u);
            return false;
        }
        CloseModals(u, &boxes);
        if (!BackAtMain(u)) return false;
        open_ = u.Ask([this] { return form->TreeView != nullptr && form->TreeView->Visible(); });
        locked_ = open_ && u.Ask([this] { return form->Doc().CfgKunde.ViewOnly != 0; });
        return true;
    }

    std::string DataFolder(User& u) {
        return u.Ask([this] { return rtl::ToFsPath(form->Ctx().DataPath); });
    }
    /// The file of the configuration `name` in the data folder, "" when there is none.
    std::string FileNamed(const std::string& name) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const std::string folder = rtl::ToFsPath(form->Ctx().DataPath);
        // Files of one name with other endings (an older file beside its save as the current
        // device type): the one just written is the newest.
        std::string newest;
        fs::file_time_type newestTime{};
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
            if (e.path().stem().string() == name && e.is_regular_file() &&
                (newest.empty() || e.last_write_time() >= newestTime)) {
                newest = e.path().string();
                newestTime = e.last_write_time();
            }
        return newest;
    }
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string out;
        for (const std::string& t : texts)
            out += "\n  " + t;
        return out;
    }

    /// Golden and damaged files of every older generation.
    void WriteOlderFiles() {
        const std::string dir = tmp / "older";
        rtl::ForceDirectories(dir);
        legacy_fixtures::WriteCaseFiles(dir);
        for (legacyfx::TGen gen : {legacyfx::TGen::V680, legacyfx::TGen::V700}) {
            for (const auto& c : legacyfx::GoldenCases(gen))
                rtl::WriteFileAtomic(dir + "/" + c.Name + "." + std::to_string(int(gen)) + ".ISDN",
                                     std::string(c.Image.begin(), c.Image.end()));
            for (const auto& c : legacyfx::DamagedCases(gen))
                rtl::WriteFileAtomic(dir + "/" + c.Name + "." + std::to_string(int(gen)) + ".ISDN",
                                     std::string(c.Image.begin(), c.Image.end()));
        }
        // Under an ending the open dialog's list offers, as a user's files have.
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::filesystem::path path = e.path();
            if (path.extension() == ".bin") {
                std::filesystem::path renamed = path;
                renamed.replace_extension(".ISDN");
                std::filesystem::rename(path, renamed);
                path = renamed;
            }
            older_.push_back(path.string());
        }
        std::sort(older_.begin(), older_.end());
    }

    std::mt19937_64 rng_;
    int step_ = 0;
    int newCount_ = 0;
    std::size_t nodeCount_ = 0;
    int saveCount_ = 0;
    bool open_ = false;
    bool locked_ = false;
    /// The worked fields of the open configuration as stored: node -> field -> shown.
    std::map<std::string, std::map<std::string, std::string>> values_;
    /// The output port of each of those fields that lies in an output row.
    std::map<std::string, std::map<std::string, int>> ports_;
    std::string file_;
    std::vector<SavedFile> saved_;
    std::vector<std::string> older_;
    sim::SimDevice device_;
    std::unique_ptr<sim::TcpAttachment> tcp_;
};

TEST_F(Soak, ASeededStretchOfUse) {
    const SoakOptions& o = Options();
    std::fprintf(stderr, "soak: seed %llu, %d steps, %d minutes\n", static_cast<unsigned long long>(o.seed),
                 o.steps, o.minutes);
    StartProgram();
    const auto start = std::chrono::steady_clock::now();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        for (step_ = 1;; ++step_) {
            if (o.steps > 0 && step_ > o.steps) break;
            if (o.minutes > 0 && std::chrono::steady_clock::now() - start >= std::chrono::minutes(o.minutes))
                break;
            // What a user does next, by weight; a step that needs a configuration makes one.
            struct Choice {
                int weight;
                bool needsOpen;
                std::function<void(User&)> run;
            };
            const std::vector<Choice> choices = {
                {10, false, [this](User& x) { New(x); }},
                {40, true, [this](User& x) { WorkAPage(x); }},
                {8, true, [this](User& x) { Save(x); }},
                {3, true, [this](User& x) { Close(x); }},
                {saved_.empty() ? 0 : 6, false, [this](User& x) { OpenSaved(x); }},
                {5, false, [this](User& x) { OpenOlder(x); }},
                {6, true, [this](User& x) { Transfer(x); }},
                {6, false, [this](User& x) { SideDialog(x); }},
                {3, true, [this](User& x) { Lock(x); }},
            };
            int total = 0;
            for (const Choice& c : choices)
                total += c.weight;
            int at = Pick(total);
            const Choice* chosen = &choices.front();
            for (const Choice& c : choices) {
                if (at < c.weight) {
                    chosen = &c;
                    break;
                }
                at -= c.weight;
            }
            if (chosen->needsOpen && !open_) chosen = &choices.front();
            chosen->run(u);
            if (HasFatalFailure()) break;
            // Whatever the step left behind goes; then the main window must answer again.
            std::vector<std::string> left;
            ASSERT_TRUE(CloseModals(u, &left)) << "a window that does not close";
            ASSERT_TRUE(BackAtMain(u));
            // What is open, and whether it is locked, as the main window shows it now (a
            // receive or a refused file may have changed it).
            open_ = u.Ask([this] { return form->TreeView != nullptr && form->TreeView->Visible(); });
            locked_ = open_ && u.Ask([this] { return form->Doc().CfgKunde.ViewOnly != 0; });
        }
        if (!HasFatalFailure()) Exit(u);
    });
    std::fprintf(stderr, "soak: %d steps in %lld s, %zu files saved\n", step_ - 1,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                            std::chrono::steady_clock::now() - start)
                                            .count()),
                 saved_.size());
}

} // namespace
} // namespace soak
