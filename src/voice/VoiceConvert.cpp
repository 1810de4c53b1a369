#include "voice/VoiceConvert.h"
#include "voice/ConvertedAnnouncements.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "voice/Resampler.h"
#include "voice/WavDateiLeseK.h"
#include "voice/WavDateiSchrK.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <memory>
#include <vector>

namespace voice {
namespace {

constexpr DWORD kWaitMs = 15000;

bool WholeNumber(const std::string& text, long long& value) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    const auto [end, ec] = std::from_chars(b, e, value);
    return b != e && ec == std::errc() && end == e;
}

/// "MsgKonvertError" with the announcement's name in place of "%1" (or before the text when
/// it has none), followed by why.
std::string ConvertError(const TProgramContext& ctx, const std::string& name, const std::string& why,
                         bool nameFirst) {
    std::string msg = ctx.MsgAllgText("MsgKonvertError");
    const std::size_t at = msg.find("%1");
    if (at != std::string::npos)
        msg.replace(at, 2, name);
    else if (nameFirst)
        msg = name + ": " + msg;
    if (why.empty()) return msg;
    return msg + (msg.empty() || msg.back() == ' ' ? "" : " ") + why;
}

/// A text of the language file's section "Ansage" with "%1" to "%3" filled in; empty when the
/// file has no such text (an older one).
std::string AnsageText(const TProgramContext& ctx, const std::string& key,
                       std::initializer_list<std::string> args) {
    std::string text = ctx.Text("Ansage", key);
    if (text == "**") return {};
    int n = 1;
    for (const std::string& arg : args) {
        const std::string mark = "%" + std::to_string(n++);
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arg.size()))
            text.replace(at, mark.size(), arg);
    }
    return text;
}

/// The sample rates a recording may have to become the settings' form ("8000, 11025, 22050 or
/// 44100 Hz"; "any sample rate" for the qualities that resample every rate).
std::string AcceptedRates(const TProgramContext& ctx, const VoiceSettings& s) {
    // The lower qualities hold or interpolate from any rate; the filtered ones know a few.
    if (s.quality < 2) return AnsageText(ctx, "AnyRate", {});
    std::vector<std::uint32_t> rates{s.rate};
    for (const std::uint32_t r : {8000u, 9600u, 11025u, 16000u, 22050u, 32000u, 44100u, 48000u})
        if (r != s.rate && CanResample(static_cast<unsigned>(s.quality), r, s.rate)) rates.push_back(r);
    std::sort(rates.begin(), rates.end());
    std::string out;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        if (i > 0) out += i + 1 == rates.size() ? " " + AnsageText(ctx, "Or", {}) + " " : ", ";
        out += std::to_string(rates[i]);
    }
    return out + " Hz";
}

/// Why the reader refused the recording, for the user: the status (-1 to -8, 0 for an empty
/// recording) in words, the file, the formats the settings accept. The bare status where the
/// language file has no words for it.
std::string ReaderReason(const TProgramContext& ctx, int status, const VoiceSettings& s,
                         const std::string& wav, const std::string& detail) {
    const std::string text =
        AnsageText(ctx, "Status" + std::to_string(-status),
                   {rtl::ToFsPath(wav), AcceptedRates(ctx, s), std::to_string(s.rate) + " Hz"});
    if (text.empty()) return std::to_string(status);
    return detail.empty() || status == WavDateiLeseK::kCannotOpen ? text : text + " (" + detail + ")";
}

void ShowError(const TProgramContext& ctx, const std::string& text) {
    rtl::MsgBox(text, ctx.ProgramTitle, rtl::MB_OK | rtl::MB_ICONERROR);
}

