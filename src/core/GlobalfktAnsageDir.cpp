// The announcement directory: the announcements a configuration uses, converted and measured
// for the image, the folder's recordings for the editor pages, the number-to-name table of
// files being read, and the file operations on announcement folders.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

constexpr const char* kNone = "-----";
// A name needs its terminator inside the directory's 50-byte entry.
constexpr std::size_t kNameMax = sizeof(Global_Fkt::TAnsageEntry::Name) - 1;
// The duplicate test and the look-up cover what the image can number.
constexpr int kImageEntries = 256;
constexpr int kDirEntries = 1024;

/// The stored bytes of a record name field, up to its terminator. A field without a
/// terminator gives all its bytes, so that the length test refuses it whole.
std::string FieldBytes(const char* field, std::size_t capacity) {
    const void* end = std::memchr(field, '\0', capacity);
    return std::string(field, end != nullptr ? static_cast<const char*>(end) - field : capacity);
}

template <std::size_t N> std::string FieldBytes(const char (&field)[N]) {
    return FieldBytes(field, N);
}

bool IsStandardAnsage(const std::string& cp1252Name) {
    static const char* const prefixes[] = {"G_", "F_", "E_", "I_"};
    if (!cp1252Name.empty() && cp1252Name[0] == '_') return true;
    for (const char* p : prefixes)
        if (cp1252Name.compare(0, 2, p) == 0) return true;
    return false;
}

/// Visible plain files only: names starting with "." are the system's hidden ones.
std::vector<std::string> ListFiles(const std::string& folder, const char* wildcard) {
    std::vector<std::string> names = rtl::FindFiles(folder, wildcard);
    std::erase_if(names, [](const std::string& n) { return n.empty() || n[0] == '.'; });
    return names;
}

std::string FolderOf(const std::string& folder) {
    return rtl::IncludeTrailingPathDelimiter(folder);
}

} // namespace

bool Global_Fkt::IsSafeAnsageName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr) return false;
    }
    return true;
}

std::uint16_t Global_Fkt::ByteSum16(const std::uint8_t* p, int n) {
    std::uint32_t sum = 0;
    for (int i = 0; i < n; ++i)
        sum += p[i];
    return static_cast<std::uint16_t>(sum);
}

bool Global_Fkt::HasFernzugangAnsage() const {
    const TCfgData& d = Doc.CfgData;
    for (const auto& row : d.WegISDN.Fernzugang)
        if (row.Dtmf != 0) return true;
    for (const auto& row : d.WegPSTN.Fernzugang)
        if (row.Dtmf != 0) return true;
    for (const auto& row : d.WegGSM.Fernzugang)
        if (row.Dtmf != 0) return true;
    return false;
}

bool Global_Fkt::BuildAnsageDir(int callerCode) {
    std::string failed;
    if (BuildAnsageDir(callerCode, &failed)) return true;
    if (!failed.empty()) rtl::MsgBox(MsgText[MsgDateiError] + " :" + failed);
    return false;
}

std::vector<std::string> Global_Fkt::AnsageNamesInUse() const {
    const TCfgData& d = Doc.CfgData;
    const bool voice = Doc.CfgKunde.UseVoice != 0;
    std::vector<std::string> names;
    auto visit = [&names](std::string bytes) {
        if (bytes.empty() || bytes == kNone) return;
        // The directory numbers its first 256 entries; a name among them is not listed again.
        const std::size_t scan = std::min<std::size_t>(names.size(), kImageEntries);
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(scan), bytes) !=
            names.begin() + static_cast<std::ptrdiff_t>(scan))
            return;
        names.push_back(std::move(bytes));
    };

    if (voice || HasFernzugangAnsage())
        for (const auto& slot : d.AnsageName)
            visit(FieldBytes(slot.Name));
    if (voice)
        for (const auto& line : d.LinieVoice)
            visit(FieldBytes(line.Ansage));
    for (const auto& row : d.WegISDN.Fernzugang)
        visit(FieldBytes(row.Ansage));
    for (const auto& row : d.WegGSM.Fernzugang)
        visit(FieldBytes(row.Ansage));
    for (const auto& row : d.WegPSTN.Fernzugang)
        visit(FieldBytes(row.Ansage));
    if (voice) {
        for (const auto& r : d.RoutineVoice)
            visit(FieldBytes(r.Ansage));
        static constexpr int order[10] = {0, 1, 2, 3, 4, 5, 7, 6, 8, 9};
        for (const auto& s : d.SysMeldVoice)
            for (const int k : order)
                visit(FieldBytes(s.Ansage[k]));
    }
    return names;
}

