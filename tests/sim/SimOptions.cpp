/*
 * Turns command line words into the settings of a simulated device and supplies the help text for
 * them. ParseSimOptions builds one table of callbacks for options that stand alone and one for
 * those that take a value, then walks the arguments once, writing straight into the caller's
 * SimOptions. The helpers before it take apart the values made of several fields and report bad
 * text by returning false, which the loop turns into a message naming the option. Settings written
 * before a failure stay written, so the result is meant for use only when parsing returned true.
 */
#include "SimOptions.h"

#include "HelpdeskOptions.h"
#include "OptionText.h"
#include "Refusals.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

namespace sim {

namespace {

bool ToPercent(const std::string& text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, because strtod then stops at the terminator and the end check
    // alone would pass it as 0. Trailing characters are refused: "12.5" is taken, "12x" stops at
    // the x. On failure out keeps its old value.
    if (text.empty() || *end != '\0' || v < 0 || v > 100) return false;
    out = v;
    return true;
}

/// A frame type or command given as one character or as a number.
bool ToByteChar(const std::string& text, std::uint8_t& out) {
    // A single character stands for its own code, even when it is a digit: "1" gives 0x31, not 1.
    // Longer text is read as a number, so "65" and "A" give the same byte.
    if (text.size() == 1) {
        out = static_cast<std::uint8_t>(text[0]);
        return true;
    }
    long long v = 0;
    if (!ToInt(text, 0, 255, v)) return false;
    out = static_cast<std::uint8_t>(v);
    return true;
}

// Reads TYPE:CMD[:SUB|-][:c|d][:TIMES] by position; parts left out keep the defaults of
// RefusalRule. For example "2:D:7:c:1" gives type 0x32, command 0x44, sub 7, answer 'c' and times
// 1. The rule may be half filled when this returns false, so the caller passes a scratch rule and
// stores it only on success.
bool ToRule(const std::string& text, RefusalRule& r) {
    const auto parts = SplitText(text, ':');
    if (parts.size() < 2 || parts.size() > 5) return false;
    if (!ToByteChar(parts[0], r.type) || !ToByteChar(parts[1], r.cmd)) return false;
    long long v = 0;
    // A "-" leaves sub at its default, which lets a rule name an answer or a count without
    // choosing a sub value, as in "1:B:-:d".
    if (parts.size() > 2 && parts[2] != "-") {
        if (!ToInt(parts[2], 0, 255, v)) return false;
        r.sub = static_cast<int>(v);
    }
    if (parts.size() > 3) {
        if (parts[3] != "c" && parts[3] != "d") return false;
        r.answer = static_cast<std::uint8_t>(parts[3][0]);
    }
    if (parts.size() > 4) {
        if (!ToInt(parts[4], -1, 1000000, v)) return false;
        r.times = static_cast<int>(v);
    }
    return true;
}

bool ToDelay(const std::string& text, FaultRates& f) {
    const auto parts = SplitText(text, ':');
    long long ms = 0;
    // The comma expression stores the time only after both parts have passed, and its final true
    // keeps a delay of 0 ms from counting as a failure. "10:250" sets 10 percent and 250 ms. The
    // percentage is written first, so it stays changed when the time is refused.
    return parts.size() == 2 && ToPercent(parts[0], f.delayPct) && ToInt(parts[1], 0, 600000, ms) &&
           (f.delayMs = static_cast<std::uint32_t>(ms), true);
}

// Maps the names used by --refuse-at to their points. The map is built on the first call and lives
// until the program ends, so the iterators ToRefusalAt takes from it stay valid. SimUsage repeats
// the names by hand, so a new entry has to be added there too.
const std::map<std::string, RefusalPoint>& RefusalPoints() {
    static const std::map<std::string, RefusalPoint> points = {
        {"login", RefusalPoint::Login},           {"software", RefusalPoint::Software},
        {"forwarding", RefusalPoint::Forwarding}, {"cfg-write", RefusalPoint::ConfigWrite},
        {"cfg-read", RefusalPoint::ConfigRead},   {"voice-write", RefusalPoint::VoiceWrite},
        {"voice-read", RefusalPoint::VoiceRead},  {"jez", RefusalPoint::ModuleWriteJez},
        {"jeq", RefusalPoint::ModuleWriteJeq},    {"juq", RefusalPoint::ModuleWriteJuq},
        {"keepalive", RefusalPoint::KeepAlive},   {"sysinfo", RefusalPoint::SystemInfo},
        {"pwdfct", RefusalPoint::PwdFct},         {"jezmess", RefusalPoint::JezMess},
        {"remote", RefusalPoint::Remote},         {"key-check", RefusalPoint::KeyCheck},
        {"key-save", RefusalPoint::KeySave},      {"gsm", RefusalPoint::GsmProvider},
        {"delete", RefusalPoint::DeleteConfig},
    };
    return points;
}

/// NAME[:c|d][:TIMES]
bool ToRefusalAt(const std::string& text, RefusalRule& r) {
    const auto parts = SplitText(text, ':');
    if (parts.empty() || parts.size() > 3) return false;
    const auto point = RefusalPoints().find(parts[0]);
    if (point == RefusalPoints().end()) return false;
    // Without further parts a rule answers 'c' with a count of -1. The parts are positional, so a
    // count needs the answer before it: "login:d:2" is taken, while "login:2" is refused because
    // "2" is neither c nor d.
    std::uint8_t answer = 'c';
    if (parts.size() > 1) {
        if (parts[1] != "c" && parts[1] != "d") return false;
        answer = static_cast<std::uint8_t>(parts[1][0]);
    }
    long long times = -1;
    if (parts.size() > 2 && !ToInt(parts[2], -1, 1000000, times)) return false;
    // The rule is assigned only here, after all the parts have been checked, so a refused text
    // leaves r as it was.
    r = RefusalAt(point->second, answer, static_cast<int>(times));
    return true;
}

} // namespace

// The text is written by hand and not derived from the tables in ParseSimOptions, so an option
// added or a range changed there needs its line here as well. The helpdesk options bring their own
// text, joined on at the end.
std::string SimUsage() {
    return "orvell_simdevice (--pty | --tcp PORT [--bind ADDR]) [options]\n"
           "  --pty                  serve on a pseudo-terminal; prints the slave path\n"
           "  --tcp PORT             listen on ADDR:PORT (default 127.0.0.1; 0 takes a free port)\n"
           "  --pace                 pty: read and write at the line's baud rate\n"
           "  --password TEXT        device password (default 1234); --login-clear: expect it unscrambled\n"
           "  --wrong-password c|d   refusal for a wrong password (default c)\n"
           "  --serial TEXT --board N --devtype N --fw MAJOR.MINOR --format N --variant N --iptype N\n"
           "  --slots A,B,C --features N --features2 N --fwkind N --nocfg --callback --typetext TEXT\n"
           "  --counter none|seq|twice  --first-counter N\n"
           "  --config FILE          a saved configuration (Daten/NAME.ISDN ...): the device is made as it\n"
           "                         needs (board, device type, IP type, modules) and holds it\n"
           "  --image FILE           stored image to start with; --save-image FILE saves accepted images\n"
           "  --verdict checksum|accept|reject\n"
           "  --seed N --drop-frames P --corrupt-frames P --delay-frames P:MS\n"
           "  --drop-acks P --corrupt-acks P --delay-acks P:MS --drop-in P --corrupt-in P\n"
           "  --drop-in-acks P --nak P --silent --silent-after N --silent-at-stop\n"
           "  --refuse TYPE:CMD[:SUB|-][:c|d][:TIMES]   e.g. --refuse 1:B  --refuse 2:D:7:c:1\n"
           "  --refuse-at NAME[:c|d][:TIMES]   NAME: login software forwarding cfg-write cfg-read\n"
           "                         voice-write voice-read jez jeq juq keepalive sysinfo pwdfct jezmess\n"
           "                         remote key-check key-save gsm delete\n"
           "  --block-size N --program-ms MS --abort-after CHUNKS[:CODE] --no-pattern-check\n"
           "  --key-result 1-4 --helpdesk-refused --status-ms MS --end-helpdesk-after N\n"
           "  --records 36|64 --remote-unit --remote-down\n"
           "  --ack-timeout MS --retries N --read-block N --verbose\n" +
           HelpdeskUsage();
}

// Later arguments overwrite earlier ones, so of --pty and --tcp the last one given decides the
// link; the two refusal options add to a list instead. On false, error says why.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
    SimSettings& s = o.settings;
    DeviceIdentity& id = s.identity;
    // Scratch number shared by the setters below through reference capture. Each of them has ToInt
    // fill it before reading it, so nothing carries over from one option to the next.
    long long v = 0;
    // Makes a setter for one byte field. The returned lambda refers to the settings member itself,
    // not to the parameter, so it stays usable after this helper returns; hi is copied because it
    // ends with the call. The range check comes before the cast, so 256 is refused and does not
    // wrap to 0.
    auto byteSetter = [&v](std::uint8_t& field, long long hi = 255) {
        return [&field, &v, hi](const std::string& t) {
            if (!ToInt(t, 0, hi, v)) return false;
            field = static_cast<std::uint8_t>(v);
            return true;
        };
    };
    auto wordSetter = [&v](std::uint16_t& field) {
        return [&field, &v](const std::string& t) {
            if (!ToInt(t, 0, 0xFFFF, v)) return false;
            field = static_cast<std::uint16_t>(v);
            return true;
        };
    };
    auto percent = [](double& field) {
        return [&field](const std::string& t) { return ToPercent(t, field); };
    };
    // The comma expression makes the setter return true whatever the text is, so empty text is
    // accepted too.
    auto text = [](std::string& field) { return [&field](const std::string& t) { return field = t, true; }; };

