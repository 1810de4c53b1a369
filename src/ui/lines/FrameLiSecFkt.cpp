/*
 * Edits the security function of one line: up to three switched ports with their times, plus the
 * extra fields that belong to the chosen function. The constructor creates the controls once,
 * binds them to record `line_` and lets `SetFunction` show those the function needs. Times and
 * extra fields reach the record through `LoadStore`, whereas `ChoosePort`, `ReleasePort` and
 * `CompactPorts` write port assignments straight to the line record and the first two also to the
 * port table. `Fkt` steers layout, defaults and port roles, so it must be set before the controls
 * are reset or stored.
 */
#include "ui/lines/FrameLiSecFkt.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/LinieVpn.h"
#include "core/ProgramContext.h"
#include "core/fields/Linie.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/iface/FormPortAusw.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageKit.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// More than a display text: storing times, `HasChanges` and `ChoosePort` compare port captions
// with it to tell whether a slot is empty. An empty slot must therefore show exactly this string.
constexpr const char* kNone = "---";
constexpr int kRowWidth = 300;
/// The tops of the three port rows of the functions that show them all: four sub-pages stand
/// above each other on the security tab, also on the virtual device page.
constexpr int kRowTop[3] = {14, 38, 62};

// The owner frees the control, as usual for VCL components, so the returned pointer must not be
// deleted. Position and size are relative to `parent`, which may be a panel inside the frame.
template <class T>
T* Make(TComponent* owner, TWinControl* parent, const std::string& name, int l, int t, int w, int h) {
    T* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}

/// A decimal text as a number; `fallback` when it is none.
long Number(const std::string& text, long fallback) {
    long v = 0;
    // The whole text has to be a number: "12a", " 5", "+5" and an empty text give the fallback,
    // and so does a value too large for `long`. A minus sign is accepted, so callers must limit
    // negative results themselves.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? v : fallback;
}

/// The role of a port in the function of the line that switches it, by function and slot
/// (0: left as it is).
constexpr std::uint32_t kRole[6][3] = {{0, 0, 0}, {3, 3, 3}, {7, 0, 8}, {4, 4, 4}, {1, 2, 8}, {5, 5, 5}};

} // namespace

// `PrevFkt` starts equal to `fkt` and the last call is not interactive, so building the frame lays
// out the controls without releasing ports or storing anything. `Build` has to come before
// `BindFields`, which needs the control pointers.
TFrame_SecFkt::TFrame_SecFkt(TCfgPage& page, const TPageArgs& args, const std::string& fktText, int firstLine,
                             int row, int fkt, const std::string& lineNrText)
    : kit::TKitFrame(page, "Linie"), Row(row), FirstLine(firstLine), Fkt(fkt), PrevFkt(fkt),
      LineNrText(lineNrText), args_(args), line_(firstLine + row) {
    SetName("FrameZ" + std::to_string(row + 1));
    SetBounds(0, 0, 700, 85); // the third port row ends at 85
    Build();
    BindFields();
    SetFunction(fkt, fktText, false);
}

TFrame_SecFkt::~TFrame_SecFkt() = default;

std::string TFrame_SecFkt::Text(const char* key) const {
    return args_.Ctx->Text("Linie", key);
}

