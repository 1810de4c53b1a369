// The information box.
#include "ui/main/FormAbout.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"

#include "core/TextService.h"
#include "rtl/Files.h"
#include "vcl/Button.h"
#include "vcl/Image.h"
#include "vcl/Memo.h"
#include "vcl/StyledControls.h"

// The order is the search order: QEVLogo.bmp is looked at only when PRG_Logo.bmp is absent from
// the program folder.
const char* const TAboutBox::kPictureFiles[2] = {"PRG_Logo.bmp", "QEVLogo.bmp"};

namespace {
// The version and build date are the program's own, not read from the executable.
constexpr const char* kVersionLine = "Version 7.62";
constexpr const char* kBuildDate = "28.05.2019";
// The first two entries are fallbacks that the language file's TxtRights and TxtMaker replace; the
// last two are shown in either case.
constexpr const char* kMakerLines[4] = {"All rights reserved.", "Orvell Sicherheitstechnik GmbH",
                                        "www.orvell.example", "service.orvell.example"};
// The constructor joins these with "$" so that they have the form of the language file's credits
// text and pass through the same splitting loop.
constexpr const char* kCredits[5] = {"This program uses", "the Qt toolkit", "under the LGPL 3", "and OpenSSL",
                                     "under the Apache License 2.0."};
} // namespace

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner) {
    SetName("AboutBox");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(398, 410);
    OnHelp = [this](WORD c, std::intptr_t d, bool& call) { return FormHelp(c, d, call); };

    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, 398, 410);

    ImageAbout = new TImage(this);
    ImageAbout->SetName("ImageAbout");
    ImageAbout->SetParent(AdvSmoothPanel1);
    ImageAbout->SetBounds(235, 8, 144, 75);

    Memo = new TMemo(this);
    Memo->SetName("Memo");
    Memo->SetParent(AdvSmoothPanel1);
    Memo->SetBounds(8, 8, 225, 358);
    Memo->SetReadOnly(true);
    // Disabled as well as read-only, so the text takes no focus and the OK button keeps it.
    Memo->SetEnabled(false);
    Memo->SetAlignment(TAlignment::taCenter);

    OKButton = new TButton(this);
    OKButton->SetName("OKButton");
    OKButton->SetParent(AdvSmoothPanel1);
    OKButton->SetBounds(140, 372, 130, 25);
    OKButton->Default = true;
    OKButton->ModalResult = mrOk;
    OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };

    AdvFormStyler1 = new TAdvFormStyler(this);
    AdvFormStyler1->SetName("AdvFormStyler1");
    // MainForm may be null here, so each use of it below is guarded and has a default to fall back
    // on.
    TMainForm* main = MainForm;
    if (main != nullptr) AdvFormStyler1->SetStyle(static_cast<int>(main->Ctx().StyleIndex));

    // A picture file that exists but is no picture leaves the built-in one.
    if (main != nullptr) {
        for (const char* name : kPictureFiles) {
            // No separator is added between the two parts, so ProgramPath has to end with one.
            const std::string path = main->Ctx().ProgramPath + name;
            if (!rtl::FileExists(path)) continue;
            if (ImageAbout->Picture().LoadFromFile(path)) PictureFile = path;
            // The break does not depend on the load result: a first file that exists but fails to
            // load also ends the search, and PictureFile stays empty.
            break;
        }
    }

    // The words come from the language file; without the main window's texts (a tool shows
    // the box alone) the English ones stand.
    std::string rights = kMakerLines[0];
    std::string maker = kMakerLines[1];
    std::string build = "Build";
    std::string credits;
    // The separator goes in front of every entry but the first, which gives "This program uses$the
    // Qt toolkit$under the LGPL 3" and so on.
    for (const char* credit : kCredits)
        credits += std::string(credits.empty() ? "" : "$") + credit;
    if (main != nullptr) {
        const TTextService& lang = main->Ctx().Texts();
        SetCaption(lang.Text("FormAbout", "FormAboutName"));
        OKButton->SetCaption(lang.Text("FormAbout", "ButtonOK"));
        rights = lang.Text("FormAbout", "TxtRights");
        maker = lang.Text("FormAbout", "TxtMaker");
        build = lang.Text("FormAbout", "TxtBuild");
        credits = lang.Text("FormAbout", "TxtCredits");
    }
    // Built after the language lookup so that the translated word is used; without a main window
    // the mark reads "Build 0".
    BuildMark = build + " 0";
    TStrings& lines = Memo->Lines();
    // Seven entries, each followed by an empty line, make fourteen memo lines before the credits
    // start.
    const std::string text[] = {kVersionLine, kBuildDate, rights, maker, kMakerLines[2], kMakerLines[3], BuildMark};
    for (const std::string& line : text) {
        lines.Add(line);
        lines.Add("");
    }
    // "$" breaks the lines, as in the language file's other texts.
    for (std::size_t from = 0;;) {
        // For "a$b" the first pass finds 1 and adds "a", the second starts at 2, finds nothing and
        // adds "b". Two "$" in a row give an empty line, and an empty text still adds one.
        const std::size_t to = credits.find('$', from);
        lines.Add(credits.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::OKButtonClick(TObject*) {
    Close();
}

// Help goes through the main window's menu command, so the box needs no help code of its own.
// Clearing CallHelp and returning true report the request as handled, which keeps the default help
// from opening too.
bool TAboutBox::FormHelp(WORD, std::intptr_t, bool& CallHelp) {
    if (MainForm != nullptr) MainForm->RunMenuCommand(TMenuId::MenuHilfeHelp, nullptr);
    CallHelp = false;
    return true;
}
