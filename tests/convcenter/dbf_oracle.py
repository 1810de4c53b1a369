#!/usr/bin/python3
# An independent reader and writer of dBASE tables for the device table's tests (python3-dbf).
# Texts travel as hexadecimal code page 1252 bytes, one row a line, fields separated by tabs.
#   dbf_oracle.py read FILE          prints "FIELDS name name ...", then the rows
#   dbf_oracle.py write FILE LAYOUT  reads rows from standard input; LAYOUT old or current
import sys

import dbf

CURRENT = [("Standort", 20), ("Dateiname", 100), ("Rufnummer", 25), ("Weg", 10), ("Rufnummer2", 25),
           ("Weg2", 10), ("Passwort", 20), ("JQTyp", 10), ("JQHw", 20), ("IPDongel", 10), ("Update", 20),
           ("LW_Vers", 10), ("Orvl_Vers", 10), ("GSMQuall", 20), ("SerienNr", 10), ("SimNr1", 70),
           ("SimNr2", 70), ("Bearbeiter", 20), ("Date", 30)]
OLD = [f for f in CURRENT if f[0] not in ("JQHw", "SimNr1", "SimNr2")]


def read(path):
    table = dbf.Table(path)
    table.open()
    info = [table.field_info(n) for n in table.field_names]
    print("FIELDS " + " ".join(f"{n}:{chr(i[0]) if isinstance(i[0], int) else i[0]}:{i[1]}"
                              for n, i in zip(table.field_names, info)))
    print("CODEPAGE " + table.codepage.name)
    for record in table:
        print("\t".join(record[n].rstrip().encode("cp1252").hex() for n in table.field_names))
    table.close()


def write(path, layout):
    fields = OLD if layout == "old" else CURRENT
    spec = "; ".join(f"{name} C({width})" for name, width in fields)
    table = dbf.Table(path, spec, codepage="cp1252")
    table.open(dbf.READ_WRITE)
    for line in sys.stdin.read().splitlines():
        cells = line.split("\t")
        table.append(tuple(bytes.fromhex(c).decode("cp1252") for c in cells))
    table.close()


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read(sys.argv[2])
    else:
        write(sys.argv[2], sys.argv[3])