// Creates the controls for all functions at once and leaves them hidden except `LabelFkt1`. Later
// changes of function just move, show and relabel them, so the bindings keep valid pointers.
void TFrame_SecFkt::Build() {
    LabelFkt1 = Make<TLabel>(this, this, "LabelFkt1", 2, 0, 200, 14);
    for (int s = 0; s < kSlots; ++s) {
        static constexpr const char* kPanel[] = {"PortPara1", "PortParaFrei1", "PortParaFolge"};
        static constexpr const char* kLabel[] = {"LabelPortPara", "LabelPortParaFreig", "LabelPortParaFolge"};
        static constexpr const char* kButton[] = {"Button1PAusw", "Button2PAusw", "Button3PAusw"};
        static constexpr const char* kTime[] = {"LabelTime", "LabelTimeFreig", "LabelTimeFreigFolge"};
        static constexpr const char* kEdit[] = {"EditPortZeit", "EditPortZeitFreig", "EditPortZeitFolge"};
        const auto i = static_cast<std::size_t>(s);
        PortRow[i] = Make<TPanel>(this, this, kPanel[s], 2, kRowTop[s], kRowWidth, 23);
        PortLabel[i] = Make<TLabel>(this, PortRow[i], kLabel[s], 2, 4, 130, 14);
        PortLabel[i]->SetCaption(kNone);
        PortButton[i] = Make<TButton>(this, PortRow[i], kButton[s], 134, 0, 72, 22);
        // The label takes its new caption when `ChoosePort` returns. Until then it normally still
        // shows the old one, which `ChoosePort` has to allow for when it decides which rows to
        // hide.
        PortButton[i]->OnClick = [this, s](TObject*) {
            PortLabel[static_cast<std::size_t>(s)]->SetCaption(ChoosePort(s));
        };
        TimeEdit[i] = Make<TEdit>(this, PortRow[i], kEdit[s], 207, 0, 30, 21);
        TimeEdit[i]->MaxLength = 3;
        TimeEdit[i]->OnExit = [this, s](TObject*) { TimeExit(s, true); };
        TimeLabel[i] = Make<TLabel>(this, PortRow[i], kTime[s], 240, 4, 58, 14);
        PortRow[i]->SetVisible(false);
    }
    LabelFreigZeit = Make<TLabel>(this, this, "LabelFreigZeit", 0, 28, 90, 14);
    LabelFreigZeit->SetCaption(Text("LabelFreigZeit"));
    EditFreigabe = Make<TEdit>(this, this, "EditFreigabe", 0, 24, 40, 21);
    EditFreigabe->MaxLength = 20;
    // An emptied field falls back to 15, the same default that the store uses for a text that is
    // no number.
    EditFreigabe->OnExit = [this](TObject*) {
        GlobalFktControls::CheckNumericEdit(Gf(), EditFreigabe);
        if (EditFreigabe->Text().empty()) EditFreigabe->SetText("15");
    };
    ChBoxFlag = Make<TCheckBox>(this, this, "ChBoxFlag", 0, 60, 120, 17);
    ChBoxFlag->SetCaption(Global_Fkt::DollarToLineFeed(Text("ChBoxFlag")));
    ChBoxDisKamera = Make<TCheckBox>(this, this, "ChBoxDisKamera", 0, 12, 120, 17);
    ChBoxDisKamera->SetCaption(Global_Fkt::DollarToLineFeed(Text("ChBoxDisKamera")));
    PanelBereich = Make<TPanel>(this, this, "PanelBereich", 0, 18, 330, 40);
    LBereich = Make<TLabel>(this, PanelBereich, "LBereich", 2, 2, 40, 14);
    LBereich->SetCaption(Text("LabelUBereich"));
    // Two rows of eight boxes: box 10 lands at x 44 + 2 * 36 = 116 and y 2 + 20 = 22.
    for (int a = 0; a < 16; ++a) {
        TCheckBox* b = Make<TCheckBox>(this, PanelBereich, "ChBoxP1_" + std::to_string(a), 44 + (a % 8) * 36,
                                       2 + (a / 8) * 20, 34, 17);
        b->SetCaption(std::to_string(a));
        AreaBoxes[static_cast<std::size_t>(a)] = b;
    }
    LabelSaboRueck = Make<TLabel>(this, this, "LabelSaboRueck", 2, 28, 270, 14);
    LabelSaboRueck->SetCaption(Text("LabelSaboRueck"));
    EditSaboRueck = Make<TEdit>(this, this, "EditSaboRueck", 282, 25, 30, 21);
    EditSaboRueck->MaxLength = 2;
    // Limits the value when the field is left. The store clamps again, so a value stored without
    // leaving the field stays within 30 as well.
    EditSaboRueck->OnExit = [this](TObject*) {
        if (Number(EditSaboRueck->Text(), 0) > 30) EditSaboRueck->SetText("30");
    };
    LabelVPN = Make<TLabel>(this, this, "LabelVPN", 2, 30, 70, 14);
    LabelVPN->SetCaption(Text("LabelVPN"));
    CoBoxVPN = Make<TComboBox>(this, this, "CoBoxVPN", 80, 26, 60, 21);
    CoBoxVPN->SetStyle(TComboBoxStyle::csDropDown);
    // The list entries are added in the order of `tunnels_`, and `ItemOfStored` is given that same
    // vector to find the entry to select. Both must keep the same order and be changed together.
    tunnels_ = linievpn::ListedTunnels(args_.Doc->CfgData);
    for (const int k : tunnels_)
        CoBoxVPN->Items().Add(rtl::FromRecordText(args_.Doc->CfgData.Vpn[k].VPNBez));
    CoBoxVPN->SetItemIndex(0);
    // Hints that do not depend on the function at first. `SetFunction` replaces several of them
    // and also supplies those of the third button and third time field, which are absent here.
    const std::pair<TControl*, const char*> hints[] = {
        {EditFreigabe, "HintFreigabeZeit"},
        {EditSaboRueck, "HintSaboRück"},
        {ChBoxFlag, "HintFlag"},
        {ChBoxDisKamera, "HintDisKamera"},
        {PortLabel[0], "HintPortPara"},
        {PortLabel[1], "HintPortParaFreig"},
        {PortLabel[2], "LabelPortParaFolge"},
        {PortButton[0], "HintButtonQuitt"},
        {PortButton[1], "HintButtonFrei"},
        {TimeEdit[0], "HintSchaltdauerPort"},
        {TimeEdit[1], "HintSchaltdauerPort"},
        {LBereich, "HintBereich"},
    };
    for (const auto& [control, key] : hints)
        Hint(control, key);
    for (TCheckBox* b : AreaBoxes)
        Hint(b, "HintBereich");
    HideFunctionControls();
}

