#pragma once
// The standard SMS and e-mail message formats that every new configuration starts from.
#include <cstdint>
#include <string>

/// Item codes per event type (row n - 1 for event type n; 0 is an empty place) and the two
/// free texts of each message, zero-terminated code page 1252 of at most 20 characters.
struct TStdMsgFormat {
    std::uint32_t EvtTypSMS[15][256] = {};
    char FTxt1Sms[15][21] = {};
    char FTxt2Sms[15][21] = {};
    std::uint32_t EvtTypEMail[15][256] = {};
    char FTxt1EMail[15][21] = {};
    char FTxt2EMail[15][21] = {};
};

/// Parses an item list ("10,3,23,") into a row: each code ends with a comma, an empty field
/// keeps 0, a field that is no number gives 0, text after the last comma is dropped and at
/// most 256 codes are taken.
void ParseItemList(const std::string& list, std::uint32_t (&row)[256]);
