#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses into fuzz/seeds/<harness>/.

Small valid files of every reader plus the edge cases the readers must refuse or survive.
The output is deterministic; run it again after changing it and commit the result:

    python3 fuzz/make-seeds.py [--demo build/lx-demo]

With --demo, the demo generator of tools/demo also writes small recordings of every format
and a project ("demo-*" seeds); without it, the demo seeds already present are kept.

The forms of the other inputs are described at the functions that write them, and in the
harnesses' opening comments.

Multi-file inputs (the CSV and binary-log harnesses) are one byte of answers to the
reader's questions (bit 0 answers the first question, 1 = Yes), then the main file, then
each side file behind the separator below, in the order status log, parameter file,
SD-card parameter file.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "seeds")
SEP = b"\n=LXFUZZ-NEXT-FILE=\n"  # FUZZ_FILE_SEPARATOR in FuzzSupport.cpp

ALL_YES = 0xFF
ALL_NO = 0x00


def put(harness, name, data):
    d = os.path.join(SEEDS, harness)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def multi(answers, main, *side):
    out = bytes([answers]) + main
    for s in side:
        out += SEP + s
    return out


# ---- Controller CSV ---------------------------------------------------------------------


def csv_file(title, header, rows, sep=b";", eol=b"\n"):
    lines = [title, sep.join(header)] + [sep.join(r) for r in rows]
    return b"".join(l + eol for l in lines)


def stamp(day, month, year, h, m, s):
    return b"%02d.%02d.%04d %02d:%02d:%02d" % (day, month, year, h, m, s)