void TFrame_SecFkt::Hint(TControl* control, const char* key) {
    control->SetHint(Global_Fkt::DollarToLineFeed(Text(key)));
    control->ShowHint = true;
}

void TFrame_SecFkt::BindFields() {
    // In storing order; every binding edits record `line_`. The ports themselves are not
    // stored here: the port choice writes them.
    namespace L = fields::Linie;
    // The closures read `line_` when they run, not when they are registered. `LoadStore` must
    // therefore refresh it before it calls the bindings.
    kit::TBindings& b = Bindings();
    TCfgData& d = Doc().CfgData;
    b.Custom(
         EditFreigabe, [this, &d] { EditFreigabe->SetText(std::to_string(d.Linie[line_].Freigabe)); },
         [this, &d](std::string&) {
             // A text that is no number (pasted) stores the default.
             const long v = Number(EditFreigabe->Text(), 15);
             // Zero is kept, while a negative value or one above 0x7FFFFFFF becomes 15: "20"
             // stores 20, "-3" stores 15.
             d.Linie[line_].Freigabe = v >= 0 && v <= 0x7FFFFFFF ? static_cast<std::uint32_t>(v) : 15;
             return true;
         })
        .Keys(Global_Fkt::KeyPressDigits);
    b.Custom(
         EditSaboRueck, [this, &d] { EditSaboRueck->SetText(std::to_string(d.Linie[line_].SaboRueck)); },
         [this, &d](std::string&) {
             // "45" stores 30, and an empty text stores 0.
             d.Linie[line_].SaboRueck =
                 static_cast<std::uint32_t>(std::clamp(Number(EditSaboRueck->Text(), 0), 0L, 30L));
             return true;
         })
        .Keys(Global_Fkt::KeyPressDigits);
    // Passes the address of `line_`, so the field can follow the frame to another line.
    kit::detail::PlaceField(*ChBoxFlag, kit::Entry(L::Flag), 0, 0, nullptr, Kit(), &line_);
    kit::detail::PlaceField(*ChBoxDisKamera, kit::Entry(L::DisKamera), 0, 0, nullptr, Kit(), &line_);
    // Loading selects by list position, but storing goes by the text, because a box of style
    // `csDropDown` also accepts typed input that matches no entry.
    b.Custom(
         CoBoxVPN,
         [this, &d] { CoBoxVPN->SetItemIndex(linievpn::ItemOfStored(tunnels_, d.Linie[line_].Vpn)); },
         [this, &d](std::string&) {
             d.Linie[line_].Vpn = linievpn::TunnelOfText(d, CoBoxVPN->Text());
             return true;
         })
        .When([this] { return Fkt == 11; });
    for (int s = 0; s < kSlots; ++s) {
        TEdit* e = TimeEdit[static_cast<std::size_t>(s)];
        b.Custom(
             e,
             [this, s, e, &d] {
                 // A free slot leaves the field alone, so it keeps the default that
                 // `ResetControls` put there just before the load.
                 if (d.Linie[line_].SecPort[s].Belegt != 0)
                     e->SetText(std::to_string(d.Linie[line_].SecPort[s].Zeit));
             },
             [this, s, e, &d](std::string&) {
                 // A slot without a port keeps no time of its own.
                 if (PortLabel[static_cast<std::size_t>(s)]->Caption() == kNone) TimeExit(s, false);
                 // Read after the reset above, so a free slot stores the default. Text that is no
                 // number and negative values store 0.
                 d.Linie[line_].SecPort[s].Zeit =
                     static_cast<std::uint32_t>(std::max(0L, Number(e->Text(), 0)));
                 return true;
             })
            .Keys(Global_Fkt::KeyPressDigits);
    }
    // The areas are ticked and offered by the line page (they follow the other lines); stored
    // while the line arms or blocks.
    for (int a = 0; a < 16; ++a) {
        kit::detail::PlaceField(*AreaBoxes[static_cast<std::size_t>(a)], kit::Entry(L::SecBereich).Elem(a), 0,
                                0, nullptr, Kit(), &line_);
        // The first condition keeps loading from touching the ticks. The second asks the record's
        // `LiFkt`, not `Fkt`, so what counts is the function already written to the record.
        Binding(AreaBoxes[static_cast<std::size_t>(a)])
            .When([] { return false; },
                  [this, &d] { return d.Linie[line_].LiFkt == 2 || d.Linie[line_].LiFkt == 4; });
    }
}

