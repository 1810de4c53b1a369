// The conversion center's file work: the customer data scan, which adds a row for every
// configuration file without one, and the CSV import and export of device lists.
#include "ui/convcenter/FormConversionCenter.h"

#include "convcenter/DataScan.h"
#include "convcenter/DeviceCsv.h"
#include "convcenter/RowResults.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/SystemError.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/transfer/ConnectionDisplay.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

#include <algorithm>
#include <cerrno>
#include <memory>

using namespace convcenter;

void TFormConversion_Center::ButtonDatenScanClick(TObject*) {
    ReleaseEditedRow();
    host_.StoreFrames();
    if (!host_.QuerySaveCfg(0)) return;
    if (FindDuplicateNumber() > 0 && !ReadMode()) {
        // The current row's way and number are another row's: the scan waits until that is mended.
        Tell(MsgTxt[5]);
        return;
    }
    if (!Confirm(MsgTxt[4])) return;
    TCfgDocument& doc = host_.Doc();
    doc.FramesReady = 0;
    DatenScan();
    doc.FramesReady = 1;
    DBGrid1->SetRow(0);
    // The table stands on its first row as a move to it does: that row's configuration and
    // its action choices, also when the grid stood there already.
    DataSource1DataChange();
}

void TFormConversion_Center::DatenScan() {
    table_.SetActiveIndex(fDateiname);
    RefreshGrid();
    TProgramContext& ctx = host_.Ctx();
    std::string typText[13];
    for (int t = 0; t < 13; ++t)
        typText[t] = rtl::Utf8ToCp1252(ctx.TypText[t]);
    TRowTexts texts;
    std::string ipTypText[6];
    for (int t = 0; t < 6; ++t)
        ipTypText[t] = rtl::Utf8ToCp1252(ctx.IpTypText[t]);
    texts.TypText = typText;
    texts.IpTypText = ipTypText;
    texts.MsgStandortChange = rtl::Utf8ToCp1252(MsgTxt[9]);
    texts.MsgDateiNameZulang = rtl::Utf8ToCp1252(MsgTxt[16]);
    const std::vector<TDeviceRow> before = table_.Rows();
    int added = 0;
    const std::string folder = BasePath + "Daten\\";
    for (const std::string& name : rtl::FindFiles(folder, "*.*")) {
        if (name.empty()) continue;
        WriteLog("Aus Daten (HD) geladen:" + name, true);
        const std::optional<std::string> base = ScanCandidate(name, typText, table_);
        if (!base) continue;
        if (host_.OpenCfg(folder + name) == 2) continue;
        TDeviceRow row;
        TRowFill fill;
        fill.Kind = TRowSourceKind::Scan;
        fill.FileName = *base;
        fill.ReadMode = ReadMode();
        fill.AskLocation = [this](const std::string& question) {
            return Confirm(rtl::Cp1252ToUtf8(question));
        };
        FillRowResults(row, RowSourceOf(host_.Doc()), fill, texts);
        table_.Append(row);
        ++added;
    }
    if (added > 0 && !SaveTable()) {
        // Nothing of the scan stays when the table could not take it.
        table_.SetRows(before);
        table_.SetActiveIndex(fDateiname);
    }
    RefreshGrid();
    AddInfoLine(Text("MsgScanCount") + " " + std::to_string(added));
}

namespace {
/// Lines an import or export step takes before the window shows its count.
constexpr int kLinesPerStep = 250;
} // namespace

void TFormConversion_Center::ButtonLoadFileClick(TObject*) {
    rtl::FileDialogRequest request;
    request.kind = rtl::FileDialogRequest::Kind::Open;
    request.initialDir = BasePath + "Csv";
    request.filter = Text("CsvFilter") + "|*.CSV";
    std::vector<std::string> files;
    if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) return;
    const std::string& file = files.front();
    if (!rtl::FileExists(file)) return;
    if (!Confirm(MsgTxt[11])) return;
    // The table as it was stays in "dbf\History\" whatever the import does.
    if (!store_->SaveHistory()) {
        Tell(Text("MsgTableWrite") + " " + rtl::ToFsPath(BasePath + "dbf\\History\\"));
        return;
    }
    WriteLog("ConvTool: Lade CSV Datei", true);
    std::string bytes;
    errno = 0;
    if (!rtl::ReadFileBytes(file, bytes)) {
        const std::string said = Global_Fkt::ReplacePlaceholder(Text("MsgCsvUnreadable"), "%1", file);
        Tell(errno != 0 ? rtl::WithSystemError(said, errno, SystemTexts()) : said);
        return;
    }
    ReleaseEditedRow();
    auto importer = std::make_shared<TCsvImporter>(bytes, table_);
    if (importer->Layout() == TCsvLayout::Unknown) {
        Tell(Global_Fkt::ReplacePlaceholder(Text("MsgCsvNoHeader"), "%1", file) + "\n" + Text("MsgImportHeader"));
        return;
    }
    // The import works on the site order, and the grid shows it so afterwards.
    table_.SetActiveIndex(fStandort);
    RefreshGrid();
    DBGrid1->SetRow(0);
    BeginFileWork(MsgTxt[12]);
    ImportSteps(importer);
}