bool Global_Fkt::BuildAnsageDir(int callerCode, std::string* failedName) {
    std::memset(&AnsageDir, 0, sizeof AnsageDir);
    int taken = 0;
    for (const std::string& bytes : AnsageNamesInUse()) {
        // Only a name that can name its files safely reaches the converter and the disk.
        if (bytes.size() > kNameMax || !IsSafeAnsageName(bytes)) {
            if (failedName != nullptr) *failedName = rtl::Cp1252ToUtf8(bytes);
            return false;
        }
        if (taken >= kDirEntries) continue;
        std::memcpy(AnsageDir.Entry[taken].Name, bytes.data(), bytes.size());
        ++taken;
    }

    if (Ctx.VoiceFileConverter && Doc.CfgKunde.ViewOnly != 1) {
        // Every recording the converter will need, named at once: one box per missing file,
        // each with a bare status, told the user nothing.
        std::string missing;
        for (int i = 0; i < taken; ++i) {
            const std::string name = rtl::Cp1252ToUtf8(AnsageDir.Entry[i].Name);
            if (!rtl::FileExists(rtl::ResolveCase(Ctx.AnsagePath + name + ".wav")))
                missing += (missing.empty() ? "" : ", ") + name;
        }
        if (!missing.empty()) {
            const std::string folder = rtl::ToFsPath(Ctx.AnsagePath);
            Ctx.WriteLog("Ansagen ohne WAV-Datei in " + folder + ": " + missing);
            if (callerCode != 1) {
                std::string text = Ctx.Text("Ansage", "MsgWavFehlt");
                if (text == "**") text = "%1: %2";
                text = ReplacePlaceholder(ReplacePlaceholder(text, "%1", folder), "%2", missing);
                rtl::MsgBox(DollarToLineFeed(text), Ctx.ProgramTitle, rtl::MB_OK | rtl::MB_ICONERROR);
            }
            return false;
        }
    }
    for (int i = 0; i < taken; ++i) {
        const std::string name = rtl::Cp1252ToUtf8(AnsageDir.Entry[i].Name);
        if (Ctx.VoiceFileConverter && !Ctx.VoiceFileConverter(name, 0, 0, callerCode)) return false;
    }

    std::uint8_t buffer[1024];
    for (int i = 0; i < taken; ++i) {
        TAnsageEntry& e = AnsageDir.Entry[i];
        const std::string name = rtl::Cp1252ToUtf8(e.Name);
        std::ifstream file(rtl::ResolveCase(Ctx.AnsagePath + name + ".PCM"), std::ios::binary);
        if (!file) {
            if (failedName != nullptr) *failedName = name;
            return false;
        }
        file.seekg(0, std::ios::end);
        const auto size = static_cast<std::uint32_t>(std::max<std::streamoff>(file.tellg(), 0));
        file.seekg(0);
        e.Size = size;
        AnsageDir.TotalSize += size + 64;
        // A short last block counts with zeros; a size that is a whole number of blocks is
        // followed by one empty block, which adds nothing.
        std::uint64_t count = 0;
        do {
            std::memset(buffer, 0, sizeof buffer);
            file.read(reinterpret_cast<char*>(buffer), sizeof buffer);
            count += sizeof buffer;
            e.Checksum += ByteSum16(buffer, sizeof buffer);
        } while (count <= size);
        e.Number = static_cast<std::uint32_t>(i + 1);
        e.Start = i == 0 ? 0 : AnsageDir.Entry[i - 1].End;
        e.End = e.Start + (size & ~3u) + 68;
    }
    AnsageDir.Count = static_cast<std::uint32_t>(taken);
    return true;
}