// Leaves the port rows alone; the cases in `SetFunction` decide about those. The casts give the
// list one common element type, which the loop needs.
void TFrame_SecFkt::HideFunctionControls() {
    for (TControl* c : {static_cast<TControl*>(LabelFreigZeit), static_cast<TControl*>(EditFreigabe),
                        static_cast<TControl*>(ChBoxFlag), static_cast<TControl*>(ChBoxDisKamera),
                        static_cast<TControl*>(PanelBereich), static_cast<TControl*>(LabelSaboRueck),
                        static_cast<TControl*>(EditSaboRueck), static_cast<TControl*>(LabelVPN),
                        static_cast<TControl*>(CoBoxVPN)})
        c->SetVisible(false);
}

// When the user picks a different function, the old ports are released, the controls go back to
// defaults and these are stored. `Fkt` is set before that because the defaults depend on it. A
// call that is not interactive, or one made while the document is being restored, just changes the
// layout and leaves the record as it is.
void TFrame_SecFkt::SetFunction(int fkt, const std::string& fktText, bool interactive) {
    Fkt = fkt;
    LabelFkt1->SetCaption(fktText);
    if (Fkt != PrevFkt && interactive && args_.Doc->Restoring == 0) {
        for (int s = 0; s < kSlots; ++s)
            ReleasePort(s, true);
        ResetControls();
        LoadStore(1);
    }
    PrevFkt = Fkt;
    // These functions take the new caption and `PrevFkt` but keep the current layout, since the
    // return comes before anything is hidden or placed.
    if (fkt == 8 || fkt == 9 || fkt == 10 || fkt == 12) return;
    HideFunctionControls();
    const bool areas = args_.Doc->CfgKunde.OptBereich != 0;
    // Left edge of the column beside the port rows: 2 + 300 + 10 = 312.
    const int right = 2 + kRowWidth + 10;
    // With `show` false the row is moved but not hidden, so a row that is already visible stays
    // visible.
    const auto place = [this](int s, int top, bool show) {
        PortRow[static_cast<std::size_t>(s)]->SetBounds(2, top, kRowWidth, 23);
        if (show) PortRow[static_cast<std::size_t>(s)]->SetVisible(true);
    };
    // A null key leaves that button's caption as it was; `times` below treats the hints the same
    // way.
    const auto buttons = [this](const char* a, const char* b, const char* c) {
        const char* keys[] = {a, b, c};
        for (int s = 0; s < kSlots; ++s)
            if (keys[s] != nullptr) PortButton[static_cast<std::size_t>(s)]->SetCaption(Text(keys[s]));
    };
    const auto times = [this](const char* a, const char* b, const char* c) {
        const char* keys[] = {a, b, c};
        for (int s = 0; s < kSlots; ++s)
            if (keys[s] != nullptr) Hint(TimeEdit[static_cast<std::size_t>(s)], keys[s]);
    };
    switch (fkt) {
    case 1:
        for (TPanel* p : PortRow)
            p->SetVisible(false);
        place(0, 24, true);
        LabelFreigZeit->SetBounds(right, 28, 90, 14);
        EditFreigabe->SetBounds(right + 100, 24, 40, 21);
        LabelFreigZeit->SetVisible(true);
        EditFreigabe->SetVisible(true);
        buttons("ButtonStrFreigQuitt", nullptr, nullptr);
        times("HintSchaltdauerQuittPort", "HintSchaltdauerQuittPort", "HintSchaltdauerQuittPort");
        break;
    case 2:
        // Slot 1 is not used here, so the row of slot 2 moves up to 48, directly below the first
        // at 24. The area boxes also depend on `OptBereich`.
        PortRow[1]->SetVisible(false);
        place(0, 24, true);
        place(2, 48, true);
        PanelBereich->SetBounds(right, 18, 330, 40);
        PanelBereich->SetVisible(areas);
        buttons("ButtonStrScharfQuitt", nullptr, "ButtonStrScharfschalte");
        times("HintSchaltdauerQuittPort", "HintSchaltdauerQuittPort", "HintPortSchaltAllg");
        Hint(PortButton[2], "HintScharfBereitPort");
        break;
    case 3:
    case 5:
        // Just the first row is shown outright. The other two are put in place, and `LoadStore`
        // and `ChoosePort` reveal them one after the other as ports are assigned.
        place(0, kRowTop[0], true);
        place(1, kRowTop[1], false);
        place(2, kRowTop[2], false);
        if (fkt == 5) {
            ChBoxDisKamera->SetBounds(right, kRowTop[0] - 3, 120, 17);
            ChBoxDisKamera->SetVisible(true);
            // Preset on the user's own choice of function. Otherwise the tick is left for the
            // record's value.
            if (interactive) ChBoxDisKamera->SetChecked(true);
        }
        buttons(fkt == 3 ? "ButtonStrSchaltPort" : "ButtonStrUeberfQuitt",
                fkt == 3 ? "ButtonStrSchaltPort" : "ButtonStrUeberfQuitt",
                fkt == 3 ? "ButtonStrSchaltPort" : "ButtonStrUeberfQuitt");
        for (TButton* b : PortButton)
            Hint(b, "HintPortPara");
        if (fkt == 3)
            times("HintPortSchaltFreigabe", "HintPortSchaltFreigabe", "HintPortSchaltFreigabe");
        else
            times("HintKameraPortSchaltFreigabe", "HintKameraPortSchaltFreigabe",
                  "HintKameraPortSchaltFreigabe");
        break;
    case 4:
        // Line 16 of a module carries no ports of its own.
        for (int s = 0; s < kSlots; ++s)
            place(s, kRowTop[s], No16());
        PanelBereich->SetBounds(right, 18, 330, 40);
        // Tied to the same option as in function 2, the other function whose areas are stored.
        PanelBereich->SetVisible(areas);
        ChBoxFlag->SetBounds(right, kRowTop[2] - 3, 120, 17);
        ChBoxFlag->SetVisible(true);
        buttons("ButtonStrBlSchlQuitt", "ButtonStrBlSchlFreig", "ButtonStrScharfschalte");
        Hint(PortButton[0], "HintButtonQuitt");
        Hint(PortButton[1], "HintButtonFrei");
        Hint(PortButton[2], "HintScharfBereitPort");
        times("HintSchaltdauerQuittPort", "HintBLPortSchaltFreigabe", "HintPortSchaltAllg");
        break;
    case 7:
        for (TPanel* p : PortRow)
            p->SetVisible(false);
        LabelSaboRueck->SetVisible(true);
        EditSaboRueck->SetVisible(true);
        break;
    case 11:
        for (TPanel* p : PortRow)
            p->SetVisible(false);
        LabelVPN->SetVisible(true);
        CoBoxVPN->SetVisible(true);
        break;
    default: // 0, 6: nothing of the ports
        for (TPanel* p : PortRow)
            p->SetVisible(false);
        break;
    }
    // Function 5 counts in minutes and takes two digits, up to 99; functions 1 to 4 count in
    // seconds and take three, up to 999.
    if (fkt >= 1 && fkt <= 5)
        for (int s = 0; s < kSlots; ++s) {
            TimeLabel[static_cast<std::size_t>(s)]->SetCaption(
                Text(fkt == 5 ? "LabelTimeMin" : "LabelTimeSek"));
            TimeEdit[static_cast<std::size_t>(s)]->MaxLength = fkt == 5 ? 2 : 3;
        }
}

