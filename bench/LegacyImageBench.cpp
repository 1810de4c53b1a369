// Reading an image of each older generation that fills its dynamic area about as far as the
// reader's 35,004 bytes allow: module slots with routed lines and ports, every destination, the
// event records of all channels, and the LAN side of the IP path.
#include <benchmark/benchmark.h>

#include "BenchMainForm.h"

#include "legacy/DynaSpFktV680.h"
#include "legacy/DynaSpFktV700.h"
#include "legacy/HandImage.h"
#include "rtl/Files.h"

#include <cstdio>
#include <string>

namespace {

using legacytest::Bytes;
using legacytest::HandImage;
using legacytest::Put16;

// Builds the image from the inside out: Record and Text return the 16-bit value that the enclosing
// record stores, so a part has to be added before the record that refers to it, and that record
// must be complete before it is added in turn.
Bytes FullImage(std::uint16_t version) {
    HandImage h(5, version); // PSTN and IP
    h.C16(4,
          h.Text(1,
                 "0;1;1;1;1;0;1;0;0;0;1;0;0;0;0;1;0;0;0;0;0;0;0;Benchmark;Firma;Strasse;12345;Ort;;;;;;;;;"));
    h.C16(124, h.Record(Bytes(13, 2)));
    for (int n = 0; n < 4; ++n) {
        Bytes event(56, 0xA5);
        for (int c = 0; c < 3; ++c) {
            Bytes rec(31, 0);
            Put16(rec, 0, h.Record(event));
            for (int t = 2; t <= 20; t += 2)
                Put16(rec, static_cast<std::size_t>(t), h.Text(1, "Meldung " + std::to_string(t)));
            // Three channels of four 2-byte entries each: c = 2, n = 3 lands at 1112 + 16 + 6 =
            // 1134, the last of the twelve. The routine entries from 1192 follow the same layout.
            h.C16(static_cast<std::size_t>(1112 + 8 * c + 2 * n), h.Record(rec));
            Bytes sched(24, 0x11);
            Bytes routine(14, 0);
            Put16(routine, 0, h.Record(sched));
            Put16(routine, 2, h.Text(1, "Routine"));
            h.C16(static_cast<std::size_t>(1192 + 8 * c + 2 * n), h.Record(routine));
        }
        Bytes fault(6, 0);
        Put16(fault, 0, h.Record(Bytes(84, 0)));
        h.C16(static_cast<std::size_t>(1276 + 2 * n), h.Record(fault));
    }
    for (int k = 0; k < 8; ++k) {
        Bytes nsl(132, 0);
        nsl[29] = 4;
        nsl[28] = 1;
        // Four address texts go to offsets 4, 6, 8 and 10; the name's entry is at 0.
        for (int t = 0; t < 4; ++t)
            Put16(nsl, static_cast<std::size_t>(4 + 2 * t),
                  h.Text(0, "10.0.0." + std::to_string(k) + ":9000"));
        Put16(nsl, 0, h.Text(1, "Zentrale " + std::to_string(k)));
        h.C16(static_cast<std::size_t>(696 + 2 * k), h.Record(nsl));
        Bytes ppp(60, 0);
        Put16(ppp, 0, h.Text(1, "PPP " + std::to_string(k)));
        h.C16(static_cast<std::size_t>(968 + 2 * k), h.Record(ppp));
    }
    for (int k = 0; k < 32; ++k) {
        Bytes sms(26, 0);
        Put16(sms, 0, h.Text(1, "SMS " + std::to_string(k)));
        Put16(sms, 2, h.Text(0, "01701234" + std::to_string(k)));
        // The first 24 SMS entries fill 744 to 790, and 792 already belongs to the first voice
        // entry. The last eight therefore go to a second block, 1032 to 1046.
        h.C16(static_cast<std::size_t>(k < 24 ? 744 + 2 * k : 1032 + 2 * (k - 24)), h.Record(sms));
        Bytes voice(12, 0);
        Put16(voice, 0, h.Text(1, "Sprache " + std::to_string(k)));
        Put16(voice, 2, h.Text(0, "0301234" + std::to_string(k)));
        h.C16(static_cast<std::size_t>(792 + 2 * k), h.Record(voice));
    }
    // Eight slots of 16 routed lines and 10 ports.
    for (int s = 0; s < 8; ++s) {
        // 52 bytes hold the entries of 16 lines (0 to 31) and 10 ports (32 to 51).
        Bytes mod(52, 0);
        for (int j = 0; j < 16; ++j) {
            Bytes fn(10, 0);
            fn[0] = 0x08;
            Bytes line(26, 0);
            // Line numbers run on across the slots, from 0 to 16 * 7 + 15 = 127, and so fit in the
            // one byte; the port numbers below reach 79.
            line[0] = static_cast<std::uint8_t>(16 * s + j);
            line[9] = 1;
            Put16(line, 4, h.Text(1, "Linie " + std::to_string(16 * s + j)));
            Put16(line, 10, h.Record(fn));
            Bytes routing(20, 0x21);
            Put16(routing, 4, 0);
            // The same bytes are added three times, once for each routing entry of the line, which
            // helps to fill the dynamic area.
            Put16(line, 20, h.Record(routing));
            Put16(line, 22, h.Record(routing));
            Put16(line, 24, h.Record(routing));
            Put16(mod, static_cast<std::size_t>(2 * j), h.Record(line));
        }
        for (int k = 0; k < 10; ++k) {
            Bytes port(12, 0);
            port[0] = static_cast<std::uint8_t>(10 * s + k);
            port[9] = 6;
            Put16(port, 10, h.Record(Bytes(28, 0x33)));
            Put16(mod, static_cast<std::size_t>(32 + 2 * k), h.Record(port));
        }
        // Slots are 20 bytes apart. For s = 7 the slot starts at 436, its type byte is at 437 and
        // the entry of its module record at 438.
        h.common[static_cast<std::size_t>(296 + 20 * s + 1)] = 2 << 2;
        h.C16(static_cast<std::size_t>(296 + 20 * s + 2), h.Record(mod));
    }
    Bytes lan(84, 0);
    lan[0] = 3;
    // Eight entries from 68 to 82 fill the LAN record to its end at 84. The record is added only
    // after they and the entry at 52 are set.
    for (int v = 0; v < 8; ++v)
        Put16(lan, static_cast<std::size_t>(68 + 2 * v), h.Record(Bytes(78, 0)));
    Put16(lan, 52, h.Record(Bytes(128, 0)));
    Put16(h.second, 0, h.Record(lan));
    return h.Build({"Ansage 1", "Ansage 2"});
}

// TReader and version have to belong together, as the image is built for the version and then read
// by that one reader. The form is needed because the reader works on its GlobalFkt.
template <class TReader> void ReadLegacy(benchmark::State& state, std::uint16_t version) {
    BenchMainForm b("legacybench");
    const std::string file = b.folder + "/bench.PSTNIP";
    const Bytes image = FullImage(version);
    // An image over the limit is reported as an error before anything is written, so additions to
    // FullImage must keep the total at or below 35,004 bytes. The counter below shows how much is
    // in use.
    if (image.size() > 35004 || !rtl::WriteFileAtomic(file, image)) {
        state.SkipWithError("the image was not written");
        return;
    }
    state.counters["bytes"] = static_cast<double>(image.size());
    for (auto _ : state) {
        // Each iteration gets a new reader, so nothing carries over from the last read; its
        // construction and destruction count towards the time.
        TReader reader(*b.form->GlobalFkt);
        if (reader.ReadCfgFile(file, 0).Value != 1) state.SkipWithError("the image was not read");
    }
    std::remove(file.c_str());
}

void BM_LegacyRead680(benchmark::State& state) {
    ReadLegacy<DynaSpFktV680>(state, 0x660);
}

void BM_LegacyRead700(benchmark::State& state) {
    ReadLegacy<DynaSpFktV700>(state, 0x690);
}

} // namespace

BENCHMARK(BM_LegacyRead680)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LegacyRead700)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
