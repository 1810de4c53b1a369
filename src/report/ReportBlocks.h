#pragma once
// The blocks of the report, each written from the record into the report's lines under its own
// condition. ReportOrder.cpp runs them in the report's order; a block that holds others (the
// transmission paths, the internal network) calls them at their places.

namespace report {

class TReport;

// ---- The head of the report ------------------------------------------------------------------
/// The title line, the general block and, with the voice channel on, the announcement list.
void WriteHeader(TReport& r);

// ---- Customer and system -----------------------------------------------------------------------
void WriteKunde(TReport& r);
void WriteEinzelMelder(TReport& r);
void WriteSystem(TReport& r);
/// The interfaces, without a block end: the extensions follow on it.
void WriteSchnittst(TReport& r);
void WriteErweiterungen(TReport& r);

// ---- Transmission paths and the IP network ------------------------------------------------------
/// The PPP destinations; fills `TReport::PppZielName`.
void WritePpp(TReport& r);
/// The groups of the transmission paths, the alarm box and the DSL modem.
void WriteWeg(TReport& r);
/// Groups of the transmission-path block: the IP path's first WAN and the DSL modem.
void WriteIpWan1(TReport& r);
void WriteDslModem(TReport& r);
/// The second WAN of IP type 5, in a block of its own after the transmission paths.
void WriteIp2Ext(TReport& r);
/// The internal IP network with its VPN tunnels, then port forwarding and the DHCP server, the
/// external unit and the IP destinations of the panel interface.
void WriteIpInt(TReport& r);

// ---- Destinations --------------------------------------------------------------------------------
/// The receiving centres' table with each destination's details.
void WriteZieleNsl(TReport& r);
void WriteZieleSms(TReport& r);
void WriteZieleVoice(TReport& r);
void WriteZieleEMail(TReport& r);

// ---- System messages, routine and fault calls ----------------------------------------------------
/// The system messages of the receiving centres, SMS, voice and e-mail.
void WriteSysMeldNsl(TReport& r);
void WriteSysMeldSms(TReport& r);
void WriteSysMeldVoice(TReport& r);
void WriteSysMeldEMail(TReport& r);
/// The routine calls of the four channels; the fault calls follow the receiving centres'.
void WriteRoutineNsl(TReport& r);
void WriteRoutineSms(TReport& r);
void WriteRoutineVoice(TReport& r);
void WriteRoutineEMail(TReport& r);
/// The fault routine of a failed path and the KOZD fault calls.
void WriteStoerrufe(TReport& r);

// ---- Passwords, remote access and the IP receiver's event groups -----------------------------------
void WritePasswort(TReport& r);
/// The release of remote access and each path's table of callers.
void WriteFernzugang(TReport& r);
/// The event groups, then the central server's destinations when the window offers them.
void WriteJulK5Evt(TReport& r);

// ---- Lines ---------------------------------------------------------------------------------------
/// The line list, then the lines' routing to the receiving centres.
void WriteLinieNsl(TReport& r);
void WriteLinieFkt(TReport& r);
/// The lines' own messages by SMS, voice and e-mail.
void WriteLinieSms(TReport& r);
void WriteLinieVoice(TReport& r);
void WriteLinieEMail(TReport& r);

// ---- Ports ---------------------------------------------------------------------------------------
/// The ports block: the summary fault port's sources and the acknowledge port's settings, the
/// ports' triggers and the output port list.
void WritePorts(TReport& r);
void WritePortsSummary(TReport& r);
void WritePortTriggers(TReport& r);
void WritePortList(TReport& r);

// ---- The block writers the blocks above call at their places --------------------------------------
void WriteAlarmBox(TReport& r);
void WritePortForwarding(TReport& r);
void WriteDhcpServer(TReport& r);
void WriteJulK5Ziel(TReport& r);
void WriteGmaIpZiele(TReport& r);
void WriteTranspZiele(TReport& r);
void WriteEMailKonten(TReport& r);
void WriteKzvZiele(TReport& r);

} // namespace report