// Puts defaults into the controls without touching the record; a store has to follow if they are
// to be kept. `LoadStore` also runs it before loading, so nothing of the previous line remains in
// slots that are free. The first port row keeps its visibility, and the others keep theirs just
// for functions that use them.
void TFrame_SecFkt::ResetControls() {
    const kit::TPageKit::TFillGuard quiet(Kit());
    for (TLabel* l : PortLabel)
        l->SetCaption(kNone);
    if (Fkt != 4) PortRow[1]->SetVisible(false);
    if (Fkt != 4 && Fkt != 2) PortRow[2]->SetVisible(false);
    EditFreigabe->SetText("15");
    EditSaboRueck->SetText("0");
    ChBoxFlag->SetChecked(true);
    // Function 5 starts with 10 in all three fields, function 4 with 0, 10, 0, and the rest with
    // 0.
    for (int s = 0; s < kSlots; ++s)
        TimeEdit[static_cast<std::size_t>(s)]->SetText(Fkt == 5 || (Fkt == 4 && s == 1) ? "10" : "0");
    for (TCheckBox* b : AreaBoxes)
        b->SetChecked(false);
}

// Builds the caption from the record: module slot 3 and output 0 give "(3) name/Port1", because
// outputs are counted from 0 but shown from 1.
std::string TFrame_SecFkt::PortCaption(int slot) const {
    const TCfgDocument& doc = *args_.Doc;
    const TCfgLinieSecPort& p = doc.CfgData.Linie[Line()].SecPort[slot];
    // A slot number of 16 or more has no module record and is treated as type 0.
    const std::uint32_t typ = p.ModulSlot < 16 ? doc.CfgData.Modul[p.ModulSlot].Typ : 0;
    const TProgramContext& ctx = *args_.Ctx;
    // Both lookups are checked against their table size. A type beyond the first table uses key 0,
    // and a key beyond the second gives an empty name instead of reading past the end.
    const std::uint32_t key = typ < std::size(ctx.ModulTreeNode) ? ctx.ModulTreeNode[typ] + 24 : 0u;
    const std::string name = key < std::size(ctx.TreeNodeText) ? ctx.TreeNodeText[key] : std::string();
    return "(" + std::to_string(p.ModulSlot) + ") " + name + "/Port" + std::to_string(p.ModulAusgang + 1);
}

