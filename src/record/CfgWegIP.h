#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A remote-access row of the IP path.
struct TCfgFernzugangIp {
    std::uint8_t IpAdr[4]; ///< caller's IPv4 address
    std::uint32_t Qev;
    std::uint32_t Gma;
    std::uint32_t Serial;
    char RZiel[21]; ///< remote destination, not edited by the row
};

/// A network of the alarm box; 0.0.0.0 marks a pair not in use.
struct TCfgAlarmBoxNetz {
    std::uint8_t NetzAdr[4];
    std::uint8_t SubAdr[4];
};

/// The alarm-box settings of the IP path.
struct TCfgAlarmBox {
    std::uint32_t Port;        ///< TCP port, 0 = alarm box off
    std::uint32_t MaxVbDauer;  ///< maximum connection duration 2 to 8
    TCfgAlarmBoxNetz Netz[10]; ///< networks 1 to 10
};

/// The IP path: the WAN settings of the first interface, 8 remote-access rows, the alarm box, the LAN
/// (or second WAN) interface and the ping supervision. Addresses are four octets in display order.
struct TCfgWegIP {
    std::uint8_t OwnAdr[4];   ///< own IPv4 address
    std::uint8_t SubAdr[4];   ///< subnet mask
    std::uint8_t Gate1Adr[4]; ///< default gateway
    std::uint8_t Res012[12];
    std::uint8_t Dns1Adr[4];
    std::uint8_t Dns2Adr[4];
    std::uint8_t Res032[8];
    std::uint32_t NtpInterv; ///< NTP interval
    std::uint8_t NtpAdr[4];  ///< NTP server as IPv4 address
    char NtpServ[42];        ///< NTP server as text (dotted quad or host name)
    std::uint32_t SourcePort;
    std::uint32_t TcpRPort;       ///< TCP port for remote access to the device
    std::uint32_t TcpGMARPort;    ///< TCP port of the hazard-panel interface
    std::uint32_t TcpSerialRPort; ///< TCP port of the serial interface
    std::uint32_t WanAktiv;       ///< WAN 1 on
    std::uint32_t TcpFct;         ///< WAN 1 function: 0 Ethernet, 1 PPPoE, 2 external unit
    std::uint32_t WanLanMode;     ///< Ethernet mode 0 to 4
    std::uint32_t FireWall;
    std::uint32_t Ping; ///< answer pings
    std::uint8_t Res126[4];
    std::uint32_t DhcpIP;  ///< address, mask and gateway by DHCP
    std::uint32_t DhcpNTP; ///< NTP server by DHCP
    std::uint32_t DhcpDNS; ///< DNS servers by DHCP
    char DHCPName[63];     ///< host name announced to the DHCP server
    std::uint32_t SysChkDelay;
    std::uint32_t SysChkInt;
    TCfgFernzugangIp Fernzugang[8]; ///< remote-access rows
    TCfgAlarmBox AlarmBox;
    std::uint8_t LanAdr[4]; ///< own address of the LAN or second WAN interface
    std::uint8_t LanMask[4];
    std::uint8_t Wan2Gate1Adr[4]; ///< gateway of the second WAN interface
    std::uint8_t Res609[28];
    std::uint32_t LanFunction; ///< LAN function: 0 off, 1 PPP router, 2 IP router, 3 VPN, 4 WAN, 5 switch
    std::uint32_t LanMode;     ///< Ethernet mode
    std::uint32_t LanFirewall;
    std::uint32_t LanPing;
    std::uint32_t LanDhcp;        ///< DHCP (server of the LAN, address by DHCP of the second WAN)
    std::uint32_t LanPassThrough; ///< PPP pass-through
    char Wan2DHCPName[63];        ///< DHCP host name of the second WAN interface
    std::uint32_t LanPppZiel;     ///< PPP destination of the PPP router, 255 = none
    std::uint32_t PingIntMin;
    std::uint32_t PingIntSek;     ///< 0 to 59
    std::uint32_t PingRetries;    ///< attempts until a fault, default 3
    std::uint32_t PingRetryDelay; ///< pause between attempts, default 60
    std::uint8_t PingCheckAdr[4]; ///< address the ping supervision checks
};

#pragma pack(pop)