bool ToDevice(TProgramContext& ctx, const std::string& name, const std::string& wav, const std::string& pcm,
              int pstn, int caller, ConvertedAnnouncements* converted) {
    const bool showErrors = caller != kForSending;
    VoiceSettings s;
    std::string error;
    if (!ReadVoiceSettings(ctx, pstn, s, error)) {
        ctx.WriteLog("Ansage " + name + ": " + error);
        if (showErrors) ShowError(ctx, ConvertError(ctx, name, error, true));
        return false;
    }
    // The recording's digest is taken before the reader opens it: a recording changed meanwhile
    // then only looks changed at the next save and is converted once more.
    const bool writes = caller == kForImage || caller == kForSending;
    ConvertedAnnouncements::Digest source;
    if (converted != nullptr && writes) {
        std::vector<std::uint8_t> recording;
        if (rtl::ReadFileBytes(wav, recording)) {
            source = ConvertedAnnouncements::Of(recording);
            if (converted->Restore(pcm, source, s)) return true;
        } else {
            converted = nullptr;
        }
    }
    auto reader = std::make_unique<WavDateiLeseK>(wav, WavDateiLeseK::kWaveOnly, 0,
                                                  static_cast<std::uint16_t>(s.quality), 0, s.rate,
                                                  s.ulaw ? WavDateiLeseK::kULaw : 0);
    if (!reader->WaitReady(kWaitMs)) {
        const std::string why = AnsageText(ctx, "TimeOut", {rtl::ToFsPath(wav)});
        rtl::MsgBox(ConvertError(ctx, name, why.empty() ? std::to_string(reader->Status()) : why, false),
                    ctx.ProgramTitle);
        return false;
    }
    const auto refuse = [&](int status) {
        ctx.WriteLog("Ansage " + name + ": " + std::to_string(status) + " " + reader->Reason());
        if (showErrors)
            ShowError(ctx,
                      ConvertError(ctx, name, ReaderReason(ctx, status, s, wav, reader->Reason()), true));
        return false;
    };
    const std::uint32_t length = reader->OutputLength();
    if (length == 0) return refuse(reader->Status());
    std::vector<std::uint8_t> bytes(length);
    std::uint32_t got = 0;
    while (got < length) {
        const int n = reader->Read(bytes.data() + got,
                                   static_cast<int>(std::min<std::uint32_t>(length - got, 1u << 20)));
        if (n <= 0) break;
        got += static_cast<std::uint32_t>(n);
    }
    // Part of an announcement would play cut off on the device: only the whole one counts.
    if (got != length) return refuse(reader->Status() != 0 ? reader->Status() : WavDateiLeseK::kReadError);
    reader.reset();
    if (caller == kForPage) return true;
    if (caller == kForMenu) {
        rtl::MsgBox(ctx.MsgAllgText("MsgPcmDateiOK"), ctx.ProgramTitle, rtl::MB_OK | rtl::MB_ICONINFORMATION);
        return true;
    }
    // A work file, made again from its recording whenever it is needed: not flushed to the disk.
    if (!rtl::ReplaceWorkFile(pcm, bytes)) {
        ctx.WriteLog("Ansage " + name + ": " + pcm + " nicht geschrieben");
        if (showErrors) ShowError(ctx, ctx.MsgAllgText("MsgDateiError") + " :" + pcm);
        return false;
    }
    if (converted != nullptr) converted->Converted(pcm, source, s, bytes);
    return true;
}

bool ToWav(TProgramContext& ctx, const std::string& name, const std::string& wav, const std::string& pcm,
           int pstn, int caller) {
    const bool showErrors = caller != kForSending;
    std::vector<std::uint8_t> bytes;
    if (!rtl::ReadFileBytes(pcm, bytes)) {
        if (showErrors) ShowError(ctx, ctx.MsgAllgText("MsgDateiError") + " :" + pcm);
        return false;
    }
    VoiceSettings s;
    std::string error;
    if (!ReadVoiceSettings(ctx, pstn, s, error)) {
        ctx.WriteLog("Ansage " + name + ": " + error);
        if (showErrors) ShowError(ctx, ConvertError(ctx, name, error, true));
        return false;
    }
    // The stream is in the companding the settings give it, so the WAV file says that one.
    WavDateiSchrK writer(wav, s.rate, s.ulaw ? 7 : 6);
    if (writer.Status() == WavDateiSchrK::kOk) {
        const auto n = static_cast<std::uint32_t>(bytes.size());
        if (writer.Write(bytes.data(), n) == n && writer.Close()) return true;
    }
    ctx.WriteLog("Ansage " + name + ": WAV " + std::to_string(writer.Status()));
    if (showErrors) {
        const std::string why =
            AnsageText(ctx, "WriteStatus" + std::to_string(-writer.Status()), {rtl::ToFsPath(wav)});
        ShowError(ctx, ConvertError(ctx, name, why.empty() ? std::to_string(writer.Status()) : why, true));
    }
    return false;
}

} // namespace