// Takes the line number afresh from `Line()`, so the bindings work on the line the frame stands
// for now. Outside 0 to 255 nothing is loaded or stored.
void TFrame_SecFkt::LoadStore(int dir) {
    TCfgDocument& doc = Doc();
    line_ = Line();
    if (line_ < 0 || line_ > 255) return;
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        // Must come before the load: free slots do not write their time fields, so they would
        // otherwise show the times of the line loaded before.
        ResetControls();
        Bindings().Load();
        const TCfgLinie& l = doc.CfgData.Linie[line_];
        for (int s = 0; s < kSlots; ++s) {
            const auto i = static_cast<std::size_t>(s);
            // A free slot keeps the "---" and the default time from the reset.
            if (l.SecPort[s].Belegt == 0) continue;
            PortLabel[i]->SetCaption(PortCaption(s));
            if (No16()) PortRow[i]->SetVisible(true);
            // The chain of switching point and hold-up: the next row once this one holds a port.
            if ((Fkt == 3 || Fkt == 5) && s < 2 && (s == 0 || No16())) PortRow[i + 1]->SetVisible(true);
        }
        return;
    }
    // Neither a read-only view nor a restore in progress may write control values into the record.
    if (doc.CfgKunde.ViewOnly != 0 || doc.Restoring != 0) return;
    // Every value stores (what no number is becomes its default): nothing refuses here.
    const std::uint8_t ready = doc.FramesReady;
    // Cleared while the bindings store and then put back as found, not simply set to 1, because
    // the caller may have come in with it cleared.
    doc.FramesReady = 0;
    Bindings().Store();
    doc.FramesReady = ready;
}

// Puts the default in place of an empty or zero time: in function 5 "0" becomes "10", elsewhere an
// empty field becomes "0". Without `bySender` the default is set whatever the text is, which the
// store uses for slots without a port.
void TFrame_SecFkt::TimeExit(int slot, bool bySender) {
    TEdit* e = TimeEdit[static_cast<std::size_t>(slot)];
    if (bySender) GlobalFktControls::CheckNumericEdit(Gf(), e);
    // The fallback of -1 keeps a text that is no number from passing as zero here.
    if (e->Text().empty() || Number(e->Text(), -1) == 0 || !bySender) e->SetText(Fkt == 5 ? "10" : "0");
}