def csv_rows(n, columns, start_minute=0, step=10):
    rows = []
    for k in range(n):
        minute = start_minute + k * step
        t = stamp(1, 3, 2021, 10 + minute // 60, minute % 60, 0)
        rows.append([t] + [b"%.1f" % (20.0 + 0.5 * k + c) for c in range(columns)])
    return rows


def airdomo_csv(rows=4, eol=b"\n"):
    names = [b"Sensor %d" % i for i in range(12)]
    main = csv_file(b"SENSORWERTE", [b"Zeit"] + names, csv_rows(rows, 12), eol=eol)
    status_rows = []
    for k in range(rows):
        minute = k * 10
        t = stamp(1, 3, 2021, 10 + minute // 60, minute % 60, 0)
        # a, b, c, d: on, automatic, a reason code, no alarm
        b, c = [(b"100", b"9"), (b"100", b"18"), (b"200", b"0"), (b"50", b"0")][k % 4]
        status_rows.append([t, b"x", b"1", b, c, b"0"])
    status = csv_file(b"STATUS LOG", [b"Zeit", b"-", b"a", b"b", b"c", b"d"], status_rows, eol=eol)
    par_row = [b"1", b"2", b"40", b"60", b"18.5", b"24", b"5", b"15", b"1.5", b"0.5",
               b"0.1", b"-0.2", b"1", b"-1", b"7", b"8", b"9"]
    parameter = csv_file(b"PARAMETER", [b"p%d" % i for i in range(17)], [par_row], eol=eol)
    card = csv_file(b"PARAMETER SDKARTE", [b"c%d" % i for i in range(9)],
                    [[b"0", b"600"] + [b"0"] * 7], eol=eol)
    return main, status, parameter, card


def utf16le(latin1):
    return b"\xff\xfe" + latin1.decode("latin-1").encode("utf-16-le")


def utf16be(latin1):
    return b"\xfe\xff" + latin1.decode("latin-1").encode("utf-16-be")


def make_csv():
    h = "csv"
    put(h, "plain-semicolon", multi(ALL_NO, csv_file(b"Klimavox 1", [b"Zeit", b"T1", b"RH1"], csv_rows(5, 2))))
    put(h, "plain-comma", multi(ALL_NO, csv_file(b"Klimavox 2", [b"Zeit", b"T1", b"T2", b""],
                                                 csv_rows(3, 2), sep=b",")))
    put(h, "bell-terminator", multi(ALL_NO, csv_file(b"Klimavox\x07", [b"Zeit", b"T1"], csv_rows(3, 1),
                                                     eol=b"\x07\n")))
    put(h, "sixteen-columns", multi(ALL_NO, csv_file(b"K16", [b"Zeit"] + [b"c%d" % i for i in range(16)],
                                                     csv_rows(2, 16))))
    put(h, "no-rows", multi(ALL_NO, csv_file(b"Empty", [b"Zeit", b"T1"], [])))
    put(h, "one-row", multi(ALL_NO, csv_file(b"One", [b"Zeit", b"T1"], csv_rows(1, 1))))
    odd = [
        [stamp(28, 3, 2021, 1, 50, 0), b"nan", b"12 345"],
        [stamp(28, 3, 2021, 2, 30, 0), b"inf", b"23,5"],  # spring gap
        [stamp(31, 10, 2021, 2, 30, 0), b"1e400", b"-1e400"],  # autumn, first of two
        [stamp(31, 10, 2021, 2, 30, 0), b"", b" "],  # autumn, second
        [b"30.02.2021 25:61:00", b"-0", b"1e-400"],
        [b"garbage", b"\x00", b"3131961357"],
    ]
    put(h, "odd-values", multi(ALL_NO, csv_file(b"Odd", [b"Zeit", b"A", b"B"], odd)))
    put(h, "latin1-names", multi(ALL_NO, csv_file(b"Gr\xfc\xdfe", [b"Zeit", b"Temp \xb0C", b"N\x00UL"],
                                                  csv_rows(2, 2))))
    main, status, parameter, card = airdomo_csv()
    put(h, "airdomo-yes", multi(ALL_YES, main, status, parameter, card))
    put(h, "airdomo-no", multi(ALL_NO, main, status, parameter, card))
    put(h, "airdomo-bell", multi(ALL_YES, *airdomo_csv(rows=3, eol=b"\x07\n")))
    seven = csv_file(b"SENSORWERTE", [b"Zeit"] + [b"s%d" % i for i in range(7)], csv_rows(3, 6))
    put(h, "airdomo-seven-columns", multi(ALL_NO, seven))
    put(h, "airdomo-missing-card", multi(ALL_YES, main, status, parameter))
    put(h, "airdomo-wrong-title", multi(ALL_YES, main, status.replace(b"STATUS LOG", b"STATUS"), parameter, card))
    put(h, "title-too-long", multi(ALL_NO, csv_file(b"T" * 32, [b"Zeit", b"T1"], csv_rows(1, 1))))
    put(h, "seventeen-columns", multi(ALL_NO, csv_file(b"K17", [b"Zeit"] + [b"c%d" % i for i in range(17)], [])))
    # Text saved with a byte order mark, as spreadsheet programs write "Unicode text".
    put(h, "utf16-airdomo-yes", multi(ALL_YES, utf16le(main), utf16le(status), parameter, card))
    put(h, "utf8-mark-names", multi(ALL_NO, b"\xef\xbb\xbf" + csv_file(b"Gr\xc3\xb6\xc3\x9fe",
                                                                      [b"Zeit", b"Temp \xc2\xb0C", b"\xe2\x82\xac"],
                                                                      csv_rows(2, 2))))
    put(h, "utf16-odd-length", multi(ALL_NO, utf16be(csv_file(b"K", [b"Zeit", b"T1"], csv_rows(1, 1))) + b"x"))


# ---- Binary sampling log ----------------------------------------------------------------

SAMPLE_MAGIC = b"Klimaron SampleFile (C)2014 Ostvald GmbH V40" + b" " * 20
assert len(SAMPLE_MAGIC) == 64


def sample_log(title, channels, records, last_index=None, interval=600, write_record=0,
               record_count=None, data_size=None, time_base=1614592800, time_offset=0,
               types=None, names=None, truncate_to=None):
    """channels: number of words per record; records: list of lists of u32 words."""
    slots = len(records)
    if last_index is None:
        last_index = slots - 1
    if record_count is None:
        record_count = slots
    area = b"".join(struct.pack("<%dI" % channels, *r) for r in records)
    if data_size is None:
        data_size = len(area)
    hdr = bytearray(3008)
    hdr[0:len(title)] = title
    struct.pack_into("<i", hdr, 0x24, channels)
    struct.pack_into("<i", hdr, 0x2C, last_index)
    struct.pack_into("<i", hdr, 0x30, interval)
    struct.pack_into("<i", hdr, 0x34, data_size)
    for i in range(min(channels, 16)):
        t = types[i] if types else 8
        off = 0x100 + 128 * i
        hdr[off] = t
        hdr[off + 3] = 1
        if t in (3, 5):
            struct.pack_into("<iii", hdr, off + 16, 0, 10, -100)
        elif t in (2, 4):
            struct.pack_into("<IiI", hdr, off + 16, 2, -10, 5)
        name = names[i] if names else b"Kanal %d" % i
        hdr[0x8C0 + 32 * i:0x8C0 + 32 * i + len(name)] = name
    struct.pack_into("<I", hdr, 0xAC4, time_base)
    struct.pack_into("<i", hdr, 0xACC, write_record * channels * 4)
    struct.pack_into("<I", hdr, 0xAD4, time_offset)
    struct.pack_into("<I", hdr, 0xAD8, time_offset)
    struct.pack_into("<I", hdr, 0xADC, record_count)
    out = SAMPLE_MAGIC + bytes(hdr) + area
    if truncate_to is not None:
        out = out[:truncate_to]
    return out


def f32(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def make_samplelog():
    h = "samplelog"
    recs = [[f32(20.0 + k), 450 + k] for k in range(8)]
    put(h, "two-channels", multi(ALL_NO, sample_log(b"Klimavox", 2, recs, types=[8, 3])))
    put(h, "wrapped-ring", multi(ALL_NO, sample_log(b"Klimavox", 2, recs, types=[8, 3], write_record=3)))
    # p = 2, 4 records, last index 15: the overflow question.
    ring = [[f32(10.0 + k), k] for k in range(16)]
    put(h, "overflow-yes", multi(ALL_YES, sample_log(b"Klimavox", 2, ring, types=[8, 7], write_record=2,
                                                      record_count=4, time_offset=3600)))
    put(h, "overflow-no", multi(ALL_NO, sample_log(b"Klimavox", 2, ring, types=[8, 7], write_record=2,
                                                    record_count=4, time_offset=3600)))
    short = sample_log(b"Klimavox", 2, recs, types=[8, 3], data_size=8 * 8 * 2)
    put(h, "short-area-yes", multi(ALL_YES, short))
    put(h, "short-area-no", multi(ALL_NO, short))
    missing = [list(r) for r in recs]
    missing[2][0] = 0xBAADF00D
    put(h, "missing-record", multi(ALL_NO, sample_log(b"Klimavox", 2, missing, types=[8, 3])))
    types = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 255, 8, 8, 8, 8, 8]
    wide = [[(k * 977 + c * 131) & 0xFFFFFFFF for c in range(16)] for k in range(4)]
    put(h, "sixteen-types", multi(ALL_NO, sample_log(b"Typen", 16, wide, types=types)))
    put(h, "no-records", multi(ALL_NO, sample_log(b"Leer", 1, [], last_index=0, record_count=0)))
    put(h, "seventeen-channels", multi(ALL_NO, sample_log(b"Zuviel", 17, [[0] * 17])))
    put(h, "zero-channels", multi(ALL_NO, sample_log(b"Null", 0, [], last_index=0, record_count=5)))
    put(h, "header-cut", multi(ALL_NO, sample_log(b"Klimavox", 2, recs, truncate_to=64 + 1000)))
    put(h, "magic-cut", multi(ALL_NO, SAMPLE_MAGIC[:40]))
    put(h, "positions-beyond", multi(ALL_YES, sample_log(b"Klimavox", 2, recs, last_index=0x7FFFFFF0,
                                                          write_record=0x1000000, record_count=0xFFFFFFFF)))
    # airDomo: main log with 12 channels and three side logs.
    n = 6
    main = sample_log(b"SENSORWERTE", 12, [[f32(5.0 + c + 0.1 * k) for c in range(12)] for k in range(n)])
    status = sample_log(b"STATUS LOG", 5, [[0, 1, 100, 9 if k % 2 else 18, 0] for k in range(n)])
    parameter = sample_log(b"PARAMETER", 16, [[0, 8000, 12000, 1850, 2400, 500, 15, 150, 50,
                                               10, 0xFFFFFFEC, 40, 0xFFFFFFD8, 7, 8, 9]])
    card = sample_log(b"PARAMETER SDKARTE", 1, [[10]])
    put(h, "airdomo-yes", multi(ALL_YES, main, status, parameter, card))
    put(h, "airdomo-no", multi(ALL_NO, main, status, parameter, card))
    shifted = sample_log(b"STATUS LOG", 5, [[0, 1, 100, 9, 0] for _ in range(n)], time_offset=1200)
    put(h, "airdomo-status-later", multi(ALL_YES, main, shifted, parameter, card))
    put(h, "airdomo-zero-interval", multi(ALL_YES, sample_log(b"SENSORWERTE", 12, [[f32(5.0)] * 12] * 4, interval=0),
                                          status, parameter, card))
    put(h, "airdomo-wrong-title", multi(ALL_YES, main, status, card, parameter))


# ---- airDomo-VIS CSV ----------------------------------------------------------------------


def fixed(text, length):
    assert len(text) <= length, (text, length)
    return text + b" " * (length - len(text))


def vis_preamble(interval=b"0:10:00"):
    line1 = b"\n"
    line2 = fixed(b"Wohnhaus Muster", 48) + b"\n"
    line3 = fixed(b"Keller", 16) + b"\n"
    line4 = fixed(b"airDomo-VIS", 83) + b"\n"
    fields = [b"18.0", b"24.0", b"5.0", b"40", b"65", b"1.5", b"0.5", b"0", b"", interval]
    l5 = b";".join(fields)
    fields[8] = b"0" * (39 - len(l5))
    line5 = b";".join(fields) + b"\n"
    assert len(line5) == 40
    line6 = b"frei\n"
    head = [b"Datum", b"Zeit", b"Temp In", b"rF In", b"aF In", b"Temp Out", b"rF Out", b"aF Out", b"Status"]
    l7 = b";".join(head)
    line7 = fixed(l7, 191) + b"\n"
    return line1 + line2 + line3 + line4 + line5 + line6 + line7


def vis_row(date, clock, values, state):
    return b";".join([date, clock] + values + [state]) + b"\n"


def make_vis():
    h = "vis"
    states = [b"OPTIMAL   ", b"L\xdcFTEN EIN", b"L\xdcFTEN AUS", b"FROST     ", b"ZU KALT   ",
              b"ZU WARM   ", b"ERR INNEN ", b"ERR AUSSEN", b"l\xfcften ein"]
    rows = b""
    for k, s in enumerate(states):
        rows += vis_row(b"01.03.2021", b"%02d:%02d" % (10 + k // 4, (k % 4) * 15),
                        [b"21.5", b"45", b"7.2", b"-3.0", b"80", b"2 1.5"], s)
    put(h, "valid", vis_preamble() + rows)
    put(h, "no-rows", vis_preamble())
    put(h, "one-row", vis_preamble() + rows.split(b"\n")[0] + b"\n")
    odd = b"".join([
        vis_row(b"28.03.2021", b"02:30", [b"nan", b"inf", b"1e400", b"-12", b"", b"x"], states[0]),
        vis_row(b"31.10.2021", b"02:30", [b"1", b"2", b"3", b"4", b"5", b"6"], states[1]),
        vis_row(b"31.10.2021", b"02:30", [b"1", b"2", b"3", b"4", b"5", b"6"], states[1]),
        vis_row(b"30.02.2021", b"25:61", [b"1", b"2", b"3", b"4", b"5", b"6"], b"\x00" * 10),
    ])
    put(h, "odd-values", vis_preamble(interval=b"99:99:99") + odd)
    pre = vis_preamble()
    put(h, "first-line-not-empty", b"x" + pre)
    put(h, "line5-nine-fields", pre.replace(b";0:10:00", b"00:10:00"))
    put(h, "utf16-valid", utf16le(vis_preamble() + rows))


# ---- Project file -------------------------------------------------------------------------

PROJECT_MAGIC = {
    14: b"Lumentrax ProjectFile (C)2014 Ostvald GmbH V14" + b" " * 5,
    13: b"Lumentrax ProjectFile (C)2014 Ostvald GmbH V13" + b" " * 5,
}
MAX_SAMPLES = 262144


def settings_record(data_count, has_state, t0, n, interval=600):
    s = bytearray(2048)
    s[0:4] = b"0001"
    struct.pack_into("<I", s, 4, 1 | (2 if has_state else 0))
    struct.pack_into("<i", s, 16, data_count)
    struct.pack_into("<I", s, 24, 1614592800)
    s[28] = 3
    s[29] = 1
    first, last = t0, t0 + (n - 1) * interval * 1000 if n else t0
    struct.pack_into("<qq", s, 32, first, last)
    for i in range(16):
        struct.pack_into("<I", s, 48 + 4 * i, 0xFF0088CC)
        struct.pack_into("<I", s, 112 + 4 * i, 3 if i < 3 else 7 if i < 6 else 1)
        s[176 + i] = 1
        s[192 + i] = 8
        s[208 + i] = 1
        struct.pack_into("<d", s, 224 + 8 * i, -10.0)
        struct.pack_into("<d", s, 352 + 8 * i, 40.0)
        s[480 + 8 * i:480 + 8 * i + 3] = b"\xb0C\x00"
        name = b"Datensatz %d" % i
        s[608 + 32 * i:608 + 32 * i + len(name)] = name
    s[1120:1120 + 11] = b"Testprojekt"
    struct.pack_into("<qqqqii", s, 1248, first, last, first, last, n, interval)
    s[1288] = 1 if has_state else 0
    return bytes(s)


def data_record(n, t0, interval=600):
    times = [t0 + k * interval * 1000 for k in range(n)] + [0] * (MAX_SAMPLES - n)
    values = [20.0 + 0.25 * k for k in range(n)] + [0.0] * (MAX_SAMPLES - n)
    return struct.pack("<i4x", n) + struct.pack("<%dq" % MAX_SAMPLES, *times) + \
        struct.pack("<%dd" % MAX_SAMPLES, *values)


def state_record(codes):
    body = bytes(c & 0xFF for c in codes)
    return struct.pack("<i", len(codes)) + body + bytes(MAX_SAMPLES - len(codes))


def parameter_record():
    p = bytearray(256)
    struct.pack_into("<11d", p, 0, 40, 60, 18.5, 24, 5, 1.5, 0.5, 0.1, -0.2, 1, -1)
    struct.pack_into("<IIIIi", p, 0x58, 15, 7, 8, 2, 600)
    return bytes(p)


def records(*items):
    return b"".join(struct.pack(">I", len(x)) + x for x in items)


def project(version, payload, announced=None, level=9):
    block = struct.pack(">I", len(payload) if announced is None else announced) + zlib.compress(payload, level)
    return records(PROJECT_MAGIC[version], block)


def project_payload(data_count, n, states=None):
    t0 = 1614592800000
    items = [settings_record(data_count, states is not None, t0, n)]
    items += [data_record(n, t0) for _ in range(data_count)]
    if states is not None:
        items += [state_record(states), parameter_record()]
    return records(*items)


def make_project():
    h = "project"
    empty = project_payload(0, 0)
    assert len(empty) == 2052
    put(h, "v14-empty", project(14, empty))
    put(h, "v13-empty", project(13, empty))
    put(h, "v14-one-set", project(14, project_payload(1, 12)))
    put(h, "v13-state-log", project(13, project_payload(1, 8, states=[9, 10, 11, 12, 0x80, -1, 5, 0])))
    put(h, "v14-state-log", project(14, project_payload(1, 8, states=[0, 1, 2, 3, 4, 5, 6, 7])))
    # Broken on purpose: the reader must refuse these without touching more than it may.
    put(h, "wrong-magic", records(PROJECT_MAGIC[14][:-1] + b"!", b"\x00\x00\x08\x04"))
    put(h, "magic-cut", records(PROJECT_MAGIC[14])[:30])
    put(h, "block-cut", project(14, empty)[:80])
    for name, n in [("length-0", 0), ("length-1", 1), ("length-max-plus-1", 2052 + 16 * 4194316 + 262412 + 1),
                    ("length-7ffffff0", 0x7FFFFFF0), ("length-longer", 2053), ("length-shorter", 2051)]:
        put(h, "announced-" + name, project(14, empty, announced=n))
    s17 = bytearray(settings_record(0, False, 0, 0))
    struct.pack_into("<i", s17, 16, 17)
    put(h, "data-count-17", project(14, records(bytes(s17))))
    neg = bytearray(settings_record(0, False, 0, 0))
    struct.pack_into("<i", neg, 16, -1)
    put(h, "data-count-negative", project(14, records(bytes(neg))))
    big = bytearray(data_record(0, 0))
    struct.pack_into("<i", big, 0, MAX_SAMPLES + 1)
    put(h, "sample-count-beyond", project(14, records(settings_record(1, False, 0, 0), bytes(big))))
    put(h, "record-short", project(14, records(settings_record(0, False, 0, 0)[:-1])))
    put(h, "bomb", project(14, bytes(8 << 20), announced=2052))
    put(h, "trailing-bytes", project(14, empty) + b"\x00\x00\x00\x04junk")


def make_projectpayload():
    for h in ("projectpayload", "chartopen"):  # the same input form (fuzzProjectFile)
        make_payload_seeds(h)


def make_payload_seeds(h):
    t0 = 1614592800000

    def start_of_data(n, values=None):
        # the raw count, then time and value pairs of the first samples (fuzzProjectFile)
        values = values or [20.0 + 0.5 * k for k in range(n)]
        return struct.pack("<i", n) + b"".join(struct.pack("<qd", t0 + k * 600000, v) for k, v in enumerate(values))

    put(h, "empty", bytes([0]) + settings_record(0, False, t0, 0))
    put(h, "one-set", bytes([0]) + settings_record(1, False, t0, 8) + SEP + start_of_data(8))
    put(h, "three-sets-state", bytes([0]) + settings_record(3, True, t0, 4) + SEP + start_of_data(4) + SEP +
        start_of_data(4) + SEP + start_of_data(4) + SEP + state_record([1, 2, 3, 4])[:8] + SEP + parameter_record())
    put(h, "v13-state", bytes([1]) + settings_record(1, True, t0, 6) + SEP + start_of_data(6) + SEP +
        state_record([9, 10, 11, 12, 0x7F, 0x80])[:10] + SEP + parameter_record())
    put(h, "raw-empty", bytes([2]) + project_payload(0, 0))
    odd = [float("nan"), float("inf"), -float("inf"), 1e308, -1e308, 3131961357.0, 5e-324, 0.0]
    put(h, "odd-values", bytes([0]) + settings_record(2, False, t0, 8) + SEP + start_of_data(8, odd) + SEP +
        struct.pack("<i", 3) + struct.pack("<qd", 2 ** 63 - 1, 1.0) + struct.pack("<qd", -2 ** 63, 2.0) +
        struct.pack("<qd", t0, 3.0))


# ---- Settings (INI) -----------------------------------------------------------------------


def make_settings():
    h = "settings"
    good = (b"[General]\n"
            b"Version=18100\n"
            b"AppPos=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\x3\\0\\0\\0\\0\\x1'\\0\\0\\0\\x89)\n"
            b"AppState=@ByteArray(\\0\\0\\0\\xff\\0\\0\\0\\0\\xfd)\n"
            b"HelpPos=@ByteArray()\n"
            b"HelpState=@ByteArray(\\0)\n"
            b"RecentFiles=/home/user/a.gpx, /home/user/b b.gpx\n"
            b"Language=1\n"
            b"Update=true\n"
            b"AutoSave=false\n"
            b"ProjectDir=/home/user/Projekte\n"
            b"ImportDir=/media/karte\n")
    put(h, "valid", good)
    put(h, "english", good.replace(b"Language=1", b"Language=0"))
    put(h, "empty", b"")
    put(h, "variants", b"[General]\nLanguage=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QPoint\\0)\n"
                       b"RecentFiles=@Variant(\\0\\0\\0\\v\\0\\0\\0\\x2\\0\\0\\0\\x2\\0/)\n"
                       b"AppPos=@Variant(\\0\\0\\0\\xff\\xff\\xff\\xff)\n"
                       b"Update=@Invalid()\nAutoSave=@Rect(1 2 3 4)\n")
    # A list that announces 2^31 - 1 entries: the toolkit reserves room for all of them.
    put(h, "variant-list-bomb", b"[General]\nRecentFiles=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n"
                                b"AppPos=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n")
    put(h, "undecodable", b"[General]\nProjectDir=\"\xff\xfe\\x\nImportDir=@ByteArray(\\xzz)\n"
                          b"Language=99999999999999999999\nUpdate=maybe\n")
    # The same data-stream values behind escapes, quotes, line continuations, in lists and in
    # other sections: the reader must see through every spelling the notation allows.
    bomb = b"(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)"
    put(h, "disguised-variants", b"[General]\nRecentFiles=/a.gpx, @Variant" + bomb + b", /b.gpx\n"
                                 b"AppPos=\\x40Variant" + bomb + b"\nAppState=\\100Variant" + bomb + b"\n"
                                 b"HelpPos=\"@Variant" + bomb + b"\"\nHelpState=@Var\\\niant" + bomb + b"\n"
                                 b"Language=@DateTime(\\0\\0\\0\\x10\\0)\nUpdate=@Rect(1 2 3 4)\n"
                                 b"[Other]\nX=@Variant" + bomb + b"\n")
    put(h, "syntax", b"\xef\xbb\xbf; comment\n  [ general ]\nProjectDir = \"/a;b=c, d\" ; tail\n"
                     b"ImportDir=/m\\\n/n\nRecentFiles=\"/x, y.gpx\", @@at.gpx ,\"\"\n"
                     b"UpdateKey=a\\x20\\t\\101\\x4e2d  \nUpdateServer=\"multi\nline\"\n"
                     b"[%General]\nVersion=1\n[a%2Fb\\c]\nk%U00e9y=@String(x\\0y)\n")


# ---- Version check and updater (network replies) ------------------------------------------


def version_file(text, size_kb):
    return text.ljust(8, b"\0")[:8] + struct.pack("<i", size_kb)


def make_version():
    put("version", "valid", version_file(b"1.9.0", 4096))
    put("version", "same", version_file(b"1.8.100", 4096))
    put("version", "older", version_file(b"1.8.99", 1))
    put("version", "seven-characters", b"1.8.1001" + struct.pack("<i", -1))
    put("version", "zero-first", version_file(b"", 0))
    put("version", "short", version_file(b"1.9.0", 1)[:11])
    put("version", "long", version_file(b"1.9.0", 1) + b"\n")
    put("version", "html", b"<html><body>301 Moved</body></html>\n")
    # The same bytes are also the server address of the settings.
    put("version", "server-http", b"http://updates.example.org")
    put("version", "server-https-port", b"https://updates.example.org:8443/")
    put("version", "server-userinfo-query", b"http://user:pw@example.org/base?x=1#f")
    put("version", "server-other-scheme", b"ftp://example.org")
    put("version", "server-no-host", b"http:///lumentrax")
    put("version", "server-blanks", b"  https://[::1]/ \t")


UPDATE_KEY_B64 = b"AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0eHyA="  # 32 bytes 1..32


def updater_file(program, version, signature=b"\0" * 64, tag=b"LXUPSIG1"):
    return program + version.ljust(8, b"\0")[:8] + signature + tag


def make_updater():
    program = b"\x7fELF" + bytes(range(60))
    # Flag bit 0: the harness signs; bit 1: then changes a signed byte.
    put("updater", "signed-newer", bytes([1]) + UPDATE_KEY_B64 + SEP + updater_file(program, b"1.9.0"))
    put("updater", "signed-same", bytes([1]) + UPDATE_KEY_B64 + SEP + updater_file(program, b"1.8.100"))
    put("updater", "signed-older", bytes([1]) + UPDATE_KEY_B64 + SEP + updater_file(program, b"1.8.99"))
    put("updater", "signed-eight-characters", bytes([1]) + SEP + updater_file(b"", b"1.8.1000"))
    put("updater", "tampered", bytes([3 | (5 << 2)]) + UPDATE_KEY_B64 + SEP + updater_file(program, b"1.9.0"))
    put("updater", "unsigned", bytes([0]) + UPDATE_KEY_B64 + SEP + updater_file(program, b"1.9.0"))
    put("updater", "no-trailer", bytes([0]) + UPDATE_KEY_B64 + SEP + program)
    put("updater", "trailer-only", bytes([0]) + UPDATE_KEY_B64 + SEP + updater_file(b"", b"2"))
    put("updater", "wrong-tag", bytes([0]) + UPDATE_KEY_B64 + SEP + updater_file(program, b"1.9", tag=b"LXUPSIG2"))
    put("updater", "no-key", bytes([0]) + SEP + updater_file(program, b"1.9.0"))
    put("updater", "key-31-bytes", bytes([0]) + b"AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0eHw==" + SEP
        + updater_file(program, b"1.9.0"))
    put("updater", "key-not-base64", bytes([0]) + b" AQID*BAUG " + SEP + updater_file(program, b"1.9.0"))
    put("updater", "key-urlsafe", bytes([0]) + b"-_-_BAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0eHyA=" + SEP
        + updater_file(program, b"1.9.0"))


# ---- Help path rule ------------------------------------------------------------------------


def make_helppaths():
    # One byte of language (0 en, 1 de, 2 fr, 3 it, 4 none), base, separator, link;
    # "@APP@" is the program directory of the harness.
    index = b"@APP@/help/en/index.html"
    cases = {
        "relative": (0, index, b"choose.html"),
        "anchor": (0, index, b"index.html#top"),
        "subdirectory": (0, index, b"sub/page.html"),
        "up-and-out": (0, index, b"../../secret.html"),
        "sub-up-out": (0, b"@APP@/help/en/sub/page.html", b"../../en2/x.html"),
        "encoded-dots": (0, index, b"%2e%2e/%2e%2e/secret.html"),
        "link-out": (0, index, b"link-out.html"),
        "link-in": (0, index, b"link-in.html"),
        "link-dir": (0, index, b"linkdir/x.html"),
        "dangling": (0, index, b"dangling.html"),
        "pipe": (0, index, b"pipe.html"),
        "directory": (0, index, b"sub/"),
        "absolute-inside": (0, b"", b"file://@APP@/help/en/choose.html"),
        "absolute-outside": (0, b"", b"file:///etc/passwd"),
        "network-share": (0, index, b"file://server/share/x.html"),
        "web": (0, index, b"https://example.org/lumentrax"),
        "web-no-host": (0, index, b"http:/x.html"),
        "other-scheme": (0, index, b"qrc:/help/index.html"),
        "data": (0, index, b"data:text/html,<b>x</b>"),
        "no-base": (0, b"", b"index.html"),
        "german": (1, b"@APP@/help/de/index.html", b"index.html"),
        "french-missing": (2, b"", b"index.html"),
        "no-language": (4, b"", b"index.html"),
        "path-only": (0, b"", b"@APP@/help/en/../../secret.html"),
    }
    for name, (lang, base, link) in cases.items():
        put("helppaths", name, bytes([lang]) + base + SEP + link)


# ---- Batch exporter: arguments and the lines between its processes --------------------------


def make_exportargs():
    cases = {
        "pdf-png-directory": [b"--pdf", b"reports/", b"--png", b"reports/", b"visit/"],
        "sets-range-csv": [b"--sets", b"0,1", b"--from", b"2024-10-07", b"--to", b"2024-10-13", b"--csv", b"week.csv",
                           b"house.gpx"],
        "equals-forms": [b"--size=640x480", b"--answer=yes", b"--lang=de", b"--jobs=3", b"--svg=a.svg", b"x.csv"],
        "spring-gap": [b"--from", b"2021-03-28 02:30", b"--to", b"2021-03-28T03:00:59", b"--check", b"x.log"],
        "autumn-twice": [b"--from", b"2021-10-31 02:30:00", b"--to", b"2021-10-31", b"--check", b"x.log"],
        "range-ends": [b"--from", b"0001-01-01", b"--to", b"9999-12-31", b"--check", b"x"],
        "bad-date": [b"--from", b"2021-02-29", b"--check", b"x"],
        "from-after-to": [b"--from", b"2021-03-02", b"--to", b"2021-03-01", b"--check", b"x"],
        "size-bounds": [b"--size", b"64x8192", b"--png", b"p.png", b"x"],
        "size-too-big": [b"--size", b"99999x1", b"--png", b"p.png", b"x"],
        "jobs-too-many": [b"--jobs", b"257", b"--check", b"x"],
        "twice": [b"--pdf", b"a.pdf", b"--pdf", b"b.pdf", b"x"],
        "same-file": [b"--pdf", b"a", b"--png", b"./a", b"x"],
        "sets-repeated": [b"--sets", b" 3 ,3,15", b"--check", b"x"],
        "sets-bad": [b"--sets", b"16", b"--check", b"x"],
        "worker": [b"--worker"],
        "help": [b"-h"],
        "version": [b"--version", b"--pdf"],
        "unknown": [b"--pfd", b"x"],
        "double-dash": [b"--check", b"--", b"--pdf"],
        "compacted": [b"-hx"],
        "nothing-to-do": [b"x"],
        "empty-output": [b"--csv", b"", b"x"],
    }
    for name, args in cases.items():
        put("exportargs", name, b"\0".join(args))


def compact_json(obj):
    import json
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=False).encode("utf-8") + b"\n"


def make_exportjson():
    job = {"index": 3, "input": "/data/Haus & Garten/KV_SA_01.LOG",
           "outputs": ["/out/a.pdf", "", "/out/a.svg", "", "/out/a.csv"], "answer": True, "hasSets": True,
           "sets": [0, 2, 5], "hasFrom": True, "hasTo": False, "from": "1633557600000", "to": "0",
           "width": 1480, "height": 1046, "check": True}
    put("exportjson", "job", compact_json(job))
    put("exportjson", "job-range-ends", compact_json(dict(job, hasTo=True, **{"from": "-9223372036854775808",
                                                                           "to": "9223372036854775807"})))
    put("exportjson", "job-odd-types", compact_json(dict(job, index=1e300, sets=[-1, 16, 2.5, "3", None],
                                                         width=-7, height=2147483648, outputs="x", check="yes")))
    put("exportjson", "job-escapes", b'{"input":"a\\u0000b\\ud800\\n\\u001b]0;x\\u0007","outputs":["\\udc00"]}\n')
    outcome = {"index": 3, "ok": False, "message": "The file is damaged.\nline 2",
               "outputs": [], "notes": ["Try to fix missing data? -> no", "warning: cut"],
               "check": "gaps: 2\n"}
    put("exportjson", "outcome", compact_json(outcome))
    put("exportjson", "outcome-ok", compact_json(dict(outcome, ok=True, outputs=["/out/a.pdf", "/out/a.csv"])))
    put("exportjson", "not-an-object", b'[1,2,{"index":1}]\n')
    put("exportjson", "cut", compact_json(job)[:40])
    put("exportjson", "deep", b"[" * 2000 + b"]" * 2000 + b"\n")
    put("exportjson", "empty", b"\n")


# ---- Window layout bytes of the settings ----------------------------------------------------


def qrect(left, top, width, height):
    return struct.pack(">iiii", left, top, left + width - 1, top + height - 1)


def geometry(normal, version=3, screen_width=0, maximized=0, full=0, screen=0):
    r = qrect(*normal)
    out = struct.pack(">IHH", 0x1D9D0CB, version, 0) + r + r + struct.pack(">iBBi", screen, maximized, full,
                                                                           screen_width)
    if version >= 3:
        out += r
    return out


# What the toolkit saved of the main window's form and of the help window (Qt 5.15).
MAIN_STATE = bytes.fromhex(
    "000000ff00000000fd00000000000000000000000000000004000000040000000800000008fc0000000100000002"
    "000000040000001c0074006f006f006c00420061007200500072006f006a0065006300740100000000ffffffff"
    "0000000000000000000000160074006f006f006c00420061007200440061007400610100000000ffffffff0000"
    "000000000000000000160074006f006f006c00420061007200480065006c00700100000000ffffffff00000000"
    "00000000000000160074006f006f006c00420061007200560069006500770100000000ffffffff000000000000"
    "0000")
MAIN_STATE_LEFT = bytes.fromhex(
    "000000ff00000000fd00000000000000000000000000000004000000040000000800000008fc0000000200000000"
    "00000001000000160074006f006f006c00420061007200440061007400610300000000ffffffff000000000000"
    "000000000002000000030000001c0074006f006f006c00420061007200500072006f006a006500630074010000"
    "0000ffffffff0000000000000000000000160074006f006f006c00420061007200480065006c00700100000000"
    "ffffffff0000000000000000000000160074006f006f006c00420061007200560069006500770100000000ffff"
    "ffff0000000000000000")
HELP_STATE = bytes.fromhex(
    "000000ff00000000fd00000000000000000000000000000004000000040000000800000008fc0000000100000002"
    "00000001000000160054006f006f006c00420061007200480065006c00700100000000ffffffff000000000000"
    "0000")


def make_geometry():
    # Flag byte (bit 0: help window; bit 1: shown first), geometry, separator, state.
    main = geometry((295, 137, 1191, 771))
    help_ = geometry((451, 64, 973, 904))
    put("geometry", "main-default", bytes([0]) + main + SEP + MAIN_STATE)
    put("geometry", "main-shown-left-bar", bytes([2]) + main + SEP + MAIN_STATE_LEFT)
    put("geometry", "help-default", bytes([1]) + help_ + SEP + HELP_STATE)
    put("geometry", "help-shown", bytes([3]) + help_ + SEP + HELP_STATE)
    put("geometry", "maximized-full", bytes([0]) + geometry((0, 0, 800, 600), maximized=1, full=1) + SEP
        + MAIN_STATE)
    put("geometry", "version-2", bytes([0]) + geometry((10, 10, 300, 200), version=2) + SEP)
    put("geometry", "huge-and-negative", bytes([2]) + geometry((-2 ** 31, -2 ** 31, 2 ** 31 - 1, 2 ** 31 - 1),
                                                                screen_width=2 ** 31 - 1, screen=-1) + SEP)
    put("geometry", "other-screen", bytes([0]) + geometry((5000, 5000, 640, 480), screen=7, screen_width=1920)
        + SEP + MAIN_STATE)
    put("geometry", "state-of-help-in-main", bytes([0]) + SEP + HELP_STATE)
    put("geometry", "state-cut", bytes([1]) + SEP + HELP_STATE[:40])
    put("geometry", "empty", bytes([0]))


def make_demo(lx_demo):
    """Seeds from the program's own demo generator."""
    import subprocess
    import tempfile

    def run(*args):
        subprocess.run([lx_demo, "--seed", "7", "--start", "2021-03-01"] + list(args), check=True,
                       stdout=subprocess.DEVNULL)

    def read(path):
        with open(path, "rb") as f:
            return f.read()

    with tempfile.TemporaryDirectory() as tmp:
        run("--rows", "12", "--columns", "3", "--out", os.path.join(tmp, "plain.csv"))
        run("--rows", "12", "--columns", "2", "--project", os.path.join(tmp, "demo.gpx"))
        ad = os.path.join(tmp, "ad")
        os.mkdir(ad)
        run("--rows", "8", "--airdomo", ad)
        put("csv", "demo-plain", multi(ALL_NO, read(os.path.join(tmp, "plain.csv"))))
        csv_set = [read(os.path.join(ad, "DEMO_TS0%d.CSV" % i)) for i in range(1, 5)]
        put("csv", "demo-airdomo-yes", multi(ALL_YES, *csv_set))
        put("csv", "demo-airdomo-no", multi(ALL_NO, *csv_set))
        log_set = [read(os.path.join(ad, "KV_SA_0%d.LOG" % i)) for i in range(1, 5)]
        put("samplelog", "demo-airdomo-yes", multi(ALL_YES, *log_set))
        put("samplelog", "demo-main-only", multi(ALL_NO, log_set[0]))
        put("vis", "demo", read(os.path.join(ad, "airDomo-VIS.csv")))
        put("project", "demo", read(os.path.join(tmp, "demo.gpx")))


def main():
    import sys
    demo = None
    if len(sys.argv) == 3 and sys.argv[1] == "--demo":
        demo = os.path.abspath(sys.argv[2])
    elif len(sys.argv) != 1:
        sys.exit("usage: make-seeds.py [--demo PATH/lx-demo]")
    if os.path.isdir(SEEDS):
        for h in os.listdir(SEEDS):
            for f in os.listdir(os.path.join(SEEDS, h)):
                if demo or not f.startswith("demo"):
                    os.remove(os.path.join(SEEDS, h, f))
    make_csv()
    make_samplelog()
    make_vis()
    make_project()
    make_projectpayload()
    make_settings()
    make_version()
    make_updater()
    make_helppaths()
    make_exportargs()
    make_exportjson()
    make_geometry()
    if demo:
        make_demo(demo)
    for h in sorted(os.listdir(SEEDS)):
        files = os.listdir(os.path.join(SEEDS, h))
        size = sum(os.path.getsize(os.path.join(SEEDS, h, f)) for f in files)
        print("%-10s %3d files %7d bytes" % (h, len(files), size))


if __name__ == "__main__":
    main()
