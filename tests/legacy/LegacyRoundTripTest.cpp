// The golden cases of 6.80 and 7.00 opened, saved as a current image and opened again, and that
// saved and opened once more. A field may change only where the current image has its own rule
// for it, named below with the reason. RT_CASE=<case name> prints the changed bytes of one case.
#include "legacy/LegacyFixture.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "legacy/FixtureCorrections.h"
#include "legacy/fixtures/LegacyFixtures.h"
#include "legacy/fixtures/RecordFields.h"
#include "rtl/Files.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace legacytest {
namespace {

// Sends golden cases of one generation through two save-and-reopen trips and holds the record
// after each trip against a snapshot taken before it. Differences come back as field groups;
// Allowed looks each one up by prefix in the table for that trip, and a group that no entry covers
// fails the test. The document and the program context belong to the fixture and are overwritten
// from case to case, so the snapshot has to be taken before the save that may change the record.
// The second table is far shorter, since a record that came from a current image should survive
// the next save almost unchanged.
struct TAllowed {
    // Compared from the first character on, so the ending sets how wide the entry reaches:
    // "IpReceiver." covers the members of that one record, while "IpReceiver" covers
    // "IpReceiverEvt[]" as well. An empty prefix would let any change through.
    const char* Prefix; // field path with its indexes as [], or its beginning
    // Not evaluated by the test. It records the rule of the current image that justifies the
    // entry, so a new entry needs a reason that can be found in the writer or the reader.
    const char* Why;
};

// What the first save and reopen of an older file may change: the current image carries these
// fields by its own rules, or has no place for what the older reader set.
const TAllowed kFirstTrip[] = {
    {"Kopf.UserName", "the image holds 20 characters of the user name; the save time lies behind them"},
    {"Kopf.Version", "a save writes the current format version"},
    {"Kopf.LegacyText", "the text taken over from an older file is not part of the current image"},
    {"Kunde.Length", "the writer sets the customer block's length to the current size"},
    {"Kunde.OptLiBlocken", "the NSL-protocol flag is recomputed from the destinations at every save"},
    {"Kunde.OptFlags", "option bits the writer sets or clears from the record"},
    {"AnsageName[]", "the standard announcement names are taken only with the voice channel or a DTMF row"},
    {"Modul[].Nummer", "every occupied slot is written with number 10"},
    {"Modul[].Wert28", "the slot's line count, computed from the module type and variant at save"},
    {"Modul[].Wert32", "the slot's port count, computed from the module type and variant at save"},
    {"Modul[].Variante", "a variant is carried only for module types 7, 9 and 10"},
    {"Modul[]", "slot fields the image carries only for some module types"},
    {"Geraet.GrpTyp", "group type 1 is carried only through a JUL-K5 module record (type 18)"},
    {"IpReceiver", "written only with group type 1 or 3"},
    {"IpReceiverEvt[]", "the receiver's event groups are carried only in the JUL-K5 module record"},
    {"GmaIpZiel[]", "written only with group type 2 or 4"},
    {"GmaStatus", "status flags are carried only in a type-10 slot record"},
    {"Stoerruf[]", "the KOZD fault calls are written only with their customer option bit (0x20)"},
    {"Stoerruf2Weg", "the second-path fault call is written only with its customer option word"},
    {"SchnittstPort[]", "inactive interface records are not carried; functions sharing a code read as 255"},
    {"Linie[]", "a line is written only at a position of its slot's line table inside the count the save "
                "computes, and only with routing, a second port or the siren flag (BuildModules, "
                "WriteLineRecord)"},
    {"LinieNsl[]",
     "a line's routing is written only for a line the image carries, with its channel on and a "
     "destination set; NSL, SMS and e-mail routing carry 8 slots; a written record reads as active"},
    {"LinieSms[]", "as the NSL routing: written only with the SMS channel and a destination, 8 slots"},
    {"LinieVoice[]",
     "voice routing: written only with the voice channel and a destination; it reads as active and "
     "carries the acknowledge mask in place of the single-call flag"},
    {"VirtLinie[]", "a virtual line is written only while in use and with routing on an enabled channel"},
    {"Port[]",
     "a port is written only at a position of its slot's port table inside the count the save "
     "computes; its function record carries only its function's fields (sum faults with function 6), "
     "areas only with the areas option (BuildPortRecord)"},
    {"BitMuster[]", "the bit pattern is carried only in the type record of a type-6 slot"},
    {"EinzelMelder",
     "written only with a destination slot set; the transfer-error column has no place in it"},
    {"ZielNsl[]",
     "the NSL record carries its value and test-time records only for the polling protocol kinds on "
     "an IP path, route times only in IP mode 1, substitute and connection times only in mode 2, "
     "and the key kind from protocol and variant; written only with a name and the NSL channel"},
    {"ZielSms[]",
     "written only with a name and the SMS channel; no blocked line is stored as 255; the line kind "
     "follows the device type on reading"},
    {"ZielVoice[]",
     "written only with a name and the voice channel; the DTMF text has no place in the record"},
    {"PppZiel[]",
     "the dial-in node and the second text are carried only for the device types whose paths use "
     "them; destination 2 is not written with TCP function 2"},
    {"CentralServerZiel[]", "written only with name and address; destinations 1 to 3 carry the first one's "
                            "device id and remote-access bit"},
    {"RoutineNsl[]",
     "routine calls are written only with their channel and a destination; the acknowledge bit "
     "only with device variant 3 and option bit 15"},
    {"RoutineSms[]", "written only with the SMS channel and a destination"},
    {"RoutineVoice[]", "written only with the voice channel and a destination; acknowledge bit as for NSL"},
    {"SysAllg", "the SMS device text lies in the message-format record, written only with SMS or e-mail"},
    {"SysErw", "the system extension is carried in the ESPA slot record: the KOZD and SVC connections only "
               "without an ESPA type, the ESPA text not at all (BuildEspaRecord)"},
    {"SchnittstAllg",
     "the fifth maintenance word of the interface settings has no place in the current image"},
    {"Geraet",
     "the double-text mode and the type-9 slot's remote-access release have no place in the current "
     "image (the reader never sets them)"},
    // Device types 13 to 17 convert nothing, so their record stays device type 0 with zeroed
    // blocks; its save is a type-0 image, whose reopen applies the common block's read rules.
    {"Passwort[]", "right 11 is carried with a panel function or interface function 8 only; record 0 reads "
                   "back as the password-less default text"},
    {"PortAllg", "a stored fault delay of 0 reads as 240"},
    {"Wartung", "the maintenance record is never written"},
    {"WegIP",
     "LAN, WAN 2 and ping fields lie in the LAN record (device sub-type 4 or kinds 2, 4, 7); the "
     "alarm-box addresses only in alarm-box mode; with a DSL modem the own address, mask and gateway "
     "are the modem file's"},
    {"WegX31", "X.31 channels stored as 0 read as 1"},
    {"DslModem", "the modem address comes from the modem file; annex and encapsulation are stored as letters "
                 "(A, J or B; a or e)"},
    {"DhcpServer",
     "written only within the LAN record and with a reservation whose MAC text has 17 characters"},
    {"StaticRoute",
     "written only within the LAN record with LAN function 3, the valid routes packed to the front"},
    {"PortForward[]", "written only with LAN function 2 or 3"},
    {"Vpn[]", "written only within the LAN record with LAN function 3"},
    {"SysMeldNsl[]", "system messages are written only with their channel and a destination; event 9 (S1 "
                     "device) only with the summary-fault option"},
    {"SysMeldSms[]",
     "as the NSL system messages: channel, destination, event 9 with the summary-fault option"},
    {"SysMeldVoice[]", "written only with the voice channel and a destination"},
    {"MsgFormat", "the status texts are not carried: a fresh record fills them with the path names of device "
                  "type 0, and the reader of a message-format record (written with SMS or e-mail) fills them "
                  "again with those of the file's device type"},
};

// What a second save and reopen may still change: the current image reads back all it wrote
// except what follows from a combination only an older file gives.
const TAllowed kSecondTrip[] = {
    {"Kopf.UserName", "the save time lies behind the user name's 20 characters"},
    {"IpReceiver.", "group type 1 came from a named IP receiver without a JUL-K5 module; the reopen "
                    "drops the group type and so the next save the receiver"},
    {"GmaIpZiel[]", "the group type 2 or 4 that writes them is not carried without its module"},
    {"Modul[].Wert28", "a type-7 slot's line count follows a variant the older file set on a type-2 "
                       "slot, which the image does not carry"},
    {"Linie[]", "the lines behind that type-7 slot's count, gone with the count"},
    {"PortForward[]", "written with LAN function 2 or 3, which is carried only in the LAN record of "
                      "device kinds 2, 4, 7 and sub-type 4"},
    {"Kunde.OptLiBlocken", "recomputed from an NSL destination type the first reopen changed"},
};

// Calling rfind with position 0 tests only the start of the group name, which makes it a
// starts-with check. "Linie[]" therefore admits "Linie[].LiNr" but not "LinieNsl[]", because the
// bracket has to follow directly. The order of the entries does not affect the answer: where
// "Geraet.GrpTyp" and "Geraet" both fit, either one is enough. The array length is deduced as N,
// so the tables need no end marker.
template <std::size_t N> bool Allowed(const TAllowed (&list)[N], const std::string& group) {
    for (const TAllowed& a : list)
        if (group.rfind(a.Prefix, 0) == 0) return true;
    return false;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own, to which the
// generations are bound at the end.
class RoundTrip : public EachGeneration {};

// Takes each case in the same order: set the environment, read the old image, take a snapshot,
// save and reopen, compare, then take a new snapshot and repeat. The steps share one document, so
// none of them can be moved past a save without comparing the wrong states.
TEST_P(RoundTrip, SaveKeepsTheRecordButForTheCurrentImagesOwnRules) {
    // The reader and the golden cases have separate enums for the generation. Whatever is not V680
    // becomes V700 here, so a further generation in the instantiation below would silently get the
    // 7.00 cases until this line is extended.
    const legacyfx::TGen fx = gen() == TGeneration::V680 ? legacyfx::TGen::V680 : legacyfx::TGen::V700;
    // Counts the cases that finish both trips. Cases left by a continue are not counted.
    int tripped = 0;
    for (const auto& c : legacyfx::GoldenCases(fx)) {
        // A case whose correction entry gives a reason to skip it takes no part in the round trip.
        if (Corrected(c).Skip != nullptr) continue;
        SCOPED_TRACE(c.Name);
        // All four flags are set for each case, on or off, because the context is shared within
        // the test and a flag from the previous case would otherwise stay in force. They are in
        // place before the image is read and stay the same for both trips.
        ctx.SoAktiv = c.Env.SoAktiv ? 1 : 0;
        ctx.AlarmBox = c.Env.AlarmBox ? 1 : 0;
        ctx.IsEspa = c.Env.IsEspa ? 1 : 0;
        ctx.NoCheck = c.Env.NoCheck ? 1 : 0;
        OpenSomething();
        // An image that is refused has no record to save. It is passed over without a failure
        // here, and the count at the end keeps this from emptying the test unnoticed.
        if (!Read(gen(), c.Image).Ok()) continue;
        // One heap object holds the snapshot for both trips; the second one overwrites the first.
        auto read = std::make_unique<TCfgCopy>();
        record::TakeSnapshot(doc.CfgData, doc.CfgKunde, *read);
        if (c.Name == "CfgType4At0x550") {
            // Configuration type 4 opens from files up to version 0x550 only; a save writes the
            // current version, so it is refused before anything is written.
            const std::string file = UserFile("Saved.bin");
            // Removes a file that an earlier step may have left under this name. Otherwise the
            // check that no file exists after the refused save would say nothing about that save.
            rtl::DeleteFile(file);
            const TImageResult w = Dyna_Speicher_Fkt::WriteCfgImage(gf, 0, file);
            EXPECT_EQ(w.Code, TImageCode::NotSavable);
            EXPECT_FALSE(rtl::FileExists(file));
            // A refused save must leave the record in memory as it was, too, so not even the
            // groups allowed for the first trip may differ here.
            EXPECT_TRUE(ChangedGroups(*read, c.Name).empty());
            continue;
        }
        const TImageResult first = SaveAndReopen();
        // ASSERT leaves the whole test for this generation, not just this case. After a failed
        // save or reopen the document is no basis for a comparison.
        ASSERT_TRUE(first.Ok()) << first.MsgKey;
        // EXPECT keeps the loop going, so one run lists all unexpected groups of the case rather
        // than just the first.
        for (const std::string& g : ChangedGroups(*read, c.Name))
            EXPECT_TRUE(Allowed(kFirstTrip, g)) << g << " changed by the first save and reopen";
        // The reopened record becomes the new reference. Without this, the changes of the first
        // trip would be counted again in the second and would fail against its shorter table.
        record::TakeSnapshot(doc.CfgData, doc.CfgKunde, *read);
        const TImageResult second = SaveAndReopen();
        ASSERT_TRUE(second.Ok()) << second.MsgKey;
        // Stricter than the first comparison: a changed "Kopf.Version" passes there, but fails
        // here, as the version must already be the current one after the first save.
        for (const std::string& g : ChangedGroups(*read, c.Name))
            EXPECT_TRUE(Allowed(kSecondTrip, g)) << g << " changed by the second save and reopen";
        ++tripped;
    }
    // At least 41 cases of each generation have to complete both trips. If the reader began to
    // refuse the images, the loop would compare nothing and the test would still pass without this
    // line.
    EXPECT_GT(tripped, 40);
}

// Makes one test per generation, so each has its own count and its own failures.
INSTANTIATE_TEST_SUITE_P(Generations, RoundTrip, ::testing::Values(TGeneration::V680, TGeneration::V700),
                         GenerationName);

} // namespace
} // namespace legacytest