// Looks at the controls, not the record. Ports, times and the single fields count while they are
// visible; a ticked area counts even if its panel is hidden.
bool TFrame_SecFkt::HasChanges() const {
    for (TLabel* l : PortLabel)
        if (l->Caption() != kNone && l->Visible()) return true;
    if (EditFreigabe->Text() != "15" && EditFreigabe->Visible()) return true;
    if (EditSaboRueck->Text() != "0" && EditSaboRueck->Visible()) return true;
    if (ChBoxFlag->Checked() && ChBoxFlag->Visible()) return true;
    for (int s = 0; s < kSlots; ++s) {
        const TEdit* e = TimeEdit[static_cast<std::size_t>(s)];
        // Limits the comparison to the fields for which `ResetControls` sets "10": all three in
        // function 5, the second in function 4.
        if (e->Text() != "10" && e->Visible() && (Fkt == 5 || (Fkt == 4 && s == 1))) return true;
    }
    for (const TCheckBox* b : AreaBoxes)
        if (b->Checked()) return true;
    return false;
}

// Gives up the port of a slot. The entry in the port table is wiped when no other slot of any line
// uses the same output; `clearSlot` also empties the slot itself.
void TFrame_SecFkt::ReleasePort(int slot, bool clearSlot) {
    TCfgDocument& doc = *args_.Doc;
    TCfgData& d = doc.CfgData;
    TCfgLinieSecPort& own = d.Linie[Line()].SecPort[slot];
    int users = 0;
    // The count includes the slot being released, so 1 means it is the last user. If two lines
    // share an output it is 2, and the port entry stays for the other line.
    for (const TCfgLinie& l : d.Linie)
        for (int s = 0; s < kSlots; ++s)
            if (l.SecPort[s].Belegt != 0 && l.SecPort[s].ModulSlot == own.ModulSlot &&
                l.SecPort[s].ModulAusgang == own.ModulAusgang)
                ++users;
    if (own.Belegt != 0 && users < 2 && own.ModulSlot < 16) {
        // `FirstPort` counts from 1 and the table from 0: first port 9 with output 0 gives index
        // 8. A first port of 0 with output 0 gives -1, which the range test rejects.
        const long index = static_cast<long>(doc.ModulRange[own.ModulSlot].FirstPort) + own.ModulAusgang - 1;
        if (index >= 0 && index < static_cast<long>(std::size(d.Port))) {
            TCfgPort& p = d.Port[index];
            std::memset(p.Bez, 0, sizeof p.Bez);
            p.Modul = p.ModulPos = p.ModulTyp = p.Bereich = p.Invers = p.Fkt = p.LiFkt = p.Belegt =
                p.LiRolle = 0;
        }
    }
    // Has to come last, since the module slot and output are needed above to find the port entry.
    // The stored time is not cleared here.
    if (clearSlot) own.Belegt = own.ModulSlot = own.ModulAusgang = 0;
}

// Closes the gap left by a removed port and returns the caption now valid for `slot`. With ports B
// and C behind an empty first slot, the first pass moves B to slot 0 and the second moves C to
// slot 1, leaving slot 2 empty. The port table needs no change: `ChoosePort` calls this for
// functions 3 and 5, whose role is the same in all three slots.
std::string TFrame_SecFkt::CompactPorts(int slot) {
    TCfgLinieSecPort* p = args_.Doc->CfgData.Linie[Line()].SecPort;
    const std::string none = Fkt == 5 ? "10" : "0";
    for (int s = 0; s < 2; ++s) {
        if (p[s].Belegt != 0 || p[s + 1].Belegt == 0) continue;
        p[s].ModulSlot = p[s + 1].ModulSlot;
        p[s].ModulAusgang = p[s + 1].ModulAusgang;
        p[s].Belegt = p[s + 1].Belegt;
        PortLabel[static_cast<std::size_t>(s)]->SetCaption(
            PortLabel[static_cast<std::size_t>(s + 1)]->Caption());
        // The time moves as text alone; `Zeit` in the record follows with the next store.
        TimeEdit[static_cast<std::size_t>(s)]->SetText(TimeEdit[static_cast<std::size_t>(s + 1)]->Text());
        p[s + 1].Belegt = p[s + 1].ModulSlot = p[s + 1].ModulAusgang = 0;
        // The source slot is blanked when nothing follows it. Otherwise the next pass overwrites
        // its caption and time with those of the last slot.
        if (s == 1 || p[2].Belegt == 0) {
            PortLabel[static_cast<std::size_t>(s + 1)]->SetCaption(kNone);
            TimeEdit[static_cast<std::size_t>(s + 1)]->SetText(none);
        }
    }
    return slot < 2 ? PortLabel[static_cast<std::size_t>(slot)]->Caption() : kNone;
}