    // The callbacks must return bool to fit the table, though the loop ignores the result. The
    // added ", true" is needed where the assigned value is a scoped enum or a structure, which
    // does not convert to bool.
    const std::map<std::string, std::function<bool()>> flags = {
        {"--pty", [&] { return o.link = SimOptions::Link::Pty, true; }},
        {"--pace", [&] { return o.pace = true; }},
        {"--verbose", [&] { return o.verbose = true; }},
        {"--help", [&] { return o.help = true; }},
        {"--login-clear", [&] { return s.loginInClear = true; }},
        {"--nocfg", [&] { return id.noCfg = true; }},
        {"--callback", [&] { return id.callback = true; }},
        {"--silent", [&] { return s.silent = true; }},
        {"--silent-at-stop", [&] { return s.silentAtCfgStop = true; }},
        {"--no-pattern-check", [&] { return s.boot.checkPattern = false, true; }},
        {"--helpdesk-refused", [&] { return s.helpdesk.accessGranted = false, true; }},
        {"--remote-unit", [&] { return s.remote.unit = RemoteSettings::DefaultUnit(), true; }},
        {"--remote-down", [&] { return s.remote.available = false, true; }},
    };
    // Setters for options that take a value; false means the value was refused. The tables hold
    // references to o, s and v, so they must not outlive this call.
    const std::map<std::string, std::function<bool(const std::string&)>> valued = {
        {"--tcp",
         [&](const std::string& t) {
             if (!ToInt(t, 0, 65535, v)) return false;
             o.link = SimOptions::Link::Tcp;
             o.tcpPort = static_cast<std::uint16_t>(v);
             return true;
         }},
        {"--bind", text(o.bindAddress)},
        {"--password", text(s.password)},
        {"--wrong-password",
         [&](const std::string& t) {
             if (t != "c" && t != "d") return false;
             // Stored as the character's code, so "c" becomes 0x63 and "d" becomes 0x64.
             s.wrongPasswordAnswer = static_cast<std::uint8_t>(t[0]);
             return true;
         }},
        {"--serial", text(id.serial)},
        {"--typetext", text(id.devTypeText)},
        {"--board", byteSetter(id.boardType)},
        {"--devtype", byteSetter(id.devType)},
        {"--variant", byteSetter(id.identVariant)},
        {"--iptype", byteSetter(id.ipType)},
        {"--fwkind", byteSetter(id.fwKind)},
        {"--format", wordSetter(id.cfgFormat)},
        {"--features", wordSetter(id.featureFlags)},
        {"--features2", wordSetter(id.featureFlags2)},
        {"--first-counter", byteSetter(s.firstCounter, 7)},
        {"--fw",
         [&](const std::string& t) {
             // The two parts are separate whole numbers, not a decimal fraction: "4.5" gives minor
             // 5 and "4.50" gives minor 50. Both are checked before either is stored.
             const auto parts = SplitText(t, '.');
             long long major = 0, minor = 0;
             if (parts.size() != 2 || !ToInt(parts[0], 0, 255, major) || !ToInt(parts[1], 0, 255, minor))
                 return false;
             id.fwMajor = static_cast<std::uint8_t>(major);
             id.fwMinor = static_cast<std::uint8_t>(minor);
             return true;
         }},
        {"--slots",
         [&](const std::string& t) {
             const auto parts = SplitText(t, ',');
             // The values fill the slots from the first on, and slots not named keep their
             // setting: "3,7" sets slot1 and slot2 and leaves slot3 alone. Each value is stored as
             // soon as it passes, so "3,999" fails with slot1 already changed.
             std::uint8_t* slots[] = {&id.slot1, &id.slot2, &id.slot3};
             if (parts.empty() || parts.size() > 3) return false;
             for (std::size_t i = 0; i < parts.size(); ++i) {
                 if (!ToInt(parts[i], 0, 255, v)) return false;
                 *slots[i] = static_cast<std::uint8_t>(v);
             }
             return true;
         }},
        {"--counter",
         [&](const std::string& t) {
             if (t == "none") return s.counterMode = CounterMode::None, true;
             if (t == "seq") return s.counterMode = CounterMode::Sequential, true;
             if (t == "twice") return s.counterMode = CounterMode::FirstValueTwice, true;
             return false;
         }},
        {"--image", text(o.imageIn)},
        {"--config", text(o.configIn)},
        {"--save-image", text(o.imageOut)},
        {"--verdict",
         [&](const std::string& t) {
             if (t == "checksum") return s.configVerdict = ConfigVerdict::ByChecksum, true;
             if (t == "accept") return s.configVerdict = ConfigVerdict::Accept, true;
             if (t == "reject") return s.configVerdict = ConfigVerdict::Reject, true;
             return false;
         }},
        {"--seed",
         [&](const std::string& t) {
             // The number passes through a signed long long, so seeds end at 9223372036854775807,
             // half the range of the field that holds them.
             if (!ToInt(t, 0, std::numeric_limits<long long>::max(), v)) return false;
             s.seed = static_cast<std::uint64_t>(v);
             return true;
         }},
        {"--drop-frames", percent(s.outFrames.dropPct)},
        {"--corrupt-frames", percent(s.outFrames.corruptPct)},
        {"--delay-frames", [&](const std::string& t) { return ToDelay(t, s.outFrames); }},
        {"--drop-acks", percent(s.outAcks.dropPct)},
        {"--corrupt-acks", percent(s.outAcks.corruptPct)},
        {"--delay-acks", [&](const std::string& t) { return ToDelay(t, s.outAcks); }},
        {"--drop-in", percent(s.inFrames.dropPct)},
        {"--corrupt-in", percent(s.inFrames.corruptPct)},
        {"--drop-in-acks", percent(s.inAckDropPct)},
        {"--nak", percent(s.nakPct)},
        {"--silent-after",
         [&](const std::string& t) {
             if (!ToInt(t, 0, 100000000, v)) return false;
             s.silentAfterFrames = static_cast<int>(v);
             return true;
         }},
        {"--refuse",
         [&](const std::string& t) {
             // A fresh rule for each option keeps a failed parse from touching the list. Repeated
             // options append in the order given, and --refuse-at adds to this same list.
             RefusalRule r;
             if (!ToRule(t, r)) return false;
             s.refusals.push_back(r);
             return true;
         }},
        {"--refuse-at",
         [&](const std::string& t) {
             RefusalRule r;
             if (!ToRefusalAt(t, r)) return false;
             s.refusals.push_back(r);
             return true;
         }},
        {"--block-size",
         [&](const std::string& t) {
             if (!ToInt(t, 1, 4096, v)) return false;
             s.boot.blockSize = static_cast<std::size_t>(v);
             return true;
         }},
        {"--program-ms",
         [&](const std::string& t) {
             if (!ToInt(t, 0, 600000, v)) return false;
             s.boot.programMs = static_cast<std::uint32_t>(v);
             return true;
         }},
        {"--abort-after",
         [&](const std::string& t) {
             const auto parts = SplitText(t, ':');
             // The code starts from the present setting, so "5" changes only the chunk count while
             // "5:12" also sets the code to 12. Nothing is stored until both numbers have passed.
             long long chunks = 0, code = s.boot.abortCode;
             if (parts.empty() || parts.size() > 2 || !ToInt(parts[0], 0, 100000, chunks)) return false;
             if (parts.size() == 2 && !ToInt(parts[1], 0, 255, code)) return false;
             s.boot.abortAfterChunks = static_cast<int>(chunks);
             s.boot.abortCode = static_cast<std::uint8_t>(code);
             return true;
         }},
        {"--key-result", byteSetter(s.keyCheckResult)},
        {"--status-ms",
         [&](const std::string& t) {
             // The lower bound of 1 refuses an interval of zero, unlike --program-ms, where 0 is a
             // valid time.
             if (!ToInt(t, 1, 600000, v)) return false;
             s.helpdesk.statusIntervalMs = static_cast<std::uint32_t>(v);
             return true;
         }},
        {"--end-helpdesk-after",
         [&](const std::string& t) {
             if (!ToInt(t, 0, 100000000, v)) return false;
             s.helpdesk.endAfterReports = static_cast<int>(v);
             return true;
         }},
        {"--records",
         [&](const std::string& t) {
             // Compared as text and not as a number, so just these two spellings are taken.
             if (t == "36") return s.announcementRecords = AnnouncementRecords::Bytes36, true;
             if (t == "64") return s.announcementRecords = AnnouncementRecords::Bytes64, true;
             return false;
         }},
        {"--ack-timeout",
         [&](const std::string& t) {
             if (!ToInt(t, 1, 600000, v)) return false;
             s.ackTimeoutMs = static_cast<std::uint32_t>(v);
             return true;
         }},
        {"--retries",
         [&](const std::string& t) {
             if (!ToInt(t, 0, 1000, v)) return false;
             s.frameRetries = static_cast<int>(v);
             return true;
         }},
        {"--read-block",
         [&](const std::string& t) {
             if (!ToInt(t, 1, 243, v)) return false;
             s.readBlockSize = static_cast<std::size_t>(v);
             return true;
         }},
    };