static_assert(sizeof(TCfgFernzugangIp) == 37);
static_assert(offsetof(TCfgFernzugangIp, IpAdr) == 0);
static_assert(offsetof(TCfgFernzugangIp, Qev) == 4);
static_assert(offsetof(TCfgFernzugangIp, Gma) == 8);
static_assert(offsetof(TCfgFernzugangIp, Serial) == 12);
static_assert(offsetof(TCfgFernzugangIp, RZiel) == 16);
static_assert(sizeof(TCfgAlarmBoxNetz) == 8);
static_assert(offsetof(TCfgAlarmBoxNetz, NetzAdr) == 0);
static_assert(offsetof(TCfgAlarmBoxNetz, SubAdr) == 4);
static_assert(sizeof(TCfgAlarmBox) == 88);
static_assert(offsetof(TCfgAlarmBox, Port) == 0);
static_assert(offsetof(TCfgAlarmBox, MaxVbDauer) == 4);
static_assert(offsetof(TCfgAlarmBox, Netz) == 8);
static_assert(sizeof(TCfgWegIP) == 748);
static_assert(offsetof(TCfgWegIP, OwnAdr) == 0);
static_assert(offsetof(TCfgWegIP, SubAdr) == 4);
static_assert(offsetof(TCfgWegIP, Gate1Adr) == 8);
static_assert(offsetof(TCfgWegIP, Dns1Adr) == 24);
static_assert(offsetof(TCfgWegIP, Dns2Adr) == 28);
static_assert(offsetof(TCfgWegIP, NtpInterv) == 40);
static_assert(offsetof(TCfgWegIP, NtpAdr) == 44);
static_assert(offsetof(TCfgWegIP, NtpServ) == 48);
static_assert(offsetof(TCfgWegIP, SourcePort) == 90);
static_assert(offsetof(TCfgWegIP, TcpRPort) == 94);
static_assert(offsetof(TCfgWegIP, TcpGMARPort) == 98);
static_assert(offsetof(TCfgWegIP, TcpSerialRPort) == 102);
static_assert(offsetof(TCfgWegIP, WanAktiv) == 106);
static_assert(offsetof(TCfgWegIP, TcpFct) == 110);
static_assert(offsetof(TCfgWegIP, WanLanMode) == 114);
static_assert(offsetof(TCfgWegIP, FireWall) == 118);
static_assert(offsetof(TCfgWegIP, Ping) == 122);
static_assert(offsetof(TCfgWegIP, DhcpIP) == 130);
static_assert(offsetof(TCfgWegIP, DhcpNTP) == 134);
static_assert(offsetof(TCfgWegIP, DhcpDNS) == 138);
static_assert(offsetof(TCfgWegIP, DHCPName) == 142);
static_assert(offsetof(TCfgWegIP, SysChkDelay) == 205);
static_assert(offsetof(TCfgWegIP, SysChkInt) == 209);
static_assert(offsetof(TCfgWegIP, Fernzugang) == 213);
static_assert(offsetof(TCfgWegIP, AlarmBox) == 509);
static_assert(offsetof(TCfgWegIP, LanAdr) == 597);
static_assert(offsetof(TCfgWegIP, LanMask) == 601);
static_assert(offsetof(TCfgWegIP, Wan2Gate1Adr) == 605);
static_assert(offsetof(TCfgWegIP, LanFunction) == 637);
static_assert(offsetof(TCfgWegIP, LanMode) == 641);
static_assert(offsetof(TCfgWegIP, LanFirewall) == 645);
static_assert(offsetof(TCfgWegIP, LanPing) == 649);
static_assert(offsetof(TCfgWegIP, LanDhcp) == 653);
static_assert(offsetof(TCfgWegIP, LanPassThrough) == 657);
static_assert(offsetof(TCfgWegIP, Wan2DHCPName) == 661);
static_assert(offsetof(TCfgWegIP, LanPppZiel) == 724);
static_assert(offsetof(TCfgWegIP, PingIntMin) == 728);
static_assert(offsetof(TCfgWegIP, PingIntSek) == 732);
static_assert(offsetof(TCfgWegIP, PingRetries) == 736);
static_assert(offsetof(TCfgWegIP, PingRetryDelay) == 740);
static_assert(offsetof(TCfgWegIP, PingCheckAdr) == 744);