// Lets the user pick a port for `slot`, writes the choice to the line record and the port table,
// and returns the caption for the button's handler to show.
std::string TFrame_SecFkt::ChoosePort(int slot) {
    TCfgDocument& doc = *args_.Doc;
    TCfgData& d = doc.CfgData;
    TCfgLinieSecPort& own = d.Linie[Line()].SecPort[slot];
    const auto i = static_cast<std::size_t>(slot);
    const std::string old = PortLabel[i]->Caption();
    TPortAuswRequest r;
    r.CurModul = own.ModulSlot;
    r.CurPort = own.ModulAusgang;
    r.CurText = old;
    r.FunctionText = LabelFkt1->Caption();
    r.CaptionText = LineNrText;
    r.Kind = Fkt;
    r.OutputIdx = slot;
    r.Line = Line();
    auto dlg = std::make_unique<TFormPortAusw>(this, args_, r);
    dlg->ShowModal();
    // Result 5 returns before any of the writes below, and the configuration is not marked as
    // changed here.
    if (dlg->DialogResult == 5) return old;
    const int n = dlg->SelectedNode();
    std::string caption;
    // The index is checked before the node is read. A selection that is no named port falls to the
    // other branch and frees the slot.
    if (n > 0 && n < dlg->NodeCount() && dlg->Node(n).Name[0] != 0 && dlg->Node(n).IsPort) {
        const portchoice::TNode& x = dlg->Node(n);
        caption =
            "(" + std::to_string(x.Slot) + ") " + x.Name + "/" + dlg->TreeViewL1->Items().Item(n)->Text();
        // Must run before the slot is overwritten, because `ReleasePort` finds the old port
        // through the slot's own values. The slot is refilled at once, so it need not be cleared.
        if (own.Belegt != 0 && dlg->PreNode != 0 && n != dlg->PreNode) ReleasePort(slot, false);
        own.ModulSlot = x.Slot;
        own.ModulAusgang = x.PortIdx;
        own.Belegt = 1;
        if ((Fkt == 3 || Fkt == 5) && slot < 2) PortRow[i + 1]->SetVisible(true);
        // `PortNr` counts from 1, so port 1 is entry 0 of the table. The test also stops a 0 from
        // wrapping around in the subtraction.
        if (x.PortNr >= 1 && x.PortNr <= std::size(d.Port)) {
            TCfgPort& p = d.Port[x.PortNr - 1];
            // Copies the full size of the field, so `PortName` must be at least that long. The
            // last byte is then set to 0, which cuts an overlong name but keeps it terminated.
            std::memcpy(p.Bez, dlg->PortName, sizeof p.Bez);
            p.Bez[sizeof p.Bez - 1] = 0;
            p.Bereich = dlg->Bereich;
            p.Invers = dlg->Invers;
            p.Fkt = 1;
            p.PortNr = x.PortNr - 1;
            p.Modul = x.Slot;
            p.ModulPos = x.PortIdx;
            p.ModulTyp = x.Slot < 16 ? d.Modul[x.Slot].Typ : 0;
            // Also keeps `Fkt` within the six rows of `kRole`. Function 4 with slot 2 gives role
            // 8; function 2 with slot 1 gives 0, which leaves the role as it is.
            if (Fkt >= 1 && Fkt <= 5) {
                p.LiFkt = static_cast<std::uint32_t>(Fkt);
                p.Belegt = 1;
                if (const std::uint32_t role = kRole[Fkt][slot]; role != 0) p.LiRolle = role;
            }
        }
    } else {
        caption = kNone;
        // Clears the slot before `CompactPorts` runs, since that moves ports into slots whose
        // `Belegt` is 0.
        ReleasePort(slot, true);
        if ((Fkt == 3 || Fkt == 5) && slot < 2 && PortLabel[i + 1]->Caption() != kNone)
            caption = CompactPorts(slot);
        // The label of the slot just cleared may still show its old port, so the new `caption` is
        // tested as well. Example in function 3: with ports in slots 0 and 1, clearing slot 0
        // moves the second port up; row 1 stays open for the next choice and row 2 is hidden.
        if (PortLabel[0]->Caption() == kNone || (slot == 0 && caption == kNone))
            PortRow[1]->SetVisible(false);
        if (PortLabel[1]->Caption() == kNone || (slot == 1 && caption == kNone))
            PortRow[2]->SetVisible(false);
    }
    // Reached after an assignment as well as a removal, even if the same port was chosen again.
    Gf().SetCfgModified();
    return caption;
}
