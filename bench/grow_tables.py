#!/usr/bin/env python3
"""Tables FACTOR times as large: each result stream of SRC with its records repeated FACTOR times
after its field definitions, the territory and school-type tables as they are, written to DST.
    bench/grow_tables.py SRC DST FACTOR"""
import pathlib
import struct
import sys

UNCHANGED = {"MDREGIONS", "MDSCTYPE"}


def records_offset(stream: bytes) -> int:
    offset = 11 if stream[:3] == b"Ver" else 0
    (count,) = struct.unpack_from("<i", stream, offset)
    offset += 4
    for _ in range(count):
        _size, _code, name_length = struct.unpack_from("<ihh", stream, offset)
        offset += 8 + name_length
    return offset


def main() -> None:
    source, target, factor = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), int(sys.argv[3])
    target.mkdir(parents=True, exist_ok=True)
    for table in sorted(source.glob("MD*")):
        stream = table.read_bytes()
        if table.name not in UNCHANGED:
            start = records_offset(stream)
            stream = stream[:start] + stream[start:] * factor
        (target / table.name).write_bytes(stream)


if __name__ == "__main__":
    main()