int Global_Fkt::FindAnsageIndex(const std::string& name) const {
    if (name.empty()) return 0;
    const std::string bytes = rtl::Utf8ToCp1252(name);
    for (int i = 0; i < kImageEntries; ++i)
        if (bytes == FieldBytes(AnsageDir.Entry[i].Name)) return i + 1;
    return 0;
}

void Global_Fkt::ScanAnsagenFolder() {
    std::memset(&AnsageDir, 0, sizeof AnsageDir);
    int next = 0;
    for (const std::string& file : ListFiles(Ctx.AnsagePath, "*.wav")) {
        const std::string bytes = rtl::Utf8ToCp1252(file);
        // A name the record's code page cannot hold would name another recording.
        if (rtl::Cp1252ToUtf8(bytes) != file) continue;
        if (bytes.size() >= 54 || IsStandardAnsage(bytes)) continue;
        if (bytes.size() <= 4) continue;
        // Further recordings beyond the list's room are not offered.
        if (next >= kDirEntries) break;
        std::memcpy(AnsageDir.Entry[next].Name, bytes.data(), bytes.size() - 4);
        ++next;
    }
}

namespace {

void CopyNames(Global_Fkt::TLegacyAnsageNames& table, const char* names, std::size_t stride) {
    constexpr std::size_t room = sizeof table.Entry[0] - 1;
    // Name i of the table is announcement number i + 1; entry 0 (number 0, "none") stays as it is.
    for (std::size_t i = 0; i < 256; ++i) {
        const std::string bytes = FieldBytes(names + stride * i, stride);
        char* entry = table.Entry[i + 1];
        std::memset(entry, 0, room + 1);
        std::memcpy(entry, bytes.data(), std::min(bytes.size(), room));
    }
}

} // namespace

void Global_Fkt::CopyAnsageNames21(const char* names) {
    if (Doc.CfgFromDevice) return;
    CopyNames(LegacyAnsageNames, names, 21);
}

void Global_Fkt::CopyAnsageNames50(const char* names) {
    if (Doc.CfgFromDevice) return;
    CopyNames(LegacyAnsageNames, names, 50);
}

void Global_Fkt::DeletePcmFiles() {
    const std::string folder = FolderOf(Ctx.AnsagePath);
    for (const std::string& file : ListFiles(folder, "*.Pcm"))
        rtl::DeleteFile(folder + file);
}

void Global_Fkt::ImportLegacyAnsagen(const char* name1, const char* name2, const char* name3) {
    const std::string prefix = GetLanguagePrefix();
    const std::string folder = Ctx.UserPath + "Ansagen\\";
    const char* names[3] = {name1, name2, name3};
    for (int k = 1; k <= 3; ++k) {
        const char* raw = names[k - 1];
        if (raw == nullptr || raw[0] == '\0') continue;
        const std::string name = rtl::Cp1252ToUtf8(FieldBytes(raw, kNameMax + 1));
        const std::string slotName = prefix + name;
        // A name from an older file names files only when it is a plain name that fits the slot.
        if (!IsSafeAnsageName(name) || rtl::Utf8ToCp1252(slotName).size() > kNameMax) continue;
        const std::string target = folder + slotName + ".wav";
        if (!rtl::FileExists(target)) rtl::CopyFile(folder + name + ".wav", target, false);
        rtl::ToRecordText(Doc.CfgData.AnsageName[k].Name, slotName);
    }
}

void Global_Fkt::CopyAnsagenFolder(const std::string& destFolder, const std::string& srcFolder) {
    if (Doc.CfgKunde.UseVoice == 0) return;
    const std::string dest = FolderOf(destFolder);
    const std::string src = FolderOf(srcFolder);
    if (!rtl::DirectoryExists(dest)) rtl::CreateDir(dest);
    for (const std::string& file : ListFiles(src, "*.wav"))
        rtl::CopyFile(src + file, dest + file, false);
}