void TFormConversion_Center::ImportSteps(const std::shared_ptr<TCsvImporter>& importer) {
    const bool more = importer->Step(kLinesPerStep);
    // The header is the first line counted.
    ShowFileProgress(importer->Result().Lines + 1);
    if (more) {
        PostToSelf([this, importer] { ImportSteps(importer); });
        return;
    }
    const std::vector<TDeviceRow> before = table_.Rows();
    importer->Apply(table_);
    const TCsvImport& result = importer->Result();
    // The import is stored whole or not at all.
    if (result.Added > 0 && !SaveTable()) {
        const int index = table_.ActiveIndex();
        table_.SetRows(before);
        table_.SetActiveIndex(index);
    }
    EndFileWork();
    RefreshGrid();
    std::string line =
        Text("MsgImportCount") + " " + std::to_string(result.Added) + " / " + std::to_string(result.Lines);
    if (!result.TooLong.empty()) {
        line += "; " + Text("MsgImportTooLong");
        for (int record : result.TooLong)
            line += " " + std::to_string(record);
    }
    AddInfoLine(line);
}

rtl::TextOf TFormConversion_Center::SystemTexts() const {
    return [this](std::string_view section, std::string_view key) { return host_.Ctx().Text(section, key); };
}

void TFormConversion_Center::ExportFailed(const std::string& path, int error) {
    const std::string said = Global_Fkt::ReplacePlaceholder(Text("MsgExpFileError"), "%1", rtl::ToFsPath(path));
    rtl::MsgBox(error != 0 ? rtl::WithSystemError(said, error, SystemTexts()) : said, Caption(),
                rtl::MB_OK | rtl::MB_ICONERROR);
}

void TFormConversion_Center::ButtonExpFileClick(TObject*) {
    if (!Confirm(MsgTxt[14])) return;
    const std::string path = BasePath + "ExpFile.csv";
    // Every export appends to the file; the whole file is written anew, so a failed write
    // leaves the earlier exports as they were.
    auto text = std::make_shared<std::string>();
    errno = 0;
    if (rtl::FileExists(path) && !rtl::ReadFileBytes(path, *text)) {
        ExportFailed(path, errno);
        return;
    }
    WriteLog("ConvTool: ExportFile schreiben ", true);
    BeginFileWork(MsgTxt[13]);
    *text += ExportHeader();
    ExportSteps(text, 0);
}

void TFormConversion_Center::ExportSteps(const std::shared_ptr<std::string>& text, int from) {
    const int to = std::min(from + kLinesPerStep, table_.ViewCount());
    for (int position = from; position < to; ++position)
        *text += ExportLine(table_.Row(table_.ViewRecord(position)));
    ShowFileProgress(to);
    if (to < table_.ViewCount()) {
        PostToSelf([this, text, to] { ExportSteps(text, to); });
        return;
    }
    const std::string path = BasePath + "ExpFile.csv";
    errno = 0;
    const bool written = rtl::WriteFileAtomic(path, *text);
    const int error = errno;
    EndFileWork();
    if (!written) {
        ExportFailed(path, error);
        return;
    }
    AddInfoLine(Text("MsgExportCount") + " " + std::to_string(to));
}

void TFormConversion_Center::BeginFileWork(const std::string& text) {
    // Record changes load no configuration and posts skip the duplicate rule meanwhile; the
    // window steps aside for the main window's progress panel, which counts the lines.
    host_.Doc().FramesReady = 0;
    fileWork_ = true;
    DBGrid1->SetVisible(false);
    DBNavigator->SetEnabled(false);
    SetVisible(false);
    host_.PrepareProgressPanel(2);
    host_.Display().ProgressMax(100);
    host_.ShowActionText(text);
    host_.Display().ShowRemaining(0);
}

void TFormConversion_Center::ShowFileProgress(int lines) {
    host_.Display().ShowRemaining(lines);
    host_.Display().ProgressPosition(static_cast<std::uint32_t>(lines % 100));
}

void TFormConversion_Center::EndFileWork() {
    WriteLog("ConvTool: Import Ende", true);
    host_.Doc().FramesReady = 1;
    fileWork_ = false;
    DBGrid1->SetVisible(true);
    DBNavigator->SetEnabled(!ReadMode() && store_->Writable());
    host_.Display().ProgressPosition(0);
    host_.ShowActionText("");
    host_.Display().HideTransferPanel();
    Show();
}