    // Looks a word up among the flags first, then the helpdesk options, then the valued ones, so a
    // name present in two places goes to the earlier one. The index also moves past each value
    // taken, which keeps values from being read as options.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flags.find(a); f != flags.end()) {
            f->second();
            continue;
        }
        // The kind decides whether the next argument belongs to this option; one without a value
        // is passed on with empty text. ApplyHelpdeskOption receives error directly, so no message
        // is added here when it fails.
        if (const HdOptionKind kind = HelpdeskOptionKind(a); kind != HdOptionKind::None) {
            std::string value;
            if (kind == HdOptionKind::Valued) {
                if (i + 1 >= args.size()) {
                    error = "missing value for " + a;
                    return false;
                }
                value = args[++i];
            }
            if (!ApplyHelpdeskOption(a, value, s.helpdesk, error)) return false;
            continue;
        }
        auto f = valued.find(a);
        if (f == valued.end()) {
            error = "unknown option: " + a;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + a;
            return false;
        }
        // The next argument is taken as it stands, even when it looks like an option: "--serial
        // --pty" sets the serial to "--pty" and selects no link.
        const std::string& value = args[++i];
        if (!f->second(value)) {
            error = "bad value for " + a + ": " + value;
            return false;
        }
    }
    // Help needs no link, so this comes before the link check, and a caller has to test o.help
    // before it uses o.link. The whole command line has been read by now, so an unknown option
    // next to --help still fails.
    if (o.help) return true;
    if (o.link == SimOptions::Link::None) {
        error = "choose --pty or --tcp PORT";
        return false;
    }
    return true;
}

} // namespace sim