bool ReadVoiceSettings(const TProgramContext& ctx, int pstn, VoiceSettings& settings, std::string& error) {
    const rtl::TIniFile ini(ctx.SettingsFileName());
    const char* section = pstn == 0 ? "ISDN" : "PSTN";
    const auto number = [&](const char* key, const char* fallback, long long& value) {
        const std::string text = ini.ReadString(section, key, fallback);
        if (WholeNumber(text, value)) return true;
        error = std::string("[") + section + "] " + key + "=" + text + ": no whole number";
        return false;
    };
    long long rate = 0, ulaw = 0, quality = 0;
    if (!number("Freq", pstn == 0 ? "8000" : "9600", rate) || !number("µLaw", pstn == 0 ? "0" : "1", ulaw) ||
        !number("Qual", pstn == 0 ? "2" : "1", quality))
        return false;
    if (rate <= 0 || rate > 0xFFFFFFFFll) {
        error = std::string("[") + section + "] Freq=" + std::to_string(rate) + ": no sample rate";
        return false;
    }
    settings.rate = static_cast<std::uint32_t>(rate);
    settings.ulaw = ulaw != 0;
    settings.quality = quality < 0 || quality > 4 ? 4 : static_cast<int>(quality);
    return true;
}

bool ConvertVoiceFile(TCfgDocument& doc, TProgramContext& ctx, const std::string& name, int toWav, int pstn,
                      int caller) {
    return ConvertVoiceFile(doc, ctx, name, toWav, pstn, caller, nullptr);
}

bool ConvertVoiceFile(TCfgDocument& doc, TProgramContext& ctx, const std::string& name, int toWav, int pstn,
                      int caller, ConvertedAnnouncements* converted) {
    if (doc.CfgKunde.ViewOnly == 1) return true;
    std::string wav, pcm;
    if (caller == kForMenu) {
        wav = name;
    } else {
        // The name comes from a configuration or a device and becomes a file name.
        if (!Global_Fkt::IsSafeAnsageName(name)) {
            ctx.WriteLog("Ansage-Name abgelehnt:" + name);
            if (caller != kForSending)
                ShowError(ctx, ConvertError(ctx, name, AnsageText(ctx, "BadName", {}), true));
            return false;
        }
        wav = ctx.AnsagePath + name + ".wav";
        pcm = ctx.AnsagePath + name + ".pcm";
    }
    if (toWav != 0) return !pcm.empty() && ToWav(ctx, name, wav, pcm, pstn, caller);
    return ToDevice(ctx, name, wav, pcm, pstn, caller, converted);
}

void CheckWavFile(TCfgDocument& doc, TProgramContext& ctx, int pstn) {
    rtl::FileDialogRequest request;
    request.kind = rtl::FileDialogRequest::Kind::Open;
    request.initialDir = ctx.AnsagePath;
    request.filter = ctx.Text("FileDialog", "SoundFiles") + "|*.wav;*.wma";
    std::vector<std::string> files;
    if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) return;
    if (!rtl::FileExists(files.front())) return;
    ConvertVoiceFile(doc, ctx, files.front(), 0, pstn, kForMenu);
}

void InstallVoiceConverter(TCfgDocument& doc, TProgramContext& ctx) {
    auto converted = std::make_shared<ConvertedAnnouncements>();
    ctx.VoiceFileConverter = [&doc, &ctx, converted](const std::string& name, int toWav, int settings, int caller) {
        return ConvertVoiceFile(doc, ctx, name, toWav, settings, caller, converted.get());
    };
}

} // namespace voice
